/*
 * Exercises Dokument against test doubles: a Dziennik records every call the document makes on the
 * window and its columns, so the tests compare the recorded strings in order. The fixture covers
 * file path and store folder derivation, change signals, card registration and counters,
 * status-to-list mapping, moves between lists, text and type filtering, and resetting the project.
 * The filter is applied per list and read back through przefiltrowane, or through a column's cards
 * once zbudujKolumny has built the columns.
 */
#include "core/dokument.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dublery.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora {
namespace {

using test::Dziennik;
using test::OknoTestowe;
using test::WidokTestowy;

// Members are built in declaration order, so the journal exists before the window that writes to
// it, and the window before the document that points at it; destruction runs in reverse.
class DokumentTest : public ::testing::Test {
 protected:
  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  Dziennik dziennik_;
  OknoTestowe okno_{dziennik_};
  Dokument dokument_{&okno_};
};

TEST_F(DokumentTest, NewDocument) {
  EXPECT_EQ(dokument_.sciezkaPliku(), "");
  EXPECT_EQ(dokument_.folderPliku(), "");
  EXPECT_EQ(dokument_.folderFstore(), "");
  EXPECT_FALSE(dokument_.maPlik());
  EXPECT_EQ(dokument_.maxIdWpisu(), 0u);
  EXPECT_EQ(dokument_.maxNumerWpisu(), 0u);
  EXPECT_FALSE(dokument_.czyNadanoIdWpisu());
  EXPECT_EQ(dokument_.uuid().size(), 36u);
  EXPECT_EQ(dokument_.nazwa(), U"");
  EXPECT_EQ(dokument_.opis(), U"");
  EXPECT_FALSE(dokument_.zmodyfikowany());
  EXPECT_EQ(dokument_.maskaTypowFiltra(), 0u);
  EXPECT_LE(dokument_.dataUtworzenia(), DataCzas::teraz());
  // The first reset finds no columns yet, only the window.
  EXPECT_EQ(dziennik_.wpisy, std::vector<std::string>{"okno: zamknijOknaKart"});
}

TEST_F(DokumentTest, FilePathAndFolders) {
  const std::string cwd = std::filesystem::current_path().string();
  // Store folders drop only the last extension: "my.board.velm" gives "my.board_fstore", while
  // ".velm" is kept whole as the name. Backslashes become slashes and ".." is collapsed. A
  // relative name resolves against the working directory. A path with "?" or a control character
  // gives empty folders, yet is still stored as given.
  struct Przypadek {
    std::string sciezka, folder, fstore;
  } przypadki[] = {
      {"/proj/my.board.velm", "/proj/", "/proj/my.board_fstore/"},
      {"/proj/board.velm", "/proj/", "/proj/board_fstore/"},
      {"/proj/board", "/proj/", "/proj/board_fstore/"},
      {"/proj/.velm", "/proj/", "/proj/.velm_fstore/"},
      {"\\proj\\sub\\..\\b.velm", "/proj/", "/proj/b_fstore/"},
      {"board.velm", cwd + "/", cwd + "/board_fstore/"},
      {"", "", ""},
      {"/proj/a?.velm", "", ""},
      {"/proj/a\x01.velm", "", ""},
  };
  std::vector<std::string> powiadomienia;
  const tk::Connection polaczenie =
      dokument_.zmienionoNazwePlikuProjektu.connect([&](const std::string& s) { powiadomienia.push_back(s); });
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.sciezka);
    dokument_.ustawSciezkePliku(p.sciezka);
    EXPECT_EQ(dokument_.sciezkaPliku(), p.sciezka);
    EXPECT_EQ(dokument_.folderPliku(), p.folder);
    EXPECT_EQ(dokument_.folderFstore(), p.fstore);
    // maPlik follows whether a folder was derived, so a path refused for its characters counts as
    // having no file.
    EXPECT_EQ(dokument_.maPlik(), !p.folder.empty());
  }
  dokument_.ustawSciezkePliku("board.velm");  // unchanged: still emits
  // Nine cases plus the repeated call give ten emissions, because every set emits even when the
  // path does not change.
  EXPECT_EQ(powiadomienia.size(), std::size(przypadki) + 1);
  // The first argument is the target folder, taken with or without a trailing slash; the base name
  // comes from the file path.
  EXPECT_EQ(Dokument::sciezkaFstoreDlaPliku("/q", "/x/my.board.velm"), "/q/my.board_fstore/");
  EXPECT_EQ(Dokument::sciezkaFstoreDlaPliku("/q/", "b"), "/q/b_fstore/");
}

TEST_F(DokumentTest, NameEmitsOnEveryCallDescriptionNever) {
  std::vector<std::u32string> nazwy;
  const tk::Connection polaczenie =
      dokument_.zmienionoNazweProjektu.connect([&](const std::u32string& n) { nazwy.push_back(n); });
  // Setting the same name twice emits twice, while setting the description emits nothing on the
  // name signal.
  dokument_.ustawNazwe(U"P");
  dokument_.ustawNazwe(U"P");
  dokument_.ustawOpis(U"opis");
  EXPECT_EQ(nazwy, (std::vector<std::u32string>{U"P", U"P"}));
  EXPECT_EQ(dokument_.opis(), U"opis");
}

TEST_F(DokumentTest, RegisteringCards) {
  // Ids and numbers come from separate counters, both starting at 1 in registration order; a card
  // registered into the done list gets status 64.
  Wpis* a = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  Wpis* b = dokument_.zarejestrujNowyWpis(&dokument_.listaZrobionych);
  EXPECT_EQ(a->id(), 1u);
  EXPECT_EQ(a->numer(), 1u);
  EXPECT_EQ(b->id(), 2u);
  EXPECT_EQ(b->numer(), 2u);
  EXPECT_EQ(b->status(), 64u);
  // Registering marks nothing modified and leaves the filtered lists untouched.
  EXPECT_FALSE(dokument_.zmodyfikowany());
  EXPECT_TRUE(dokument_.przefiltrowane(dokument_.listaNowych).empty());  // no refilter
  try {
    // A null list is refused with runtime_error, and the counters checked below show that the
    // refused call consumed no id or number.
    dokument_.zarejestrujNowyWpis(nullptr);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Each card have to be added to global card list!");
  }
  EXPECT_EQ(dokument_.maxIdWpisu(), 2u);
  EXPECT_EQ(dokument_.maxNumerWpisu(), 2u);
  // The next id and number follow directly on the highest ones registered.
  EXPECT_EQ(dokument_.nastepnyIdWpisu(), 3u);
  EXPECT_EQ(dokument_.nastepnyNumerWpisu(), 3u);
}

TEST_F(DokumentTest, ListForState) {
  struct Przypadek {
    std::uint64_t status;
    const GlobalnaListaWpisow* lista;
  } przypadki[] = {
      {1, &dokument_.listaNowych},
      {2, &dokument_.listaZaakceptowanych},
      {4, &dokument_.listaZaakceptowanych},
      {8, &dokument_.listaWToku},
      {16, &dokument_.listaWToku},
      {32, &dokument_.listaWToku},
      {64, &dokument_.listaZrobionych},
      {128, &dokument_.listaUsunietych},
      {256, &dokument_.listaArchiwum},
      {3, nullptr},
      {0, nullptr},
      {512, nullptr},
  };
  for (const auto& p : przypadki) EXPECT_EQ(dokument_.listaDlaStatusu(p.status), p.lista) << p.status;
}

TEST_F(DokumentTest, MoveToTheSameListDoesNothing) {
  okno_.zbudujKolumny();
  Wpis* w = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  dziennik_.wpisy.clear();
  int emisje = 0;
  const tk::Connection polaczenie = dokument_.zmienionoZmodyfikowanieDokumentu.connect([&](bool) { ++emisje; });
  // A move to the list the card is already on makes no column call and emits no modified signal.
  dokument_.przeniesWpis(w, &dokument_.listaNowych);
  EXPECT_TRUE(dziennik_.wpisy.empty());
  EXPECT_EQ(emisje, 0);
}

TEST_F(DokumentTest, MoveNewToDoneGoesToTheTopRefiltersBothAndMarksOnce) {
  okno_.zbudujKolumny();
  dokument_.ustawFiltr(U"", WSZYSTKIE_TYPY_WPISU);
  Wpis* stary = dokument_.zarejestrujNowyWpis(&dokument_.listaZrobionych);
  Wpis* w = dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  dziennik_.wpisy.clear();
  int emisje = 0;
  const tk::Connection polaczenie =
      dokument_.zmienionoZmodyfikowanieDokumentu.connect([&](bool z) { emisje += z ? 1 : 100; });
  dokument_.przeniesWpis(w, &dokument_.listaZrobionych);
  EXPECT_EQ(dokument_.listaZrobionych.wpis(0), w);
  EXPECT_EQ(dokument_.listaZrobionych.wpis(1), stary);
  EXPECT_EQ(emisje, 1);
  EXPECT_TRUE(dokument_.zmodyfikowany());
  // The source column is refreshed first, now holding 0 cards, then the target with 2; the moved
  // card goes to index 0, above the card already there.
  const std::vector<std::string> oczekiwane = {"nowe: ustawWpisy 0", "nowe: odswiezStrone", "zrobione: ustawWpisy 2",
                                               "zrobione: odswiezStrone"};
  EXPECT_EQ(dziennik_.wpisy, oczekiwane);
  EXPECT_EQ(okno_.kolumna(64).wpisy, (std::vector<Wpis*>{w, stary}));
}

TEST_F(DokumentTest, MarkModifiedEmitsTrueEveryTime) {
  std::vector<bool> emisje;
  const tk::Connection polaczenie =
      dokument_.zmienionoZmodyfikowanieDokumentu.connect([&](bool z) { emisje.push_back(z); });
  dokument_.oznaczZmodyfikowany();
  dokument_.oznaczZmodyfikowany();
  EXPECT_EQ(emisje, (std::vector<bool>{true, true}));
  dokument_.nowyProjekt();
  // nowyProjekt emits false and clears the modified flag after earlier true emissions.
  EXPECT_EQ(emisje.back(), false);
  EXPECT_FALSE(dokument_.zmodyfikowany());
}

TEST_F(DokumentTest, FindCountAndDeletedList) {
  Wpis* u = dokument_.zarejestrujNowyWpis(&dokument_.listaUsunietych);
  dokument_.zarejestrujNowyWpis(&dokument_.listaArchiwum);
  EXPECT_EQ(dokument_.znajdzWpis(u->id()), u);
  EXPECT_EQ(dokument_.znajdzWpis(99), nullptr);
  EXPECT_EQ(dokument_.liczbaWpisow(), 2u);
}

class FiltrTest : public DokumentTest {
 protected:
  // Registers a card on the given list and sets its type and title, so the tests can build
  // matching and non-matching cards.
  Wpis* karta(GlobalnaListaWpisow& lista, std::uint64_t typ, const char32_t* tytul) {
    Wpis* w = dokument_.zarejestrujNowyWpis(&lista);
    w->ustawTyp(typ);
    w->ustawTytul(tytul);
    return w;
  }
  // Sets the filter, refilters every list, and looks for the card in the filtered result of the
  // list it belongs to.
  bool przechodzi(const std::u32string& tekst, std::uint64_t maska, Wpis* w) {
    dokument_.ustawFiltr(tekst, maska);
    dokument_.filtrujWszystkieOkna();
    const auto& p = dokument_.przefiltrowane(*w->lista());
    return std::find(p.begin(), p.end(), w) != p.end();
  }
};

TEST_F(FiltrTest, HeadlessDocumentShowsNothingUntilTheFilterIsSet) {
  Wpis* w = karta(dokument_.listaNowych, 2, U"A");
  dokument_.filtrujWszystkieOkna();
  EXPECT_TRUE(dokument_.przefiltrowane(dokument_.listaNowych).empty());
  // Until a filter is set nothing shows, even after refiltering. Mask 0 hides every type, and mask
  // 1 hides this type-2 card, so the mask is a set of type bits.
  EXPECT_TRUE(przechodzi(U"", WSZYSTKIE_TYPY_WPISU, w));
  EXPECT_FALSE(przechodzi(U"", 0, w));
  EXPECT_FALSE(przechodzi(U"a", 0, w));
  EXPECT_FALSE(przechodzi(U"", 1, w));
}

TEST_F(FiltrTest, WordsMatchAnyTextTheCardShows) {
  Wpis* wydanie = karta(dokument_.listaNowych, 8, U"Login page");
  Wpis* funkcja = karta(dokument_.listaNowych, 2, U"Login page");
  // Runs of spaces separate words and case is ignored; each word must match some text of the card.
  // "RELEASE" matches the type name of the type-8 card but not of the type-2 one. tekstFiltra
  // keeps the spacing and is lowercased.
  const std::u32string filtr = U"  Login   RELEASE ";
  EXPECT_TRUE(przechodzi(filtr, WSZYSTKIE_TYPY_WPISU, wydanie));
  EXPECT_FALSE(przechodzi(filtr, WSZYSTKIE_TYPY_WPISU, funkcja));
  EXPECT_EQ(dokument_.tekstFiltra(), U"  login   release ");

  Wpis* w = karta(dokument_.listaWToku, 4, U"Zażółć");
  w->ustawOpis(U"Opis z\nliniami");
  w->ustawOszacowanie(16);
  w->ustawAktualneOszacowanie(64);
  w->ustawDateUtworzenia(*DataCzas::zCzasuLokalnego(2021, 7, 8, 10, 11, 12));
  w->ustawDateModyfikacji(*DataCzas::zCzasuLokalnego(2022, 1, 2, 3, 4, 5));
  Wpis* liczba50 = karta(dokument_.listaWToku, 4, U"x");
  for (int i = 0; i < 50; ++i) dokument_.nastepnyNumerWpisu();
  liczba50->ustawNumer(50);
  w->ustawNumer(5);
  struct Przypadek {
    const char32_t* filtr;
    bool wynik;
  } przypadki[] = {
      {U"ŻÓŁ", true},         {U"liniami", true},
      {U"#5", true},          {U"infrastructure", true},
      {U"started", true},     {U"3", true},
      {U"8", true},           {U"2021.07.08", true},
      {U"03:04:05", true},    {U"zażółć\u3000opis", true},
      {U"zażółć nic", false}, {U"z\nl", true},
      {U"bug", false},        {U"feature", false},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(przechodzi(p.filtr, WSZYSTKIE_TYPY_WPISU, w), p.wynik) << tk::toUtf8(p.filtr);
  }
  // "#5" also matches card 50, so the number is matched as a plain substring rather than as a
  // whole number.
  EXPECT_TRUE(przechodzi(U"#5", WSZYSTKIE_TYPY_WPISU, liczba50));  // a plain substring
}

TEST_F(FiltrTest, CommentsTextAndNumberMatch) {
  Wpis* w = karta(dokument_.listaNowych, 2, U"A");
  EXPECT_FALSE(przechodzi(U"rzadkie", WSZYSTKIE_TYPY_WPISU, w));
  dokument_.komentarze.utworzKomentarz(w, U"Tylko tu RZADKIE słowo");
  EXPECT_TRUE(przechodzi(U"rzadkie", WSZYSTKIE_TYPY_WPISU, w));
  for (int i = 0; i < 11; ++i)
    dokument_.komentarze.utworzKomentarz(dokument_.zarejestrujNowyWpis(&dokument_.listaNowych), U"x");
  Komentarz* k = dokument_.komentarze.utworzKomentarz(w, U"inny");
  // The thirteenth comment created in the document gets number 13 whichever card it is on; the
  // lowercase filter still matches it.
  EXPECT_EQ(k->numerJakoTekst(), U"#C:13");
  EXPECT_TRUE(przechodzi(U"#c:13", WSZYSTKIE_TYPY_WPISU, w));
  k->ustawTekst(U"zmieniony");
  EXPECT_TRUE(przechodzi(U"zmieniony", WSZYSTKIE_TYPY_WPISU, w));
  // After ustawTekst the old comment text no longer matches, so the filter reads each comment's
  // current text.
  EXPECT_FALSE(przechodzi(U"inny", WSZYSTKIE_TYPY_WPISU, w));
}

TEST_F(FiltrTest, TranslatedNamesFollowTheLanguage) {
  Wpis* w = karta(dokument_.listaNowych, 1, U"A");
  EXPECT_TRUE(przechodzi(U"bug", WSZYSTKIE_TYPY_WPISU, w));
  // While the second translation object is alive, type names in the filter come from it; "BŁĄD"
  // matches its lowercase form "błąd".
  test::TlumaczeniaTestowe polskie("STORY_TYPE_BUG=Błąd\n");
  EXPECT_FALSE(przechodzi(U"bug", WSZYSTKIE_TYPY_WPISU, w));
  EXPECT_TRUE(przechodzi(U"BŁĄD", WSZYSTKIE_TYPY_WPISU, w));
}

TEST_F(FiltrTest, FilterSurvivesResetAndKeepsListOrder) {
  okno_.zbudujKolumny();
  // Text "x" with mask 3, so types 1 and 2 only. The filter is kept through nowyProjekt.
  dokument_.ustawFiltr(U"x", 3);
  dokument_.nowyProjekt();
  EXPECT_EQ(dokument_.tekstFiltra(), U"x");
  EXPECT_EQ(dokument_.maskaTypowFiltra(), 3u);
  Wpis* a = karta(dokument_.listaNowych, 2, U"xa");
  karta(dokument_.listaNowych, 2, U"b");
  Wpis* c = karta(dokument_.listaNowych, 1, U"cx");
  karta(dokument_.listaNowych, 4, U"dx");
  dokument_.filtrujOknoWpisu(&dokument_.listaNowych);
  // "xa" and "cx" pass in list order; "b" lacks the text and "dx" has type 4, outside the mask.
  EXPECT_EQ(dokument_.przefiltrowane(dokument_.listaNowych), (std::vector<Wpis*>{a, c}));
  EXPECT_EQ(okno_.kolumna(1).wpisy, (std::vector<Wpis*>{a, c}));
}

// Mended: a reset leaves no view or window pointing at a freed card.
TEST_F(DokumentTest, ResetDestroysViewsBeforeCards) {
  okno_.zbudujKolumny();
  // Every column is told to create views, so the reset has views to destroy.
  for (auto& [kod, kolumna] : okno_.kolumny) kolumna->tworzWidoki = true;
  dokument_.ustawFiltr(U"", WSZYSTKIE_TYPY_WPISU);
  // A nonzero limit shows that the reset writes it back to 0 and reports it to the in-progress
  // column.
  dokument_.limitWpisowWToku = 3;
  Wpis* w = dokument_.zarejestrujNowyWpis(&dokument_.listaWToku);
  dokument_.zarejestrujNowyWpis(&dokument_.listaNowych);
  dokument_.filtrujWszystkieOkna();
  ASSERT_EQ(okno_.kolumna(8).widoki.size(), 1u);
  // A view outside any column, as a window might hold.
  Dziennik d;
  // This view is tied to card w but sits in no column, and it records into its own journal; the
  // reset must still notify it and clear its card pointer.
  WidokTestowy luzny(d, w);

  dziennik_.wpisy.clear();
  dokument_.nowyProjekt();
  // Every column destroys its views and the card windows are closed before anything else is
  // logged; only this prefix is checked, since later calls are not compared.
  const std::vector<std::string> poczatek = {
      "archiwum: zniszczWszystkieWidoki",      "zrobione: zniszczWszystkieWidoki",
      "wToku: zniszczWszystkieWidoki",         "wToku: limit 0",
      "zaakceptowane: zniszczWszystkieWidoki", "nowe: zniszczWszystkieWidoki",
      "usuniete: zniszczWszystkieWidoki",      "okno: zamknijOknaKart",
  };
  ASSERT_GE(dziennik_.wpisy.size(), poczatek.size());
  EXPECT_EQ(std::vector<std::string>(dziennik_.wpisy.begin(), dziennik_.wpisy.begin() + poczatek.size()), poczatek);
  EXPECT_EQ(luzny.wpis, nullptr);
  EXPECT_EQ(d.wpisy, std::vector<std::string>{"widok: wpisZniszczony"});
  EXPECT_EQ(dokument_.limitWpisowWToku, 0u);
  EXPECT_EQ(dokument_.liczbaWpisow(), 0u);
  for (auto& [kod, kolumna] : okno_.kolumny) EXPECT_TRUE(kolumna->wpisy.empty());
}

}  // namespace
}  // namespace velmora
