// The mark of a Save As's copy is on disk before the copy is renamed into
// place as the new store: where the mark or the copy's folder cannot be
// flushed, the Save As fails with that error, and nothing of it is left.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "przerwany_zapis_jako.h"
#include "support/zepsute_utrwalenie.h"

namespace velmora::test {
namespace {

class UtrwalenieZnacznika : public PrzerwanyZapisJako {
 protected:
  void TearDown() override { zepsujUtrwalenie("", 0); }
};

TEST_F(UtrwalenieZnacznika, AFailedFlushOfTheMarkFailsTheSaveAsBeforeTheStoreGoesInPlace) {
  struct Przypadek {
    const char* nazwa;
    const char* fragment;  // of the path of what fails to flush
    int kod;
  };
  const Przypadek przypadki[] = {
      {"the copy's folder", "/.q_fstore.velmora-tmp.", EIO},
      {"the mark itself", "/.velmora-unfinished-save-as", ENOSPC},
  };
  const std::string plikPrzed = czytajPlik(stary_);
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    odNowa();
    d_.oznaczZmodyfikowany();
    zepsujUtrwalenie(p.fragment, p.kod);
    try {
      d_.zapiszJako(nowy_.string());
      ADD_FAILURE() << "the Save As did not fail";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), p.kod) << e.what();
    }
    EXPECT_TRUE(utrwalenieZepsute()) << "the flush was not reached";
    zepsujUtrwalenie("", 0);
    // Neither the file nor the store, nor any temporary entry of either.
    EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
    // The old project as it was, and still the document's.
    EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
    EXPECT_TRUE(d_.zmodyfikowany());
    EXPECT_EQ(czytajPlik(stary_), plikPrzed);
    EXPECT_EQ(drzewo(magazyn_), oczekiwany_);
    // Nothing it did stands in the way of the next try.
    ponowIsprawdz();
  }
}

}  // namespace
}  // namespace velmora::test
