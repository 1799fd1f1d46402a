/*
 * Tests for saving and loading project files. The first part sets exact text, a byte-for-byte
 * stable round trip, signals that fire only after a save succeeds, and saves that keep the old
 * file. The second part loads fixture files and checks their errors, warnings and values, the
 * counters, the board refresh and hostile input. The last part sets the exact output of the JSON
 * writer. Most tests share PlikProjektuTest: a translation table, a temporary folder and a
 * document with no window, which zbuduj fills.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "core/zapis_json.h"
#include "dublery.h"
#include "folder_tymczasowy.h"
#include "support/test_data.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Maps a fixture name to testDataFolder/core/projekt/<name>.velm; for example "poprawny" gives
// .../core/projekt/poprawny.velm.
std::string fixture(const std::string& nazwa) {
  return (test::testDataFolder() / "core" / "projekt" / (nazwa + ".velm")).string();
}

// Members are built in declaration order, so the translation table exists before the document and
// outlives it.
class PlikProjektuTest : public ::testing::Test {
 protected:
  // A project with a bit of everything.
  void zbuduj() {
    // The quote and slash must come out escaped as \" and \/, which the first test checks.
    d_.ustawNazwe(U"Projekt \"/\" zażółć");
    d_.ustawOpis(U"Opis\nz tabulatorem\t i \x01 znakiem");
    // Read back as 4 after a load.
    d_.limitWpisowWToku = 4;
    d_.ustawienia.pozycjaNowych = PozycjaWstawiania::POCZATEK;
    // One card goes into each of four lists, so after a reload both the card id and card number
    // counters are 4.
    Wpis* a = d_.zarejestrujNowyWpis(&d_.listaNowych);
    a->ustawTytul(U"Karta A");
    a->ustawOpis(U"opis A");
    a->ustawTyp(8);
    a->ustawOszacowanie(16);
    a->ustawAktualneOszacowanie(8);
    // Only the first item is ticked; the round trip checks that the tick and the uuid of the
    // second item survive.
    a->listaKontrolna().dodajElement(U"krok 1")->ustawZaznaczenie(true);
    a->listaKontrolna().dodajElement(U"krok 2");
    Wpis* b = d_.zarejestrujNowyWpis(&d_.listaZrobionych);
    b->ustawTytul(U"B");
    d_.zarejestrujNowyWpis(&d_.listaArchiwum)->ustawTytul(U"C");
    d_.zarejestrujNowyWpis(&d_.listaUsunietych)->ustawTytul(U"D");
    // Two comments, so the comment id counter reads 2 after loading.
    d_.komentarze.utworzKomentarz(a, U"pierwszy");
    d_.komentarze.utworzKomentarz(b, U"drugi\r\n");
    // Three links give a link number counter of 3. The empty name and the name with leading spaces
    // must come back unchanged, and the third link is kept only as a deleted record.
    d_.linki.utworzLink(a, 1, U"example.org/a", U"");
    d_.linki.utworzLink(b, 2, U"/tmp/plik.txt", U"  plik");
    d_.linki.utworzLink(a, 1, U"https://x.org", U"usuniety")->ustawUsuniety(true);
  }
  // Built before the document because it is declared first.
  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  test::FolderTymczasowy tmp_;
  // No window is attached, so loading does not refresh any board.
  Dokument d_{nullptr};
};

// Besides the exact text, the file must have no final newline, must use four-space indentation and
// must hold a file section with format, program version and format version 3.
TEST_F(PlikProjektuTest, SavedTextIsExactAndStable) {
  zbuduj();
  const std::string sciezka = tmp_ / "p.velm";
  d_.zapiszDoPliku(sciezka);
  const std::string tekst = test::czytajPlik(sciezka);
  EXPECT_EQ(tekst, d_.doTekstuJSON());
  EXPECT_NE(tekst.back(), '\n');
  // A prefix check through rfind at position 0 proves the text opens with the activities section.
  EXPECT_EQ(tekst.rfind("{\n    \"activities\": {\n", 0), 0u);
  EXPECT_NE(tekst.find("    \"file\": {\n        \"format\": \"velm\",\n        \"program_version\": \"1.2.2\",\n"
                       "        \"version\": 3\n    },\n"),
            std::string::npos);
  EXPECT_NE(tekst.find("\"Projekt \\\"\\/\\\" zażółć\""), std::string::npos);
  EXPECT_NE(tekst.find("\"Opis\\nz tabulatorem\\t i \\u0001 znakiem\""), std::string::npos);
  // nlohmann::json keeps object keys in a std::map, so this list comes out sorted whatever the
  // file order; it checks which thirteen sections exist.
  const auto korzen = json::parse(tekst);
  std::vector<std::string> klucze;
  for (auto it = korzen.begin(); it != korzen.end(); ++it) klucze.push_back(it.key());
  EXPECT_EQ(klucze, (std::vector<std::string>{"activities", "comments", "file", "ids", "links", "project_info",
                                              "project_settings", "window_archive", "window_deleted", "window_done",
                                              "window_in_accepted", "window_in_progress", "window_new"}));

  // A fresh document must load the file without warnings, and saving it again must reproduce the
  // text.
  std::vector<std::u32string> ostrzezenia;
  Dokument drugi(nullptr);
  drugi.wczytajZPliku(sciezka, ostrzezenia);
  EXPECT_TRUE(ostrzezenia.empty());
  const std::string ponownie = tmp_ / "q.velm";
  drugi.zapiszDoPliku(ponownie);
  EXPECT_EQ(test::czytajPlik(ponownie), tekst);  // byte for byte
}

// Each field set in zbuduj must survive a save and a load, including the uuids and the counters.
TEST_F(PlikProjektuTest, RoundTripKeepsEverything) {
  zbuduj();
  const std::string sciezka = tmp_ / "p.velm";
  d_.zapiszDoPliku(sciezka);
  Dokument w(nullptr);
  std::vector<std::u32string> ostrzezenia;
  w.wczytajZPliku(sciezka, ostrzezenia);
  EXPECT_TRUE(ostrzezenia.empty());
  EXPECT_EQ(w.nazwa(), d_.nazwa());
  EXPECT_EQ(w.opis(), d_.opis());
  EXPECT_EQ(w.uuid(), d_.uuid());
  // Dates are compared in whole Unix seconds only.
  EXPECT_EQ(w.dataUtworzenia().sekundyUnix(), d_.dataUtworzenia().sekundyUnix());
  EXPECT_EQ(w.limitWpisowWToku, 4u);
  EXPECT_EQ(w.maxIdWpisu(), 4u);
  EXPECT_EQ(w.maxNumerWpisu(), 4u);
  EXPECT_EQ(w.komentarze.maxId(), 2u);
  EXPECT_EQ(w.linki.maxNumer(), 3u);
  EXPECT_EQ(w.ustawienia.pozycjaNowych, PozycjaWstawiania::POCZATEK);
  // A freshly loaded document counts as unmodified and remembers the path it came from.
  EXPECT_FALSE(w.zmodyfikowany());
  EXPECT_EQ(w.sciezkaPliku(), sciezka);
  ASSERT_EQ(w.listaNowych.liczba(), 1u);
  const Wpis& a = *w.listaNowych.wpis(0);
  const Wpis& oryginal = *d_.listaNowych.wpis(0);
  EXPECT_EQ(a.tytul(), U"Karta A");
  EXPECT_EQ(a.opis(), U"opis A");
  EXPECT_EQ(a.typ(), 8u);
  EXPECT_EQ(a.oszacowanie(), 16u);
  EXPECT_EQ(a.aktualneOszacowanie(), 8u);
  EXPECT_EQ(a.uuid(), oryginal.uuid());
  EXPECT_EQ(a.dataModyfikacji().sekundyUnix(), oryginal.dataModyfikacji().sekundyUnix());
  ASSERT_EQ(a.listaKontrolna().liczba(), 2u);
  EXPECT_TRUE(a.listaKontrolna().element(0)->zaznaczony());
  EXPECT_EQ(a.listaKontrolna().element(1)->uuid(), oryginal.listaKontrolna().element(1)->uuid());
  ASSERT_EQ(a.liczbaKomentarzy(), 1u);
  EXPECT_EQ(a.komentarz(0)->tekst(), U"pierwszy");
  EXPECT_EQ(a.liczbaLinkow(), 1u);  // the deleted one stays only in the collection
  EXPECT_EQ(w.linki.liczba(), 3u);
  // Index 2 is the third link created, the one marked deleted.
  EXPECT_TRUE(w.linki.link(2)->usuniety());
  EXPECT_EQ(w.linki.link(1)->nazwa(), U"  plik");
  EXPECT_EQ(w.listaZrobionych.wpis(0)->komentarz(0)->tekst(), U"drugi\r\n");
  EXPECT_EQ(w.listaArchiwum.wpis(0)->tytul(), U"C");
  EXPECT_EQ(w.listaUsunietych.wpis(0)->tytul(), U"D");
}

// A failed save must leave the path and the modified flag as they were and emit nothing. A
// successful one reports the new path first and then the cleared modified flag.
TEST_F(PlikProjektuTest, SaveNotifiesOnlyAfterSuccess) {
  test::Dziennik dziennik;
  const tk::Connection polaczenie =
      d_.zmienionoNazwePlikuProjektu.connect([&](const std::string& s) { dziennik.zapisz("sciezka " + s); });
  const tk::Connection polaczenie2 =
      d_.zmienionoZmodyfikowanieDokumentu.connect([&](bool z) { dziennik.zapisz(z ? "tak" : "nie"); });
  // The log is cleared after marking the document modified, so only signals from the saves are
  // counted.
  d_.oznaczZmodyfikowany();
  dziennik.wpisy.clear();
  // The folder "brak" does not exist, so the write fails with std::system_error.
  EXPECT_THROW(d_.zapiszDoPliku(tmp_ / "brak/p.velm"), std::system_error);
  EXPECT_TRUE(dziennik.wpisy.empty());
  EXPECT_TRUE(d_.zmodyfikowany());
  EXPECT_EQ(d_.sciezkaPliku(), "");
  const std::string sciezka = tmp_ / "p.velm";
  d_.zapiszDoPliku(sciezka);
  // Order matters: the path signal comes before the modified signal.
  EXPECT_EQ(dziennik.wpisy, (std::vector<std::string>{"sciezka " + sciezka, "nie"}));
  EXPECT_FALSE(d_.zmodyfikowany());
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp_.sciezka()), fs::directory_iterator()), 1);
}

// Mended: a failed save leaves the old file whole; its mode bits stay.
TEST_F(PlikProjektuTest, SafeSaveKeepsOldFileAndModes) {
  // An older file with mode 0640 is already in place, so the save must replace its content and
  // keep its mode.
  const std::string sciezka = tmp_ / "p.velm";
  test::zapiszPlik(sciezka, "stara tresc");
  ::chmod(sciezka.c_str(), 0640);
  zbuduj();
  d_.zapiszDoPliku(sciezka);
  struct stat st {};
  ASSERT_EQ(::stat(sciezka.c_str(), &st), 0);
  // Masking with 07777 keeps the permission and setuid/setgid/sticky bits and drops the file type
  // bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(test::czytajPlik(sciezka), d_.doTekstuJSON());

  if (::geteuid() != 0) {  // root writes anywhere
    // The content is taken before the folder is made read-only (0500), where no new file can be
    // created. The failed save must then leave this exact text.
    const std::string tekst = test::czytajPlik(sciezka);
    ::chmod(tmp_.sciezka().c_str(), 0500);
    d_.ustawNazwe(U"zmiana");
    EXPECT_THROW(d_.zapiszDoPliku(sciezka), std::system_error);
    ::chmod(tmp_.sciezka().c_str(), 0700);
    // Read after the folder gets 0700 back, so the temporary folder can also be removed later.
    EXPECT_EQ(test::czytajPlik(sciezka), tekst);
  }
  // A target the rename cannot replace: the error comes, no temporary file stays.
  const std::string folder = tmp_ / "folder.velm";
  // A non-empty directory named like the project sits at the target, which a rename cannot
  // replace.
  test::zapiszPlik(fs::path(folder) / "w_srodku", "x");
  EXPECT_THROW(d_.zapiszDoPliku(folder), std::system_error);
  EXPECT_EQ(test::czytajPlik(fs::path(folder) / "w_srodku"), "x");
  // Any name starting with a dot counts here as a leftover temporary file of the failed save.
  for (const auto& e : fs::directory_iterator(tmp_.sciezka())) {
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
  // Writing through a link replaces the file it names and keeps the link.
  const std::string link = tmp_ / "link.velm";
  // The link names p.velm; the save must go to p.velm and leave link.velm a symlink.
  fs::create_symlink(sciezka, link);
  d_.ustawNazwe(U"przez link");
  d_.zapiszDoPliku(link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(test::czytajPlik(sciezka).find("przez link"), std::string::npos);
}

// One fixture file with its expected error and the warnings that must follow the one already
// present.
struct Przypadek {
  const char* plik;
  const char* blad;  // "" when the load succeeds, "*" for any error of the libraries
  std::vector<std::u32string> ostrzezenia;
};

// Warning expected for the fixture with format version 4 written by program 9.9.
const std::u32string kNoweWersje43 =
    U"File created in newer program, some data can be incorrectly load. File format version 4. Program version 9.9.";

// Adds the parameter to the shared fixture so each case gets a fresh document and translations.
class PlikiFixture : public PlikProjektuTest, public ::testing::WithParamInterface<Przypadek> {};

TEST_P(PlikiFixture, ErrorsAndWarnings) {
  const Przypadek& p = GetParam();
  test::Dziennik dziennik;
  const tk::Connection polaczenie =
      d_.zmienionoNazwePlikuProjektu.connect([&](const std::string& s) { dziennik.zapisz("sciezka " + s); });
  // Starting with one entry shows that the load appends warnings and does not clear the vector.
  std::vector<std::u32string> ostrzezenia{U"wcześniejsze"};
  const std::string sciezka = fixture(p.plik);
  std::string blad;
  // Any std::exception counts as a load error, and its message must not be empty.
  try {
    d_.wczytajZPliku(sciezka, ostrzezenia);
  } catch (const std::exception& e) {
    blad = e.what();
    EXPECT_FALSE(blad.empty());
  }
  // "*" accepts any non-empty message; any other value must match exactly, and "" means no error.
  if (std::string(p.blad) == "*") {
    EXPECT_FALSE(blad.empty());
  } else {
    EXPECT_EQ(blad, p.blad);
  }
  std::vector<std::u32string> oczekiwane{U"wcześniejsze"};
  oczekiwane.insert(oczekiwane.end(), p.ostrzezenia.begin(), p.ostrzezenia.end());
  EXPECT_EQ(ostrzezenia, oczekiwane);
  // The path is set before reading; a failed load resets again.
  ASSERT_GE(dziennik.wpisy.size(), 2u);
  // The second logged path must be the fixture's own path, set before reading.
  EXPECT_EQ(dziennik.wpisy[1], "sciezka " + sciezka);
  // After an error the last signal carries an empty path, and the document is left empty and
  // unmodified.
  if (!blad.empty()) {
    EXPECT_EQ(dziennik.wpisy.back(), "sciezka ");
    EXPECT_EQ(d_.sciezkaPliku(), "");
    EXPECT_EQ(d_.liczbaWpisow(), 0u);
    EXPECT_FALSE(d_.zmodyfikowany());
  } else {
    EXPECT_EQ(d_.sciezkaPliku(), sciezka);
    EXPECT_FALSE(d_.zmodyfikowany());
  }
}

// Error texts shared by many cases below.
const char* kBrakFile = "Document load error - no file section - file corrupted!";
const char* kZlaStruktura = "Document load error - bad file structure - file corrupted!";

// Each case is named after its fixture file, so file names must stay valid test names made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pliki, PlikiFixture,
    ::testing::Values(
        Przypadek{"poprawny", "", {}}, Przypadek{"brak_sekcji_file", kBrakFile, {}},
        Przypadek{"file_nie_obiekt", kZlaStruktura, {}}, Przypadek{"brak_formatu", kZlaStruktura, {}},
        Przypadek{"format_wielkie", kZlaStruktura, {}}, Przypadek{"format_dluzszy", kZlaStruktura, {}},
        Przypadek{"wersja_tekst", kZlaStruktura, {}}, Przypadek{"wersja_ujemna", kZlaStruktura, {}},
        Przypadek{"wersja_ulamek", kZlaStruktura, {}}, Przypadek{"brak_wersji", kZlaStruktura, {}},
        Przypadek{"korzen_tablica", "*", {}}, Przypadek{"korzen_liczba", "*", {}}, Przypadek{"zly_json", "*", {}},
        Przypadek{"pusty", "*", {}}, Przypadek{"zly_utf8", "*", {}}, Przypadek{"nie_istnieje", "*", {}},
        Przypadek{"wersja_4", "", {kNoweWersje43}},
        Przypadek{"wersja_4_bez_programu",
                  "",
                  {U"File created in newer program, some data can be incorrectly load. File format version 4. Program "
                   U"version unknown."}},
        Przypadek{"wersja_2_bez_archiwum", "", {}},
        Przypadek{"wersja_3_bez_archiwum", "", {U"No data of window archive - file corrupted!"}},
        Przypadek{"bez_ids",
                  "",
                  {U"No max kanban card ID - file corrupted!", U"No max kanban card number - file corrupted!"}},
        Przypadek{"ids_zle_typy",
                  "",
                  {U"No max kanban card ID - file corrupted!", U"No max kanban card number - file corrupted!"}},
        Przypadek{"bez_project_info",
                  "",
                  {U"No project name - file corrupted!", U"No project description - file corrupted!",
                   U"No project uuid - file corrupted!", U"No project creation date - file corrupted!"}},
        Przypadek{"project_info_zle_typy",
                  "",
                  {U"No project name - file corrupted!", U"No project description - file corrupted!",
                   U"No project uuid - file corrupted!", U"No project creation date - file corrupted!"}},
        Przypadek{"limit_ponad_32_bity", "", {}}, Przypadek{"limit_ujemny", "", {}},
        Przypadek{"data_2_64", "", {U"No project creation date - file corrupted!"}},
        Przypadek{"liczba_ogromna",
                  "",
                  {U"No max kanban card ID - file corrupted!", U"No project creation date - file corrupted!"}},
        Przypadek{"liczba_poza_zakresem", "*", {}},
        Przypadek{"bez_list",
                  "",
                  {U"No data of window done - file corrupted!", U"No data of window in progress - file corrupted!",
                   U"No data of window accepted - file corrupted!", U"No data of window new - file corrupted!",
                   U"No data of window deleted - file corrupted!"}},
        Przypadek{"bez_sekcji_opcjonalnych", "", {}}, Przypadek{"sekcje_opcjonalne_zle_typy", "", {}},
        Przypadek{"karty_bledy",
                  "",
                  {U"Card type load error - file corrupted!", U"No name value/object in card - file corrupted!",
                   U"Card load error - invalid value (Story) of name object.", U"Card load error - no id, set to 4."}},
        Przypadek{
            "karty_bez_id_bez_licznika", "", {U"No max kanban card ID - file corrupted!", U"Card load error - no id."}},
        Przypadek{"komentarze_bledy",
                  "",
                  {U"No max comment ID - file corrupted!", U"No max comment number - file corrupted!",
                   U"Comment type load error - file corrupted!", U"Comment load error - no card id.",
                   U"Comment load error - no id."}},
        Przypadek{"komentarze_licznik_bez_id", "", {U"Comment load error - no id, seting to 8."}},
        Przypadek{"linki_bledy",
                  "",
                  {U"No max link number - file corrupted!", U"Link type load error - file corrupted!",
                   U"Link load error - no card id.", U"Link load error - no id, seting to 5.",
                   U"Link load error - no link type, skipping.", U"Link load error - bad link type, skipping.",
                   U"Link load error - bad link type, skipping.", U"Link load error - no link target, skipping.",
                   U"Link load error - no link target, skipping."}},
        Przypadek{"linki_bez_licznikow",
                  "",
                  {U"No max link ID - file corrupted!", U"No max link number - file corrupted!",
                   U"Link load error - no id."}},
        Przypadek{"liczniki_za_niskie", "", {}}),
    [](const auto& info) { return std::string(info.param.plik); });

// One document is reused, and each load replaces what the previous one put in it.
TEST_F(PlikProjektuTest, ValuesTakenFromFixtures) {
  std::vector<std::u32string> o;
  d_.wczytajZPliku(fixture("limit_ponad_32_bity"), o);
  EXPECT_EQ(d_.limitWpisowWToku, 5u);
  d_.wczytajZPliku(fixture("limit_ujemny"), o);
  EXPECT_EQ(d_.limitWpisowWToku, 0u);
  d_.wczytajZPliku(fixture("project_info_zle_typy"), o);
  // When project_info has wrong types, the name falls back to "Unnamed" and a 36-character uuid is
  // still present.
  EXPECT_EQ(d_.nazwa(), U"Unnamed");
  EXPECT_EQ(d_.limitWpisowWToku, 0u);
  EXPECT_EQ(d_.uuid().size(), 36u);
  d_.wczytajZPliku(fixture("wersja_2_bez_archiwum"), o);
  // A version 2 file without an archive window loads with no warning and an empty archive. The
  // same case in a version 3 file gives a warning.
  EXPECT_EQ(d_.daneWczytywania().wersjaPliku(), 2u);
  EXPECT_EQ(d_.daneWczytywania().wersjaProgramu(), "1.2.2");
  EXPECT_EQ(d_.listaArchiwum.liczba(), 0u);
  d_.wczytajZPliku(fixture("karty_bledy"), o);
  ASSERT_EQ(d_.listaZrobionych.liczba(), 2u);
  // The card without an id gets 4, as its warning "no id, set to 4" says.
  EXPECT_EQ(d_.listaZrobionych.wpis(0)->id(), 4u);
  EXPECT_EQ(d_.listaZrobionych.wpis(1)->tytul(), U"B");
  EXPECT_EQ(d_.listaZrobionych.wpis(0)->status(), 64u);  // the list's code
  d_.wczytajZPliku(fixture("komentarze_bledy"), o);
  ASSERT_EQ(d_.komentarze.liczba(), 1u);
  EXPECT_EQ(d_.komentarze.znajdz(7)->tekst(), U"Unknown");  // saved that way from now on
  EXPECT_EQ(d_.komentarze.znajdz(7)->numer(), 1u);          // from the counter
  d_.wczytajZPliku(fixture("linki_bledy"), o);
  ASSERT_EQ(d_.linki.liczba(), 1u);
  EXPECT_FALSE(d_.linki.link(0)->usuniety());  // the JSON literal true is not "true"
  EXPECT_EQ(d_.linki.maxId(), 5u);
  d_.wczytajZPliku(fixture("data_2_64"), o);
  // The rejected date of 2^64 seconds must leave a creation date no later than now.
  EXPECT_LE(d_.dataUtworzenia(), DataCzas::teraz());
}

// Mended: counters below what the file holds are raised, so new records never
// share an id with a loaded one.
TEST_F(PlikProjektuTest, CountersRaisedAfterLoad) {
  // Counters stored lower than the records in the file must end at the highest loaded values.
  std::vector<std::u32string> o;
  d_.wczytajZPliku(fixture("liczniki_za_niskie"), o);
  EXPECT_EQ(d_.maxIdWpisu(), 40u);
  EXPECT_EQ(d_.maxNumerWpisu(), 30u);
  EXPECT_EQ(d_.komentarze.maxId(), 12u);
  EXPECT_EQ(d_.komentarze.maxNumer(), 9u);
  EXPECT_EQ(d_.linki.maxId(), 5u);
  EXPECT_EQ(d_.linki.maxNumer(), 6u);
  Wpis* nowy = d_.zarejestrujNowyWpis(&d_.listaNowych);
  // The next card and comment continue from the raised maxima: 40 + 1 = 41 and 12 + 1 = 13.
  EXPECT_EQ(nowy->id(), 41u);
  EXPECT_EQ(d_.komentarze.utworzKomentarz(nowy, U"x")->id(), 13u);
}

// A load into a document with a window must fill the columns and keep the filter settings.
TEST_F(PlikProjektuTest, LoadRefreshesTheBoard) {
  test::Dziennik dziennik;
  test::OknoTestowe okno(dziennik);
  Dokument d(&okno);
  // Columns are built before the load, so the load updates existing columns.
  okno.zbudujKolumny();
  d.ustawFiltr(U"", WSZYSTKIE_TYPY_WPISU);
  std::vector<std::u32string> o;
  d.wczytajZPliku(fixture("poprawny"), o);
  // The limit 3 and the single card come from the "poprawny" fixture.
  EXPECT_EQ(okno.kolumna(8).limit, 3u);
  EXPECT_EQ(okno.kolumna(1).wpisy.size(), 1u);
  EXPECT_EQ(d.tekstFiltra(), U"");
  EXPECT_EQ(d.maskaTypowFiltra(), WSZYSTKIE_TYPY_WPISU);
}

// Hostile input must give an error or a warning, never a crash.
TEST_F(PlikProjektuTest, HostileFiles) {
  // A file made of 100000 nested arrays must be refused with an exception.
  std::string zagniezdzone(100000, '[');
  zagniezdzone += std::string(100000, ']');
  const std::string glebokie = tmp_ / "glebokie.velm";
  test::zapiszPlik(glebokie, zagniezdzone);
  std::vector<std::u32string> o;
  EXPECT_ANY_THROW(d_.wczytajZPliku(glebokie, o));

  // Deep nesting inside a section the loader reads.
  std::string tekst = test::czytajPlik(fixture("poprawny"));
  // 17 is the length of "\"window_done\": []": 13 for the quoted key, 2 for ": " and 2 for "[]".
  tekst.replace(tekst.find("\"window_done\": []"), 17, "\"window_done\": " + zagniezdzone);
  const std::string wSekcji = tmp_ / "w_sekcji.velm";
  test::zapiszPlik(wSekcji, tekst);
  d_.wczytajZPliku(wSekcji, o);
  // Deep nesting inside a list gives only a card type warning, and the other lists still load.
  EXPECT_EQ(o, std::vector<std::u32string>{U"Card type load error - file corrupted!"});
  EXPECT_EQ(d_.listaNowych.liczba(), 1u);
}

TEST(ZapisJson, ExactForm) {
  struct P {
    json wartosc;
    const char* tekst;
  } przypadki[] = {
      {json::object(), "{}"},
      {json::array(), "[]"},
      {json{{"b", 1}, {"a", json::array()}, {"B", json::object()}},
       "{\n    \"B\": {},\n    \"a\": [],\n    \"b\": 1\n}"},
      {json::array({1, json::array({-2}), "x"}), "[\n    1,\n    [\n        -2\n    ],\n    \"x\"\n]"},
      {json("a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f"), "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\""},
      {json("zażółć €"), "\"zażółć €\""},
      {json(std::string("z\xff")), "\"z\xef\xbf\xbd\""},
      {json(18446744073709551615u), "18446744073709551615"},
      {json(std::int64_t{-2147483648}), "-2147483648"},
  };
  // On failure the value's dump is printed to show which case differs.
  for (const auto& p : przypadki) EXPECT_EQ(zapiszJsonDoTekstu(p.wartosc), p.tekst) << p.wartosc.dump();
}

}  // namespace
}  // namespace velmora
