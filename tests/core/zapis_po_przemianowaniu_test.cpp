// Once a save's file is in place the save has happened: an error after the
// rename (the close, the folder's flush) is a warning, and nothing of a Save
// As is taken back for it. And a Save As goes only where the document can
// keep the store it copies.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/dokument.h"
#include "core/wpis.h"
#include "core/zapis_pliku.h"
#include "folder_tymczasowy.h"
#include "support/zepsute_przemianowanie.h"
#include "support/zepsute_zamkniecie.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;
using test::nazwyW;
using test::odlozoneW;
using test::zapiszPlik;

class ZapisPoPrzemianowaniu : public ::testing::Test {
 protected:
  void SetUp() override {
    zapiszPlik(magazyn_ / "3" / "a.txt", "a");
    d_.zarejestrujNowyWpis(&d_.listaNowych)->ustawTytul(U"karta");
    d_.zapiszDoPliku(stary_.string());
    d_.oznaczZmodyfikowany();
  }
  void TearDown() override { test::zepsujZamkniecie(""); }

  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  FolderTymczasowy f_;
  Dokument d_{nullptr};
  const fs::path folder_ = f_.sciezka() / "p";
  const fs::path stary_ = folder_ / "b.velm";
  const fs::path magazyn_ = folder_ / "b_fstore";
  const fs::path nowy_ = folder_ / "q.velm";
  const std::string zepsuty_ = fs::weakly_canonical(nowy_).string();
};

TEST_F(ZapisPoPrzemianowaniu, ASaveAsWhoseCloseFailsAfterTheRenameHasHappened) {
  test::zepsujZamkniecie(zepsuty_);
  ASSERT_NO_THROW(d_.zapiszJako(nowy_.string()));
  EXPECT_TRUE(test::zamkniecieZepsute()) << "the file's close was not reached";
  // The project and its store are where the document now is.
  EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
  EXPECT_FALSE(d_.zmodyfikowany());
  EXPECT_EQ(czytajPlik(folder_ / "q_fstore" / "3" / "a.txt"), "a");
  EXPECT_EQ(nazwyW(folder_ / "q_fstore"), (std::set<std::string>{"3"}));
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
  EXPECT_NE(d_.ostrzezenieZapisu().find("Input/output error"), std::string::npos) << d_.ostrzezenieZapisu();
  EXPECT_NE(d_.ostrzezenieZapisu().find("q.velm"), std::string::npos) << d_.ostrzezenieZapisu();
  // The next save has nothing to warn of.
  d_.zapiszDoPliku(nowy_.string());
  EXPECT_EQ(d_.ostrzezenieZapisu(), "");
}

TEST_F(ZapisPoPrzemianowaniu, APlainSaveWhoseCloseFailsAfterTheRenameHasHappened) {
  d_.oznaczZmodyfikowany();
  test::zepsujZamkniecie(zepsuty_);
  ASSERT_NO_THROW(d_.zapiszDoPliku(nowy_.string()));
  EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
  EXPECT_FALSE(d_.zmodyfikowany());
  EXPECT_NE(d_.ostrzezenieZapisu().find("Input/output error"), std::string::npos);
  // Those that cannot warn (the configuration, the exports) fail as before,
  // with the file in place.
  test::zepsujZamkniecie(zepsuty_);
  try {
    zapiszPlikBezpiecznie(nowy_.string(), "tekst");
    ADD_FAILURE() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EIO);
  }
  EXPECT_EQ(czytajPlik(nowy_), "tekst");
}

// A project without a store saved as over a leftover sets the leftover aside
// once its file is in place; when that fails (here the move aside fails)
// the Save As has happened all the same, with a warning, and the leftover
// stays, to be set aside when the file opens.
TEST_F(ZapisPoPrzemianowaniu, ASaveAsWhoseSettingAsideFailsAfterTheRenameHasHappened) {
  const fs::path pozostalosc = folder_ / "q_fstore";
  zapiszPlik(pozostalosc / ".velmora-unfinished-save-as", "velmora unfinished save as\nproject other\n");
  zapiszPlik(pozostalosc / "3" / "a.txt", "a");
  Dokument bezMagazynu(nullptr);
  bezMagazynu.oznaczZmodyfikowany();
  test::zepsujPrzemianowanie("/q_fstore (unfinished Save As ", EIO);
  ASSERT_NO_THROW(bezMagazynu.zapiszJako(nowy_.string()));
  EXPECT_TRUE(test::przemianowanieZepsute()) << "nothing was set aside";
  EXPECT_EQ(bezMagazynu.sciezkaPliku(), nowy_.string());
  EXPECT_FALSE(bezMagazynu.zmodyfikowany());
  EXPECT_NE(bezMagazynu.ostrzezenieZapisu().find("Input/output error"), std::string::npos)
      << bezMagazynu.ostrzezenieZapisu();
  EXPECT_TRUE(Dokument::czyPozostaloscZapisuJako(pozostalosc.string()));
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
  // Opening the file sets it aside where the user sees it, and says so; the
  // next save keeps it.
  Dokument otwarty(nullptr);
  std::vector<std::u32string> ostrzezenia;
  otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
  otwarty.zapiszDoPliku(nowy_.string());
  const std::set<std::string> odlozone = odlozoneW(folder_);
  ASSERT_EQ(odlozone.size(), 1u);
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", *odlozone.begin()}));
  EXPECT_EQ(nazwyW(folder_ / *odlozone.begin()), (std::set<std::string>{"3"}));
  ASSERT_FALSE(ostrzezenia.empty());
  EXPECT_NE(tk::toUtf8(ostrzezenia.back()).find(*odlozone.begin()), std::string::npos);
}

// The document keeps no store under a name with one of the characters its
// files may not hold, so a Save As of a project with a store is refused
// there before anything is made, naming the character.
TEST_F(ZapisPoPrzemianowaniu, NoSaveAsWithAStoreWhereTheDocumentCouldNotKeepIt) {
  struct Przypadek {
    const char* folder;
    const char* znak;
  };
  const Przypadek przypadki[] = {
      {"what?", "?"}, {"a*b", "*"},  {"say \"hi\"", "\""},    {"x|y", "|"},
      {"<in", "<"},   {"out>", ">"}, {"tab\there", "U+0009"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.folder);
    const fs::path folder = f_.sciezka() / p.folder;
    fs::create_directories(folder);
    try {
      d_.zapiszJako((folder / "q.velm").string());
      ADD_FAILURE() << "not refused";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(p.znak), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
    EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
  }
  // A project without a store may go there: it has nothing to lose.
  Dokument bezMagazynu(nullptr);
  fs::create_directories(f_.sciezka() / "what?");
  EXPECT_NO_THROW(bezMagazynu.zapiszJako((f_.sciezka() / "what?" / "r.velm").string()));
  EXPECT_FALSE(bezMagazynu.maPlik());
}

// A backslash gives one store for the copy and for the document.
TEST_F(ZapisPoPrzemianowaniu, ABackslashGivesTheCopyAndTheDocumentOneStore) {
  fs::create_directories(folder_ / "a");
  d_.zapiszJako((folder_ / "a\\q.velm").string());
  EXPECT_EQ(d_.folderFstore(), (folder_ / "a" / "q_fstore").string() + "/");
  EXPECT_EQ(czytajPlik(fs::path(d_.folderFstore()) / "3" / "a.txt"), "a");
  EXPECT_FALSE(Dokument::magazynZajety((folder_ / "c.velm").string()));
  EXPECT_TRUE(Dokument::magazynZajety((folder_ / "a\\q.velm").string()));
}

}  // namespace
}  // namespace velmora
