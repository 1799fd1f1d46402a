#include "core/zapis_pliku.h"
#include "core/pliki/wpis_tymczasowy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/konfiguracja.h"
#include "folder_tymczasowy.h"
#include "jako_nieuprzywilejowany.h"
#include "toolkit/base/platform.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;
using test::nazwyW;
using test::zapiszPlik;

// The names beside `plik` that look like its temporary files.
std::vector<std::string> tymczasowe(const fs::path& plik) {
  const std::string przedrostek = "." + plik.filename().string() + ".";
  std::vector<std::string> wynik;
  for (const auto& e : fs::directory_iterator(plik.parent_path())) {
    const std::string nazwa = e.path().filename().string();
    if (nazwa.starts_with(przedrostek)) wynik.push_back(nazwa);
  }
  return wynik;
}

class PlikiNieregularne : public ::testing::Test {
 protected:
  void SetUp() override {
    fifo_ = folder_ / "kolejka.velm";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    gniazdo_ = folder_ / "gniazdo.velm";
    fdGniazda_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fdGniazda_, 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    ASSERT_LT(gniazdo_.size(), sizeof adres.sun_path);
    std::strcpy(adres.sun_path, gniazdo_.c_str());
    ASSERT_EQ(::bind(fdGniazda_, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
    fs::create_symlink(fifo_, folder_ / "link_do_kolejki.velm");
    fs::create_symlink("/dev/zero", folder_ / "link_do_zera.velm");
    fs::create_directory(folder_ / "folder.velm");
  }
  void TearDown() override {
    if (fdGniazda_ >= 0) ::close(fdGniazda_);
  }

  struct Przypadek {
    std::string opis;
    std::string sciezka;
    int kod;
    const std::error_category* kategoria;
  };
  std::vector<Przypadek> przypadki() const {
    const auto& rodzaj = kategoriaRodzajuPliku();
    return {
        {"FIFO", fifo_, int(BladRodzajuPliku::KOLEJKA), &rodzaj},
        {"link to a FIFO", folder_ / "link_do_kolejki.velm", int(BladRodzajuPliku::KOLEJKA), &rodzaj},
        {"character device", "/dev/zero", int(BladRodzajuPliku::URZADZENIE), &rodzaj},
        {"link to a device", folder_ / "link_do_zera.velm", int(BladRodzajuPliku::URZADZENIE), &rodzaj},
        {"socket", gniazdo_, int(BladRodzajuPliku::GNIAZDO), &rodzaj},
        {"folder", folder_ / "folder.velm", EISDIR, &std::generic_category()},
    };
  }

  FolderTymczasowy folder_;
  std::string fifo_;
  std::string gniazdo_;
  int fdGniazda_ = -1;
};

// Each is refused at once: a FIFO without a writer would block the open, and
// /dev/zero would be read until memory runs out.
TEST_F(PlikiNieregularne, RefusedBeforeAnyRead) {
  for (const auto& p : przypadki()) {
    const auto poczatek = std::chrono::steady_clock::now();
    try {
      (void)czytajCalyPlik(p.sciezka);
      ADD_FAILURE() << p.opis << ": read";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), p.kod) << p.opis;
      EXPECT_EQ(&e.code().category(), p.kategoria) << p.opis;
      EXPECT_NE(std::string(e.what()).find(p.sciezka), std::string::npos) << p.opis << ": " << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - poczatek, std::chrono::seconds(1)) << p.opis;
  }
  EXPECT_EQ(std::string(std::system_error(int(BladRodzajuPliku::KOLEJKA), kategoriaRodzajuPliku(), "p").what()),
            "p: Is a named pipe (FIFO), not a regular file");
}

TEST_F(PlikiNieregularne, ProjectLoadRefusesAndLeavesANewProject) {
  for (const auto& p : przypadki()) {
    Dokument d(nullptr);
    std::vector<std::u32string> ostrzezenia;
    EXPECT_THROW(d.wczytajZPliku(p.sciezka, ostrzezenia), std::system_error) << p.opis;
    EXPECT_TRUE(d.sciezkaPliku().empty()) << p.opis;
    EXPECT_FALSE(d.zmodyfikowany()) << p.opis;
  }
}

class FolderUzytkownika final : public tk::PlatformServices {
 public:
  std::string userDataFolder(const std::string&, const std::string&) override { return folder; }
  bool openWithDefaultProgram(const std::string&) override { return false; }
  void setClipboardText(const std::string&) override {}
  std::string folder;
};

TEST_F(PlikiNieregularne, ConfigurationThatIsAFifoLeavesDefaults) {
  FolderUzytkownika platforma;
  platforma.folder = folder_ / "uzytkownik/";
  fs::create_directories(platforma.folder);
  ASSERT_EQ(::mkfifo((platforma.folder + "velmora.conf").c_str(), 0600), 0);
  tk::setPlatform(&platforma);
  Konfiguracja k;
  k.jezyk = "pl";
  EXPECT_THROW(k.wczytaj(), std::system_error);
  EXPECT_EQ(k.doTekstu(), Konfiguracja().doTekstu());
  tk::setPlatform(nullptr);
}

// A file of `przed`, a hole of `dziura` bytes and `po`; false where the file
// system keeps no holes (the file then takes all its size).
bool zapiszZDziura(const fs::path& plik, const std::string& przed, off_t dziura, const std::string& po) {
  const int fd = ::open(plik.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const off_t rozmiar = static_cast<off_t>(przed.size()) + dziura + static_cast<off_t>(po.size());
  bool dobrze = ::write(fd, przed.data(), przed.size()) == static_cast<ssize_t>(przed.size());
  if (po.empty()) {
    dobrze = dobrze && ::ftruncate(fd, rozmiar) == 0;
  } else {
    dobrze = dobrze && ::pwrite(fd, po.data(), po.size(), rozmiar - static_cast<off_t>(po.size())) ==
                           static_cast<ssize_t>(po.size());
  }
  struct stat st {};
  dobrze = dobrze && ::fstat(fd, &st) == 0 && st.st_blocks * 512 < st.st_size;
  ::close(fd);
  return dobrze;
}

// What a load gives: the error, or the project as it saves.
std::string wynikWczytania(const std::string& sciezka, Dokument::Czytnik czytnik) {
  Dokument d(nullptr);
  d.ustawCzytnik(czytnik);
  std::vector<std::u32string> ostrzezenia;
  try {
    d.wczytajZPliku(sciezka, ostrzezenia);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
  return d.doTekstuJSON() + " warnings: " + std::to_string(ostrzezenia.size());
}

std::string malyProjekt() {
  Dokument d(nullptr);
  d.zarejestrujNowyWpis(&d.listaNowych)->ustawTytul(U"karta");
  return d.doTekstuJSON();
}

// A hole reads as the NUL bytes it stands for would: each reader opens or
// refuses the file as it does the same bytes written out.
TEST(CzytanieZDziura, LoadsAsTheSameFileWrittenOut) {
  FolderTymczasowy folder;
  const std::string projekt = malyProjekt();
  const std::string polowa = projekt.substr(0, projekt.size() / 2);
  const std::string reszta = projekt.substr(projekt.size() / 2);
  const struct {
    const char* opis;
    std::string przed;
    std::string po;
    bool otwiera;
  } przypadki[] = {
      // The JSON library's reader ends the text at its first NUL byte.
      {"a project, then a hole", projekt, "", true},
      {"a project and spaces, then a hole", projekt + "\n  \n", "", true},
      {"a project, a hole and another", projekt, projekt, true},
      {"half a project, then a hole", polowa, "", false},
      {"a hole in the middle of the text", polowa, reszta, false},
      {"a project, a hole and bytes that are not UTF-8", projekt, "\xff\xfe", false},
      {"a hole, then a project", "", projekt, false},
  };
  const off_t dziura = 1 << 20;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const fs::path rzadki = folder / "rzadki.velm";
    const fs::path pelny = folder / "pelny.velm";
    if (!zapiszZDziura(rzadki, p.przed, dziura, p.po)) GTEST_SKIP() << "this file system keeps no holes";
    zapiszPlik(pelny, p.przed + std::string(static_cast<std::size_t>(dziura), '\0') + p.po);
    EXPECT_LT(czytajCalyPlik(rzadki).size(), static_cast<std::size_t>(dziura)) << "the hole was read";
    for (const auto czytnik : {Dokument::Czytnik::SZYBKI, Dokument::Czytnik::DRZEWO}) {
      const std::string wynik = wynikWczytania(rzadki, czytnik);
      EXPECT_EQ(wynik, wynikWczytania(pelny, czytnik));
      EXPECT_EQ(wynik.starts_with("error: "), !p.otwiera) << wynik;
    }
  }
}

// This process's peak resident memory, in KiB.
long szczytPamieci() {
  std::ifstream status("/proc/self/status");
  std::string linia;
  while (std::getline(status, linia)) {
    if (linia.starts_with("VmHWM:")) return std::stol(linia.substr(6));
  }
  return -1;
}

// A small project and a hole of gigabytes, as a packed archive gives it, are
// read by their data alone: opened at once and in little memory.
TEST(CzytanieZDziura, AHugeHoleIsNotRead) {
  FolderTymczasowy folder;
  const std::string projekt = malyProjekt();
  const std::string oczekiwany = [&] {
    zapiszPlik(folder / "maly.velm", projekt);
    return wynikWczytania(folder / "maly.velm", Dokument::Czytnik::SZYBKI);
  }();
  for (const off_t rozmiar : {off_t{4} << 30, off_t{64} << 30}) {
    SCOPED_TRACE(rozmiar);
    const fs::path plik = folder / "rzadki.velm";
    if (!zapiszZDziura(plik, projekt, rozmiar - static_cast<off_t>(projekt.size()), ""))
      GTEST_SKIP() << "this file system keeps no holes (or files this large)";
    // In a child, which the alarm stops and whose peak, from the fork on, is
    // the load's alone; it sends how much the peak grew.
    int rura[2];
    ASSERT_EQ(::pipe(rura), 0);
    const auto poczatek = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::alarm(5);
      const long przed = szczytPamieci();
      const bool otwarty = wynikWczytania(plik, Dokument::Czytnik::SZYBKI) == oczekiwany;
      const long wzrost = szczytPamieci() - przed;
      _exit(::write(rura[1], &wzrost, sizeof wzrost) == sizeof wzrost && otwarty ? 0 : 1);
    }
    ::close(rura[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const auto czas = std::chrono::steady_clock::now() - poczatek;
    long wzrost = -1;
    const bool przyslany = ::read(rura[0], &wzrost, sizeof wzrost) == sizeof wzrost;
    ::close(rura[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "the load was stopped by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "it did not open as the project alone";
    EXPECT_LT(czas, std::chrono::seconds(1));
    ASSERT_TRUE(przyslany);
    EXPECT_LT(wzrost, 300 * 1024) << "KiB more at the peak";
    std::printf("%lld GiB with a hole: %lld ms, %ld KiB more at the peak\n", static_cast<long long>(rozmiar >> 30),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(czas).count()), wzrost);
  }
}

TEST(ZapisPliku, RemovesOnlyTemporaryFilesNoLiveWriterHolds) {
  FolderTymczasowy folder;
  if (!test::zachowujeAtrybutyUzytkownika(folder.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  const fs::path plik = folder / "p.velm";
  zapiszPlik(plik, "stary");
  const fs::path porzucony = folder / ".p.velm.velmora-tmp.0123456789ab";
  const fs::path trzymany = folder / ".p.velm.velmora-tmp.ffffffffffff";
  zapiszPlik(porzucony, "porzucony");
  zapiszPlik(trzymany, "trzymany");
  // Both signed, as the writer signs its own.
  for (const fs::path& p : {porzucony, trzymany}) {
    const int podpisany = ::open(p.c_str(), O_RDONLY);
    ASSERT_GE(podpisany, 0);
    pliki::oznaczPlik(podpisany);
    ::close(podpisany);
  }
  // A writer in this process or another holds its file locked while it writes.
  const int fd = ::open(trzymany.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  zapiszPlikBezpiecznie(plik, "nowy");
  EXPECT_EQ(czytajPlik(plik), "nowy");
  EXPECT_FALSE(fs::exists(porzucony));
  EXPECT_TRUE(fs::exists(trzymany));
  ::close(fd);

  // Once its writer is gone the next save takes it.
  zapiszPlikBezpiecznie(plik, "jeszcze nowszy");
  EXPECT_FALSE(fs::exists(trzymany));
}

TEST(ZapisPliku, TheUsersLookAlikeFilesSurviveEverySave) {
  FolderTymczasowy folder;
  const fs::path plik = folder / "p.velm";
  zapiszPlik(plik, "stary");
  // Files of the user's own that only resemble a temporary file.
  const char* podobne[] = {
      ".p.velm.backup",
      ".p.velm.old123",
      ".p.velm.tmp",
      "p.velm~",
      ".p.velm.v2.txt",
      ".p.velm.AbC123",                     // the old six-character form
      ".p.velm.velmora-tmp.0123456789a",    // one digit short
      ".p.velm.velmora-tmp.0123456789abc",  // one too many
      ".p.velm.velmora-tmp.0123456789AB",   // outside the alphabet
      ".p.velm.velmora-tmp.0123456789a-",   //
      ".q.velm.velmora-tmp.0123456789ab",   // another file's
      "p.velm.velmora-tmp.0123456789ab",    // no leading dot
  };
  for (const char* nazwa : podobne) zapiszPlik(folder / nazwa, nazwa);
  // The exact form, old and unheld, but without the sign of the writer that
  // made it: the user's own, or a copy of a dead save's.
  const fs::path bezZnaku = folder / ".p.velm.velmora-tmp.dddddddddddd";
  zapiszPlik(bezZnaku, "bez znaku");
  const fs::path skopiowany = folder / ".p.velm.velmora-tmp.eeeeeeeeeeee";
  zapiszPlik(folder / "oryginal", "skopiowany");
  {
    const int fd = ::open((folder / "oryginal").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    pliki::oznaczPlik(fd);
    ::close(fd);
  }
  fs::copy_file(folder / "oryginal", skopiowany);
  ::setxattr(skopiowany.c_str(), pliki::kZnakPliku, "1:2", 3, 0);
  for (const fs::path& p : {bezZnaku, skopiowany}) {
    const timespec dawno[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), dawno, 0), 0);
  }
  // The exact form, but a folder, a link, or written after the save began.
  fs::create_directory(folder / ".p.velm.velmora-tmp.aaaaaaaaaaaa");
  zapiszPlik(folder.sciezka() / ".p.velm.velmora-tmp.aaaaaaaaaaaa" / "w", "w");
  zapiszPlik(folder / "cel", "cel");
  fs::create_symlink(folder / "cel", folder / ".p.velm.velmora-tmp.bbbbbbbbbbbb");
  const fs::path przyszly = folder / ".p.velm.velmora-tmp.cccccccccccc";
  zapiszPlik(przyszly, "przyszly");
  const timespec czasy[2] = {{::time(nullptr) + 3600, 0}, {::time(nullptr) + 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, przyszly.c_str(), czasy, 0), 0);

  for (int i = 0; i < 3; ++i) zapiszPlikBezpiecznie(plik, "nowy");

  EXPECT_EQ(czytajPlik(plik), "nowy");
  for (const char* nazwa : podobne) EXPECT_EQ(czytajPlik(folder / nazwa), nazwa) << nazwa;
  EXPECT_EQ(czytajPlik(folder.sciezka() / ".p.velm.velmora-tmp.aaaaaaaaaaaa" / "w"), "w");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / ".p.velm.velmora-tmp.bbbbbbbbbbbb")));
  EXPECT_EQ(czytajPlik(folder / "cel"), "cel");
  EXPECT_EQ(czytajPlik(przyszly), "przyszly");
  EXPECT_EQ(czytajPlik(bezZnaku), "bez znaku");
  EXPECT_EQ(czytajPlik(skopiowany), "skopiowany");
  // The saved file keeps no sign.
  EXPECT_LT(::getxattr(plik.c_str(), pliki::kZnakPliku, nullptr, 0), 0);
}

TEST(ZapisPliku, TemporaryNameForm) {
  EXPECT_TRUE(pliki::czyNazwaTymczasowegoPliku(".p.velm.velmora-tmp.0123456789ab", "p.velm"));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoPliku(".p.velm.velmora-tmp.0123456789ab", "p.vel"));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoPliku(".p.velm.backup", "p.velm"));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoPliku("", "p.velm"));
}

// A file its user may not write is refused, however writable its folder is,
// and the refusal changes nothing: not the file, not a dead save's leftover.
TEST(ZapisPliku, AFileItsUserMayNotWriteIsNotReplaced) {
  FolderTymczasowy folder;
  for (const char* nazwa : {"chroniony.velm", "cudzy.velm", "wolny.velm"}) zapiszPlik(folder / nazwa, "stary");
  fs::create_symlink("chroniony.velm", folder / "link.velm");
  const fs::path porzucony = folder / ".chroniony.velm.velmora-tmp.0123456789ab";
  zapiszPlik(porzucony, "porzucony");
  const timespec dawno[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, porzucony.c_str(), dawno, 0), 0);
  struct Przypadek {
    const char* nazwa;
    int kod;  // 0: saved
  };
  std::vector<Przypadek> przypadki = {
      {"chroniony.velm", EACCES},  // 0444, the user's own
      {"link.velm", EACCES},       // a link to it
      {"wolny.velm", 0},
      {"nowy.velm", 0},
  };
  // Only root can leave a file to another user.
  if (::geteuid() == 0) przypadki.push_back({"cudzy.velm", EACCES});  // 0644, root's
  const auto sprawdz = [&]() -> std::string {
    std::string bledy;
    for (const Przypadek& p : przypadki) {
      const std::string sciezka = folder / p.nazwa;
      const std::set<std::string> przed = nazwyW(folder.sciezka());
      int kod = 0;
      std::string tekst;
      try {
        zapiszPlikBezpiecznie(sciezka, "nowy");
      } catch (const std::system_error& e) {
        kod = e.code() == std::error_code(e.code().value(), std::generic_category()) ? e.code().value() : -1;
        tekst = e.what();
      }
      if (kod != p.kod) bledy += std::string(p.nazwa) + ": " + (kod ? tekst : "saved") + "\n";
      if (p.kod != 0) {
        if (tekst.find(sciezka) == std::string::npos) bledy += std::string(p.nazwa) + ": " + tekst + "\n";
        if (czytajPlik(sciezka) != "stary") bledy += std::string(p.nazwa) + ": replaced\n";
        if (nazwyW(folder.sciezka()) != przed) bledy += std::string(p.nazwa) + ": the folder changed\n";
        // The project save goes through the same writer.
        Dokument d(nullptr);
        try {
          d.zapiszDoPliku(sciezka);
          bledy += std::string(p.nazwa) + ": the project was saved\n";
        } catch (const std::system_error& e) {
          if (e.code().value() != EACCES) bledy += std::string(p.nazwa) + ": " + e.what() + "\n";
        }
        if (czytajPlik(sciezka) != "stary") bledy += std::string(p.nazwa) + ": replaced by the project\n";
      } else if (czytajPlik(sciezka) != "nowy") {
        bledy += std::string(p.nazwa) + ": not saved\n";
      }
    }
    return bledy;
  };
  fs::permissions(folder / "chroniony.velm", fs::perms(0444));
  const auto wynik = test::jakoNieuprzywilejowany(folder.sciezka(), sprawdz, {folder / "cudzy.velm"});
  if (!wynik) GTEST_SKIP() << "no user without privileges to run as";
  EXPECT_EQ(*wynik, "");
}

TEST(ZapisPliku, RootSavesAReadOnlyFileAllTheSame) {
  if (::geteuid() != 0) GTEST_SKIP() << "not root";
  FolderTymczasowy folder;
  const fs::path plik = folder / "p.velm";
  zapiszPlik(plik, "stary");
  fs::permissions(plik, fs::perms(0444));
  zapiszPlikBezpiecznie(plik, "nowy");
  EXPECT_EQ(czytajPlik(plik), "nowy");
  EXPECT_EQ(fs::status(plik).permissions(), fs::perms(0444));
  EXPECT_EQ(nazwyW(folder.sciezka()), (std::set<std::string>{"p.velm"}));
}

// What a save killed after it began leaves beside `plik`.
std::vector<std::string> pozostaloscZabitego(const fs::path& plik) {
  const auto przed = nazwyW(plik.parent_path());
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      BezpiecznyZapis z(plik.string());
      z.pisz("polowa");
      ::raise(SIGKILL);
    } catch (...) {
    }
    ::_exit(3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::vector<std::string> nowe;
  if (!WIFSIGNALED(status)) return nowe;
  for (const std::string& n : nazwyW(plik.parent_path())) {
    if (!przed.count(n)) nowe.push_back(n);
  }
  return nowe;
}

const std::string kCjk80 = [] {
  std::string s;
  for (int i = 0; i < 80; ++i) s += "\xe6\xbc\xa2";  // U+6F22
  return s;
}();

// Any name the file system takes can be saved; a temporary name that would
// pass the limit takes a shorter form, which still names its target.
TEST(ZapisPliku, NamesUpToTheLimitAreSaved) {
  struct Przypadek {
    const char* opis;
    std::string nazwa;
    bool zwykla;  // the temporary name keeps its plain form
  };
  const Przypadek przypadki[] = {
      {"short", "p.velm", true},
      {"229 bytes, the longest with the plain form", std::string(229, 'a'), true},
      {"230 bytes", std::string(230, 'b'), false},
      {"249 bytes", std::string(249, 'c'), false},
      {"80 CJK characters", kCjk80, false},
      {"255 bytes", std::string(255, 'd'), false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    FolderTymczasowy folder;
    const fs::path plik = folder.sciezka() / p.nazwa;
    const auto zostale = pozostaloscZabitego(plik);
    ASSERT_EQ(zostale.size(), 1u);
    const std::string& tymczasowa = zostale[0];
    EXPECT_LE(tymczasowa.size(), 255u);
    EXPECT_TRUE(pliki::czyNazwaTymczasowegoPliku(tymczasowa, p.nazwa)) << tymczasowa;
    EXPECT_EQ(tymczasowa.starts_with("." + p.nazwa + std::string(pliki::kFormaTymczasowa)), p.zwykla) << tymczasowa;
    if (p.zwykla) {
      EXPECT_EQ(tymczasowa.size(), p.nazwa.size() + 26);
    }

    zapiszPlikBezpiecznie(plik.string(), "tresc");
    zapiszPlikBezpiecznie(plik.string(), "tresc 2");
    EXPECT_EQ(czytajPlik(plik), "tresc 2");
    // The killed save's file went with the first save, where it could carry its sign.
    std::set<std::string> oczekiwane{p.nazwa};
    if (!test::zachowujeAtrybutyUzytkownika(folder.sciezka())) oczekiwane.insert(tymczasowa);
    EXPECT_EQ(nazwyW(folder.sciezka()), oczekiwane);
  }
}

TEST(ZapisPliku, TheShortFormOfALongNameNamesThatTargetOnly) {
  FolderTymczasowy folder;
  const std::string nazwa(249, 'a');
  const std::string inna = std::string(248, 'a') + "b";  // the same beginning
  const auto moja = pozostaloscZabitego(folder.sciezka() / nazwa);
  const auto cudza = pozostaloscZabitego(folder.sciezka() / inna);
  ASSERT_EQ(moja.size(), 1u);
  ASSERT_EQ(cudza.size(), 1u);
  // The same in every run and version: a cut name and the FNV-1a hash of the whole.
  EXPECT_EQ(moja[0].substr(0, moja[0].size() - 12), "." + std::string(212, 'a') + ".velmora-tmp.f44defda8e71d894.");
  EXPECT_TRUE(pliki::czyNazwaTymczasowegoPliku(moja[0], nazwa));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoPliku(moja[0], inna));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoPliku(cudza[0], nazwa));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoPliku(moja[0], std::string(212, 'a')));
  // A multi-byte character is never cut in two.
  const auto cjk = pozostaloscZabitego(folder.sciezka() / kCjk80);
  ASSERT_EQ(cjk.size(), 1u);
  EXPECT_TRUE(cjk[0].starts_with("." + kCjk80.substr(0, 210) + ".velmora-tmp.")) << cjk[0];

  // A save takes every dead save's file in its folder, whatever its target,
  // where it could carry its sign.
  const bool znaki = test::zachowujeAtrybutyUzytkownika(folder.sciezka());
  zapiszPlikBezpiecznie(folder / nazwa, "x");
  EXPECT_EQ(fs::exists(folder.sciezka() / moja[0]), !znaki);
  EXPECT_EQ(fs::exists(folder.sciezka() / cudza[0]), !znaki);
}

// Saves over and over in a child until it is killed.
pid_t zapisujBezKonca(const std::string& plik, const std::string& tresc) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (;;) {
      try {
        zapiszPlikBezpiecznie(plik, tresc);
      } catch (...) {
        ::_exit(2);
      }
    }
  }
  return pid;
}

TEST(ZapisPliku, KilledSavesLeaveAtMostOneTemporaryFile) {
  FolderTymczasowy folder;
  if (!test::zachowujeAtrybutyUzytkownika(folder.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  const fs::path plik = folder / "projekt.velm";
  const std::string tresc(1 << 20, 'x');
  std::mt19937 los(17);
  std::uniform_int_distribution<int> opoznienie(0, 8000);
  int zabite = 0;
  std::size_t najwiecej = 0;
  for (int i = 0; i < 200; ++i) {
    const pid_t pid = zapisujBezKonca(plik, tresc);
    ASSERT_GT(pid, 0);
    ::usleep(static_cast<useconds_t>(opoznienie(los)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
    ++zabite;
    const auto zostale = tymczasowe(plik);
    najwiecej = std::max(najwiecej, zostale.size());
    ASSERT_LE(zostale.size(), 1u) << "after kill " << i;
    if (fs::exists(plik)) {
      ASSERT_EQ(fs::file_size(plik), tresc.size()) << "after kill " << i;
    }
  }
  EXPECT_EQ(zabite, 200);
  zapiszPlikBezpiecznie(plik, "po wszystkim");
  EXPECT_EQ(czytajPlik(plik), "po wszystkim");
  EXPECT_TRUE(tymczasowe(plik).empty());
  std::printf("200 killed saves: at most %zu temporary file(s) at once\n", najwiecej);
}

TEST(ZapisPliku, TwoProcessesSavingAtOnceNeverBreakTheFile) {
  FolderTymczasowy folder;
  const fs::path plik = folder / "wspolny.velm";
  const std::string a(300000, 'a');
  const std::string b(200000, 'b');
  zapiszPlik(plik, a);
  const pid_t pierwszy = zapisujBezKonca(plik, a);
  const pid_t drugi = zapisujBezKonca(plik, b);
  ASSERT_GT(pierwszy, 0);
  ASSERT_GT(drugi, 0);
  const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int odczyty = 0;
  while (std::chrono::steady_clock::now() < koniec) {
    const std::string tresc = czytajCalyPlik(plik);
    ASSERT_TRUE(tresc == a || tresc == b) << "a broken file of " << tresc.size() << " bytes";
    ++odczyty;
  }
  for (pid_t pid : {pierwszy, drugi}) {
    int status = 0;
    // A writer that failed a save has ended already with status 2.
    const bool zyl = ::waitpid(pid, &status, WNOHANG) == 0;
    EXPECT_TRUE(zyl) << "a writer failed to save: " << status;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  const std::string tresc = czytajCalyPlik(plik);
  EXPECT_TRUE(tresc == a || tresc == b);
  EXPECT_LE(tymczasowe(plik).size(), 2u);
  zapiszPlikBezpiecznie(plik, b);
  // The killed writers' files go where they could carry their signs.
  if (test::zachowujeAtrybutyUzytkownika(folder.sciezka())) {
    EXPECT_TRUE(tymczasowe(plik).empty());
  }
  EXPECT_GT(odczyty, 0);
}

}  // namespace
}  // namespace velmora
