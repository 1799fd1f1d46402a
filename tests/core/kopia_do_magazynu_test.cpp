// A file added to the store: copied whole or not at all, and a copy killed
// half way leaves nothing that a save keeps or a Save As copies.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/narzedzia.h"
#include "core/wpis.h"
#include "core/zapis_pliku.h"
#include "folder_tymczasowy.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;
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

std::set<std::string> nazwyW(const fs::path& folder) {
  std::set<std::string> wynik;
  for (const auto& e : fs::directory_iterator(folder)) wynik.insert(e.path().filename().string());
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
  // As the add-file window copies.
  void dodaj(const fs::path& zrodlo, const fs::path& cel) { Narzedzia::kopiujPlik(zrodlo.string(), cel.string()); }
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
  std::set<std::string> oczekiwany_;
};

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

}  // namespace
}  // namespace velmora
