// The exported files as the people who receive them open them: LibreOffice
// turns each into plain text and PDF, and the text must hold what was
// exported. A ZIP reader other than ours checks the package.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../odt/odt_testowe.h"
#include "core/dokument.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/lista_kontrolna.h"
#include "core/obsluga_odt.h"
#include "core/wpis.h"

// Declared so that posix_spawnp hands each child the test's own environment, PATH and all.
extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Tries each PATH entry in order and returns the first candidate that access() reports as
// executable, or an empty string when none is. With PATH unset it searches "/usr/bin:/bin". For
// PATH "/a::/b" the candidates are "/a/soffice", then "soffice" (the empty entry is relative to
// the current folder), then "/b/soffice".
std::string znajdzProgram(const std::string& nazwa) {
  const char* sciezka = std::getenv("PATH");
  std::string p = sciezka ? sciezka : "/usr/bin:/bin";
  std::size_t start = 0;
  // The test is <= so that an empty entry after a final colon is still tried. After the last
  // entry, start becomes size()+1 and the loop ends.
  while (start <= p.size()) {
    std::size_t koniec = p.find(':', start);
    if (koniec == std::string::npos) koniec = p.size();
    const fs::path kandydat = fs::path(p.substr(start, koniec - start)) / nazwa;
    if (::access(kandydat.c_str(), X_OK) == 0) return kandydat.string();
    start = koniec + 1;
  }
  return {};
}

// Runs a program without a shell, its output going to the log; the exit code,
// or -1 when it could not be started or did not exit.
int uruchom(const std::vector<std::string>& argumenty, const std::string& dziennik) {
  // The pointers point into argumenty, so argumenty must outlive the spawn. The const_cast only
  // fits the char* interface; the strings are only read.
  std::vector<char*> argv;
  for (const std::string& a : argumenty) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t akcje;
  posix_spawn_file_actions_init(&akcje);
  // Output is appended, so several runs that share one log keep each other's output for the
  // failure message.
  posix_spawn_file_actions_addopen(&akcje, 1, dziennik.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // This comes after the open so that stderr joins the log. In the other order, fd 1 would still
  // be the test's own stdout when it was copied.
  posix_spawn_file_actions_adddup2(&akcje, 1, 2);
  // A child that reads input gets end-of-file instead of waiting on the test's terminal.
  posix_spawn_file_actions_addopen(&akcje, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int blad = posix_spawnp(&pid, argv[0], &akcje, nullptr, argv.data(), environ);
  // The actions are released before the error check, so both paths free them.
  posix_spawn_file_actions_destroy(&akcje);
  if (blad != 0) return -1;
  int status = 0;
  // A child killed by a signal, for example by timeout's KILL, is reported as -1, the same as one
  // that never started.
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The card with every kind of content, built the way the program records it.
Wpis& kartaZeWszystkim(Dokument& dok) {
  Wpis* w = dok.zarejestrujNowyWpis(&dok.listaWToku);
  // The date is dereferenced without a check. The card's text must later show it as "Create date:
  // 2024.05.06 07:08:09".
  const DataCzas d = *DataCzas::zCzasuLokalnego(2024, 5, 6, 7, 8, 9);
  // This is one of eight recorded activities: this one, the status change, three checklist items,
  // two comments and the link. That gives the "Activities (8):" the text check looks for.
  dok.aktywnosci.dodajWpisDodano(d, w);
  // The title mixes Polish letters, XML-special characters, an emoji outside the BMP and the
  // control character U+0001. The expected text has the control character gone.
  w->ustawTytul(U"Zażółć gęślą jaźń <&> 😀 \u0001 eksport");
  std::u32string opis = U"Pierwsza linia opisu: ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ.\n";
  // Lines "Wiersz B" to "Wiersz M" (U'A' + 1 to U'A' + 12), each long enough to wrap on the page.
  for (int i = 1; i <= 12; ++i) {
    opis += U"Wiersz " + std::u32string(1, U'A' + i) +
            U" długiego opisu, który ciągnie się przez całą szerokość strony i dalej, żeby zawinąć się w akapicie.\n";
  }
  opis += U"Ostatnia linia <&> \"cudzysłów\" 'apostrof'";
  w->ustawOpis(opis);
  // BLAD must come out as "Type: Bug".
  w->ustawTyp(wartosc(TypWpisu::BLAD));
  // The current estimation of 3 and this one of 5 are expected to print as "Estimation: 3/5".
  w->ustawOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_5));
  w->ustawAktualneOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_3));
  // The move from NOWY to ROZPOCZETY is what the card must show as "State: Started".
  dok.aktywnosci.dodajZmienionoStatus(d, w, wartosc(StatusWpisu::NOWY), wartosc(StatusWpisu::ROZPOCZETY));
  for (const char32_t* tekst : {U"Punkt listy kontrolnej pierwszy", U"Punkt drugi: łódź", U"Checklist item <three>"}) {
    ElementListyKontrolnej* e = w->listaKontrolna().dodajElement(tekst);
    dok.aktywnosci.dodajDodanoElementListyKontrolnej(d, w, e);
  }
  for (const char32_t* tekst : {U"Komentarz pierwszy: żółw", U"Second comment\nwith two lines & <tags>"}) {
    Komentarz* k = dok.komentarze.utworzKomentarz(w, tekst);
    k->ustawDateUtworzenia(d);
    dok.aktywnosci.dodajDodanoKomentarz(d, w, k);
  }
  // The URL's "&" and query must survive XML escaping. The text check looks only for the title
  // "Dokumentacja".
  Link* link = dok.linki.utworzLink(w, wartosc(TypLinku::ADRES_WWW), U"https://example.com/a?b=1&c=2", U"Dokumentacja");
  dok.aktywnosci.dodajDodanoLink(d, w, link);
  w->ustawDateUtworzenia(d);
  w->ustawDateModyfikacji(d);
  return *w;
}

class SofficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs them side by side.
    folder_ = fs::current_path() /
              ("odt-soffice-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing the folder first stops files left by an earlier run from passing the checks.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::vector<std::u32string> ostrzezenia;
    // Load warnings are collected and not checked.
    projekt_.wczytajZPliku(test::sciezkaDanych("raport.velm"), ostrzezenia);
    // Statistics are recalculated before the report is exported, because the report prints them.
    projekt_.statystyki.przeliczWszystko();

    ObslugaODT karta;
    // This export and the first report run under jezyk_ ("en"). Only raportPl is made after the
    // Polish object below.
    karta.eksportujWpis(kartaZeWszystkim(dok_));
    karta.zapiszPlik((folder_ / "karta.odt").string());
    ObslugaODT raport;
    raport.eksportujRaportStanuProjektu(projekt_);
    raport.zapiszPlik((folder_ / "raport.odt").string());
    // The same report with the Polish interface: Polish labels and style sheet.
    test::Jezyk pl("pl");
    ObslugaODT raportPl;
    raportPl.eksportujRaportStanuProjektu(projekt_);
    raportPl.zapiszPlik((folder_ / "raport_pl.odt").string());
  }

  // Members are built in declaration order, so the English language object exists before both
  // documents and outlives them.
  test::Jezyk jezyk_{"en"};
  Dokument dok_{nullptr};
  Dokument projekt_{nullptr};
  fs::path folder_;
};

TEST_F(SofficeTest, LibreOfficeReadsTheCardAndTheReport) {
  const std::string soffice = znajdzProgram("soffice");
  if (soffice.empty()) {
    GTEST_SKIP() << "soffice not found: the exported files were not opened in LibreOffice "
                    "(tools/install-deps installs libreoffice-writer-nogui)";
  }
  const std::string timeout = znajdzProgram("timeout");
  const std::string dziennik = (folder_ / "soffice.log").string();
  // A LibreOffice user profile inside the test folder, so each test converts with its own profile
  // rather than a shared one.
  const std::string profil = "-env:UserInstallation=file://" + (folder_ / "profil").string();
  // The txt filter is set to UTF-8 so that the Polish letters in the text can be compared byte for
  // byte.
  for (const char* format : {"txt:Text (encoded):UTF8", "pdf"}) {
    std::vector<std::string> polecenie;
    // timeout sends TERM after 150 s and KILL 10 s later. A killed run returns -1 from uruchom and
    // fails the assertion. Without timeout the run is not bounded.
    if (!timeout.empty()) polecenie = {timeout, "-k", "10", "150"};
    // One call converts all three files. Each output keeps its base name with the new extension,
    // in folder_.
    for (const std::string& a :
         {soffice, profil, std::string("--headless"), std::string("--norestore"), std::string("--convert-to"),
          std::string(format), std::string("--outdir"), folder_.string(), (folder_ / "karta.odt").string(),
          (folder_ / "raport.odt").string(), (folder_ / "raport_pl.odt").string()}) {
      polecenie.push_back(a);
    }
    // ASSERT stops the test here, so the text checks never read files a failed conversion did not
    // write. The log is printed with the failure.
    ASSERT_EQ(uruchom(polecenie, dziennik), 0) << format << "\n" << test::czytaj(dziennik);
  }

  const std::string karta = test::czytaj(folder_ / "karta.txt");
  for (const char* tekst : {
           // The control character is dropped; LibreOffice shows the two blanks around it as one.
           "#1: Zażółć gęślą jaźń <&> 😀 eksport",
           "Description:",
           "Pierwsza linia opisu: ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ.",
           "Ostatnia linia <&> \"cudzysłów\" 'apostrof'",
           "Type: Bug",
           "State: Started",
           "Estimation: 3/5",
           "Create date: 2024.05.06 07:08:09",
           "Comments (2):",
           "Komentarz pierwszy: żółw",
           "Second comment",
           "with two lines & <tags>",
           "Activities (8):",
           "Punkt listy kontrolnej pierwszy",
           "Punkt drugi: łódź",
           "Checklist item <three>",
           "Dokumentacja",
       }) {
    // find works on the raw UTF-8 bytes, so each expected string must match byte for byte,
    // anywhere in the text.
    EXPECT_NE(karta.find(tekst), std::string::npos) << "missing in the card's text: " << tekst;
  }

  const std::string raport = test::czytaj(folder_ / "raport.txt");
  for (const char* tekst : {
           "Project state report",
           "Kanban & <Velmora> \"ODT\"",
           "druga linia: łódź",
           "Project creation date",
           "2023.11.14 22:13:20",
           "Total kanban card count",
           "37.50% (3/8)",
           "68.18% (15/22)",
           "Number of fixed bugs",
           "1/2",
           "Number of completed infrastructure works",
           "1/1",
           "Average monthly number of achieved estimation points",
       }) {
    EXPECT_NE(raport.find(tekst), std::string::npos) << "missing in the report's text: " << tekst;
  }
  const std::string raportPl = test::czytaj(folder_ / "raport_pl.txt");
  for (const char* tekst : {"Raport stanu projektu", "Nazwa projektu", "Data utworzenia projektu",
                            "Liczba ukończonych prac nad infrastrukturą", "Liczba ukończonych prac nad wydaniem",
                            "Średnia miesięczna liczba wykonanych punktów oszacowań", "37.50% (3/8)"}) {
    EXPECT_NE(raportPl.find(tekst), std::string::npos) << "missing in the Polish report's text: " << tekst;
  }
  for (const char* pdf : {"karta.pdf", "raport.pdf", "raport_pl.pdf"}) {
    const std::string b = test::czytaj(folder_ / pdf);
    // substr on a shorter or empty file returns the shorter string, so a missing PDF fails the
    // comparison instead of throwing.
    EXPECT_EQ(b.substr(0, 5), "%PDF-") << pdf;
  }
}

// Python's zipfile: seven stored members in order, every CRC right.
TEST_F(SofficeTest, AnotherZipReaderAcceptsThePackages) {
  // Without python3 the test is skipped, so unzip is not tried either.
  const std::string python = znajdzProgram("python3");
  if (python.empty()) GTEST_SKIP() << "python3 not found: the packages were not read by another ZIP reader";
  // The script checks seven members in a fixed order, all stored without compression, with no
  // extra fields or comments, correct CRCs per testzip, and the exact mimetype text. Any failed
  // assert makes python exit with a nonzero code.
  const std::string skrypt = R"(
import sys, zipfile
names = ["mimetype", "META-INF/manifest.xml", "manifest.rdf", "settings.xml", "meta.xml", "styles.xml", "content.xml"]
for path in sys.argv[1:]:
    with zipfile.ZipFile(path) as z:
        infos = z.infolist()
        assert [i.filename for i in infos] == names, [i.filename for i in infos]
        assert all(i.compress_type == zipfile.ZIP_STORED for i in infos)
        assert all(i.extra == b"" and i.comment == b"" for i in infos)
        assert z.testzip() is None
        assert z.read("mimetype") == b"application/vnd.oasis.opendocument.text"
print("zip ok")
)";
  const std::string dziennik = (folder_ / "zip.log").string();
  // The three package paths follow the script as sys.argv[1:].
  EXPECT_EQ(uruchom({python, "-c", skrypt, (folder_ / "karta.odt").string(), (folder_ / "raport.odt").string(),
                     (folder_ / "raport_pl.odt").string()},
                    dziennik),
            0)
      << test::czytaj(dziennik);
  // unzip is optional: "-tq" tests every member quietly, and its output goes into the same log as
  // python's.
  const std::string unzip = znajdzProgram("unzip");
  if (!unzip.empty()) {
    for (const char* plik : {"karta.odt", "raport.odt", "raport_pl.odt"}) {
      EXPECT_EQ(uruchom({unzip, "-tq", (folder_ / plik).string()}, dziennik), 0) << test::czytaj(dziennik);
    }
  }
}

}  // namespace
}  // namespace velmora
