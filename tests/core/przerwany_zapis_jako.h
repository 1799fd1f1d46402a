#pragma once

// What the tests of killed Save As runs share: a project b.velm with a file
// store, saved as q.velm in a child process killed at a step.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/pliki/wpis_tymczasowy.h"
#include "core/wpis.h"
#include "folder_tymczasowy.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora::test {

namespace fs = std::filesystem;
using Etap = Dokument::EtapZapisuJako;

inline constexpr char kZnacznik[] = ".velmora-unfinished-save-as";

// Every entry below the folder with its content ("->" and the target for a link);
// a folder that is not there reads as such.
inline std::set<std::string> drzewo(const fs::path& folder) {
  std::set<std::string> wynik;
  if (!fs::is_directory(folder)) return {"(no folder)"};
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string nazwa = fs::relative(e.path(), folder).string();
    if (e.is_symlink()) {
      wynik.insert(nazwa + " -> " + fs::read_symlink(e.path()).string());
    } else if (e.is_regular_file()) {
      wynik.insert(nazwa + " = " + czytajPlik(e.path()));
    } else {
      wynik.insert(nazwa + "/");
    }
  }
  return wynik;
}

// Runs `praca` in a child process, which is expected to die of SIGKILL.
inline void wDziecku(const std::function<void()>& praca) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    try {
      praca();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
}

// The cleaner a save runs in the folder of `cel`.
inline void wyczyscPorzucone(const fs::path& cel) {
  pliki::usunPorzucone(pliki::TrzymanyFolder::otworz(cel.parent_path().string()));
}

inline void ustawCzasZmiany(const fs::path& sciezka, std::time_t kiedy) {
  const timespec czasy[2] = {{kiedy, 0}, {kiedy, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, sciezka.c_str(), czasy, AT_SYMLINK_NOFOLLOW), 0) << sciezka;
}

class PrzerwanyZapisJako : public ::testing::Test {
 protected:
  void SetUp() override {
    zapiszPlik(magazyn_ / "3" / "a.txt", "a");
    zapiszPlik(magazyn_ / "5" / "duzy.bin", std::string(200000, 'd'));
    zapiszPlik(magazyn_ / "7" / "b.txt", "b");
    fs::create_symlink("a.txt", magazyn_ / "3" / "do_a");
    d_.zarejestrujNowyWpis(&d_.listaNowych)->ustawTytul(U"karta");
    d_.zapiszDoPliku(stary_.string());
    d_.oznaczZmodyfikowany();
    oczekiwany_ = drzewo(magazyn_);
  }

  // A Save As of d_ to q.velm in a child that is killed at the step.
  void zabijZapisNa(Etap etap) {
    wDziecku([&] {
      d_.poEtapieZapisuJako = [etap](Etap e) {
        if (e == etap) ::raise(SIGKILL);
      };
      d_.zapiszJako(nowy_.string());
    });
  }

  // No q.velm nor its store, and d_ as b.velm holds it.
  void odNowa() {
    fs::remove(nowy_);
    fs::remove_all(nowyMagazyn_);
    usunOdlozone();
    std::vector<std::u32string> ostrzezenia;
    d_.wczytajZPliku(stary_.string(), ostrzezenia);
  }

  void usunOdlozone() {
    for (const std::string& n : odlozoneW(folder_)) fs::remove_all(folder_ / n);
  }

  // The retry that must not be refused, and what it must leave: a leftover
  // in the store's place is set aside whole, and the user told where.
  void ponowIsprawdz() {
    EXPECT_FALSE(Dokument::magazynZajety(nowy_.string()));
    const std::set<std::string> odlozonePrzed = odlozoneW(folder_);
    const bool pozostalosc = fs::exists(nowyMagazyn_);
    d_.poEtapieZapisuJako = nullptr;
    d_.podczasZapisu = nullptr;
    d_.zapiszJako(nowy_.string());
    EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
    EXPECT_FALSE(fs::exists(nowyMagazyn_ / kZnacznik));
    std::set<std::string> odlozone = odlozoneW(folder_);
    for (const std::string& n : odlozonePrzed) odlozone.erase(n);
    EXPECT_EQ(odlozone.size(), pozostalosc ? 1u : 0u);
    for (const std::string& n : odlozone) {
      EXPECT_EQ(drzewo(folder_ / n), oczekiwany_) << n;
      EXPECT_NE(d_.uwagaZapisu().find(n), std::string::npos) << d_.uwagaZapisu();
    }
    EXPECT_EQ(d_.uwagaZapisu().empty(), !pozostalosc) << d_.uwagaZapisu();
    EXPECT_EQ(nazwyBezOdlozonychW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
    // The old project and its store as they were.
    EXPECT_EQ(drzewo(magazyn_), oczekiwany_);
    // The store is the new project's own now.
    EXPECT_TRUE(Dokument::magazynZajety(nowy_.string()));
  }

  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  FolderTymczasowy f_;
  Dokument d_{nullptr};
  const fs::path folder_ = f_.sciezka() / "p";
  const fs::path stary_ = folder_ / "b.velm";
  const fs::path magazyn_ = folder_ / "b_fstore";
  const fs::path nowy_ = folder_ / "q.velm";
  const fs::path nowyMagazyn_ = folder_ / "q_fstore";
  std::set<std::string> oczekiwany_;
};

}  // namespace velmora::test
