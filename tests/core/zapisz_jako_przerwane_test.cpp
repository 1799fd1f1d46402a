// A Save As killed at any step: the retry is never refused, nothing the
// killed run made is left after the next save, and no folder of the user's is
// taken for a leftover.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/dokument.h"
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
using Etap = Dokument::EtapZapisuJako;

constexpr char kZnacznik[] = ".velmora-unfinished-save-as";

std::set<std::string> nazwyW(const fs::path& folder) {
  std::set<std::string> wynik;
  for (const auto& e : fs::directory_iterator(folder)) wynik.insert(e.path().filename().string());
  return wynik;
}

// Every entry below the folder with its content ("->" and the target for a link).
std::set<std::string> drzewo(const fs::path& folder) {
  std::set<std::string> wynik;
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
void wDziecku(const std::function<void()>& praca) {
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

void ustawCzasZmiany(const fs::path& sciezka, std::time_t kiedy) {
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

  // The retry that must not be refused, and what it must leave.
  void ponowIsprawdz() {
    EXPECT_FALSE(Dokument::magazynZajety(nowy_.string()));
    d_.poEtapieZapisuJako = nullptr;
    d_.podczasZapisu = nullptr;
    d_.zapiszJako(nowy_.string());
    EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
    EXPECT_FALSE(fs::exists(nowyMagazyn_ / kZnacznik));
    EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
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

TEST_F(PrzerwanyZapisJako, AKillAtAnyStepNeverBlocksTheRetryAndLeavesNothingAfterIt) {
  struct Przypadek {
    const char* nazwa;
    int wpisKopii;  // killed after this many entries of the copy (0: not during it)
    Etap etap;
    bool poprzedniaPozostalosc;  // a killed run's store is in place already
  };
  const Przypadek przypadki[] = {
      {"during the copy", 2, Etap::SKOPIOWANO, false},
      {"after the copy", 0, Etap::SKOPIOWANO, false},
      {"after the file is flushed", 0, Etap::UTRWALONO, false},
      {"with the store in place, before the file", 0, Etap::MAGAZYN_NA_MIEJSCU, false},
      {"with the file in place, before the mark goes", 0, Etap::PLIK_NA_MIEJSCU, false},
      {"after a leftover was moved aside", 0, Etap::ODSUNIETO_POZOSTALOSC, true},
      {"replacing a leftover, with the store in place", 0, Etap::MAGAZYN_NA_MIEJSCU, true},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove(nowy_);
    fs::remove_all(nowyMagazyn_);
    std::vector<std::u32string> ostrzezenia;
    d_.wczytajZPliku(stary_.string(), ostrzezenia);
    if (p.poprzedniaPozostalosc) {
      zabijZapisNa(Etap::MAGAZYN_NA_MIEJSCU);
      ASSERT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
      ASSERT_FALSE(Dokument::magazynZajety(nowy_.string()));
    }
    wDziecku([&] {
      int wpisy = 0;
      if (p.wpisKopii > 0) {
        d_.podczasZapisu = [&] {
          if (++wpisy == p.wpisKopii) ::raise(SIGKILL);
        };
      }
      d_.poEtapieZapisuJako = [&](Etap e) {
        if (e == p.etap) ::raise(SIGKILL);
      };
      d_.zapiszJako(nowy_.string());
    });
    ponowIsprawdz();
  }
}

TEST_F(PrzerwanyZapisJako, KilledRunsLeaveAtMostOneOfEachAndAPlainSaveClearsThem) {
  const auto ile = [&](const std::string& przedrostek) {
    int n = 0;
    for (const std::string& nazwa : nazwyW(folder_)) n += nazwa.starts_with(przedrostek) ? 1 : 0;
    return n;
  };
  for (Etap etap : {Etap::SKOPIOWANO, Etap::UTRWALONO, Etap::SKOPIOWANO, Etap::UTRWALONO, Etap::UTRWALONO}) {
    zabijZapisNa(etap);
    EXPECT_EQ(ile(".q_fstore.velmora-tmp."), 1);
    EXPECT_LE(ile(".q.velm.velmora-tmp."), 1);
  }
  // A plain save of a project at that name takes them all.
  Dokument inny(nullptr);
  inny.zapiszDoPliku(nowy_.string());
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm"}));
}

TEST_F(PrzerwanyZapisJako, OpeningTheProjectKeepsAStoreLeftMarkedForIt) {
  struct Przypadek {
    const char* nazwa;
    Etap etap;
    bool staryPlik;  // another project's file was at the name before
    bool przyjety;   // opening the file there makes the store its own
  };
  const Przypadek przypadki[] = {
      {"the file in place", Etap::PLIK_NA_MIEJSCU, false, true},
      {"the file in place, over an old one", Etap::PLIK_NA_MIEJSCU, true, true},
      {"an old file still there", Etap::MAGAZYN_NA_MIEJSCU, true, false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove(nowy_);
    fs::remove_all(nowyMagazyn_);
    std::vector<std::u32string> wczytane;
    d_.wczytajZPliku(stary_.string(), wczytane);
    if (p.staryPlik) {
      Dokument stary(nullptr);
      stary.zapiszDoPliku(nowy_.string());
    }
    zabijZapisNa(p.etap);
    ASSERT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
    Dokument otwarty(nullptr);
    std::vector<std::u32string> ostrzezenia;
    otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
    EXPECT_EQ(fs::exists(nowyMagazyn_ / kZnacznik), !p.przyjety);
    EXPECT_EQ(Dokument::magazynZajety(nowy_.string()), p.przyjety);
    if (p.przyjety) {
      // In use by a project now: no later Save As may replace it.
      EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
      EXPECT_THROW(d_.zapiszJako(nowy_.string()), std::system_error);
      EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
    } else {
      // Still the leftover it was: the Save As goes again.
      ponowIsprawdz();
    }
  }
}

TEST_F(PrzerwanyZapisJako, AProjectWithoutAStoreRemovesTheLeftoverInItsPlace) {
  zabijZapisNa(Etap::MAGAZYN_NA_MIEJSCU);
  fs::remove_all(magazyn_);
  d_.zapiszJako(nowy_.string());
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "q.velm"}));
}

// Only a real folder with the mark's exact name and first line, which no save
// holds, is a leftover.
TEST_F(PrzerwanyZapisJako, OnlyTheProgramsOwnLeftoverIsTakenForOne) {
  const std::string magia = "velmora unfinished save as\n";
  struct Przypadek {
    const char* nazwa;
    std::function<void(const fs::path& m)> przygotuj;
    bool pozostalosc;
  };
  int trzymany = -1;
  const Przypadek przypadki[] = {
      {"the mark", [&](const fs::path& m) { zapiszPlik(m / kZnacznik, magia + "more"); }, true},
      {"no mark", [&](const fs::path& m) { zapiszPlik(m / "x", "x"); }, false},
      {"another first line", [&](const fs::path& m) { zapiszPlik(m / kZnacznik, "my notes\n" + magia); }, false},
      {"the mark is a folder", [&](const fs::path& m) { zapiszPlik(m / kZnacznik / "x", magia); }, false},
      {"the mark is a link",
       [&](const fs::path& m) {
         zapiszPlik(f_.sciezka() / "z", magia);
         fs::create_symlink(f_.sciezka() / "z", m / kZnacznik);
       },
       false},
      {"a similar name", [&](const fs::path& m) { zapiszPlik(m / ".velmora-unfinished-save-as~", magia); }, false},
      {"the store is a link to a marked folder",
       [&](const fs::path& m) {
         fs::remove(m);
         zapiszPlik(f_.sciezka() / "cel" / kZnacznik, magia);
         fs::create_directory_symlink(f_.sciezka() / "cel", m);
       },
       false},
      {"a save holds it",
       [&](const fs::path& m) {
         zapiszPlik(m / kZnacznik, magia);
         trzymany = ::open(m.c_str(), O_RDONLY | O_DIRECTORY);
         ASSERT_EQ(::flock(trzymany, LOCK_EX), 0);
       },
       false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove_all(nowyMagazyn_);
    fs::remove_all(f_.sciezka() / "cel");
    fs::remove(f_.sciezka() / "z");
    fs::create_directories(nowyMagazyn_);
    p.przygotuj(nowyMagazyn_);
    const auto przed = drzewo(f_.sciezka());
    EXPECT_EQ(Dokument::czyPozostaloscZapisuJako(nowyMagazyn_.string()), p.pozostalosc);
    EXPECT_EQ(Dokument::magazynZajety(nowy_.string()), !p.pozostalosc);
    if (!p.pozostalosc) {
      // Refused, and nothing of it touched.
      EXPECT_THROW(d_.zapiszJako(nowy_.string()), std::system_error);
      EXPECT_EQ(drzewo(f_.sciezka()), przed);
      EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
    }
    if (trzymany >= 0) ::close(trzymany);
    trzymany = -1;
  }
}

// Names that only resemble a killed run's temporary folder, and folders of
// the exact form that are not a dead run's, survive every save.
TEST_F(PrzerwanyZapisJako, TheUsersLookAlikeFoldersSurviveEverySave) {
  const char* podobne[] = {
      ".q_fstore.backup",
      ".q_fstore.velmora-tmp.abc",           // too short
      ".q_fstore.velmora-tmp.abcdefg",       // too long
      ".q_fstore.velmora-tmp.ab-c_d",        // outside the alphabet
      ".q_fstore.velmora-tmp.0123456789ab",  // a temporary file's form
      "q_fstore.velmora-tmp.Ab12Cd",         // no leading dot
      ".r_fstore.velmora-tmp.Ab12Cd",        // another store's
  };
  for (const char* nazwa : podobne) zapiszPlik(folder_ / nazwa / "w", nazwa);
  // The exact form, but a link, a file, written after the save began, or held.
  zapiszPlik(f_.sciezka() / "cel" / "w", "cel");
  fs::create_directory_symlink(f_.sciezka() / "cel", folder_ / ".q_fstore.velmora-tmp.Link01");
  zapiszPlik(folder_ / ".q_fstore.velmora-tmp.File01", "plik");
  const fs::path przyszly = folder_ / ".q_fstore.velmora-tmp.Futur1";
  zapiszPlik(przyszly / "w", "przyszly");
  ustawCzasZmiany(przyszly, ::time(nullptr) + 3600);
  const fs::path trzymany = folder_ / ".q_fstore.velmora-tmp.Held01";
  zapiszPlik(trzymany / "w", "trzymany");
  const int fd = ::open(trzymany.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // And one a dead run left: it goes.
  const fs::path porzucony = folder_ / ".q_fstore.velmora-tmp.Dead01";
  zapiszPlik(porzucony / "3" / "a.txt", "a");
  ustawCzasZmiany(porzucony, ::time(nullptr) - 60);
  const auto przed = drzewo(f_.sciezka() / "cel");

  d_.zapiszJako(nowy_.string());
  d_.zapiszDoPliku(nowy_.string());

  EXPECT_FALSE(fs::exists(porzucony));
  for (const char* nazwa : podobne) EXPECT_EQ(czytajPlik(folder_ / nazwa / "w"), nazwa) << nazwa;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / ".q_fstore.velmora-tmp.Link01")));
  EXPECT_EQ(drzewo(f_.sciezka() / "cel"), przed);
  EXPECT_EQ(czytajPlik(folder_ / ".q_fstore.velmora-tmp.File01"), "plik");
  EXPECT_EQ(czytajPlik(przyszly / "w"), "przyszly");
  EXPECT_EQ(czytajPlik(trzymany / "w"), "trzymany");
  ::close(fd);
  // Once its writer is gone the next save takes it.
  d_.zapiszDoPliku(nowy_.string());
  EXPECT_FALSE(fs::exists(trzymany));
}

TEST(TymczasowyFolder, NameForm) {
  EXPECT_TRUE(czyNazwaTymczasowegoFolderu(".p_fstore.velmora-tmp.aZ09xY", "p_fstore"));
  EXPECT_FALSE(czyNazwaTymczasowegoFolderu(".p_fstore.velmora-tmp.aZ09xY", "p_fstor"));
  EXPECT_FALSE(czyNazwaTymczasowegoFolderu(".p_fstore.velmora-tmp.aZ09x", "p_fstore"));
  EXPECT_FALSE(czyNazwaTymczasowegoFolderu(".p_fstore.velmora-tmp.aZ09x.", "p_fstore"));
  EXPECT_FALSE(czyNazwaTymczasowegoFolderu("..velmora-tmp.aZ09xY", ""));
}

TEST(TymczasowyFolder, GoesUnlessKeptAndNeverLandsOverAnything) {
  FolderTymczasowy f;
  const fs::path cel = f.sciezka() / "m";
  std::string gdzie;
  {
    TymczasowyFolder t(cel.string());
    gdzie = t.sciezka();
    zapiszPlik(fs::path(gdzie) / "x", "x");
    EXPECT_TRUE(czyNazwaTymczasowegoFolderu(fs::path(gdzie).filename().string(), "m"));
  }
  EXPECT_FALSE(fs::exists(gdzie));
  fs::create_directory(cel);
  {
    TymczasowyFolder t(cel.string());
    zapiszPlik(fs::path(t.sciezka()) / "x", "x");
    EXPECT_THROW(t.przeniesNaMiejsce(), std::system_error);
    fs::remove(cel);
    t.przeniesNaMiejsce();
    EXPECT_EQ(t.sciezka(), cel.string());
    t.zachowaj();
  }
  EXPECT_EQ(czytajPlik(cel / "x"), "x");
  EXPECT_EQ(nazwyW(f.sciezka()), (std::set<std::string>{"m"}));
}

// A temporary folder's name that would pass the limit takes a shorter form,
// which names its target and no other; a dead run's goes, another target's stays.
TEST(TymczasowyFolder, LongTargetNamesTakeAShortFormOfTheirOwn) {
  std::string cjk;
  for (int i = 0; i < 80; ++i) cjk += "\xe6\xbc\xa2";
  struct Przypadek {
    std::string nazwa;
    bool zwykla;
  };
  const Przypadek przypadki[] = {
      {"m", true},  {std::string(235, 'a'), true}, {std::string(236, 'b'), false}, {std::string(252, 'c'), false},
      {cjk, false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa.size());
    FolderTymczasowy f;
    const std::string inna = p.nazwa.substr(0, p.nazwa.size() - 1) + "z";
    std::string nazwa;
    std::string cudza;
    for (const std::string* cel : {&p.nazwa, &inna}) {
      TymczasowyFolder t((f.sciezka() / *cel).string());
      zapiszPlik(fs::path(t.sciezka()) / "x", "x");
      (cel == &inna ? cudza : nazwa) = fs::path(t.sciezka()).filename().string();
      t.zachowaj();
    }
    EXPECT_LE(nazwa.size(), 255u);
    EXPECT_TRUE(czyNazwaTymczasowegoFolderu(nazwa, p.nazwa)) << nazwa;
    EXPECT_FALSE(czyNazwaTymczasowegoFolderu(nazwa, inna)) << nazwa;
    EXPECT_FALSE(czyNazwaTymczasowegoFolderu(cudza, p.nazwa)) << cudza;
    EXPECT_EQ(nazwa.starts_with("." + p.nazwa + ".velmora-tmp."), p.zwykla) << nazwa;
    // Left by runs that are gone: only this target's goes.
    usunPorzuconeFoldery((f.sciezka() / p.nazwa).string());
    EXPECT_EQ(nazwyW(f.sciezka()), (std::set<std::string>{cudza}));
  }
}

}  // namespace
}  // namespace velmora
