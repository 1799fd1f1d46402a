// Save as with a file store: the store is copied with its links as links,
// and either the new project and its store both appear or nothing does.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/dokument.h"
#include "core/narzedzia.h"
#include "core/pliki/wpis_tymczasowy.h"
#include "core/wpis.h"
#include "core/zapis_pliku.h"
#include "folder_tymczasowy.h"
#include "gniazdo_testowe.h"
#include "jako_nieuprzywilejowany.h"
#include "limit_rozmiaru_pliku.h"
#include "support/zepsute_przemianowanie.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;
using test::nazwyW;
using test::zapiszPlik;

class ZapiszJakoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zapiszPlik(magazyn_ / "3" / "a.txt", "a");
    zapiszPlik(f_.sciezka() / "poza" / "x", "secret");
    zapiszPlik(f_.sciezka() / "poza" / "folder" / "y", "secret too");
    Wpis* w = d_.zarejestrujNowyWpis(&d_.listaNowych);
    w->ustawTytul(U"karta");
    d_.zapiszDoPliku(stary_.string());
    d_.oznaczZmodyfikowany();
  }
  // What must be exactly as before a failed save as.
  void sprawdzNietkniete(const std::set<std::string>& przed) {
    EXPECT_EQ(nazwyW(f_.sciezka() / "p"), przed);
    EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
    EXPECT_TRUE(d_.zmodyfikowany());
    EXPECT_EQ(czytajPlik(magazyn_ / "3" / "a.txt"), "a");
  }

  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  FolderTymczasowy f_;
  Dokument d_{nullptr};
  const fs::path stary_ = f_.sciezka() / "p" / "b.velm";
  const fs::path magazyn_ = f_.sciezka() / "p" / "b_fstore";
  const fs::path nowy_ = f_.sciezka() / "p" / "q.velm";
  const fs::path nowyMagazyn_ = f_.sciezka() / "p" / "q_fstore";
};

TEST_F(ZapiszJakoTest, LinksAreCopiedAsLinksNeverFollowed) {
  fs::create_symlink("../../nic", magazyn_ / "3" / "wiszacy");
  fs::create_symlink(f_.sciezka() / "poza" / "x", magazyn_ / "3" / "do_x");
  fs::create_symlink(f_.sciezka() / "poza" / "folder", magazyn_ / "7");
  fs::create_symlink("a.txt", magazyn_ / "3" / "w_magazynie");

  EXPECT_TRUE(d_.zapiszJako(nowy_.string()).empty());

  EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
  EXPECT_FALSE(d_.zmodyfikowany());
  EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / "a.txt"), "a");
  for (const char* link : {"3/wiszacy", "3/do_x", "7", "3/w_magazynie"}) {
    SCOPED_TRACE(link);
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(nowyMagazyn_ / link)));
    EXPECT_EQ(fs::read_symlink(nowyMagazyn_ / link), fs::read_symlink(magazyn_ / link));
  }
  // The old project and its store stay.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(magazyn_ / "3" / "wiszacy")));
  EXPECT_TRUE(fs::exists(stary_));
  // Nothing else was left beside them.
  EXPECT_EQ(nazwyW(f_.sciezka() / "p"), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
}

TEST_F(ZapiszJakoTest, FifoAndSocketAreSkippedAndNamed) {
  ASSERT_EQ(::mkfifo((magazyn_ / "3" / "kolejka").c_str(), 0600), 0);
  test::GniazdoTestowe s(magazyn_ / "gniazdo");
  ASSERT_TRUE(s.zwiazane());

  std::vector<std::string> pominiete = d_.zapiszJako(nowy_.string());
  std::sort(pominiete.begin(), pominiete.end());

  EXPECT_EQ(pominiete,
            (std::vector<std::string>{(magazyn_ / "3" / "kolejka").string(), (magazyn_ / "gniazdo").string()}));
  EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / "a.txt"), "a");
  EXPECT_FALSE(fs::exists(fs::symlink_status(nowyMagazyn_ / "3" / "kolejka")));
  EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
}

// What a killed save left carries its sign, so it is not copied (and is
// named among the entries left out, never dropped without a word); a file of
// the user's that only has its name is copied like any other.
TEST_F(ZapiszJakoTest, OnlyADeadSavesSignedFileIsLeftOutOfTheCopy) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) {
    GTEST_SKIP() << "the test folder's file system keeps no user extended attributes: there nothing is signed, "
                    "and both are copied";
  }
  const fs::path martwy = magazyn_ / "3" / ".minutes.txt.velmora-tmp.0123456789ab";
  const fs::path podobny = magazyn_ / "3" / ".notes.txt.velmora-tmp.0123456789ab";
  zapiszPlik(martwy, "half a save");
  zapiszPlik(podobny, "minutes");
  const int fd = ::open(martwy.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  pliki::oznaczPlik(fd);
  ::close(fd);
  const timespec czasy[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, martwy.c_str(), czasy, 0), 0);
  ASSERT_EQ(::utimensat(AT_FDCWD, podobny.c_str(), czasy, 0), 0);

  const std::vector<std::string> pominiete = d_.zapiszJako(nowy_.string());

  EXPECT_EQ(pominiete, (std::vector<std::string>{martwy.string()}));
  EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / "a.txt"), "a");
  EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / podobny.filename()), "minutes");
  EXPECT_FALSE(fs::exists(nowyMagazyn_ / "3" / martwy.filename()));
  EXPECT_EQ(czytajPlik(podobny), "minutes");
  EXPECT_EQ(czytajPlik(martwy), "half a save");
}

TEST_F(ZapiszJakoTest, FailureHalfWayLeavesEverythingAsItWasAndARetrySucceeds) {
  zapiszPlik(magazyn_ / "5" / "duzy.bin", std::string(300000, 'd'));
  const auto przed = nazwyW(f_.sciezka() / "p");
  {
    // The big stored file cannot be copied whole.
    test::LimitRozmiaruPliku limit(100000);
    try {
      d_.zapiszJako(nowy_.string());
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      // The error names the entry being written, under the name it was to have.
      const std::string tekst = e.what();
      EXPECT_NE(tekst.find((nowyMagazyn_ / "5" / "duzy.bin").string()), std::string::npos) << tekst;
      EXPECT_EQ(tekst.find((magazyn_ / "5" / "duzy.bin").string()), std::string::npos) << tekst;
      EXPECT_EQ(tekst.find(".velmora-tmp."), std::string::npos) << tekst;
    }
  }
  sprawdzNietkniete(przed);
  EXPECT_EQ(fs::file_size(magazyn_ / "5" / "duzy.bin"), 300000u);

  // The project file is what fails: the store copied for it goes too.
  fs::remove(magazyn_ / "5" / "duzy.bin");
  d_.listaNowych.wpis(0)->ustawOpis(std::u32string(150000, U'o'));
  {
    test::LimitRozmiaruPliku limit(100000);
    EXPECT_THROW(d_.zapiszJako(nowy_.string()), std::system_error);
  }
  sprawdzNietkniete(przed);

  // Once the cause is gone the same name is taken.
  d_.zapiszJako(nowy_.string());
  EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
  EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / "a.txt"), "a");
  EXPECT_TRUE(fs::exists(nowy_));
}

// What the main window tells the user of a failed Save As.
std::string komunikatBledu(const std::exception& e) {
  const auto* blad = dynamic_cast<const BladZapisuJako*>(&e);
  return blad ? blad->komunikat() : e.what();
}

// A Save As that fails past its checks tells the user that the project was
// not saved as the file chosen and the system's reason, never the entry that
// failed (here the Save As's own temporary one), and where its copy of the
// store went when it was set aside.
TEST_F(ZapiszJakoTest, AFailureSaysTheProjectWasNotSavedAsTheFileChosenAndWhy) {
  const fs::path folder = f_.sciezka() / "p";
  const std::string tymczasowy = (folder / ".q_fstore.velmora-tmp.zAA7ps" / ".velmora-temporary-folder").string();
  struct Wiersz {
    const char* nazwa;
    std::function<void()> przygotuj;
    int kod;
    std::string powod;
    bool odlozony;  // the copy of the store set aside, and told
  };
  const auto wZapisie = [&](std::function<void()> rzuc) { return [this, rzuc] { d_.podczasZapisu = rzuc; }; };
  const Wiersz wiersze[] = {
      {"a full disk", wZapisie([&] { throw std::system_error(ENOSPC, std::generic_category(), tymczasowy); }), ENOSPC,
       "No space left on device", false},
      {"a read-only disk", wZapisie([&] { throw std::system_error(EROFS, std::generic_category(), tymczasowy); }),
       EROFS, "Read-only file system", false},
      {"an error of no system", wZapisie([] { throw std::runtime_error("the disk went away"); }), EIO,
       "the disk went away", false},
      {"the store's place taken meanwhile", [&] { fs::create_directories(nowyMagazyn_); }, EEXIST, "File exists",
       false},
      {"the file's rename refused", [&] { test::zepsujPrzemianowanie(nowy_.string(), EPERM); }, EPERM,
       "Operation not permitted", true},
  };
  for (const Wiersz& w : wiersze) {
    SCOPED_TRACE(w.nazwa);
    const std::set<std::string> przed = nazwyW(folder);
    w.przygotuj();
    std::string komunikat;
    try {
      d_.zapiszJako(nowy_.string());
      ADD_FAILURE() << "the Save As did not fail";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), w.kod) << e.what();
      komunikat = komunikatBledu(e);
    }
    d_.podczasZapisu = nullptr;
    test::zepsujPrzemianowanie("", 0);
    std::string oczekiwany = tk::toUtf8(tk::fill(tk::tr("DOCUMENT_SAVE_AS_PROJECT_NOT_SAVED_AS_%s_BECAUSE_%s"),
                                                 {tk::fromUtf8(nowy_.string()), tk::fromUtf8(w.powod)}));
    std::set<std::string> odlozone;
    for (const std::string& n : nazwyW(folder)) {
      if (n.starts_with("q_fstore (unfinished Save As ")) odlozone.insert(n);
    }
    ASSERT_EQ(odlozone.size(), w.odlozony ? 1u : 0u);
    for (const std::string& n : odlozone) {
      oczekiwany +=
          "\n" + tk::toUtf8(tk::fill(tk::tr("DOCUMENT_SAVE_AS_FAILED_FILESTORE_%s_SET_ASIDE_AS_%s"),
                                     {tk::fromUtf8(nowyMagazyn_.string()), tk::fromUtf8((folder / n).string())}));
      fs::remove_all(folder / n);
    }
    EXPECT_EQ(komunikat, oczekiwany);
    EXPECT_EQ(komunikat.find(".velmora-tmp."), std::string::npos);
    fs::remove_all(nowyMagazyn_);
    sprawdzNietkniete(przed);
  }
}

// The checks made before anything is written keep their own texts.
TEST_F(ZapiszJakoTest, ARefusalBeforeAnythingIsWrittenKeepsItsOwnText) {
  test::TlumaczeniaTestowe t("UTILS_CANT_SAVE_FOLDER_IN_ITS_SUBFOLDER=The folder can not be saved in its subfolder.");
  const fs::path gdzieIndziej = f_.sciezka() / "poza" / "magazyn";
  struct Wiersz {
    const char* nazwa;
    fs::path sciezka;
    bool dowiazanie;  // the store a link, copied without the user's yes
    std::string tekst;
  } wiersze[] = {
      {"the store inside itself", magazyn_ / "3" / "w.velm", false, "The folder can not be saved in its subfolder."},
      {"a store that is a link", nowy_, true,
       std::system_error(ELOOP, std::generic_category(), magazyn_.string()).what()},
  };
  for (const Wiersz& w : wiersze) {
    SCOPED_TRACE(w.nazwa);
    if (w.dowiazanie) {
      fs::rename(magazyn_, gdzieIndziej);
      fs::create_directory_symlink(gdzieIndziej, magazyn_);
    }
    try {
      d_.zapiszJako(w.sciezka.string());
      ADD_FAILURE() << "no refusal";
    } catch (const std::exception& e) {
      EXPECT_EQ(dynamic_cast<const BladZapisuJako*>(&e), nullptr) << e.what();
      EXPECT_EQ(komunikatBledu(e), w.tekst);
    }
    if (w.dowiazanie) {
      fs::remove(magazyn_);
      fs::rename(gdzieIndziej, magazyn_);
    }
    EXPECT_FALSE(fs::exists(w.sciezka));
    EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
  }
}

TEST_F(ZapiszJakoTest, ANameThatOnlyBeginsLikeTheStoreIsNoSubfolder) {
  const fs::path kopia = f_.sciezka() / "p" / "b_fstore_copy.velm";
  d_.zapiszJako(kopia.string());
  EXPECT_EQ(czytajPlik(f_.sciezka() / "p" / "b_fstore_copy_fstore" / "3" / "a.txt"), "a");
  EXPECT_EQ(d_.sciezkaPliku(), kopia.string());
}

TEST_F(ZapiszJakoTest, TheStoreInsideItselfIsRefusedWithNothingMade) {
  test::TlumaczeniaTestowe t("UTILS_CANT_SAVE_FOLDER_IN_ITS_SUBFOLDER=The folder can not be saved in its subfolder.");
  const auto przed = nazwyW(magazyn_ / "3");
  try {
    d_.zapiszJako((magazyn_ / "3" / "w.velm").string());
    ADD_FAILURE() << "no refusal";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The folder can not be saved in its subfolder.");
  }
  EXPECT_EQ(nazwyW(magazyn_ / "3"), przed);
  EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
}

TEST_F(ZapiszJakoTest, AProjectWithoutAStoreIsSavedAlone) {
  fs::remove_all(magazyn_);
  d_.zapiszJako(nowy_.string());
  EXPECT_TRUE(fs::exists(nowy_));
  EXPECT_FALSE(fs::exists(nowyMagazyn_));
}

mode_t tryb(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every copied folder, the store's own too, takes its source's mode under the
// umask, as cp -r does; one its owner may not write is copied all the same.
TEST_F(ZapiszJakoTest, CopiedFoldersTakeTheirSourcesModesUnderTheUmask) {
  zapiszPlik(magazyn_ / "3" / "pod" / "b.txt", "b");
  struct Przypadek {
    mode_t magazyn, karta, pod;
  };
  const Przypadek przypadki[] = {
      {0700, 0700, 0700}, {0750, 0750, 0750}, {0755, 0755, 0755}, {0755, 0500, 0555}, {0555, 0755, 0755},
  };
  const mode_t poprzednia = ::umask(022);
  for (mode_t maska : {mode_t(022), mode_t(077)}) {
    for (const Przypadek& p : przypadki) {
      SCOPED_TRACE(testing::Message() << std::oct << "umask " << maska << ", " << p.magazyn << " " << p.karta << " "
                                      << p.pod);
      fs::remove(nowy_);
      fs::remove_all(nowyMagazyn_);
      ::chmod(magazyn_.c_str(), p.magazyn);
      ::chmod((magazyn_ / "3" / "pod").c_str(), p.pod);
      ::chmod((magazyn_ / "3").c_str(), p.karta);
      ::umask(maska);
      Dokument d(nullptr);
      std::vector<std::u32string> ostrzezenia;
      d.wczytajZPliku(stary_.string(), ostrzezenia);
      d.zapiszJako(nowy_.string());
      ::umask(022);
      // The store itself stays writable to its owner: the project goes on adding to it.
      EXPECT_EQ(tryb(nowyMagazyn_), (p.magazyn & ~maska) | S_IWUSR);
      // So does every folder in it: a store received read-only still takes adds and deletes.
      EXPECT_EQ(tryb(nowyMagazyn_ / "3"), (p.karta & ~maska) | S_IWUSR);
      EXPECT_EQ(tryb(nowyMagazyn_ / "3" / "pod"), (p.pod & ~maska) | S_IWUSR);
      EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / "pod" / "b.txt"), "b");
      // The source as it was.
      EXPECT_EQ(tryb(magazyn_), p.magazyn);
      EXPECT_EQ(tryb(magazyn_ / "3"), p.karta);
      ::chmod((magazyn_ / "3").c_str(), 0755);
      ::chmod((magazyn_ / "3" / "pod").c_str(), 0755);
      ::chmod(nowyMagazyn_.c_str(), 0755);
      ::chmod((nowyMagazyn_ / "3").c_str(), 0755);
      ::chmod((nowyMagazyn_ / "3" / "pod").c_str(), 0755);
    }
  }
  ::umask(poprzednia);
}

// A user who may not write a folder of his own copies it all the same (root
// could anyway), and may write the copy.
TEST_F(ZapiszJakoTest, AFolderItsOwnerMayNotWriteIsCopiedWritableToHim) {
  const fs::path zrodlo = f_.sciezka() / "z";
  zapiszPlik(zrodlo / "3" / "a.txt", "a");
  const fs::path cel = f_.sciezka() / "c";
  fs::create_directories(cel);
  ::chmod((zrodlo / "3").c_str(), 0500);
  const mode_t poprzednia = ::umask(022);
  const auto wynik = test::jakoNieuprzywilejowany(f_.sciezka(), [&]() -> std::string {
    Narzedzia::kopiujFolder(zrodlo.string(), cel.string());
    std::string bledy;
    if (czytajPlik(cel / "3" / "a.txt") != "a") bledy += "not copied\n";
    if (tryb(cel / "3") != 0700) bledy += "mode " + std::to_string(tryb(cel / "3")) + "\n";
    return bledy;
  });
  ::umask(poprzednia);
  if (!wynik) GTEST_SKIP() << "no user without privileges to run as";
  EXPECT_EQ(*wynik, "");
}

// Names up to the file system's limit, of stored files and of the project.
TEST_F(ZapiszJakoTest, NamesUpToTheLimitAreCopied) {
  std::string cjk;
  for (int i = 0; i < 80; ++i) cjk += "\xe6\xbc\xa2";
  const std::string nazwy[] = {"x.txt", std::string(229, 'a'), std::string(240, 'f'), std::string(249, 'b'),
                               cjk,     std::string(255, 'c')};
  for (const std::string& n : nazwy) zapiszPlik(magazyn_ / "3" / n, n);
  zapiszPlik(magazyn_ / std::string(255, 'k') / "a.txt", "k");
  d_.zapiszJako(nowy_.string());
  for (const std::string& n : nazwy) EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / n), n) << n.size();
  EXPECT_EQ(czytajPlik(nowyMagazyn_ / std::string(255, 'k') / "a.txt"), "k");

  // A project whose store's name is 252 bytes, the most a 250-byte file name gives.
  const std::string dlugi = std::string(245, 'p') + ".velm";
  d_.zapiszJako((f_.sciezka() / "p" / dlugi).string());
  d_.zapiszDoPliku((f_.sciezka() / "p" / dlugi).string());
  const std::string dlugiMagazyn = std::string(245, 'p') + "_fstore";
  EXPECT_EQ(czytajPlik(f_.sciezka() / "p" / dlugiMagazyn / "3" / cjk), cjk);
  EXPECT_EQ(nazwyW(f_.sciezka() / "p"),
            (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore", dlugi, dlugiMagazyn}));
}

}  // namespace
}  // namespace velmora
