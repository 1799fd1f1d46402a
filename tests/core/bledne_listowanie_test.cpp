// A folder's listing that fails half way is an error, never a shorter
// listing: a copy made from it would lose the files not listed.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/pliki/trzymany_folder.h"
#include "przerwany_zapis_jako.h"
#include "support/zepsute_listowanie.h"

namespace velmora::test {
namespace {

// Fixture on top of PrzerwanyZapisJako whose TearDown clears the injected listing fault with an
// empty path and code zero, so a fault left by a failing test cannot reach the next one.
class BledneListowanie : public PrzerwanyZapisJako {
 protected:
  void TearDown() override { zepsujListowanie("", 0); }
};

TEST_F(BledneListowanie, TheNamesOfAFolderWhoseListingFailsRaiseItsError) {
  const fs::path folder = f_.sciezka() / "listed";
  for (const char* n : {"a", "b", "c", "d"}) zapiszPlik(folder / n, n);
  const pliki::TrzymanyFolder trzymany = pliki::TrzymanyFolder::otworz(folder.string());
  // Each errno code is injected in turn on the same held folder, and each must come back unchanged
  // in the thrown error.
  for (const int kod : {EIO, EOVERFLOW, ENOENT}) {
    SCOPED_TRACE(kod);
    zepsujListowanie("/listed", kod);
    try {
      // A listing that stops part way must throw; returning any vector, even a shorter one, is
      // reported as a failure along with how many names it held.
      const std::vector<std::string> nazwy = trzymany.nazwy();
      ADD_FAILURE() << "listed " << nazwy.size() << " names";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), kod);
      EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
    }
    // Confirms the injected fault actually fired, so a pass cannot come from a listing that never
    // touched the broken folder.
    EXPECT_TRUE(listowanieZepsute()) << "the listing was not reached";
    // The same folder, listed whole once the disk answers.
    const std::vector<std::string> nazwy = trzymany.nazwy();
    EXPECT_EQ(std::set<std::string>(nazwy.begin(), nazwy.end()), (std::set<std::string>{"a", "b", "c", "d"}));
  }
}

TEST_F(BledneListowanie, ASaveAsWhoseStoreCannotBeListedWholeFailsAndPutsNothingInPlace) {
  const std::string plikPrzed = czytajPlik(stary_);
  // Only the store's subfolder "3" fails, with EIO, so the Save As gets past the project file and
  // the other card folders before it must stop.
  zepsujListowanie("/b_fstore/3", EIO);
  try {
    d_.zapiszJako(nowy_.string());
    ADD_FAILURE() << "the Save As did not fail";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EIO) << e.what();
    EXPECT_NE(std::string(e.what()).find((magazyn_ / "3").string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(listowanieZepsute()) << "the card's folder was not listed";
  // The fault is cleared before the checks below, so that nazwyW and drzewo can list the folders
  // normally.
  zepsujListowanie("", 0);
  // Nothing of the new project is left in place: the folder holds only the old project file and
  // its store.
  EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
  EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
  EXPECT_TRUE(d_.zmodyfikowany());
  EXPECT_EQ(czytajPlik(stary_), plikPrzed);
  EXPECT_EQ(drzewo(magazyn_), oczekiwany_);
  ponowIsprawdz();
}

}  // namespace
}  // namespace velmora::test
