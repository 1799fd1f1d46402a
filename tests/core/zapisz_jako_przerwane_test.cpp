// A Save As killed at any step: the retry is never refused, nothing the
// killed run made is left after the next save but the leftovers set aside
// where the user sees them, and no folder of the user's is taken for a
// leftover.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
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
#include "jako_nieuprzywilejowany.h"
#include "przerwany_zapis_jako.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::czytajPlik;
using test::FolderTymczasowy;
using test::nazwyBezOdlozonychW;
using test::nazwyW;
using test::odlozoneW;
using test::zapiszPlik;
using Etap = Dokument::EtapZapisuJako;
using test::drzewo;
using test::kZnacznik;
using test::PrzerwanyZapisJako;
using test::ustawCzasZmiany;
using test::wDziecku;

TEST_F(PrzerwanyZapisJako, AKillAtAnyStepNeverBlocksTheRetryAndLeavesNothingAfterIt) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  struct Przypadek {
    const char* nazwa;
    int wpisKopii;  // killed after this many entries of the copy (0: not during it)
    Etap etap;
    bool poprzedniaPozostalosc;  // a killed run's store is in place already
    bool dokonany;               // the file was in place: the Save As has happened
  };
  const Przypadek przypadki[] = {
      {"during the copy", 2, Etap::SKOPIOWANO, false, false},
      {"after the copy", 0, Etap::SKOPIOWANO, false, false},
      {"after the file is flushed", 0, Etap::UTRWALONO, false, false},
      {"with the store in place, before the file", 0, Etap::MAGAZYN_NA_MIEJSCU, false, false},
      {"replacing a leftover, right after the swap", 0, Etap::WYMIENIONO, true, false},
      {"replacing a leftover, the swap confirmed", 0, Etap::ODSUNIETO_POZOSTALOSC, true, false},
      {"replacing a leftover, with the store in place", 0, Etap::MAGAZYN_NA_MIEJSCU, true, false},
      {"with the file in place, before the mark goes", 0, Etap::PLIK_NA_MIEJSCU, false, true},
      {"over a leftover, the file in place, before the mark goes", 0, Etap::PLIK_NA_MIEJSCU, true, true},
      {"removing the leftover it replaced", 0, Etap::USUWANIE_POZOSTALOSCI, true, true},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove(nowy_);
    fs::remove_all(nowyMagazyn_);
    usunOdlozone();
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
    // Never a project file without its store.
    if (fs::exists(nowy_)) {
      auto magazyn = drzewo(nowyMagazyn_);
      std::erase_if(magazyn, [](const std::string& e) { return e.starts_with(kZnacznik); });
      EXPECT_EQ(magazyn, oczekiwany_);
    }
    if (!p.dokonany) {
      ponowIsprawdz();
      continue;
    }
    // The store is that file's own: no Save As takes it, and opening the
    // file makes it the project's for good.
    EXPECT_TRUE(Dokument::magazynZajety(nowy_.string()));
    Dokument otwarty(nullptr);
    otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
    EXPECT_FALSE(fs::exists(nowyMagazyn_ / kZnacznik));
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
    otwarty.zapiszDoPliku(nowy_.string());
    EXPECT_EQ(nazwyBezOdlozonychW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
  }
}

TEST_F(PrzerwanyZapisJako, KilledRunsLeaveAtMostOneOfEachAndAPlainSaveClearsThem) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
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

TEST_F(PrzerwanyZapisJako, OpeningTheProjectKeepsAStoreLeftMarkedForItAndSetsAsideAnyOther) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  enum class Stary { BRAK, INNY_PROJEKT, KOPIA_TEGO };  // what was at q.velm before
  struct Przypadek {
    const char* nazwa;
    Etap etap;
    Stary stary;
    bool przyjety;  // opening the file there makes the store its own
  };
  const Przypadek przypadki[] = {
      {"the file in place", Etap::PLIK_NA_MIEJSCU, Stary::BRAK, true},
      {"the file in place, over an old one", Etap::PLIK_NA_MIEJSCU, Stary::INNY_PROJEKT, true},
      {"another project's file still there", Etap::MAGAZYN_NA_MIEJSCU, Stary::INNY_PROJEKT, false},
      {"a copy of this project's file still there", Etap::MAGAZYN_NA_MIEJSCU, Stary::KOPIA_TEGO, false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove(nowy_);
    fs::remove_all(nowyMagazyn_);
    usunOdlozone();
    std::vector<std::u32string> wczytane;
    d_.wczytajZPliku(stary_.string(), wczytane);
    if (p.stary == Stary::INNY_PROJEKT) {
      Dokument stary(nullptr);
      stary.zapiszDoPliku(nowy_.string());
    } else if (p.stary == Stary::KOPIA_TEGO) {
      fs::copy_file(stary_, nowy_);  // the same uuid, the content of before the change below
      d_.ustawNazwe(U"changed since");
    }
    zabijZapisNa(p.etap);
    ASSERT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
    Dokument otwarty(nullptr);
    std::vector<std::u32string> ostrzezenia;
    otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
    EXPECT_FALSE(fs::exists(nowyMagazyn_ / kZnacznik));
    EXPECT_EQ(Dokument::magazynZajety(nowy_.string()), p.przyjety);
    if (p.przyjety) {
      // In use by a project now: no later Save As may replace it.
      EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
      EXPECT_THROW(d_.zapiszJako(nowy_.string()), std::system_error);
      EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
      continue;
    }
    // Set aside whole and unmarked where the user sees it, and told: the
    // project opens as it was saved, without it, and its saves never take
    // the copy for its own, nor remove it.
    EXPECT_FALSE(fs::exists(nowyMagazyn_));
    const std::set<std::string> odlozone = odlozoneW(folder_);
    ASSERT_EQ(odlozone.size(), 1u);
    const std::string odlozony = *odlozone.begin();
    EXPECT_TRUE(odlozony.starts_with("q_fstore (unfinished Save As ")) << odlozony;
    EXPECT_EQ(drzewo(folder_ / odlozony), oczekiwany_);
    ASSERT_FALSE(ostrzezenia.empty());
    EXPECT_NE(tk::toUtf8(ostrzezenia.back()).find(odlozony), std::string::npos) << tk::toUtf8(ostrzezenia.back());
    otwarty.zapiszDoPliku(nowy_.string());
    EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", odlozony}));
    EXPECT_EQ(drzewo(folder_ / odlozony), oczekiwany_);
    // And the Save As goes again.
    ponowIsprawdz();
  }
}

// A store that the program marked stays marked only until its project saves:
// after that no Save As takes it for a leftover.
TEST_F(PrzerwanyZapisJako, ASaveNeverLeavesAMarkOnItsOwnStore) {
  struct Przypadek {
    const char* nazwa;
    Etap etap;
    bool jako;  // the save is a Save As of a project without a store
  };
  const Przypadek przypadki[] = {
      {"a plain save over a leftover", Etap::MAGAZYN_NA_MIEJSCU, false},
      {"a plain save over the file's own marked store", Etap::PLIK_NA_MIEJSCU, false},
      {"a Save As without a store over the file's own marked store", Etap::PLIK_NA_MIEJSCU, true},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove(nowy_);
    fs::remove_all(nowyMagazyn_);
    zabijZapisNa(p.etap);
    ASSERT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
    // The project at that name (here one that never had this store) saves.
    Dokument inny(nullptr);
    if (p.jako) {
      inny.zapiszJako(nowy_.string());
    } else {
      inny.zapiszDoPliku(nowy_.string());
    }
    EXPECT_FALSE(fs::exists(nowyMagazyn_ / kZnacznik));
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
    EXPECT_TRUE(Dokument::magazynZajety(nowy_.string()));
  }
}

// A store whose Save As died right after its file's rename is that file's:
// the mark names the file by its name and content, so any other name that
// maps to the store (another extension) sees it finished too, and nothing
// done under that name replaces, sets aside or removes it.
TEST_F(PrzerwanyZapisJako, AFinishedStoreIsNobodysLeftoverFromAnyNameThatMapsToIt) {
  const fs::path bak = folder_ / "q.bak";
  struct Przypadek {
    const char* nazwa;
    std::function<void()> przed;  // before the kill
    std::function<void()> potem;  // under the other name, after it
  };
  const Przypadek przypadki[] = {
      {"a Save As of another project with a store", [] {},
       [&] {
         EXPECT_TRUE(Dokument::magazynZajety(bak.string()));
         EXPECT_THROW(d_.zapiszJako(bak.string()), std::system_error);
       }},
      {"a Save As of a new project", [] {},
       [&] {
         Dokument nowy(nullptr);
         nowy.zapiszJako(bak.string());
       }},
      {"opening an existing storeless file and saving it",
       [&] {
         Dokument bezMagazynu(nullptr);
         bezMagazynu.zapiszDoPliku(bak.string());
       },
       [&] {
         Dokument otwarty(nullptr);
         std::vector<std::u32string> ostrzezenia;
         otwarty.wczytajZPliku(bak.string(), ostrzezenia);
         otwarty.oznaczZmodyfikowany();
         otwarty.zapiszDoPliku(bak.string());
       }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    odNowa();
    fs::remove(bak);
    p.przed();
    zabijZapisNa(Etap::PLIK_NA_MIEJSCU);
    ASSERT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
    EXPECT_FALSE(Dokument::czyPozostaloscZapisuJako(nowyMagazyn_.string()));
    p.potem();
    auto magazyn = drzewo(nowyMagazyn_);
    std::erase_if(magazyn, [](const std::string& e) { return e.starts_with(kZnacznik); });
    EXPECT_EQ(magazyn, oczekiwany_);
    // Opening its own file takes the mark away and keeps the store whole.
    Dokument otwarty(nullptr);
    std::vector<std::u32string> ostrzezenia;
    otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
    EXPECT_FALSE(fs::exists(nowyMagazyn_ / kZnacznik));
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
  }
}

// Nor does the finished store depend on where its folder lies or which disk
// holds it: a copy of the folder, a restore from a backup and a file replaced
// by a copy of itself all open with their store, which stays through saves.
TEST_F(PrzerwanyZapisJako, AFinishedStoreIsKnownWhereverItsFolderGoes) {
  const fs::path inny = f_.sciezka() / "inny";
  const auto polecenie = [](const std::string& p) { ASSERT_EQ(std::system(p.c_str()), 0) << p; };
  struct Przypadek {
    const char* nazwa;
    std::function<void()> przenies;  // brings the folder to `inny`
  };
  const Przypadek przypadki[] = {
      {"copied with cp -a", [&] { polecenie("cp -a '" + folder_.string() + "' '" + inny.string() + "'"); }},
      {"restored from tar",
       [&] {
         const std::string archiwum = (f_.sciezka() / "kopia.tar").string();
         polecenie("tar -C '" + folder_.string() + "' -cf '" + archiwum + "' .");
         fs::create_directories(inny);
         polecenie("tar -C '" + inny.string() + "' -xf '" + archiwum + "'");
         fs::remove(archiwum);
       }},
      {"the file replaced by a copy of itself",
       [&] {
         fs::rename(folder_, inny);
         fs::copy_file(inny / "q.velm", inny / "q.velm.sync");
         fs::rename(inny / "q.velm.sync", inny / "q.velm");
       }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    odNowa();
    fs::remove_all(inny);
    zabijZapisNa(Etap::PLIK_NA_MIEJSCU);
    ASSERT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
    p.przenies();
    {
      Dokument otwarty(nullptr);
      std::vector<std::u32string> ostrzezenia;
      otwarty.wczytajZPliku((inny / "q.velm").string(), ostrzezenia);
      EXPECT_FALSE(fs::exists(inny / "q_fstore" / kZnacznik));
      for (int i = 0; i < 2; ++i) {
        otwarty.oznaczZmodyfikowany();
        otwarty.zapiszDoPliku((inny / "q.velm").string());
      }
    }
    EXPECT_EQ(drzewo(inny / "q_fstore"), oczekiwany_);
    EXPECT_EQ(nazwyW(inny), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
    if (!fs::exists(folder_)) fs::rename(inny, folder_);
  }
}

// Nothing is copied into a store that a Save As removes: one that a live
// Save As is replacing refuses the file, and a mark met there is taken as
// opening the project takes it.
TEST_F(PrzerwanyZapisJako, NothingIsCopiedIntoAStoreThatASaveAsRemoves) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  const fs::path umowa = f_.sciezka() / "contract.pdf";
  zapiszPlik(umowa, "contract");
  const auto dodaj = [&](const fs::path& plikProjektu) {
    return Narzedzia::kopiujPlikDoMagazynu(umowa.string(), (nowyMagazyn_ / "12" / "contract.pdf").string(),
                                           nowyMagazyn_.string() + "/", plikProjektu.string());
  };
  std::set<std::string> zUmowa = oczekiwany_;
  zUmowa.insert({"12/", "12/contract.pdf = contract"});

  // Held by a live Save As: a storeless q.velm, a leftover of a killed Save
  // As to it, and its retry paused once the file is written.
  Dokument bezMagazynu(nullptr);
  bezMagazynu.zapiszDoPliku(nowy_.string());
  zabijZapisNa(Etap::MAGAZYN_NA_MIEJSCU);
  Dokument otwarty(nullptr);
  bool odmowiono = false;
  d_.poEtapieZapisuJako = [&](Etap e) {
    if (e != Etap::UTRWALONO) return;
    std::vector<std::u32string> ostrzezenia;
    otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
    try {
      dodaj(nowy_);
    } catch (const std::runtime_error& e) {
      odmowiono = true;
      EXPECT_NE(std::string(e.what()).find(nowyMagazyn_.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("is being replaced by a Save As"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(nowyMagazyn_ / "12"));
  };
  d_.zapiszJako(nowy_.string());
  d_.poEtapieZapisuJako = nullptr;
  EXPECT_TRUE(odmowiono);
  EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);

  struct Przypadek {
    const char* nazwa;
    Etap etap;                 // where the Save As to q.velm was killed
    const char* plikProjektu;  // of the project adding the file
    std::set<std::string> magazyn;
  };
  const std::set<std::string> sama{"12/", "12/contract.pdf = contract"};
  const Przypadek przypadki[] = {
      {"the file's own finished store loses its mark", Etap::PLIK_NA_MIEJSCU, "q.velm", zUmowa},
      {"a leftover is set aside and the store made anew", Etap::MAGAZYN_NA_MIEJSCU, "q.velm", sama},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    odNowa();
    if (p.etap == Etap::MAGAZYN_NA_MIEJSCU) bezMagazynu.zapiszDoPliku(nowy_.string());
    zabijZapisNa(p.etap);
    ASSERT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
    const std::string ostrzezenie = dodaj(folder_ / p.plikProjektu);
    EXPECT_EQ(drzewo(nowyMagazyn_), p.magazyn);
    // A leftover set aside stays whole where the user sees it, and is told.
    const std::set<std::string> odlozone = odlozoneW(folder_);
    EXPECT_EQ(odlozone.size(), p.magazyn == sama ? 1u : 0u);
    EXPECT_EQ(ostrzezenie.empty(), odlozone.empty()) << ostrzezenie;
    for (const std::string& n : odlozone) {
      EXPECT_EQ(drzewo(folder_ / n), oczekiwany_);
      EXPECT_NE(ostrzezenie.find(n), std::string::npos) << ostrzezenie;
    }
    // The next save of the project leaves nothing else beside it.
    Dokument wlasciciel(nullptr);
    std::vector<std::u32string> ostrzezenia;
    wlasciciel.wczytajZPliku(nowy_.string(), ostrzezenia);
    wlasciciel.zapiszDoPliku(nowy_.string());
    EXPECT_EQ(drzewo(nowyMagazyn_), p.magazyn);
    EXPECT_EQ(nazwyBezOdlozonychW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
  }
  // Another name's finished store keeps its mark (its file's open takes it).
  fs::remove(nowy_);
  fs::remove_all(nowyMagazyn_);
  zabijZapisNa(Etap::PLIK_NA_MIEJSCU);
  dodaj(folder_ / "q.bak");
  EXPECT_TRUE(fs::exists(nowyMagazyn_ / kZnacznik));
  EXPECT_TRUE(fs::exists(nowyMagazyn_ / "12" / "contract.pdf"));
  EXPECT_TRUE(Dokument::magazynZajety(nowy_.string()));
}

// What stands at the store's name is checked at the start and held; what is
// replaced at the end is that very folder, or nothing.
TEST_F(PrzerwanyZapisJako, OnlyTheLeftoverThatWasCheckedIsReplaced) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  const fs::path gdzieIndziej = f_.sciezka() / "gdzie_indziej";
  struct Przypadek {
    const char* nazwa;
    std::function<void()> wTrakcie;  // while the Save As copies
    std::set<std::string> zostaje;   // what q_fstore then holds
  };
  const Przypadek przypadki[] = {
      {"the leftover swapped for the user's folder",
       [&] {
         fs::rename(nowyMagazyn_, gdzieIndziej);
         zapiszPlik(nowyMagazyn_ / "thesis.txt", "thesis");
       },
       {"thesis.txt = thesis"}},
      {"the leftover swapped for another marked folder",
       [&] {
         fs::rename(nowyMagazyn_, gdzieIndziej);
         zapiszPlik(nowyMagazyn_ / kZnacznik, "velmora unfinished save as\n");
         zapiszPlik(nowyMagazyn_ / "9" / "x.txt", "x");
       },
       {std::string(kZnacznik) + " = velmora unfinished save as\n", "9/", "9/x.txt = x"}},
      {"its project saved in the meantime, with a file added",
       [&] {
         zapiszPlik(nowyMagazyn_ / "3" / "nowy.txt", "nowy");
         Dokument wlasciciel(nullptr);
         wlasciciel.zapiszDoPliku(nowy_.string());
       },
       {}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove(nowy_);
    fs::remove_all(nowyMagazyn_);
    fs::remove_all(gdzieIndziej);
    zabijZapisNa(Etap::MAGAZYN_NA_MIEJSCU);
    ASSERT_FALSE(Dokument::magazynZajety(nowy_.string()));
    d_.poEtapieZapisuJako = [&](Etap e) {
      if (e == Etap::UTRWALONO) p.wTrakcie();
    };
    EXPECT_THROW(d_.zapiszJako(nowy_.string()), std::system_error);
    d_.poEtapieZapisuJako = nullptr;
    EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
    std::set<std::string> oczekiwane = p.zostaje;
    if (oczekiwane.empty()) {
      oczekiwane = oczekiwany_;
      oczekiwane.insert("3/nowy.txt = nowy");
    }
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwane);
    // Nothing of this run (nor of the killed one) is left beside it.
    std::set<std::string> nazwy{"b.velm", "b_fstore", "q_fstore"};
    if (fs::exists(nowy_)) nazwy.insert("q.velm");
    EXPECT_EQ(nazwyW(folder_), nazwy);
  }
}

TEST_F(PrzerwanyZapisJako, ASecondSaveAsWaitsForNothingAndTakesNothingFromTheFirst) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  zabijZapisNa(Etap::MAGAZYN_NA_MIEJSCU);
  Dokument drugi(nullptr);
  std::vector<std::u32string> ostrzezenia;
  drugi.wczytajZPliku(stary_.string(), ostrzezenia);
  bool odmowiono = false;
  d_.poEtapieZapisuJako = [&](Etap e) {
    if (e != Etap::SKOPIOWANO) return;
    // The leftover is this run's until it ends: another Save As to the name
    // is refused, as is any at all to a store being put in place.
    EXPECT_TRUE(Dokument::magazynZajety(nowy_.string()));
    try {
      drugi.zapiszJako(nowy_.string());
    } catch (const std::system_error&) {
      odmowiono = true;
    }
  };
  d_.zapiszJako(nowy_.string());
  d_.poEtapieZapisuJako = nullptr;
  EXPECT_TRUE(odmowiono);
  EXPECT_EQ(drugi.sciezkaPliku(), stary_.string());
  EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
  EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
  EXPECT_EQ(nazwyBezOdlozonychW(folder_), (std::set<std::string>{"b.velm", "b_fstore", "q.velm", "q_fstore"}));
  EXPECT_EQ(odlozoneW(folder_).size(), 1u);
}

TEST_F(PrzerwanyZapisJako, AProjectWithoutAStoreSetsAsideTheLeftoverInItsPlace) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  zabijZapisNa(Etap::MAGAZYN_NA_MIEJSCU);
  fs::remove_all(magazyn_);
  d_.zapiszJako(nowy_.string());
  EXPECT_EQ(nazwyBezOdlozonychW(folder_), (std::set<std::string>{"b.velm", "q.velm"}));
  const std::set<std::string> odlozone = odlozoneW(folder_);
  ASSERT_EQ(odlozone.size(), 1u);
  EXPECT_EQ(drzewo(folder_ / *odlozone.begin()), oczekiwany_);
  EXPECT_NE(d_.uwagaZapisu().find(*odlozone.begin()), std::string::npos) << d_.uwagaZapisu();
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
      {"a shared hold on it",
       [&](const fs::path& m) {
         zapiszPlik(m / kZnacznik, magia);
         trzymany = ::open(m.c_str(), O_RDONLY | O_DIRECTORY);
         ASSERT_EQ(::flock(trzymany, LOCK_SH), 0);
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
  // The exact form, unheld and old, but without the sign of a folder the
  // program made there: the user's own, or a copy of the program's.
  const fs::path bezZnaku = folder_ / ".q_fstore.velmora-tmp.backup";
  zapiszPlik(bezZnaku / "photos-2019.zip", "zdjecia");
  ustawCzasZmiany(bezZnaku, ::time(nullptr) - 60);
  const fs::path skopiowany = folder_ / ".q_fstore.velmora-tmp.Copy01";
  {
    pliki::TymczasowyFolder t(nowyMagazyn_.string());
    zapiszPlik(fs::path(t.sciezka()) / "w", "kopia");
    fs::copy(t.sciezka(), skopiowany, fs::copy_options::recursive);
  }
  ASSERT_TRUE(fs::exists(skopiowany / pliki::kZnakFolderu));
  ustawCzasZmiany(skopiowany, ::time(nullptr) - 60);
  // One a live run holds stays; one a dead run left goes.
  auto trzymany = std::make_unique<pliki::TymczasowyFolder>(nowyMagazyn_.string());
  const fs::path sciezkaTrzymanego = trzymany->sciezka();
  zapiszPlik(sciezkaTrzymanego / "w", "trzymany");
  trzymany->zachowaj();
  fs::path porzucony;
  {
    pliki::TymczasowyFolder t(nowyMagazyn_.string());
    porzucony = t.sciezka();
    zapiszPlik(porzucony / "3" / "a.txt", "a");
    t.zachowaj();
  }
  const auto przed = drzewo(f_.sciezka() / "cel");

  d_.zapiszJako(nowy_.string());
  d_.zapiszDoPliku(nowy_.string());

  EXPECT_FALSE(fs::exists(porzucony));
  for (const char* nazwa : podobne) EXPECT_EQ(czytajPlik(folder_ / nazwa / "w"), nazwa) << nazwa;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / ".q_fstore.velmora-tmp.Link01")));
  EXPECT_EQ(drzewo(f_.sciezka() / "cel"), przed);
  EXPECT_EQ(czytajPlik(folder_ / ".q_fstore.velmora-tmp.File01"), "plik");
  EXPECT_EQ(czytajPlik(przyszly / "w"), "przyszly");
  EXPECT_EQ(czytajPlik(bezZnaku / "photos-2019.zip"), "zdjecia");
  EXPECT_EQ(czytajPlik(skopiowany / "w"), "kopia");
  EXPECT_EQ(czytajPlik(sciezkaTrzymanego / "w"), "trzymany");
  // Once its writer is gone the next save takes it.
  trzymany.reset();
  d_.zapiszDoPliku(nowy_.string());
  EXPECT_FALSE(fs::exists(sciezkaTrzymanego));
  EXPECT_EQ(czytajPlik(bezZnaku / "photos-2019.zip"), "zdjecia");
}

TEST(TymczasowyFolder, NameForm) {
  EXPECT_TRUE(pliki::czyNazwaTymczasowegoFolderu(".p_fstore.velmora-tmp.aZ09xY", "p_fstore"));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoFolderu(".p_fstore.velmora-tmp.aZ09xY", "p_fstor"));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoFolderu(".p_fstore.velmora-tmp.aZ09x", "p_fstore"));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoFolderu(".p_fstore.velmora-tmp.aZ09x.", "p_fstore"));
  EXPECT_FALSE(pliki::czyNazwaTymczasowegoFolderu("..velmora-tmp.aZ09xY", ""));
}

TEST(TymczasowyFolder, GoesUnlessKeptAndNeverLandsOverAnything) {
  FolderTymczasowy f;
  const fs::path cel = f.sciezka() / "m";
  std::string gdzie;
  {
    pliki::TymczasowyFolder t(cel.string());
    gdzie = t.sciezka();
    zapiszPlik(fs::path(gdzie) / "x", "x");
    EXPECT_TRUE(pliki::czyNazwaTymczasowegoFolderu(fs::path(gdzie).filename().string(), "m"));
  }
  EXPECT_FALSE(fs::exists(gdzie));
  fs::create_directory(cel);
  {
    pliki::TymczasowyFolder t(cel.string());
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

// A cleaner that cannot empty a dead run's folder (killed half way, or here
// stopped by an entry it may not remove) leaves its sign, so that the next
// cleaner still takes it.
TEST(TymczasowyFolder, ACleanerStoppedHalfWayLeavesTheSignForTheNext) {
  FolderTymczasowy f;
  const fs::path cel = f.sciezka() / "m";
  fs::path martwy;
  {
    pliki::TymczasowyFolder t(cel.string());
    martwy = t.sciezka();
    for (char c = 'a'; c <= 'z'; ++c) zapiszPlik(martwy / std::string(1, c), "x");
    zapiszPlik(martwy / "blok" / "x", "x");
    t.zachowaj();
  }
  const auto sprawdz = [&]() -> std::string {
    velmora::test::wyczyscPorzucone(cel.string());
    if (!fs::exists(martwy / "blok" / "x")) return "the entry it may not remove went";
    if (!fs::exists(martwy / pliki::kZnakFolderu)) return "the sign went before the rest";
    return {};
  };
  const auto wynik = test::jakoNieuprzywilejowany(f.sciezka(), sprawdz, {martwy / "blok", martwy / "blok" / "x"});
  if (!wynik) GTEST_SKIP() << "no user without privileges";
  EXPECT_EQ(*wynik, "");
  velmora::test::wyczyscPorzucone(cel.string());
  EXPECT_FALSE(fs::exists(martwy));
}

// A temporary folder's name that would pass the limit takes a shorter form,
// which names its target and no other; the next cleaner in the folder takes
// the dead runs' folders of every target.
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
      pliki::TymczasowyFolder t((f.sciezka() / *cel).string());
      zapiszPlik(fs::path(t.sciezka()) / "x", "x");
      (cel == &inna ? cudza : nazwa) = fs::path(t.sciezka()).filename().string();
      t.zachowaj();
    }
    EXPECT_LE(nazwa.size(), 255u);
    EXPECT_TRUE(pliki::czyNazwaTymczasowegoFolderu(nazwa, p.nazwa)) << nazwa;
    EXPECT_FALSE(pliki::czyNazwaTymczasowegoFolderu(nazwa, inna)) << nazwa;
    EXPECT_FALSE(pliki::czyNazwaTymczasowegoFolderu(cudza, p.nazwa)) << cudza;
    EXPECT_EQ(nazwa.starts_with("." + p.nazwa + ".velmora-tmp."), p.zwykla) << nazwa;
    // Left by runs that are gone: both go.
    velmora::test::wyczyscPorzucone((f.sciezka() / p.nazwa).string());
    EXPECT_EQ(nazwyW(f.sciezka()), (std::set<std::string>{}));
  }
}

}  // namespace
}  // namespace velmora
