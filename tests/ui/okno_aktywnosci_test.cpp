// The activity log over the main window: the type, kind and text filters
// alone and together with the filter-on-click setting either way, a card's
// own log, paging (25 a page, page 0, a typed page past the last) and the
// main window refusing new projects, cards and dropped files while it is open.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/komentarz.h"
#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/akcje.h"
#include "ui/kontrolki.h"
#include "ui/okno_aktywnosci.h"
#include "ui/okno_statystyki.h"
#include "ui/widok_aktywnosci.h"
#include "ui/widok_listy_aktywnosci.h"

namespace velmora::test {
namespace {

class OknoAktywnosciTest : public GlowneOknoFixture {
 public:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
    bladzik_ = pierwszyTypu(1);
    funkcja_ = pierwszyTypu(2);
    ASSERT_NE(bladzik_, nullptr);
    ASSERT_NE(funkcja_, nullptr);
  }

  Wpis* pierwszyTypu(std::uint64_t typ) {
    Wpis* znaleziony = nullptr;
    dok().listaNowych.kazdy([&](Wpis& w) {
      if (!znaleziony && w.typ() == typ) znaleziony = &w;
      return 0;
    });
    return znaleziony;
  }

  // Seven records of five kinds on a bug and a feature card and the project.
  std::vector<Aktywnosc*> siedem() {
    GlobalnaListaAktywnosci& a = dok().aktywnosci;
    const DataCzas t = *DataCzas::zCzasuLokalnego(2026, 12, 15, 9, 0, 0);
    Komentarz* k = dok().komentarze.utworzKomentarz(funkcja_, U"Gammaray seen");
    return {a.dodajWpisDodano(t, bladzik_),
            a.dodajZmienionoTytul(t, funkcja_, U"Alphaword", U"Betaword"),
            a.dodajZmienionoPoczatkoweOszacowanie(t, bladzik_, 1, 8),
            a.dodajZmienionoAktualneOszacowanie(t, funkcja_, 8, 4),
            a.dodajProjektZmienionoNazwe(t, U"Oldboard", U"Newboard"),
            a.dodajDodanoKomentarz(t, funkcja_, k),
            a.dodajZmienionoStatus(t, bladzik_, 1, 8)};
  }

  // n title changes of the feature card, numbered in their texts.
  std::vector<Aktywnosc*> tytuly(int n) {
    std::vector<Aktywnosc*> out;
    const DataCzas t = *DataCzas::zCzasuLokalnego(2026, 12, 15, 9, 0, 0);
    for (int i = 0; i < n; ++i) {
      const std::u32string nr = tk::fromUtf8(std::to_string(i));
      out.push_back(dok().aktywnosci.dodajZmienionoTytul(t, funkcja_, U"before" + nr, U"after" + nr));
    }
    return out;
  }

  OknoAktywnosci& log() { return *g().oknoAktywnosci(); }
  tk::Window* oknoLogu() { return log().okno(); }
  template <typename T = tk::Widget>
  T* w(const std::string& id) {
    return oknoLogu()->mainWidget()->findById<T>(id);
  }

  std::vector<Aktywnosc*> przefiltrowane() {
    std::vector<Aktywnosc*> out;
    for (std::uint32_t i = 0; i < log().przefiltrowane().liczba(); ++i)
      out.push_back(log().przefiltrowane().aktywnosc(i));
    return out;
  }
  std::vector<WidokAktywnosci*> wiersze() {
    std::vector<WidokAktywnosci*> out;
    tk::Widget* tresc = w<WidokListyAktywnosci>("_widokListyAktywnosci")->tresc();
    for (int i = 0; i < tresc->childCount(); ++i) out.push_back(static_cast<WidokAktywnosci*>(tresc->child(i)));
    return out;
  }
  std::vector<Aktywnosc*> pokazane() {
    std::vector<Aktywnosc*> out;
    for (WidokAktywnosci* r : wiersze()) out.push_back(&r->aktywnosc());
    return out;
  }
  bool nawigacjaWidoczna() { return w("_twTytulStrona")->parent()->isVisible(); }
  std::u32string numerStrony() { return w<DigitEditLine>("_elNumerStrony")->text(); }
  // Enter in the page editor with this text.
  void wpiszStrone(const std::u32string& tekst) {
    auto* e = w<DigitEditLine>("_elNumerStrony");
    e->setFocus();
    e->setText(tekst);
    keyDown(oknoLogu(), SDLK_RETURN);
    keyUp(oknoLogu(), SDLK_RETURN);
  }

  Wpis* bladzik_ = nullptr;
  Wpis* funkcja_ = nullptr;
};

std::vector<Aktywnosc*> wybrane(const std::vector<Aktywnosc*>& z, const std::vector<int>& ktore) {
  std::vector<Aktywnosc*> out;
  for (int i : ktore) out.push_back(z[std::size_t(i)]);
  return out;
}

struct PrzypadekFiltra {
  const char* nazwa;
  std::vector<const char*> wylaczone;  // toggles clicked off
  std::u32string tekst;
  std::vector<int> zostaja;  // indices into siedem()
};

const std::vector<PrzypadekFiltra>& przypadkiFiltra() {
  static const std::vector<PrzypadekFiltra> p{
      {"nothing off", {}, U"", {0, 1, 2, 3, 4, 5, 6}},
      // A project record has no card type: it stays.
      {"bugs off", {"_icbFiltrPokazBledy"}, U"", {1, 3, 4, 5}},
      {"features off", {"_icbFiltrPokazFunkcjonalnosci"}, U"", {0, 2, 4, 6}},
      // Both the initial and the current estimate go.
      {"estimates off", {"_icbFiltrPokazZmianyOszacowan"}, U"", {0, 1, 4, 5, 6}},
      {"project off", {"_icbFiltrPokazZmianyWProjekcie"}, U"", {0, 1, 2, 3, 5, 6}},
      {"comments off", {"_icbFiltrPokazZmianyDodaniaKomentarzy"}, U"", {0, 1, 2, 3, 4, 6}},
      {"one word", {}, U"alphaword", {1}},
      {"two words, capitals, two blanks", {}, U"  ALPHAWORD  Betaword ", {1}},
      {"two words of different records", {}, U"alphaword gammaray", {}},
      {"project word", {}, U"newboard", {4}},
      {"comment word", {}, U"Gammaray", {5}},
      {"type and kind", {"_icbFiltrPokazBledy", "_icbFiltrPokazZmianyOszacowan"}, U"", {1, 4, 5}},
      {"type and text", {"_icbFiltrPokazFunkcjonalnosci"}, U"betaword", {}},
      {"kind and text", {"_icbFiltrPokazZmianyWProjekcie"}, U"oldboard", {}},
      {"type, kind and text", {"_icbFiltrPokazBledy", "_icbFiltrPokazZmianyTytulow"}, U"gammaray", {5}},
      {"every type off",
       {"_icbFiltrPokazFunkcjonalnosci", "_icbFiltrPokazBledy", "_icbFiltrPokazInfrastruktura", "_icbFiltrPokazWydania",
        "_icbFiltrPokazInne", "_icbFiltrPokazKamienieMilowe"},
       U"",
       {4}},
  };
  return p;
}

TEST_F(OknoAktywnosciTest, FiltersAloneAndCombinedWithEitherSetting) {
  const std::vector<Aktywnosc*> a = siedem();
  for (bool tylkoPoKliknieciu : {false, true}) {
    konfiguracja().filtrujTylkoPoKliknieciu = tylkoPoKliknieciu;
    for (const PrzypadekFiltra& p : przypadkiFiltra()) {
      SCOPED_TRACE(std::string(p.nazwa) + (tylkoPoKliknieciu ? ", on click only" : ", at once"));
      g().pokazWszystkieAktywnosci();
      ASSERT_NE(oknoLogu(), nullptr);
      ASSERT_EQ(przefiltrowane(), a);
      for (const char* id : p.wylaczone) {
        auto* t = w<tk::ImageCheckButton>(id);
        ASSERT_NE(t, nullptr) << id;
        click(t);
        EXPECT_FALSE(t->isChecked());
      }
      if (!p.tekst.empty()) w<tk::EditLine>("_elFiltrTekstowy")->setText(p.tekst);
      idle();
      if (tylkoPoKliknieciu) {
        // The widgets changed, the list did not.
        EXPECT_EQ(przefiltrowane(), a);
        click(w("_ibFiltruj"));
      }
      EXPECT_EQ(przefiltrowane(), wybrane(a, p.zostaja));
      EXPECT_EQ(pokazane(), wybrane(a, p.zostaja));
      // The filter button gives the same again.
      click(w("_ibFiltruj"));
      EXPECT_EQ(przefiltrowane(), wybrane(a, p.zostaja));
      // Escape closes; the next opening starts without a filter.
      keyDown(oknoLogu(), SDLK_ESCAPE);
      keyUp(oknoLogu(), SDLK_ESCAPE);
      EXPECT_EQ(log().okno(), nullptr);
    }
  }
}

// Typing on, deleting letters, toggling and changing the language within one
// opening give what each filter gives on its own, also once more filters were
// typed than the window keeps results of.
TEST_F(OknoAktywnosciTest, EachStepOfAnOpeningFiltersLikeAFreshFilter) {
  const std::vector<Aktywnosc*> a = siedem();
  konfiguracja().filtrujTylkoPoKliknieciu = false;
  g().pokazWszystkieAktywnosci();
  auto* filtr = w<tk::EditLine>("_elFiltrTekstowy");
  auto* funkcje = w<tk::ImageCheckButton>("_icbFiltrPokazFunkcjonalnosci");
  auto* tytuly = w<tk::ImageCheckButton>("_icbFiltrPokazZmianyTytulow");
  struct Krok {
    const char* opis;
    std::u32string tekst;
    tk::ImageCheckButton* przelacz = nullptr;
    const char* jezyk = nullptr;
  };
  const std::vector<Krok> kroki{
      {"a letter", U"a"},
      {"typed on", U"al"},
      {"the word", U"alphaword"},
      {"letters deleted", U"alpha"},
      {"typed on again", U"alphaw"},
      {"features off", U"alphaw", funkcje},
      {"text gone", U""},
      {"features on", U"", funkcje},
      {"a common part", U"word"},
      {"a second word", U"word gamma"},
      {"the first word gone", U"gamma"},
      {"a letter changed", U"gbmma"},
      {"titles off", U"word", tytuly},
      {"titles on", U"word", tytuly},
      {"a digit", U"8"},
      {"two digits", U"8 1"},
      {"capitals", U"NEWBOARD"},
      {"another word", U"oldboard"},
      {"a word of the type text", U"changed"},
      {"the same in Polish", U"changed", nullptr, "pl"},
      {"its Polish word", U"zmieniono"},
      {"English again", U"zmieniono", nullptr, "en"},
      {"back to the first filters", U"a"},
      {"", U""},
  };
  for (const Krok& k : kroki) {
    SCOPED_TRACE(k.opis);
    if (k.jezyk) tk::Translator::instance().setLanguage(k.jezyk);
    if (k.przelacz) click(k.przelacz);
    if (filtr->text() != k.tekst) {
      filtr->setText(k.tekst);
    } else {
      click(w("_ibFiltruj"));
    }
    idle();
    const std::vector<std::u32string> slowa = OknoAktywnosci::slowaFiltra(tk::toLower(k.tekst));
    std::vector<Aktywnosc*> oczekiwane;
    for (Aktywnosc* r : a) {
      if (r->pasujeDoFiltra(slowa, log().maskaTypowWpisu(), log().maskaTypowAktywnosci())) oczekiwane.push_back(r);
    }
    EXPECT_EQ(przefiltrowane(), oczekiwane);
  }
  // The steps crossed each way at least once.
  tk::Translator::instance().setLanguage("pl");
  filtr->setText(U"zmieniono");
  idle();
  EXPECT_FALSE(przefiltrowane().empty());
  tk::Translator::instance().setLanguage("en");
  click(w("_ibFiltruj"));
  EXPECT_TRUE(przefiltrowane().empty());
}

TEST_F(OknoAktywnosciTest, EveryToggleOffLetsNothingThrough) {
  siedem();
  g().pokazWszystkieAktywnosci();
  tk::Widget* rzad = w("_elFiltrTekstowy")->parent();
  int przelaczniki = 0;
  for (int c = 0; c < rzad->childCount(); ++c) {
    if (auto* t = dynamic_cast<tk::ImageCheckButton*>(rzad->child(c))) {
      click(t);
      ++przelaczniki;
    }
  }
  EXPECT_EQ(przelaczniki, 16);
  EXPECT_EQ(log().przefiltrowane().liczba(), 0u);
  EXPECT_EQ(log().maskaTypowWpisu(), 0u);
  EXPECT_EQ(log().maskaTypowAktywnosci(), 0u);
  EXPECT_TRUE(wiersze().empty());
  EXPECT_EQ(log().liczbaStron(), 1u);
  EXPECT_EQ(numerStrony(), U"1");
  EXPECT_FALSE(nawigacjaWidoczna());
}

TEST_F(OknoAktywnosciTest, ACardsLogShowsOnlyItsRecordsWithEveryToggleOnAgain) {
  const std::vector<Aktywnosc*> a = siedem();
  g().pokazWszystkieAktywnosci();
  click(w("_icbFiltrPokazZmianyStatusow"));
  w<tk::EditLine>("_elFiltrTekstowy")->setText(U"x");
  keyDown(oknoLogu(), SDLK_ESCAPE);
  keyUp(oknoLogu(), SDLK_ESCAPE);

  g().pokazAktywnosciWpisu(bladzik_);
  EXPECT_EQ(przefiltrowane(), wybrane(a, {0, 2, 6}));
  EXPECT_EQ(pokazane(), wybrane(a, {0, 2, 6}));
  EXPECT_TRUE(w<tk::ImageCheckButton>("_icbFiltrPokazZmianyStatusow")->isChecked());
  EXPECT_TRUE(w<tk::EditLine>("_elFiltrTekstowy")->text().empty());
  // Filters narrow the card's own records only.
  click(w("_icbFiltrPokazZmianyOszacowan"));
  EXPECT_EQ(przefiltrowane(), wybrane(a, {0, 6}));
  keyDown(oknoLogu(), SDLK_ESCAPE);
  keyUp(oknoLogu(), SDLK_ESCAPE);

  g().pokazAktywnosciWpisu(funkcja_);
  EXPECT_EQ(przefiltrowane(), wybrane(a, {1, 3, 5}));
  // Back to the whole project.
  keyDown(oknoLogu(), SDLK_ESCAPE);
  keyUp(oknoLogu(), SDLK_ESCAPE);
  g().pokazWszystkieAktywnosci();
  EXPECT_EQ(przefiltrowane(), a);
}

TEST_F(OknoAktywnosciTest, PageCountAndNavigationRow) {
  struct Przypadek {
    int rekordy;
    std::uint32_t strony;
    std::size_t wierszeOstatniej;
  };
  std::vector<Aktywnosc*> a;
  for (const Przypadek& p :
       std::vector<Przypadek>{{0, 1, 0}, {1, 1, 1}, {25, 1, 25}, {26, 2, 1}, {50, 2, 25}, {51, 3, 1}}) {
    SCOPED_TRACE(p.rekordy);
    // Cumulative: the cases grow.
    for (Aktywnosc* n : tytuly(p.rekordy - int(a.size()))) a.push_back(n);
    g().pokazWszystkieAktywnosci();
    idle();
    EXPECT_EQ(log().liczbaStron(), p.strony);
    EXPECT_EQ(log().biezacaStrona(), 1u);
    EXPECT_EQ(w<tk::TextLabel>("twLiczbaStron")->text(), tk::fromUtf8(std::to_string(p.strony)));
    EXPECT_EQ(nawigacjaWidoczna(), p.strony > 1);
    EXPECT_EQ(wiersze().size(), std::min<std::size_t>(a.size(), 25));
    if (p.strony > 1) {
      EXPECT_FALSE(w("_btPoprzedniaStrona")->isEnabled());
      EXPECT_TRUE(w("_btNastepnaStrona")->isEnabled());
      for (std::uint32_t s = 2; s <= p.strony; ++s) click(w("_btNastepnaStrona"));
      EXPECT_EQ(log().biezacaStrona(), p.strony);
      EXPECT_EQ(numerStrony(), tk::fromUtf8(std::to_string(p.strony)));
      EXPECT_TRUE(w("_btPoprzedniaStrona")->isEnabled());
      EXPECT_FALSE(w("_btNastepnaStrona")->isEnabled());
      // Oldest first: the last page ends with the newest record.
      ASSERT_EQ(wiersze().size(), p.wierszeOstatniej);
      EXPECT_EQ(pokazane().back(), a.back());
    }
    keyDown(oknoLogu(), SDLK_ESCAPE);
    keyUp(oknoLogu(), SDLK_ESCAPE);
  }
}

TEST_F(OknoAktywnosciTest, TypedPageNumbers) {
  const std::vector<Aktywnosc*> a = tytuly(60);  // pages of 25, 25 and 10
  g().pokazWszystkieAktywnosci();
  ASSERT_EQ(log().liczbaStron(), 3u);
  struct Przypadek {
    const char* nazwa;
    std::u32string tekst;
    std::uint32_t strona;      // shown afterwards
    std::u32string wEdytorze;  // the editor afterwards
  };
  const std::vector<Przypadek> przypadki{
      {"second", U"2", 2, U"2"},
      {"past the last clamps", U"99", 3, U"3"},
      {"largest 32-bit number", U"4294967295", 3, U"3"},
      // Changes nothing and leaves the typed 0 until the focus goes.
      {"zero", U"0", 2, U"0"},
      {"too large for 32 bits", U"4294967296", 2, U"2"},
      {"not digits (a paste)", U"2a", 2, U"2"},
      {"empty", U"", 2, U"2"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    log().wypelnijStrone(2);
    const std::vector<WidokAktywnosci*> przed = wiersze();
    wpiszStrone(p.tekst);
    EXPECT_EQ(log().biezacaStrona(), p.strona);
    EXPECT_EQ(numerStrony(), p.wEdytorze);
    if (p.strona == 2) {
      EXPECT_EQ(wiersze(), przed);
    } else {
      EXPECT_EQ(pokazane(), std::vector<Aktywnosc*>(a.begin() + 50, a.end()));
    }
  }
  // Losing the focus puts the current page back.
  wpiszStrone(U"0");
  w<tk::EditLine>("_elFiltrTekstowy")->setFocus();
  idle();
  EXPECT_EQ(numerStrony(), U"2");
}

TEST_F(OknoAktywnosciTest, PageArithmeticIsUnsigned) {
  tytuly(60);
  g().pokazWszystkieAktywnosci();
  log().wypelnijStrone(3);
  const std::vector<Aktywnosc*> przed = pokazane();
  // 0 wraps round below the first index and is refused; the largest number clamps.
  log().wypelnijStrone(0);
  EXPECT_EQ(log().biezacaStrona(), 3u);
  EXPECT_EQ(pokazane(), przed);
  log().wypelnijStrone(UINT32_MAX);
  EXPECT_EQ(log().biezacaStrona(), 3u);
  EXPECT_EQ(pokazane(), przed);
  // odswiezStrone clamps a page beyond the count to the last.
  log().wypelnijStrone(1);
  click(w("_icbFiltrPokazZmianyTytulow"));
  EXPECT_EQ(log().liczbaStron(), 1u);
  log().odswiezStrone();
  EXPECT_EQ(log().biezacaStrona(), 1u);
}

TEST_F(OknoAktywnosciTest, RowsStayWhileTheirRecordsStayOnThePage) {
  const std::vector<Aktywnosc*> a = tytuly(30);
  g().pokazWszystkieAktywnosci();
  idle();
  const std::vector<WidokAktywnosci*> strona1 = wiersze();
  ASSERT_EQ(strona1.size(), 25u);
  // Page 2 has none of page 1's records: every row is new; so is page 1 again.
  click(w("_btNastepnaStrona"));
  const std::vector<WidokAktywnosci*> strona2 = wiersze();
  ASSERT_EQ(strona2.size(), 5u);
  for (WidokAktywnosci* r : strona2) EXPECT_EQ(std::count(strona1.begin(), strona1.end(), r), 0);
  click(w("_btPoprzedniaStrona"));
  EXPECT_EQ(pokazane(), std::vector<Aktywnosc*>(a.begin(), a.begin() + 25));

  // A refilter that drops one record of page 1 keeps the other rows.
  const std::vector<WidokAktywnosci*> przed = wiersze();
  w<tk::EditLine>("_elFiltrTekstowy")->setText(U"before");
  EXPECT_EQ(wiersze(), przed);
  w<tk::EditLine>("_elFiltrTekstowy")->setText(U"after2");
  // after2 and after20 to after29: page 1 keeps the row of after2.
  ASSERT_EQ(przefiltrowane().size(), 11u);
  EXPECT_EQ(wiersze().front(), przed[2]);
  // Refiltering returns to page 1.
  w<tk::EditLine>("_elFiltrTekstowy")->setText(U"");
  click(w("_btNastepnaStrona"));
  EXPECT_EQ(log().biezacaStrona(), 2u);
  click(w("_ibFiltruj"));
  EXPECT_EQ(log().biezacaStrona(), 1u);
}

// What a blocked main window must not do: start a new project, open the new
// card window or the open dialog, or open a dropped file.
TEST_F(OknoAktywnosciTest, ModalWindowsKeepTheProjectInPlace) {
  siedem();
  const std::string inny = kopia("projekt_z_magazynem.velm");
  const std::string sciezka = dok().sciezkaPliku();
  struct Okno {
    const char* nazwa;
    void (GlowneOkno::*otworz)();
    tk::Window* (*okno)(GlowneOkno&);
  };
  const std::vector<Okno> okna{
      {"activity log", &GlowneOkno::pokazWszystkieAktywnosci,
       [](GlowneOkno& g) { return g.oknoAktywnosci() ? g.oknoAktywnosci()->okno() : nullptr; }},
      {"statistics", &GlowneOkno::pokazStatystyki,
       [](GlowneOkno& g) { return g.oknoStatystyki() ? g.oknoStatystyki()->okno() : nullptr; }},
  };
  for (const Okno& o : okna) {
    SCOPED_TRACE(o.nazwa);
    (g().*o.otworz)();
    tk::Window* modalne = o.okno(g());
    ASSERT_NE(modalne, nullptr);
    EXPECT_TRUE(g().zablokowane());
    const std::size_t okienPrzed = app().windows().size();

    app().deliverDrop(okno(), {inny});
    idle();
    key(okno(), SDLK_o, tk::kModCtrl);
    key(okno(), SDLK_n, tk::kModCtrl);
    // The commands themselves, as a menu or a toolbar would send them.
    g().onAction(tk::Action(AKCJA_NOWY_PROJEKT, ""));
    g().onAction(tk::Action(AKCJA_OTWORZ_PROJEKT, ""));
    g().onAction(tk::Action(AKCJA_NOWY_WPIS, ""));
    idle();

    EXPECT_EQ(dok().sciezkaPliku(), sciezka);
    EXPECT_EQ(liczbaKart(), 42u);
    EXPECT_EQ(dok().aktywnosci.liczba(), 7u);
    EXPECT_EQ(app().windows().size(), okienPrzed);
    EXPECT_EQ(o.okno(g()), modalne);
    if (o.okno == okna[0].okno) {
      EXPECT_EQ(log().przefiltrowane().liczba(), 7u);
    }

    modalne->close();
    idle();
    EXPECT_FALSE(g().zablokowane());
  }
  // Closed, a drop opens again.
  app().deliverDrop(okno(), {inny});
  idle();
  EXPECT_EQ(dok().sciezkaPliku(), inny);
}

}  // namespace
}  // namespace velmora::test
