/*
 * Checks the Konfiguracja settings object: its defaults and fixed values, the checks on enum
 * values, the style-name and change-log helpers, the global pointer accessor, and the round trip
 * through its file. The file path comes from the platform's per-user folder, so the fixture
 * installs PlatformaTestowa with a temporary folder before each test and removes it afterwards.
 * Writing is compared byte for byte with reference files in the test data folder. Reading is
 * checked case by case through wczytajZTekstu against a default object that each case adjusts. The
 * failure tests check that the expected exception is raised, that every value is back at its
 * default, and that a failed write leaves the earlier file and no extra file.
 */
#include "core/konfiguracja.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "folder_tymczasowy.h"
#include "limit_rozmiaru_pliku.h"
#include "support/test_data.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/platform.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;
using test::zapiszPlik;

fs::path daneTestowe() { return test::testDataFolder() / "konfiguracja"; }

// The per-user folder of the test: a temporary folder, or none at all.
class PlatformaTestowa final : public tk::PlatformServices {
 public:
  // Keeps the names it was asked for so FileLocation can check them, and answers with folder,
  // which a test may set empty.
  std::string userDataFolder(const std::string& organisation, const std::string& application) override {
    organizacja = organisation;
    aplikacja = application;
    return folder;
  }
  bool openWithDefaultProgram(const std::string&) override { return false; }
  void setClipboardText(const std::string&) override {}

  std::string folder;
  std::string organizacja;
  std::string aplikacja;
};

class KonfiguracjaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder gets a trailing slash here; FileLocation checks that the path comes out the same
    // without it.
    platforma_.folder = folder_.sciezka().string() + "/";
    tk::setPlatform(&platforma_);
  }
  void TearDown() override { tk::setPlatform(nullptr); }

  // The path sciezkaPliku is expected to return: velmora.conf inside the temporary folder.
  std::string plik() const { return folder_ / "velmora.conf"; }

  FolderTymczasowy folder_;
  PlatformaTestowa platforma_;
};

// Every value that differs from the defaults.
void ustawInne(Konfiguracja& k) {
  k.dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::WYBRANY_PROJEKT;
  // The path mixes a quote, a backslash, a tab, a control byte and non-ASCII UTF-8 bytes, so both
  // the writer's escaping and the reader's unescaping are tested.
  k.plikDoOtwarcia = "/home/ania/Projekty/\"g\xC5\x82\xC3\xB3wna\"\\kopia\t1\x01.velm";
  k.stanOkna = 2;
  k.oknoX = -1920;
  k.oknoY = 0;
  k.oknoSzerokosc = 2560;
  k.oknoWysokosc = 1400;
  k.filtrujTylkoPoKliknieciu = true;
  k.widoczneNowe = false;
  k.widoczneZaakceptowane = true;
  k.widoczneWToku = false;
  k.widoczneZrobione = true;
  k.widoczneUsuniete = false;
  k.jezyk = "pl";
  k.koloryWpisow = KoloryWpisow::WG_TYPU_INTENSYWNE;
  k.dpi = 144;
  k.nazwaFonta = "DejaVu Sans";
  k.rozmiarFonta = 12;
  k.pokazCoPodKursorem = true;
}

TEST(KonfiguracjaStale, DefaultsAndConstants) {
  const Konfiguracja k;
  EXPECT_EQ(k.dzialaniePoUruchomieniu, DzialaniePoUruchomieniu::OSTATNI_PROJEKT);
  EXPECT_EQ(k.plikDoOtwarcia, "");
  EXPECT_EQ(k.stanOkna, 1);
  // Both window coordinates default to INT32_MIN.
  EXPECT_EQ(k.oknoX, INT32_MIN);
  EXPECT_EQ(k.oknoY, INT32_MIN);
  EXPECT_EQ(k.oknoSzerokosc, 1300);
  EXPECT_EQ(k.oknoWysokosc, 600);
  EXPECT_FALSE(k.filtrujTylkoPoKliknieciu);
  EXPECT_TRUE(k.widoczneNowe && k.widoczneZaakceptowane && k.widoczneWToku && k.widoczneZrobione && k.widoczneUsuniete);
  EXPECT_EQ(k.jezyk, "en");
  EXPECT_EQ(k.koloryWpisow, KoloryWpisow::DOMYSLNE);
  EXPECT_EQ(k.dpi, 0);
  EXPECT_EQ(k.nazwaFonta, "");
  EXPECT_EQ(k.rozmiarFonta, 10);
  EXPECT_FALSE(k.pokazCoPodKursorem);

  // The checks below cover values that ustawInne never changes.
  EXPECT_EQ(k.szerokoscOknaWpisu, 650);
  EXPECT_EQ(k.wysokoscOknaWpisu, 400);
  EXPECT_EQ(k.marginesyIkon.lewy, 2);
  EXPECT_EQ(k.marginesyIkon.gorny, 1);
  EXPECT_EQ(k.marginesyIkon.prawy, 2);
  EXPECT_EQ(k.marginesyIkon.dolny, 1);
  EXPECT_EQ(k.domyslneFonty, "Helvetica Neue,Verdana,Arial,DejaVu Sans,Liberation Sans,Helvetica,Roboto,Droid Sans");
  EXPECT_EQ(k.wersjaProgramu, U"1.2.2");
  EXPECT_EQ(k.adresStronyTekst, k.adresStronyLink);
  EXPECT_EQ(k.adresStronyLink.substr(0, 8), "https://");
}

TEST(KonfiguracjaStale, ResetToDefaults) {
  Konfiguracja k;
  ustawInne(k);
  k.ustawDomyslne();
  // Comparing doTekstu output works as a whole-object check: any field that ustawDomyslne did not
  // reset would change the text.
  EXPECT_EQ(k.doTekstu(), Konfiguracja().doTekstu());
}

TEST(KonfiguracjaStale, ValidityOfModes) {
  // Only 0, 1 and 2 are valid for both enums; the int64 extremes and the neighbours -1 and 3 are
  // rejected.
  for (std::int64_t v : {INT64_MIN, std::int64_t{-1}, std::int64_t{3}, INT64_MAX}) {
    EXPECT_FALSE(czyPoprawneDzialaniePoUruchomieniu(v)) << v;
    EXPECT_FALSE(czyPoprawneKoloryWpisow(v)) << v;
  }
  for (std::int64_t v : {0, 1, 2}) {
    EXPECT_TRUE(czyPoprawneDzialaniePoUruchomieniu(v)) << v;
    EXPECT_TRUE(czyPoprawneKoloryWpisow(v)) << v;
  }
}

TEST(KonfiguracjaStale, CardStyleByTypeAndMode) {
  struct Przypadek {
    std::uint64_t typ;
    const char* tryb1;
    const char* tryb2;
  } przypadki[] = {
      {1, "WPIS_VIEW_BLAD_30", "WPIS_VIEW_BLAD_90"},
      {2, "WPIS_VIEW_FUNK_30", "WPIS_VIEW_FUNK_90"},
      {4, "WPIS_VIEW_INFR_30", "WPIS_VIEW_INFR_90"},
      {8, "WPIS_VIEW_WYDA_30", "WPIS_VIEW_WYDA_90"},
      {16, "WPIS_VIEW_INNE_30", "WPIS_VIEW_INNE_90"},
      {32, "WPIS_VIEW_MILESTONE_30", "WPIS_VIEW_MILESTONE_90"},
      {3, "WPIS_VIEW", "WPIS_VIEW"},  // no single type: the plain style
  };
  Konfiguracja k;
  // Under DOMYSLNE every type gets the plain WPIS_VIEW style, while the two by-type modes pick the
  // _30 or _90 variant of that type's style.
  for (const auto& p : przypadki) {
    k.koloryWpisow = KoloryWpisow::DOMYSLNE;
    EXPECT_EQ(k.nazwaStyluWidokuWpisu(p.typ), "WPIS_VIEW") << p.typ;
    k.koloryWpisow = KoloryWpisow::WG_TYPU_STONOWANE;
    EXPECT_EQ(k.nazwaStyluWidokuWpisu(p.typ), p.tryb1) << p.typ;
    k.koloryWpisow = KoloryWpisow::WG_TYPU_INTENSYWNE;
    EXPECT_EQ(k.nazwaStyluWidokuWpisu(p.typ), p.tryb2) << p.typ;
  }
}

TEST(KonfiguracjaStale, ChangeLogAddressByLanguage) {
  Konfiguracja k;
  const std::string strona(k.adresStronyLink);
  // Only the exact lowercase "pl" selects the Polish change-log path; "PL" and any other language
  // get the English path, both appended to the site address.
  for (const auto& [jezyk, adres] : {std::pair{"pl", "/pl/listazmian-1-2-2"}, std::pair{"en", "/changelog-1-2-2"},
                                     std::pair{"PL", "/changelog-1-2-2"}, std::pair{"de", "/changelog-1-2-2"}}) {
    k.jezyk = jezyk;
    EXPECT_EQ(k.adresListyZmian(), strona + adres) << jezyk;
  }
}

TEST(KonfiguracjaStale, Accessor) {
  // The global pointer starts null, returns whatever was set and is cleared with nullptr before
  // the local k goes out of scope.
  EXPECT_EQ(konfiguracja(), nullptr);
  Konfiguracja k;
  ustawKonfiguracje(&k);
  EXPECT_EQ(konfiguracja(), &k);
  ustawKonfiguracje(nullptr);
  EXPECT_EQ(konfiguracja(), nullptr);
}

TEST_F(KonfiguracjaTest, FileLocation) {
  // Asking for the path also records the organisation and application names passed to the
  // platform.
  EXPECT_EQ(Konfiguracja::sciezkaPliku(), plik());
  EXPECT_EQ(platforma_.organizacja, "tusnelvor");
  EXPECT_EQ(platforma_.aplikacja, "velmora");
  platforma_.folder = folder_.sciezka().string();  // without the final separator
  EXPECT_EQ(Konfiguracja::sciezkaPliku(), plik());
}

TEST_F(KonfiguracjaTest, DefaultsAreWrittenByteForByte) {
  // The default object's file must match domyslna.conf byte for byte, so key order, indent and
  // escaping are all pinned.
  Konfiguracja().zapisz();
  EXPECT_EQ(czytajPlik(plik()), czytajPlik(daneTestowe() / "domyslna.conf"));
}

TEST_F(KonfiguracjaTest, EveryValueSurvivesWriteAndRead) {
  Konfiguracja k;
  ustawInne(k);
  k.zapisz();
  const std::string zapisany = czytajPlik(plik());
  // Keys in byte order, four-blank indent, "/" as "\/", control characters escaped.
  EXPECT_EQ(zapisany, czytajPlik(daneTestowe() / "pelna.conf"));

  // Reading the file back and writing it again must give the same bytes, so no value is lost or
  // reformatted in the round trip.
  Konfiguracja wczytana;
  wczytana.wczytaj();
  EXPECT_EQ(wczytana.plikDoOtwarcia, k.plikDoOtwarcia);
  EXPECT_EQ(wczytana.doTekstu(), k.doTekstu());
  wczytana.zapisz();
  EXPECT_EQ(czytajPlik(plik()), zapisany);
}

TEST_F(KonfiguracjaTest, ReadingReplacesEarlierValuesByDefaults) {
  // The file holds only a valid file section, yet every value that ustawInne changed must go back
  // to its default: wczytaj starts from defaults instead of merging into the current values.
  zapiszPlik(plik(), R"({"file": {"format": "velmoraconfig", "version": 1}})");
  Konfiguracja k;
  ustawInne(k);
  k.wczytaj();
  EXPECT_EQ(k.doTekstu(), Konfiguracja().doTekstu());
}

TEST_F(KonfiguracjaTest, NoFileOrNoFolderMeansDefaultsSilently) {
  Konfiguracja k;
  ustawInne(k);
  // With no file in the folder, reading is silent and leaves the defaults.
  EXPECT_NO_THROW(k.wczytaj());
  EXPECT_EQ(k.doTekstu(), Konfiguracja().doTekstu());

  // An empty answer from the platform leaves no place for the file: reading gives defaults, and
  // writing neither throws nor creates anything in the temporary folder.
  platforma_.folder.clear();
  ustawInne(k);
  EXPECT_NO_THROW(k.wczytaj());
  EXPECT_EQ(k.doTekstu(), Konfiguracja().doTekstu());
  ustawInne(k);
  EXPECT_NO_THROW(k.zapisz());
  EXPECT_TRUE(fs::is_empty(folder_.sciezka()));
}

// A file section in order, then the given members of the root.
std::string plikZ(const std::string& reszta) {
  // The extra members are joined after a comma, so a case can append any root members or none;
  // program_version is a string here.
  return R"({"file": {"format": "velmoraconfig", "version": 1, "program_version": "1.0"})" +
         (reszta.empty() ? std::string() : ", " + reszta) + "}";
}

// The cases show the reader's rules. A member of the wrong JSON type, a section that is not an
// object, or an enum outside 0 to 2 leaves the default. A flag is true only for the exact string
// "true", and JSON booleans are ignored. Integers keep their low 32 bits: 4294967297 is 2^32 + 1
// and gives 1, 4294967392 gives 96, and 18446744073709551615 gives -1. Zero and negative sizes are
// kept as read.
TEST(KonfiguracjaOdczyt, ValuesTakenOrLeftAtTheirDefault) {
  struct Przypadek {
    const char* opis;
    std::string tekst;
    std::function<void(Konfiguracja&)> oczekiwane;  // applied to a default object
  } przypadki[] = {
      {"file section only", plikZ(""), [](Konfiguracja&) {}},
      {"program version not checked", R"({"file": {"format": "velmoraconfig", "version": 7, "program_version": 3}})",
       [](Konfiguracja&) {}},
      {"start flag 3 keeps 1", plikZ(R"("start": {"start_flag": 3})"), [](Konfiguracja&) {}},
      {"start flag -1 keeps 1", plikZ(R"("start": {"start_flag": -1})"), [](Konfiguracja&) {}},
      {"start flag as text keeps 1", plikZ(R"("start": {"start_flag": "2"})"), [](Konfiguracja&) {}},
      {"start flag 0", plikZ(R"("start": {"start_flag": 0})"),
       [](Konfiguracja& k) { k.dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::NOWY_PROJEKT; }},
      {"start flag 2 and a path", plikZ(R"("start": {"start_flag": 2, "file_to_open": "a\/b.velm"})"),
       [](Konfiguracja& k) {
         k.dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::WYBRANY_PROJEKT;
         k.plikDoOtwarcia = "a/b.velm";
       }},
      {"path of another type", plikZ(R"("start": {"file_to_open": 7})"), [](Konfiguracja&) {}},
      {"start as an array", plikZ(R"("start": [0])"), [](Konfiguracja&) {}},
      {"story colours 2", plikZ(R"("gui": {"story_colors": 2})"),
       [](Konfiguracja& k) { k.koloryWpisow = KoloryWpisow::WG_TYPU_INTENSYWNE; }},
      {"story colours -1 keeps 0", plikZ(R"("gui": {"story_colors": -1})"), [](Konfiguracja&) {}},
      {"story colours 3 keeps 0", plikZ(R"("gui": {"story_colors": 3})"), [](Konfiguracja&) {}},
      {"maximized true", plikZ(R"("window": {"maximized": "true"})"), [](Konfiguracja& k) { k.stanOkna = 2; }},
      {"maximized in capitals", plikZ(R"("window": {"maximized": "TRUE"})"), [](Konfiguracja&) {}},
      {"maximized as a JSON boolean", plikZ(R"("window": {"maximized": true})"), [](Konfiguracja&) {}},
      {"window numbers cut to 32 bits, kept as read",
       plikZ(R"("window": {"x": 4294967297, "y": -5, "width": 0, "height": -600})"),
       [](Konfiguracja& k) {
         k.oknoX = 1;
         k.oknoY = -5;
         k.oknoSzerokosc = 0;
         k.oknoWysokosc = -600;
       }},
      {"window numbers of other types", plikZ(R"("window": {"x": 1.5, "y": "3", "width": null, "height": true})"),
       [](Konfiguracja&) {}},
      {"huge unsigned width", plikZ(R"("window": {"width": 18446744073709551615})"),
       [](Konfiguracja& k) { k.oknoSzerokosc = -1; }},
      {"dpi and font size kept as read", plikZ(R"("gui": {"dpi": 4294967392, "font_size": -3})"),
       [](Konfiguracja& k) {
         k.dpi = 96;
         k.rozmiarFonta = -3;
       }},
      {"list flags: done false, others true",
       plikZ(R"("gui": {"done_visible": "false", "in_progress_visible": "true", "accepted_visible": "true",
                        "new_visible": "true", "deleted_visible": "true"})"),
       [](Konfiguracja& k) { k.widoczneZrobione = false; }},
      {"flag strings other than true are false",
       plikZ(R"("gui": {"new_visible": "True", "accepted_visible": "yes", "in_progress_visible": "",
                        "story_dragging_show_what_is_under_the_cursor": "true"})"),
       [](Konfiguracja& k) {
         k.widoczneNowe = false;
         k.widoczneZaakceptowane = false;
         k.widoczneWToku = false;
         k.pokazCoPodKursorem = true;
       }},
      {"flag as a JSON boolean keeps its default", plikZ(R"("gui": {"deleted_visible": false})"), [](Konfiguracja&) {}},
      {"font face", plikZ(R"("gui": {"font_face": "Liberation Sans"})"),
       [](Konfiguracja& k) { k.nazwaFonta = "Liberation Sans"; }},
      {"filter only on click", plikZ(R"("filter": {"filter_only_on_filter_button_click": "true"})"),
       [](Konfiguracja& k) { k.filtrujTylkoPoKliknieciu = true; }},
      {"filter as a string", plikZ(R"("filter": "true")"), [](Konfiguracja&) {}},
      {"any language text", plikZ(R"("language": "de")"), [](Konfiguracja& k) { k.jezyk = "de"; }},
      {"language of another type", plikZ(R"("language": ["pl"])"), [](Konfiguracja&) {}},
      {"unknown members ignored", plikZ(R"("extra": {"a": 1}, "gui": {"extra": 2})"), [](Konfiguracja&) {}},
  };
  // Each case reads into a fresh object and compares its text with a default object adjusted by
  // the case's lambda, so any value the lambda does not expect fails the case.
  for (const auto& p : przypadki) {
    Konfiguracja k;
    ASSERT_NO_THROW(k.wczytajZTekstu(p.tekst)) << p.opis;
    Konfiguracja oczekiwana;
    p.oczekiwane(oczekiwana);
    EXPECT_EQ(k.doTekstu(), oczekiwana.doTekstu()) << p.opis;
  }
}

TEST(KonfiguracjaOdczyt, ListFlagsAreWrittenBackAsRead) {
  Konfiguracja k;
  k.wczytajZTekstu(plikZ(R"("gui": {"done_visible": "false", "in_progress_visible": "true",
                                    "accepted_visible": "true", "new_visible": "true", "deleted_visible": "true"})"));
  // The flags are written back as the strings "true" and "false", the form they were read in.
  const auto gui = nlohmann::json::parse(k.doTekstu())["gui"];
  EXPECT_EQ(gui["done_visible"], "false");
  for (const char* klucz : {"in_progress_visible", "accepted_visible", "new_visible", "deleted_visible"})
    EXPECT_EQ(gui[klucz], "true") << klucz;
}

TEST(KonfiguracjaOdczyt, EmptyFontFaceIsLeftOut) {
  Konfiguracja k;
  k.nazwaFonta = "";
  // An empty font name is left out of the gui section, not written as an empty string.
  EXPECT_FALSE(nlohmann::json::parse(k.doTekstu())["gui"].contains("font_face"));
  k.nazwaFonta = "DejaVu Sans";
  EXPECT_EQ(nlohmann::json::parse(k.doTekstu())["gui"]["font_face"], "DejaVu Sans");
}

TEST(KonfiguracjaOdczyt, FileSectionFaultsRaiseAndLeaveEveryDefault) {
  // These translations give readable text to the two file-section messages, so the thrown messages
  // can be compared as plain strings.
  test::TlumaczeniaTestowe tlumaczenia(
      "CONFIG_JSON_LOAD_ERROR_BAD_FILE_STRUCTURE=Configuration load error - bad file structure.\n"
      "CONFIG_JSON_LOAD_ERROR_NO_FILE_JSON_OBJECT=Configuration load error - no file section.\n");
  const std::string zla = "Configuration load error - bad file structure.";
  const std::string brak = "Configuration load error - no file section.";
  const std::string reszta = R"(, "language": "pl", "gui": {"dpi": 120})";
  struct Przypadek {
    const char* opis;
    std::string tekst;
    std::string komunikat;  // empty: the JSON reader's own error
  } przypadki[] = {
      {"version as a string", R"({"file": {"format": "velmoraconfig", "version": "1"})" + reszta + "}", zla},
      {"negative version", R"({"file": {"format": "velmoraconfig", "version": -1})" + reszta + "}", zla},
      {"version as a float", R"({"file": {"format": "velmoraconfig", "version": 1.0})" + reszta + "}", zla},
      {"no version", R"({"file": {"format": "velmoraconfig"})" + reszta + "}", zla},
      {"other format", R"({"file": {"format": "VelmoraConfig", "version": 1})" + reszta + "}", zla},
      {"format with a blank", R"({"file": {"format": "velmoraconfig ", "version": 1})" + reszta + "}", zla},
      {"no format", R"({"file": {"version": 1})" + reszta + "}", zla},
      {"file not an object", R"({"file": "velmoraconfig")" + reszta + "}", zla},
      {"no file section", R"({"language": "pl"})", brak},
      {"root an array", R"([{"file": {"format": "velmoraconfig", "version": 1}}])", ""},
      {"root a string", R"("velmoraconfig")", ""},
      {"root a number", "1", ""},
      {"root null", "null", ""},
      {"malformed", R"({"file": {"format": "velmoraconfig", "version": 1})", ""},
      {"empty text", "", ""},
      {"not UTF-8", "{\"file\": {\"format\": \"velmoraconfig\", \"version\": 1}, \"language\": \"\xFF\"}", ""},
  };
  for (const auto& p : przypadki) {
    Konfiguracja k;
    ustawInne(k);
    // Every case must throw. A bad file section raises std::runtime_error with the translated
    // message, while text that is not a JSON object, or not valid JSON, raises the JSON library's
    // own exception.
    try {
      k.wczytajZTekstu(p.tekst);
      ADD_FAILURE() << p.opis << ": no error";
    } catch (const nlohmann::json::exception& e) {
      EXPECT_TRUE(p.komunikat.empty()) << p.opis << ": JSON error instead of the file-section error";
      // A root that is not an object gets the error the project file gets for it.
      const nlohmann::json korzen = nlohmann::json::parse(p.tekst, nullptr, false);
      if (!korzen.is_discarded() && !korzen.is_object()) {
        std::string oczekiwany;
        try {
          (void)korzen.at("file");
        } catch (const nlohmann::json::exception& b) {
          oczekiwany = b.what();
        }
        EXPECT_EQ(e.what(), oczekiwany) << p.opis;
      }
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), p.komunikat) << p.opis;
    }
    // Whatever the case throws, all values must be back at their defaults, although ustawInne
    // changed them first.
    EXPECT_EQ(k.doTekstu(), Konfiguracja().doTekstu()) << p.opis;
  }
}

TEST_F(KonfiguracjaTest, UnreadableFileRaisesAndLeavesDefaults) {
  // Opening a folder as the file fails, and wczytaj must raise std::system_error and still leave
  // the defaults.
  fs::create_directory(plik());  // a folder where the file should be
  Konfiguracja k;
  ustawInne(k);
  EXPECT_THROW(k.wczytaj(), std::system_error);
  EXPECT_EQ(k.doTekstu(), Konfiguracja().doTekstu());
}

TEST_F(KonfiguracjaTest, WritingSurvivesALaterReadOfBadNames) {
  Konfiguracja k;
  k.plikDoOtwarcia = "/tmp/projekt-\xFF\xFE.velm";  // a file name that is not UTF-8
  k.dpi = 120;
  k.zapisz();
  Konfiguracja wczytana;
  // Reading the file back does not fail on those bytes: dpi still loads, and each of the two bad
  // bytes comes back as the same three-byte sequence.
  ASSERT_NO_THROW(wczytana.wczytaj());
  EXPECT_EQ(wczytana.dpi, 120);
  EXPECT_EQ(wczytana.plikDoOtwarcia, "/tmp/projekt-\xEF\xBF\xBD\xEF\xBF\xBD.velm");
}

using test::LimitRozmiaruPliku;

TEST_F(KonfiguracjaTest, FailedWriteLeavesTheOldFile) {
  Konfiguracja().zapisz();
  const std::string stary = czytajPlik(plik());
  Konfiguracja k;
  ustawInne(k);
  {
    // While the limit object lives, writing the full settings fails with std::system_error; the
    // block ends the limit before the file is read back.
    LimitRozmiaruPliku limit(64);
    EXPECT_THROW(k.zapisz(), std::system_error);
  }
  // The earlier file is unchanged, so the target is not truncated before the new text is complete.
  EXPECT_EQ(czytajPlik(plik()), stary);
  // No temporary file is left behind.
  std::size_t pliki = 0;
  for ([[maybe_unused]] const auto& wpis : fs::directory_iterator(folder_.sciezka())) ++pliki;
  // The only entry left in the folder is the configuration file itself.
  EXPECT_EQ(pliki, 1u);
}

TEST_F(KonfiguracjaTest, MissingFolderRaisesOnWrite) {
  // The platform names a folder that does not exist; writing throws and does not create it.
  platforma_.folder = folder_ / "nie-ma/";
  EXPECT_THROW(Konfiguracja().zapisz(), std::system_error);
  EXPECT_FALSE(fs::exists(folder_ / "nie-ma"));
}

TEST_F(KonfiguracjaTest, RewriteKeepsTheFileMode) {
  Konfiguracja().zapisz();
  // The file gets a mode other than the one a fresh write gives. It is then rewritten with other
  // values, and the new file must keep that mode while its text matches pelna.conf.
  fs::permissions(plik(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Konfiguracja k;
  ustawInne(k);
  k.zapisz();
  EXPECT_EQ(fs::status(plik()).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(czytajPlik(plik()), czytajPlik(daneTestowe() / "pelna.conf"));
}

}  // namespace
}  // namespace velmora
