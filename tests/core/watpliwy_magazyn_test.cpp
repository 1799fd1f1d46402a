// No stored file is lost because a store was misjudged: a store whose Save As
// was killed once its file was in place stays that file's whatever happens to
// the file, a store of which nothing can be told is kept, only a store known
// to be a leftover is set aside (where the user sees it), an add holds its
// check through its copy, and the check reads little.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/dokument.h"
#include "core/narzedzia.h"
#include "folder_tymczasowy.h"
#include "jako_nieuprzywilejowany.h"
#include "przerwany_zapis_jako.h"
#include "support/zepsute_przemianowanie.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::drzewo;
using test::kZnacznik;
using test::odlozoneW;
using test::wDziecku;
using test::zapiszPlik;
using Etap = Dokument::EtapZapisuJako;

class WatpliwyMagazyn : public test::PrzerwanyZapisJako {
 protected:
  // q_fstore as its killed Save As left it once q.velm was in place.
  void zabityPoPliku() {
    odNowa();
    zabijZapisNa(Etap::PLIK_NA_MIEJSCU);
    ASSERT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
  }

  // The store without its mark.
  static std::set<std::string> bezZnacznika(const fs::path& magazyn) {
    auto t = drzewo(magazyn);
    std::erase_if(t, [](const std::string& e) { return e.starts_with(kZnacznik); });
    return t;
  }

  // The mark of an earlier version: the device and inode of q.velm alone, or
  // its name and content without the size and the inode.
  void znacznikStarszy(bool wezel) {
    struct stat st {};
    ASSERT_EQ(::stat(nowy_.c_str(), &st), 0);
    const std::string t = czytajPlik(nowyMagazyn_ / kZnacznik);
    const auto od = t.find("name ");
    ASSERT_NE(od, std::string::npos);
    if (wezel) {
      zapiszPlik(nowyMagazyn_ / kZnacznik,
                 t.substr(0, od) + "file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "\n");
      return;
    }
    const auto doRozmiaru = t.find("size ");
    zapiszPlik(nowyMagazyn_ / kZnacznik, doRozmiaru == std::string::npos ? t : t.substr(0, doRozmiaru));
  }

  // A project without a store at `sciezka`.
  static void bezMagazynu(const fs::path& sciezka) {
    Dokument d(nullptr);
    d.zapiszDoPliku(sciezka.string());
  }

  // Opens the file and saves it twice.
  static void otworzIZapisz(const fs::path& sciezka) {
    Dokument otwarty(nullptr);
    std::vector<std::u32string> ostrzezenia;
    otwarty.wczytajZPliku(sciezka.string(), ostrzezenia);
    for (int i = 0; i < 2; ++i) {
      otwarty.oznaczZmodyfikowany();
      otwarty.zapiszDoPliku(sciezka.string());
    }
  }

  const fs::path bak_ = folder_ / "q.bak";
};

// Whatever happens to the file or the folder after the kill, from whichever
// name: the store stays where its project file names it, whole, and nothing
// is set aside.
TEST_F(WatpliwyMagazyn, AFinishedStoreStaysWithItsFileWhateverHappensToIt) {
  struct Przypadek {
    const char* nazwa;
    std::function<void()> potem;
    const char* plik;  // the project file in the end, opened and saved
  };
  const Przypadek przypadki[] = {
      {"another program appends a byte", [&] { std::ofstream(nowy_, std::ios::binary | std::ios::app) << "\n"; },
       "q.velm"},
      {"renamed by hand",
       [&] {
         fs::rename(nowy_, folder_ / "y.velm");
         fs::rename(nowyMagazyn_, folder_ / "y_fstore");
       },
       "y.velm"},
      {"another extension", [&] { fs::rename(nowy_, folder_ / "q.kanban"); }, "q.kanban"},
      {"rewritten in place while q.bak opens",
       [&] {
         const std::string tresc = czytajPlik(nowy_);
         fs::resize_file(nowy_, tresc.size() / 2);
         otworzIZapisz(bak_);
         std::fstream(nowy_, std::ios::binary | std::ios::in | std::ios::out) << tresc;
       },
       "q.velm"},
      {"an older mark, a Save As of another project to q.bak",
       [&] {
         znacznikStarszy(true);
         zapiszPlik(magazyn_ / "9" / "inny.txt", "inny");
         EXPECT_TRUE(Dokument::magazynZajety(bak_.string()));
         EXPECT_THROW(d_.zapiszJako(bak_.string()), std::system_error);
         fs::remove_all(magazyn_ / "9");
       },
       "q.velm"},
      {"an older mark, a copy opened as q.bak",
       [&] {
         znacznikStarszy(true);
         fs::copy_file(nowy_, bak_, fs::copy_options::overwrite_existing);
         otworzIZapisz(bak_);
       },
       "q.velm"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    for (const char* n : {"y.velm", "y_fstore", "q.kanban"}) fs::remove_all(folder_ / n);
    // q.bak is there before: its own save would take the mark away.
    bezMagazynu(bak_);
    zabityPoPliku();
    p.potem();
    const fs::path plik = folder_ / p.plik;
    const fs::path magazyn = folder_ / (plik.stem().string() + "_fstore");
    EXPECT_EQ(bezZnacznika(magazyn), oczekiwany_);
    otworzIZapisz(plik);
    EXPECT_EQ(drzewo(magazyn), oczekiwany_);
    EXPECT_EQ(odlozoneW(folder_), std::set<std::string>{});
  }
}

// In a folder that two users share, a file the other may not read is no
// evidence of another file: the other's open and Save As to q.bak keep the
// store, with this version's mark and with the previous one's.
TEST_F(WatpliwyMagazyn, AFileThatCannotBeReadIsNoEvidenceOfAnother) {
  for (const bool starszy : {false, true}) {
    SCOPED_TRACE(starszy ? "the previous version's mark" : "this version's mark");
    bezMagazynu(bak_);
    zabityPoPliku();
    if (starszy) znacznikStarszy(false);
    fs::permissions(nowy_, fs::perms::owner_read | fs::perms::owner_write);
    const auto sprawdz = [&]() -> std::string {
      if (::access(nowy_.c_str(), R_OK) == 0) return "q.velm is readable";
      if (!Dokument::magazynZajety(bak_.string())) return "a Save As to q.bak would take the store";
      Dokument zMagazynem(nullptr);
      std::vector<std::u32string> ostrzezenia;
      zMagazynem.wczytajZPliku(stary_.string(), ostrzezenia);
      try {
        zMagazynem.zapiszJako(bak_.string());
        return "a Save As to q.bak went through";
      } catch (const std::system_error&) {
      }
      Dokument otwarty(nullptr);
      otwarty.wczytajZPliku(bak_.string(), ostrzezenia);
      if (!fs::exists(nowyMagazyn_ / kZnacznik)) return "opening q.bak took the mark";
      otwarty.oznaczZmodyfikowany();
      otwarty.zapiszDoPliku(bak_.string());
      if (bezZnacznika(nowyMagazyn_) != oczekiwany_) return "the store changed";
      return odlozoneW(folder_).empty() ? "" : "the store was set aside";
    };
    const auto wynik = test::jakoNieuprzywilejowany(folder_, sprawdz, {nowy_});
    if (!wynik) GTEST_SKIP() << "no user without privileges";
    EXPECT_EQ(*wynik, "");
    EXPECT_EQ(bezZnacznika(nowyMagazyn_), oczekiwany_);
  }
}

// A store that an add cannot place (here a mark that names neither project
// nor file, in the store of the open project) is set aside where the user
// sees it, with a warning, and nothing of it is deleted.
TEST_F(WatpliwyMagazyn, AnAddSetsAsideWhatItCannotPlaceAndDeletesNothing) {
  d_.zapiszJako(nowy_.string());
  zapiszPlik(nowyMagazyn_ / kZnacznik, "velmora unfinished save as\n");
  const fs::path umowa = f_.sciezka() / "contract.pdf";
  zapiszPlik(umowa, "contract");
  const std::string ostrzezenie =
      Narzedzia::kopiujPlikDoMagazynu(umowa.string(), (nowyMagazyn_ / "12" / "contract.pdf").string(),
                                      nowyMagazyn_.string() + "/", nowy_.string(), d_.uuid());
  const std::set<std::string> odlozone = odlozoneW(folder_);
  ASSERT_EQ(odlozone.size(), 1u);
  EXPECT_EQ(drzewo(folder_ / *odlozone.begin()), oczekiwany_);
  EXPECT_NE(ostrzezenie.find(*odlozone.begin()), std::string::npos) << ostrzezenie;
  EXPECT_EQ(drzewo(nowyMagazyn_), (std::set<std::string>{"12/", "12/contract.pdf = contract"}));
}

// The add holds its check through its copy: another instance's Save As to
// q.velm, which has no store yet, that comes between them never receives the
// file, whether it then fails before its file's rename or is killed.
TEST_F(WatpliwyMagazyn, AnAddHoldsItsCheckThroughItsCopy) {
  const fs::path umowa = f_.sciezka() / "contract.pdf";
  zapiszPlik(umowa, "contract");
  zapiszPlik(f_.sciezka() / "notes.txt", "notes");
  for (const bool zabity : {false, true}) {
    SCOPED_TRACE(zabity ? "the other run killed" : "the other run failing");
    odNowa();
    bezMagazynu(nowy_);
    Dokument otwarty(nullptr);
    std::vector<std::u32string> ostrzezenia;
    otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
    int gotowy[2];
    int dalej[2];
    ASSERT_EQ(::pipe(gotowy), 0);
    ASSERT_EQ(::pipe(dalej), 0);
    pid_t pid = -1;
    bool wMiejscu = false;
    const auto wTrakcie = [&] {
      // Another instance's Save As, paused once its store is in place.
      pid = ::fork();
      if (pid == 0) {
        ::close(gotowy[0]);
        ::close(dalej[1]);
        d_.poEtapieZapisuJako = [&](Etap e) {
          if (e != Etap::MAGAZYN_NA_MIEJSCU) return;
          char c = 'r';
          if (::write(gotowy[1], &c, 1) != 1 || ::read(dalej[0], &c, 1) != 1) ::_exit(5);
          if (zabity) ::raise(SIGKILL);
          throw std::runtime_error("failed before its file's rename");
        };
        try {
          d_.zapiszJako(nowy_.string());
        } catch (...) {
        }
        ::_exit(0);
      }
      ::close(gotowy[1]);
      ::close(dalej[0]);
      char c = 0;
      wMiejscu = ::read(gotowy[0], &c, 1) == 1;
    };
    const std::string ostrzezenie =
        Narzedzia::kopiujPlikDoMagazynu(umowa.string(), (nowyMagazyn_ / "12" / "contract.pdf").string(),
                                        otwarty.folderFstore(), otwarty.sciezkaPliku(), otwarty.uuid(), wTrakcie);
    if (wMiejscu) {
      char c = 'g';
      EXPECT_EQ(::write(dalej[1], &c, 1), 1);
    }
    ::close(gotowy[0]);
    ::close(dalej[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The next add to the project, as its user goes on.
    Narzedzia::kopiujPlikDoMagazynu((f_.sciezka() / "notes.txt").string(), (nowyMagazyn_ / "13" / "notes.txt").string(),
                                    otwarty.folderFstore(), otwarty.sciezkaPliku(), otwarty.uuid());
    EXPECT_FALSE(wMiejscu) << "the other run's store went in place during the add";
    EXPECT_EQ(czytajPlik(nowyMagazyn_ / "12" / "contract.pdf"), "contract");
    EXPECT_EQ(czytajPlik(nowyMagazyn_ / "13" / "notes.txt"), "notes");
  }
}

// A plain save of q.velm keeps the mark of a live Save As's store in place,
// so that once that run is killed its retry goes through and sets the
// leftover aside.
TEST_F(WatpliwyMagazyn, APlainSaveKeepsTheMarkOfALiveSaveAs) {
  bezMagazynu(nowy_);
  wDziecku([&] {
    d_.poEtapieZapisuJako = [&](Etap e) {
      if (e != Etap::MAGAZYN_NA_MIEJSCU) return;
      bezMagazynu(nowy_);
      ::raise(SIGKILL);
    };
    d_.zapiszJako(nowy_.string());
  });
  EXPECT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
  EXPECT_NO_THROW(d_.zapiszJako(nowy_.string()));
  EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
  const std::set<std::string> odlozone = odlozoneW(folder_);
  ASSERT_EQ(odlozone.size(), 1u);
  EXPECT_EQ(drzewo(folder_ / *odlozone.begin()), oczekiwany_);
}

// A killed run's store, retried: the retry goes through and the leftover is
// set aside whole, with what someone put into it meanwhile, also on a file
// system without rename flags; opening the project sets it aside the same way.
TEST_F(WatpliwyMagazyn, ALeftoverIsSetAsideWithWhatWasPutIntoIt) {
  for (const bool bezFlag : {false, true}) {
    for (const bool otwarcie : {false, true}) {
      SCOPED_TRACE(std::string(bezFlag ? "no rename flags, " : "") + (otwarcie ? "an open" : "the retry"));
      odNowa();
      bezMagazynu(nowy_);
      zabijZapisNa(Etap::MAGAZYN_NA_MIEJSCU);
      zapiszPlik(nowyMagazyn_ / "3" / "late.txt", "late");
      test::bezFlagPrzemianowania(bezFlag);
      std::vector<std::u32string> ostrzezenia;
      std::string powiedziano;
      if (otwarcie) {
        Dokument otwarty(nullptr);
        otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
        EXPECT_FALSE(fs::exists(nowyMagazyn_));
        if (!ostrzezenia.empty()) powiedziano = tk::toUtf8(ostrzezenia.back());
      } else {
        EXPECT_NO_THROW(d_.zapiszJako(nowy_.string()));
        EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
        powiedziano = d_.uwagaZapisu();
      }
      test::bezFlagPrzemianowania(false);
      std::set<std::string> zPozniejszym = oczekiwany_;
      zPozniejszym.insert("3/late.txt = late");
      const std::set<std::string> odlozone = odlozoneW(folder_);
      ASSERT_EQ(odlozone.size(), 1u);
      EXPECT_EQ(drzewo(folder_ / *odlozone.begin()), zPozniejszym);
      EXPECT_NE(powiedziano.find(*odlozone.begin()), std::string::npos) << powiedziano;
    }
  }
}

// Whatever a crafted mark says, the check answers at once: it reads nothing
// larger than a project file can be, and opens nothing but a regular file.
TEST_F(WatpliwyMagazyn, ACraftedMarkIsAnsweredAtOnce) {
  const std::string naglowek = "velmora unfinished save as\nproject x\nname q.velm\ncontent xxh3-64 0123456789abcdef\n";
  struct Przypadek {
    const char* nazwa;
    std::string znacznik;
    std::function<void()> plik;  // makes q.velm
  };
  const auto rzadki = [&] {
    const int fd = ::open(nowy_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{16} << 30), 0);
    ::close(fd);
  };
  const Przypadek przypadki[] = {
      {"a 16 GiB sparse file, no size in the mark", naglowek, rzadki},
      {"a 16 GiB sparse file, its size in the mark", naglowek + "size 17179869184\n", rzadki},
      {"a link to a device", naglowek, [&] { fs::create_symlink("/dev/zero", nowy_); }},
      {"a FIFO", naglowek, [&] { ASSERT_EQ(::mkfifo(nowy_.c_str(), 0600), 0); }},
  };
  const fs::path umowa = f_.sciezka() / "contract.pdf";
  zapiszPlik(umowa, "contract");
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove_all(nowyMagazyn_);
    fs::remove(nowy_);
    bezMagazynu(bak_);
    zapiszPlik(nowyMagazyn_ / "3" / "a.txt", "a");
    zapiszPlik(nowyMagazyn_ / kZnacznik, p.znacznik);
    p.plik();
    const auto mierz = [](const std::function<void()>& f) {
      const auto start = std::chrono::steady_clock::now();
      f();
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    bool zajety = false;
    const double sprawdzenie = mierz([&] { zajety = Dokument::magazynZajety(bak_.string()); });
    const double otwarcie = mierz([&] {
      Dokument otwarty(nullptr);
      std::vector<std::u32string> ostrzezenia;
      otwarty.wczytajZPliku(bak_.string(), ostrzezenia);
    });
    const double dodanie = mierz([&] {
      Narzedzia::kopiujPlikDoMagazynu(umowa.string(), (nowyMagazyn_ / "12" / "contract.pdf").string(),
                                      nowyMagazyn_.string(), bak_.string());
    });
    EXPECT_TRUE(zajety) << "a Save As to q.bak would take the store";
    EXPECT_LT(sprawdzenie, 1.0) << "the Save As check";
    EXPECT_LT(otwarcie, 1.0) << "the open";
    EXPECT_LT(dodanie, 1.0) << "the add";
    // Nothing can be told of such a file: the store stays as it is.
    EXPECT_EQ(czytajPlik(nowyMagazyn_ / kZnacznik), p.znacznik);
    EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / "a.txt"), "a");
    EXPECT_EQ(odlozoneW(folder_), std::set<std::string>{});
  }
  fs::remove(nowy_);
}

}  // namespace
}  // namespace velmora
