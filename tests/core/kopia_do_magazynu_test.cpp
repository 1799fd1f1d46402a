// A file added to the store: copied whole or not at all, and a copy killed
// half way leaves nothing that a save keeps or a Save As copies.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/dokument.h"
#include "core/narzedzia.h"
#include "core/pliki/wpis_tymczasowy.h"
#include "core/wpis.h"
#include "core/zapis_pliku.h"
#include "folder_tymczasowy.h"
#include "nazwa_wiersza.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;
using test::nazwyW;
using test::zapiszPlik;

// Every entry below the folder with its content.
std::set<std::string> drzewo(const fs::path& folder) {
  std::set<std::string> wynik;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string nazwa = fs::relative(e.path(), folder).string();
    wynik.insert(e.is_regular_file() ? nazwa + " = " + std::to_string(fs::file_size(e.path())) : nazwa + "/");
  }
  return wynik;
}

class KopiaDoMagazynu : public ::testing::Test {
 protected:
  void SetUp() override {
    karta_ = std::to_string(d_.zarejestrujNowyWpis(&d_.listaNowych)->numer());
    zapiszPlik(magazyn_ / karta_ / "a.txt", "a");
    zapiszPlik(duzy_, std::string(1 << 20, 'd'));
    d_.zapiszDoPliku(stary_.string());
    oczekiwany_ = drzewo(magazyn_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(drugiDysk_, ec);
  }
  // The store moved to /dev/shm, with a link in its place; false where that
  // is no second file system here.
  bool przeniesMagazynNaDrugiDysk() {
    struct stat tu {};
    struct stat tam {};
    if (::stat(folder_.c_str(), &tu) != 0 || ::stat("/dev/shm", &tam) != 0 || tu.st_dev == tam.st_dev ||
        ::access("/dev/shm", W_OK) != 0) {
      return false;
    }
    fs::create_directories(drugiDysk_);
    fs::copy(magazyn_, drugiDysk_ / "b_fstore", fs::copy_options::recursive);
    fs::remove_all(magazyn_);
    fs::create_directory_symlink(drugiDysk_ / "b_fstore", magazyn_);
    return true;
  }
  // As the add-file window copies.
  void dodaj(const fs::path& zrodlo, const fs::path& cel) {
    Narzedzia::kopiujPlikDoMagazynu(zrodlo.string(), cel.string(), magazyn_.string() + "/");
  }
  // The copy in a child that the file-size limit kills half way.
  void zabijDodawanie(const fs::path& cel) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::signal(SIGXFSZ, SIG_DFL);
      rlimit limit{300000, 300000};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      try {
        dodaj(duzy_, cel);
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the child ended by itself: " << status;
  }

  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  FolderTymczasowy f_;
  Dokument d_{nullptr};
  std::string karta_;
  const fs::path folder_ = f_.sciezka() / "p";
  const fs::path stary_ = folder_ / "b.velm";
  const fs::path magazyn_ = folder_ / "b_fstore";
  const fs::path nowy_ = folder_ / "q.velm";
  const fs::path nowyMagazyn_ = folder_ / "q_fstore";
  const fs::path duzy_ = f_.sciezka() / "zrodla" / "big.bin";
  const fs::path drugiDysk_ = fs::path("/dev/shm") / f_.sciezka().filename();
  std::set<std::string> oczekiwany_;
};

TEST_F(KopiaDoMagazynu, ACopyKilledHalfWayLeavesNothingASaveKeepsOrASaveAsCopies) {
  for (bool zapisNajpierw : {true, false}) {
    SCOPED_TRACE(zapisNajpierw ? "a plain save, then a Save As" : "a Save As, then a plain save");
    fs::remove(nowy_);
    fs::remove_all(nowyMagazyn_);
    std::vector<std::u32string> ostrzezenia;
    d_.wczytajZPliku(stary_.string(), ostrzezenia);
    zabijDodawanie(magazyn_ / karta_ / "big.bin");
    if (zapisNajpierw) {
      d_.zapiszDoPliku(stary_.string());
      d_.zapiszJako(nowy_.string());
    } else {
      // The Save As itself takes what was left beside the store it copies.
      d_.zapiszJako(nowy_.string());
      d_.zapiszDoPliku(nowy_.string());
    }
    EXPECT_EQ(drzewo(magazyn_), oczekiwany_);
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
    EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
  }
  // And the next copy of that file goes through whole.
  dodaj(duzy_, magazyn_ / karta_ / "big.bin");
  EXPECT_EQ(fs::file_size(magazyn_ / karta_ / "big.bin"), 1u << 20);
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
}

// The copy keeps the source's mode and times, replaces what is there, and
// leaves nothing else, whatever the length of the name.
TEST_F(KopiaDoMagazynu, NamesUpToTheLimitAreAddedWhole) {
  std::string cjk;
  for (int i = 0; i < 80; ++i) cjk += "\xe6\xbc\xa2";
  const std::string nazwy[] = {"x.txt", std::string(240, 'a'), std::string(241, 'b'), std::string(249, 'c'),
                               cjk,     std::string(255, 'e')};
  const fs::path zrodla = f_.sciezka() / "zrodla";
  for (const std::string& n : nazwy) {
    SCOPED_TRACE(n.size());
    zapiszPlik(zrodla / n, "stary " + n);
    dodaj(zrodla / n, magazyn_ / karta_ / n);
    zapiszPlik(zrodla / n, "nowy " + n);
    fs::permissions(zrodla / n, fs::perms(0640));
    const auto czas = fs::last_write_time(zrodla / n) - std::chrono::hours(30);
    fs::last_write_time(zrodla / n, czas);
    dodaj(zrodla / n, magazyn_ / karta_ / n);
    EXPECT_EQ(czytajPlik(magazyn_ / karta_ / n), "nowy " + n);
    EXPECT_EQ(fs::status(magazyn_ / karta_ / n).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::last_write_time(magazyn_ / karta_ / n), czas);
  }
  std::set<std::string> oczekiwane{"a.txt"};
  oczekiwane.insert(std::begin(nazwy), std::end(nazwy));
  EXPECT_EQ(nazwyW(magazyn_ / karta_), oczekiwane);
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
}

// A store that is a link to another file system: the copy cannot be renamed
// in from beside it, so it is made beside its target, where the Save As
// passes over it once its writer is gone.
TEST_F(KopiaDoMagazynu, AStoreOnAnotherFileSystemIsFilledAndCopiedAsWell) {
  if (!przeniesMagazynNaDrugiDysk()) GTEST_SKIP() << "no second file system at /dev/shm";
  zapiszPlik(f_.sciezka() / "zrodla" / "x.txt", "x");

  dodaj(f_.sciezka() / "zrodla" / "x.txt", magazyn_ / karta_ / "x.txt");
  EXPECT_EQ(czytajPlik(magazyn_ / karta_ / "x.txt"), "x");
  EXPECT_EQ(nazwyW(magazyn_ / karta_), (std::set<std::string>{"a.txt", "x.txt"}));
  zabijDodawanie(magazyn_ / karta_ / "big.bin");
  d_.zapiszDoPliku(stary_.string());
  // A store that is a link is copied once the user has seen where it points.
  EXPECT_THROW(d_.zapiszJako(nowy_.string()), std::system_error);
  EXPECT_FALSE(fs::exists(nowy_));
  const std::optional<Dokument::DowiazanieMagazynu> zgoda = d_.dowiazanieMagazynu();
  ASSERT_TRUE(zgoda);
  d_.zapiszJako(nowy_.string(), &*zgoda);
  EXPECT_EQ(nazwyW(nowyMagazyn_ / karta_), (std::set<std::string>{"a.txt", "x.txt"}));
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
  // The next copy of that name takes the killed one's place.
  dodaj(duzy_, magazyn_ / karta_ / "big.bin");
  EXPECT_EQ(fs::file_size(magazyn_ / karta_ / "big.bin"), 1u << 20);
  EXPECT_EQ(nazwyW(magazyn_ / karta_), (std::set<std::string>{"a.txt", "big.bin", "x.txt"}));
}

// A store that came from elsewhere may hold links to the user's files: an add
// writes through none. One where the card's folder should be refuses; one at
// the file's name is replaced by the copy, on this disk or another.
struct WierszLinkuWMagazynie {
  const char* nazwa;
  bool folderKarty;  // the link stands where the card's folder should be, else at the file's name
  bool drugiDysk;    // the store is first moved to another file system
};
void PrintTo(const WierszLinkuWMagazynie& w, std::ostream* os) { *os << w.nazwa; }

const WierszLinkuWMagazynie kLinkiWMagazynie[] = {
    {"a link at the card's folder", true, false},
    {"a link at the file's name", false, false},
    {"a link at the file's name in a store on another disk", false, true},
};

class KopiaDoMagazynuLink : public KopiaDoMagazynu, public ::testing::WithParamInterface<WierszLinkuWMagazynie> {};

TEST_P(KopiaDoMagazynuLink, AnAddWritesThroughNoLinkInTheStore) {
  const WierszLinkuWMagazynie& w = GetParam();
  if (w.drugiDysk && !przeniesMagazynNaDrugiDysk()) GTEST_SKIP() << "no second file system at /dev/shm";
  const fs::path cudzy = f_.sciezka() / "home" / "thesis.odt";
  const fs::path zrodlo = f_.sciezka() / "zrodla" / "x.txt";
  zapiszPlik(zrodlo, "x");
  zapiszPlik(cudzy, "the user's thesis");
  const fs::path cel = magazyn_ / karta_ / "x.txt";
  if (w.folderKarty) {
    fs::create_directory_symlink(cudzy.parent_path(), magazyn_ / "77");
    EXPECT_THROW(dodaj(zrodlo, magazyn_ / "77" / "x.txt"), std::system_error);
    EXPECT_EQ(nazwyW(cudzy.parent_path()), (std::set<std::string>{"thesis.odt"}));
    fs::remove(magazyn_ / "77");
  } else {
    fs::create_symlink(cudzy, cel);
    dodaj(zrodlo, cel);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(cel)));
    EXPECT_EQ(czytajPlik(cel), "x");
    fs::remove(cel);
  }
  EXPECT_EQ(czytajPlik(cudzy), "the user's thesis");
  EXPECT_EQ(nazwyW(cudzy.parent_path()), (std::set<std::string>{"thesis.odt"}));
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
}

INSTANTIATE_TEST_SUITE_P(Linki, KopiaDoMagazynuLink, ::testing::ValuesIn(kLinkiWMagazynie), test::NazwaWiersza());

// The Save As passes over only what a killed save left: the exact form of a
// temporary file, no live writer, last changed before it began.
struct WierszTymczasowegoWMagazynie {
  const char* nazwa;
  std::string plik;  // in the card's folder
  bool pominiety;    // passed over by the Save As
  bool podpisany = true;
  bool trzymany = false;
  bool nowszy = false;  // changed after the Save As began
};
void PrintTo(const WierszTymczasowegoWMagazynie& w, std::ostream* os) { *os << w.nazwa; }

const std::string kDlugaNazwa = "." + std::string(212, 'y') + ".velmora-tmp.";
const WierszTymczasowegoWMagazynie kTymczasoweWMagazynie[] = {
    {"a dead save's file", ".x.txt.velmora-tmp.0123456789ab", true},
    {"a dead save's file of a long name", kDlugaNazwa + "0123456789abcdef.0123456789ab", true},
    {"a name outside the alphabet", ".x.txt.velmora-tmp.0123456789aB", false},
    {"a name one short", ".x.txt.velmora-tmp.0123456789a", false},
    {"a long name with no hash", kDlugaNazwa + "0123456789abcdeg.0123456789ab", false},
    {"a file a live writer holds", ".x.txt.velmora-tmp.aaaaaaaaaaaa", false, true, true},
    {"a file newer than the save", ".x.txt.velmora-tmp.bbbbbbbbbbbb", false, true, false, true},
    {"a file not signed", ".x.txt.velmora-tmp.cccccccccccc", false, false},
};

class KopiaDoMagazynuTymczasowy : public KopiaDoMagazynu,
                                  public ::testing::WithParamInterface<WierszTymczasowegoWMagazynie> {};

TEST_P(KopiaDoMagazynuTymczasowy, TheSaveAsPassesOverOnlyDeadTemporaryFiles) {
  const WierszTymczasowegoWMagazynie& w = GetParam();
  // Where the file system keeps no signs, a dead save's file is copied like any other.
  const bool znaki = test::zachowujeAtrybutyUzytkownika(f_.sciezka());
  const fs::path k = magazyn_ / karta_;
  const fs::path plik = k / w.plik;
  zapiszPlik(plik, w.plik);
  // Signed as its writer signs it.
  if (w.podpisany) {
    const int podpisany = ::open(plik.c_str(), O_RDONLY);
    ASSERT_GE(podpisany, 0);
    pliki::oznaczPlik(podpisany);
    ::close(podpisany);
  }
  const timespec dawno[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
  const timespec pozniej[2] = {{::time(nullptr) + 3600, 0}, {::time(nullptr) + 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, plik.c_str(), w.nowszy ? pozniej : dawno, 0), 0);
  int fd = -1;
  if (w.trzymany) {
    fd = ::open(plik.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  }

  d_.zapiszJako(nowy_.string());
  if (fd >= 0) ::close(fd);
  std::set<std::string> oczekiwane{"a.txt"};
  if (!w.pominiety || !znaki) oczekiwane.insert(w.plik);
  EXPECT_EQ(nazwyW(nowyMagazyn_ / karta_), oczekiwane);
  // The old store as it was.
  EXPECT_EQ(nazwyW(k), (std::set<std::string>{"a.txt", w.plik}));
}

INSTANTIATE_TEST_SUITE_P(Tymczasowe, KopiaDoMagazynuTymczasowy, ::testing::ValuesIn(kTymczasoweWMagazynie),
                         test::NazwaWiersza());

}  // namespace
}  // namespace velmora
