/*
 * Exercises the card on its own and inside its document. A Dziennik collects one line per event
 * from the test views, so each expected vector fixes both which observers hear of a change and in
 * what order. Covered are constructor defaults, setter notifications, observer lifetime in both
 * directions, status changes that move a card between lists, link reordering and removal, and the
 * plain-text form.
 */
#include "core/wpis.h"

#include <gtest/gtest.h>

#include "core/dokument.h"
#include "dublery.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora {
namespace {

using test::Dziennik;
using test::WidokTestowy;

class WpisTest : public ::testing::Test {
 protected:
  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  Dokument dokument_{nullptr};
};

TEST_F(WpisTest, NewCardDefaults) {
  // A freshly constructed card has type 2 and status 2, and number 0 until one is set. Its
  // creation and modification times are equal. Its uuid is a 36-character version-4 UUID, whose
  // version digit sits at index 14.
  Wpis wpis(7, dokument_.listaZaakceptowanych);
  EXPECT_EQ(wpis.typ(), 2u);
  EXPECT_EQ(wpis.status(), 2u);
  EXPECT_EQ(wpis.oszacowanie(), 1u);
  EXPECT_EQ(wpis.aktualneOszacowanie(), 1u);
  EXPECT_EQ(wpis.opis(), U"");
  EXPECT_EQ(wpis.numer(), 0u);
  EXPECT_EQ(wpis.id(), 7u);
  EXPECT_EQ(wpis.dataUtworzenia(), wpis.dataModyfikacji());
  EXPECT_EQ(wpis.tytul(), U"New kanban card");
  EXPECT_EQ(wpis.uuid().size(), 36u);
  EXPECT_EQ(wpis.uuid()[14], '4');
  EXPECT_EQ(wpis.lista(), &dokument_.listaZaakceptowanych);
  EXPECT_EQ(wpis.dokument(), &dokument_);
  EXPECT_EQ(wpis.glowneOkno(), nullptr);
  EXPECT_EQ(dokument_.listaZaakceptowanych.liczba(), 0u);  // the constructor does not insert
}

TEST_F(WpisTest, EverySetterTellsEveryObserverInOrder) {
  Dziennik d;
  Wpis wpis(1, dokument_.listaNowych, U"t");
  // Handing the card to a view registers that view, so a and b hear every setter in the order they
  // were registered.
  WidokTestowy a(d, &wpis, "a");
  WidokTestowy b(d, &wpis, "b");
  wpis.ustawTytul(U"x");
  // Setting the same title again still notifies.
  wpis.ustawTytul(U"x");
  wpis.ustawNumer(5);
  wpis.ustawTyp(1);
  wpis.ustawOszacowanie(4);
  wpis.ustawAktualneOszacowanie(8);
  wpis.ustawOpis(U"o");
  wpis.ustawDateUtworzenia(DataCzas());
  wpis.ustawDateModyfikacji(DataCzas());
  const std::vector<std::string> oczekiwane = {
      "a: tytul x", "b: tytul x", "a: tytul x",        "b: tytul x",        "a: numer 5",         "b: numer 5",
      "a: typ 1",   "b: typ 1",   "a: oszacowanie 4",  "b: oszacowanie 4",  "a: aktualne 8",      "b: aktualne 8",
      "a: opis o",  "b: opis o",  "a: dataUtworzenia", "b: dataUtworzenia", "a: dataModyfikacji", "b: dataModyfikacji",
  };
  EXPECT_EQ(d.wpisy, oczekiwane);
}

TEST_F(WpisTest, ObserverTwiceIsToldTwiceAndRemovedOnce) {
  Dziennik d;
  Wpis wpis(1, dokument_.listaNowych, U"t");
  WidokTestowy v(d);
  wpis.dodajObserwatora(&v);
  // The same view registered twice is heard twice per change. Each usunObserwatora call drops only
  // one entry.
  wpis.dodajObserwatora(&v);
  wpis.ustawTyp(4);
  EXPECT_EQ(d.wpisy.size(), 2u);
  wpis.usunObserwatora(&v);
  wpis.ustawTyp(4);
  EXPECT_EQ(d.wpisy.size(), 3u);
  wpis.usunObserwatora(&v);
  wpis.usunObserwatora(&v);  // absent: nothing
  wpis.ustawTyp(4);
  EXPECT_EQ(d.wpisy.size(), 3u);
}

// Mended: a view destroyed while still registered leaves no dangling observer.
TEST_F(WpisTest, DestroyedObserverLeavesTheCard) {
  Dziennik d;
  Wpis wpis(1, dokument_.listaNowych, U"t");
  {
    WidokTestowy v(d);
    wpis.dodajObserwatora(&v);
    // Both entries of the doubly registered view go when it is destroyed.
    wpis.dodajObserwatora(&v);
  }
  EXPECT_EQ(wpis.liczbaObserwatorow(), 0u);
  wpis.ustawTytul(U"bez widoku");  // would touch freed memory before the mend
  EXPECT_TRUE(d.wpisy.empty());
}

TEST_F(WpisTest, DestroyedCardTellsItsViews) {
  Dziennik d;
  auto wpis = std::make_unique<Wpis>(1, dokument_.listaNowych, U"t");
  WidokTestowy v(d, wpis.get());
  // Destroying the card clears the view's pointer and tells it exactly once.
  wpis.reset();
  EXPECT_EQ(v.wpis, nullptr);
  EXPECT_EQ(d.wpisy, std::vector<std::string>{"widok: wpisZniszczony"});
}

TEST_F(WpisTest, StateChangeWithinAListMovesNothing) {
  Dziennik d;
  Wpis* wpis = dokument_.zarejestrujNowyWpis(&dokument_.listaWToku);
  WidokTestowy v(d, wpis);
  int zmodyfikowane = 0;
  const tk::Connection polaczenie = dokument_.zmienionoZmodyfikowanieDokumentu.connect([&](bool) { ++zmodyfikowane; });
  // Status 16 leaves the card in the in-progress list. The modified signal is not emitted, and the
  // view hears only the status.
  wpis->ustawStatus(16);
  EXPECT_EQ(wpis->status(), 16u);
  EXPECT_EQ(wpis->lista(), &dokument_.listaWToku);
  EXPECT_EQ(zmodyfikowane, 0);
  EXPECT_EQ(d.wpisy, std::vector<std::string>{"widok: status 16"});
}

TEST_F(WpisTest, StateChangeMovesToTheStatesListThenTells) {
  Dziennik d;
  test::OknoTestowe okno(d);
  Dokument dokument(&okno);
  okno.zbudujKolumny();
  dokument.ustawFiltr(U"", WSZYSTKIE_TYPY_WPISU);
  Wpis* inny = dokument.zarejestrujNowyWpis(&dokument.listaWToku);
  Wpis* wpis = dokument.zarejestrujNowyWpis(&dokument.listaNowych);
  WidokTestowy v(d, wpis);
  const tk::Connection polaczenie =
      dokument.zmienionoZmodyfikowanieDokumentu.connect([&](bool z) { d.zapisz(z ? "zmodyfikowany" : "czysty"); });
  // The log is cleared so the comparison holds only what ustawStatus(8) causes.
  d.wpisy.clear();
  wpis->ustawStatus(8);
  EXPECT_EQ(wpis->lista(), &dokument.listaWToku);
  ASSERT_EQ(dokument.listaWToku.liczba(), 2u);
  EXPECT_EQ(dokument.listaWToku.wpis(0), inny);
  EXPECT_EQ(dokument.listaWToku.wpis(1), wpis);  // the bottom by default
  // Status 8 moves the card from the new list to the bottom of the in-progress list, after inny.
  // The old list's column refreshes first with 0 cards, then the new list's with 2. Next the
  // document reports itself modified, and the card's own view hears of the status last.
  const std::vector<std::string> oczekiwane = {
      "nowe: ustawWpisy 0",   "nowe: odswiezStrone", "wToku: ustawWpisy 2",
      "wToku: odswiezStrone", "zmodyfikowany",       "widok: status 8",
  };
  EXPECT_EQ(d.wpisy, oczekiwane);
}

TEST_F(WpisTest, StateChangeWithoutListOrToNonStateOnlyStores) {
  Dziennik d;
  Wpis* wpis = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  wpis->ustawListe(nullptr);
  WidokTestowy v(d, wpis);
  // With no list the status is only stored. Status 3 with a list likewise leaves the card in
  // place, and both changes are still announced.
  wpis->ustawStatus(64);
  EXPECT_EQ(dokument_.listaNowych.liczba(), 1u);
  wpis->ustawListe(&dokument_.listaNowych);
  wpis->ustawStatus(3);
  EXPECT_EQ(dokument_.listaNowych.liczba(), 1u);
  EXPECT_EQ(wpis->status(), 3u);
  EXPECT_EQ(d.wpisy, (std::vector<std::string>{"widok: status 64", "widok: status 3"}));
}

TEST_F(WpisTest, LinkOrderMoves) {
  // Each row moves the link at index link before or after the one at wzgledem, starting from A B C
  // D. Moving 3 before 1 puts D in front of B, giving ADBC. Moving 0 after 2 gives BCAD. A link
  // moved relative to itself stays put.
  struct Przypadek {
    int link, wzgledem;
    bool przed;
    const char* wynik;
  } przypadki[] = {
      {3, 1, true, "ADBC"},  {0, 2, true, "BACD"}, {0, 2, false, "BCAD"},
      {3, 0, false, "ADBC"}, {1, 1, true, "ABCD"}, {2, 2, false, "ABCD"},
  };
  for (const auto& p : przypadki) {
    Dokument dokument(nullptr);
    Wpis* wpis = dokument.zarejestrujNowyWpis(&dokument.listaNowych);
    std::vector<Link*> linki;
    for (const char32_t* nazwa : {U"A", U"B", U"C", U"D"})
      linki.push_back(dokument.linki.utworzLink(wpis, 1, nazwa, nazwa));
    Dziennik d;
    WidokTestowy v(d, wpis);
    if (p.przed) {
      wpis->przeniesLinkPrzed(linki[p.link], linki[p.wzgledem]);
    } else {
      wpis->przeniesLinkZa(linki[p.link], linki[p.wzgledem]);
    }
    std::string kolejnosc;
    for (std::size_t i = 0; i < wpis->liczbaLinkow(); ++i) kolejnosc += tk::toUtf8(wpis->link(i)->nazwa());
    EXPECT_EQ(kolejnosc, p.wynik) << p.link << " " << p.wzgledem;
    EXPECT_EQ(d.wpisy.size(), 1u);  // told also when nothing moved
  }
}

TEST_F(WpisTest, DeletedLinksAreNotTakenAndOnlyDeletedAreRemoved) {
  Wpis* wpis = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  Link* link = dokument_.linki.utworzLink(wpis, 1, U"a", U"A");
  Dziennik d;
  WidokTestowy v(d, wpis);
  wpis->usunLink(link);  // not marked deleted: nothing
  EXPECT_EQ(wpis->liczbaLinkow(), 1u);
  // Marking the link deleted already drops the count to 0. The only event logged in the whole test
  // is usunietoLink A.
  link->ustawUsuniety(true);
  EXPECT_EQ(wpis->liczbaLinkow(), 0u);
  wpis->dodajLink(link);  // marked deleted: nothing
  EXPECT_EQ(wpis->liczbaLinkow(), 0u);
  EXPECT_EQ(wpis->indeksLinku(link), -1);
  EXPECT_EQ(d.wpisy, std::vector<std::string>{"widok: usunietoLink A"});
}

TEST_F(WpisTest, TextForm) {
  Wpis* wpis = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  wpis->ustawTytul(U"Login");
  const DataCzas data = *DataCzas::zCzasuLokalnego(2024, 3, 5, 9, 7, 3);
  wpis->ustawDateUtworzenia(data);
  wpis->ustawDateModyfikacji(data);
  wpis->ustawAktualneOszacowanie(16);
  wpis->ustawOszacowanie(32);
  // The text form has #number and the title, then the description only when it is not empty. Dates
  // follow as year.month.day hour:minute:second in local time, then type, state and both
  // estimations. Each comment follows after two blank lines as #C:number, its text and its
  // creation date.
  const std::u32string bezOpisu =
      U"#1: Login\nCreate date: 2024.03.05 09:07:03\nModification date: 2024.03.05 09:07:03\nType: Feature\n"
      U"State: New\nEstimation: 3/5\n";
  EXPECT_EQ(wpis->doTekstu(), bezOpisu);
  wpis->ustawOpis(U"Opis");
  Komentarz* k = dokument_.komentarze.utworzKomentarz(wpis, U"ok");
  k->ustawDateUtworzenia(*DataCzas::zCzasuLokalnego(2024, 1, 2, 3, 4, 5));
  EXPECT_EQ(wpis->doTekstu(),
            U"#1: Login\nOpis\nCreate date: 2024.03.05 09:07:03\nModification date: 2024.03.05 09:07:03\n"
            U"Type: Feature\nState: New\nEstimation: 3/5\n\n\n#C:1\nok\nCreate date: 2024.01.02 03:04:05\n");
}

}  // namespace
}  // namespace velmora
