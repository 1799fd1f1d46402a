// Stored files: a target from the project file is resolved only inside the
// file store, and files are copied into it only when they are regular files.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "core/dokument.h"
#include "core/link.h"
#include "core/narzedzia.h"
#include "folder_tymczasowy.h"
#include "gniazdo_testowe.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;
using test::zapiszPlik;

class MagazynPlikowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(f_.sciezka() / "p" / "b_fstore" / "3");
    fs::create_directories(f_.sciezka() / "poza");
    zapiszPlik(f_.sciezka() / "p" / "b_fstore" / "3" / "a.txt", "a");
    zapiszPlik(f_.sciezka() / "poza" / "x", "secret");
    zapiszPlik(f_.sciezka() / "x", "secret");
  }
  std::string magazyn() const { return (f_.sciezka() / "p" / "b_fstore").string() + "/"; }

  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  FolderTymczasowy f_;
};

TEST_F(MagazynPlikowTest, TargetsInsideTheStoreResolve) {
  EXPECT_EQ(plikWFstore(magazyn(), U"3/a.txt"), magazyn() + "3/a.txt");
  EXPECT_EQ(plikWFstore(magazyn(), U"3\\a.txt"), magazyn() + "3/a.txt");  // written on Windows
  EXPECT_EQ(plikWFstore(magazyn(), U"3/./b/../a.txt"), magazyn() + "3/a.txt");
  EXPECT_EQ(plikWFstore(magazyn(), U"4/missing.pdf"), magazyn() + "4/missing.pdf");  // gone already: fine
  EXPECT_EQ(plikWFstore(magazyn(), tk::fromUtf8(magazyn() + "3/a.txt")), magazyn() + "3/a.txt");
  EXPECT_EQ(plikWFstore(magazyn(), U""), "");
  // A link inside the store to a file in the store is no escape.
  fs::create_symlink(f_.sciezka() / "p" / "b_fstore" / "3" / "a.txt", f_.sciezka() / "p" / "b_fstore" / "3" / "l");
  EXPECT_EQ(plikWFstore(magazyn(), U"3/l"), magazyn() + "3/l");
}

TEST_F(MagazynPlikowTest, TargetsOutsideTheStoreAreRefused) {
  const fs::path m = f_.sciezka() / "p" / "b_fstore";
  fs::create_symlink(f_.sciezka() / "poza", m / "7");                 // a card folder that is a link
  fs::create_symlink(f_.sciezka() / "poza" / "x", m / "3" / "do_x");  // a stored file that is a link out
  fs::create_symlink(f_.sciezka() / "nic", m / "3" / "wiszacy");      // a dangling one
  fs::create_directories(f_.sciezka() / "q");
  fs::create_symlink(f_.sciezka() / "poza", f_.sciezka() / "q" / "c_fstore");  // the store itself is a link
  const std::string magazynDowiazany = (f_.sciezka() / "q" / "c_fstore").string() + "/";
  struct Przypadek {
    std::string magazyn;
    std::u32string cel;
  } przypadki[] = {
      {magazyn(), U"../../x"},
      {magazyn(), U"/etc/hostname"},
      {magazyn(), U"3/../../x"},
      {magazyn(), U"7/x"},
      {magazyn(), U"3/do_x"},
      {magazyn(), U"3/wiszacy"},
      {magazyn(), U"."},
      {magazyn(), U"3/.."},
      {magazyn(), U"..\\x"},
      {magazynDowiazany, U"x"},
      {"relative_fstore/", U"3/a.txt"},
      {"", U"3/a.txt"},
  };
  for (const auto& p : przypadki) {
    EXPECT_THROW(plikWFstore(p.magazyn, p.cel), std::runtime_error) << p.magazyn << " " << tk::toUtf8(p.cel);
  }
}

TEST_F(MagazynPlikowTest, OpeningAStoredFileOutsideTheStoreOpensNothing) {
  Dokument d(nullptr);
  d.ustawSciezkePliku((f_.sciezka() / "p" / "b.velm").string());
  Wpis* wpis = d.zarejestrujNowyWpis(&d.listaNowych);
  // As a project file may hold it: the target is taken as stored.
  Link zly(1, wpis, 32, DataCzas::teraz(), U"../../x", U"");
  EXPECT_EQ(zly.celDoOtwarcia(), U"");
  Link dobry(2, wpis, 32, DataCzas::teraz(), U"3/a.txt", U"");
  EXPECT_EQ(zly.cel(), U"../../x");
  EXPECT_EQ(dobry.celDoOtwarcia(), tk::fromUtf8(magazyn() + "3/a.txt"));
}

TEST_F(MagazynPlikowTest, CopyReplacesTheTargetAndKeepsModeAndTimes) {
  const fs::path z = f_.sciezka() / "zrodlo.sh";
  const fs::path c = f_.sciezka() / "p" / "b_fstore" / "3" / "a.txt";
  zapiszPlik(z, std::string(200000, 'z'));
  fs::permissions(z, fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
  const auto czas = fs::last_write_time(z) - std::chrono::hours(30);
  fs::last_write_time(z, czas);
  Narzedzia::kopiujPlik(z.string(), c.string());
  EXPECT_EQ(czytajPlik(c), std::string(200000, 'z'));
  EXPECT_EQ(fs::status(c).permissions(), fs::status(z).permissions());
  EXPECT_EQ(fs::last_write_time(c), czas);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(c.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(MagazynPlikowTest, CopyRefusesWhatIsNotARegularFileWithoutBlocking) {
  const fs::path c = f_.sciezka() / "p" / "b_fstore" / "3" / "a.txt";
  const fs::path fifo = f_.sciezka() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path gniazdo = f_.sciezka() / "s";
  test::GniazdoTestowe s(gniazdo);
  ASSERT_TRUE(s.zwiazane());
  for (const fs::path& zrodlo : {fifo, fs::path("/dev/null"), gniazdo, f_.sciezka() / "p", f_.sciezka() / "nic"}) {
    EXPECT_THROW(Narzedzia::kopiujPlik(zrodlo.string(), c.string()), fs::filesystem_error) << zrodlo;
    EXPECT_EQ(czytajPlik(c), "a") << zrodlo;  // the old file stays whole
  }
  // A target folder that cannot be written: nothing there, the error raised.
  EXPECT_THROW(Narzedzia::kopiujPlik(c.string(), (f_.sciezka() / "brak" / "a.txt").string()), fs::filesystem_error);
}

TEST_F(MagazynPlikowTest, FindingAStoredFileLinkCanSkipDeletedOnes) {
  Dokument d(nullptr);
  d.ustawSciezkePliku((f_.sciezka() / "p" / "b.velm").string());
  Wpis* wpis = d.zarejestrujNowyWpis(&d.listaNowych);
  Link* stary = d.linki.utworzLink(wpis, 32, tk::fromUtf8(magazyn() + "3/a.txt"), U"");
  EXPECT_EQ(stary->cel(), U"3/a.txt");
  stary->ustawUsuniety(true);
  EXPECT_EQ(d.linki.znajdzLinkWpisu(wpis, 32, U"3/a.txt"), stary);
  EXPECT_EQ(d.linki.znajdzLinkWpisu(wpis, 32, U"3/a.txt", true), nullptr);
  Link* nowy = d.linki.utworzLink(wpis, 32, tk::fromUtf8(magazyn() + "3/a.txt"), U"");
  EXPECT_EQ(d.linki.znajdzLinkWpisu(wpis, 32, U"3/a.txt", true), nowy);
  EXPECT_EQ(d.linki.znajdzLinkWpisu(wpis, 32, U"3/A.txt", true), nullptr);  // letter case counts
}

}  // namespace
}  // namespace velmora
