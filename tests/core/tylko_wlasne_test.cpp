// What the store's side of a save writes and removes is only what the
// program made: no write through a link a received store holds, no line of
// the project's data in a mark, nothing lost when a Save As fails after its
// store is in place, and no cleaner takes a folder of the user's.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/pliki/wpis_tymczasowy.h"
#include "core/zapis_pliku.h"
#include "jako_nieuprzywilejowany.h"
#include "nazwa_wiersza.h"
#include "przerwany_zapis_jako.h"
#include "support/zepsute_przemianowanie.h"

namespace velmora::test {
namespace {

std::vector<std::string> liniePliku(const fs::path& sciezka) {
  std::vector<std::string> wynik;
  std::istringstream tresc(czytajPlik(sciezka));
  for (std::string l; std::getline(tresc, l);) wynik.push_back(l);
  return wynik;
}

// The entries of the folder with the temporary form of the new store's.
std::set<std::string> tymczasoweW(const fs::path& folder) {
  std::set<std::string> wynik;
  for (const std::string& n : nazwyW(folder)) {
    if (n.starts_with(".q_fstore.velmora-tmp.")) wynik.insert(n);
  }
  return wynik;
}

class TylkoWlasne : public PrzerwanyZapisJako {
 protected:
  void TearDown() override { zepsujPrzemianowanie("", 0); }

  const fs::path cudzy_ = f_.sciezka() / "home" / "thesis.odt";
};

class TylkoWlasneWiersz;

// A row: what is done about the store, and the checks of what the save did.
struct WierszTylkoWlasne {
  const char* nazwa;
  void (*sprawdz)(TylkoWlasneWiersz&);
};
void PrintTo(const WierszTylkoWlasne& w, std::ostream* os) { *os << w.nazwa; }

// Each row starts from b.velm loaded into d_, no q.velm, and the user's
// thesis outside the project's folder.
class TylkoWlasneWiersz : public TylkoWlasne, public ::testing::WithParamInterface<WierszTylkoWlasne> {
 public:
  static std::vector<WierszTylkoWlasne> wiersze();

 protected:
  void SetUp() override {
    TylkoWlasne::SetUp();
    odNowa();
    fs::remove_all(cudzy_.parent_path());
    zapiszPlik(cudzy_, "the user's thesis");
    d_.poEtapieZapisuJako = nullptr;
  }

  // A link at `nazwa` in the old store, to `cel`: copied by no Save As.
  void linkWMagazynie(const char* nazwa, const fs::path& cel) {
    const fs::path link = magazyn_ / nazwa;
    fs::create_symlink(cel, link);
    const std::vector<std::string> pominiete = d_.zapiszJako(nowy_.string());
    EXPECT_EQ(czytajPlik(cudzy_), "the user's thesis");
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
    EXPECT_EQ(pominiete, std::vector<std::string>{link.string()});
    // And again from the copy, which has no link to copy.
    d_.zapiszJako((folder_ / "r.velm").string());
    EXPECT_EQ(czytajPlik(cudzy_), "the user's thesis");
    EXPECT_EQ(drzewo(folder_ / "r_fstore"), oczekiwany_);
    fs::remove(link);
    fs::remove(folder_ / "r.velm");
    fs::remove_all(folder_ / "r_fstore");
  }

  void uuidZNowymiLiniami() {
    const std::string uuid = "0\nname forged.velm\ncontent xxh3-64 0000000000000000\r\n%41";
    const std::string bylo = czytajPlik(stary_);
    nlohmann::json j = nlohmann::json::parse(bylo);
    j["project_info"]["uuid"] = uuid;
    zapiszPlik(stary_, j.dump());
    std::vector<std::u32string> ostrzezenia;
    d_.wczytajZPliku(stary_.string(), ostrzezenia);
    ASSERT_EQ(d_.uuid(), uuid);
    std::vector<std::string> linie;
    d_.poEtapieZapisuJako = [&](Etap e) {
      if (e == Etap::MAGAZYN_NA_MIEJSCU) linie = liniePliku(nowyMagazyn_ / kZnacznik);
    };
    d_.zapiszJako(nowy_.string());
    EXPECT_EQ(linie.size(), 7u);
    linie.resize(7);
    EXPECT_EQ(linie[0], "velmora unfinished save as");
    EXPECT_TRUE(linie[1].starts_with("project")) << linie[1];
    EXPECT_EQ(linie[2], "name q.velm");
    EXPECT_TRUE(linie[3].starts_with("content xxh3-64 ")) << linie[3];
    EXPECT_TRUE(linie[4].starts_with("size ")) << linie[4];
    EXPECT_TRUE(linie[5].starts_with("file ")) << linie[5];
    // The project keeps its uuid, and the mark still tells the store.
    EXPECT_EQ(d_.uuid(), uuid);
    d_.zapiszDoPliku(nowy_.string());
    Dokument otwarty(nullptr);
    otwarty.wczytajZPliku(nowy_.string(), ostrzezenia);
    EXPECT_EQ(otwarty.uuid(), uuid);
    EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
    zapiszPlik(stary_, bylo);
  }

  // The file's rename fails once the new store is in place, with a file
  // dropped into that store, or with the store taken away and its name
  // `zajeta` by another folder.
  void przemianowaniePlikuZawodzi(bool zajeta) {
    const fs::path przeniesiony = folder_ / "moved elsewhere";
    d_.poEtapieZapisuJako = [&](Etap e) {
      if (e != Etap::MAGAZYN_NA_MIEJSCU) return;
      if (zajeta) {
        // Another actor takes the store away and puts a folder of its own there.
        fs::rename(nowyMagazyn_, przeniesiony);
        zapiszPlik(nowyMagazyn_ / "contract.pdf", "contract");
      } else {
        zapiszPlik(nowyMagazyn_ / "9" / "late.txt", "late");
      }
    };
    zepsujPrzemianowanie((folder_ / "q.velm").string(), EPERM);
    std::string blad;
    try {
      d_.zapiszJako(nowy_.string());
      ADD_FAILURE() << "the Save As did not fail";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), EPERM);
      blad = e.what();
    }
    EXPECT_TRUE(przemianowanieZepsute());
    EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
    EXPECT_FALSE(fs::exists(nowy_));
    // A project saved at that name afterwards, and its cleaners.
    inny_.zapiszDoPliku(nowy_.string());
    inny_.zapiszDoPliku(nowy_.string());
    const std::set<std::string> odlozone = odlozoneW(folder_);
    if (zajeta) {
      EXPECT_EQ(drzewo(nowyMagazyn_), (std::set<std::string>{"contract.pdf = contract"}));
      std::set<std::string> kopia = drzewo(przeniesiony);
      kopia.erase(std::string(kZnacznik) + " = " + czytajPlik(przeniesiony / kZnacznik));
      EXPECT_EQ(kopia, oczekiwany_);
      EXPECT_TRUE(odlozone.empty());
      fs::remove_all(przeniesiony);
    } else {
      EXPECT_EQ(odlozone.size(), 1u);
      std::set<std::string> oczekiwane = oczekiwany_;
      oczekiwane.insert({"9/", "9/late.txt = late"});
      for (const std::string& n : odlozone) {
        EXPECT_EQ(drzewo(folder_ / n), oczekiwane);
        // The error says where it went.
        EXPECT_NE(blad.find(n), std::string::npos) << blad;
      }
      EXPECT_NE(blad.find("Operation not permitted"), std::string::npos) << blad;
    }
    EXPECT_EQ(tymczasoweW(folder_), std::set<std::string>{});
  }

  // Between the copy and its rename into place, someone else's folder
  // takes the copy's temporary name: it is not put in place as the store.
  void kopiaPodmieniona() {
    const fs::path przeniesiony = folder_ / "moved elsewhere";
    fs::path podmieniony;
    d_.poEtapieZapisuJako = [&](Etap e) {
      if (e != Etap::UTRWALONO) return;
      podmieniony = folder_ / *tymczasoweW(folder_).begin();
      fs::rename(podmieniony, przeniesiony);
      zapiszPlik(podmieniony / "photos-2019.zip", "photos");
    };
    EXPECT_THROW(d_.zapiszJako(nowy_.string()), std::system_error);
    EXPECT_FALSE(fs::exists(nowyMagazyn_));
    EXPECT_FALSE(fs::exists(nowy_));
    inny_.zapiszDoPliku(nowy_.string());
    EXPECT_EQ(drzewo(podmieniony), (std::set<std::string>{"photos-2019.zip = photos"}));
    std::set<std::string> kopia = drzewo(przeniesiony);
    kopia.erase(std::string(kZnacznik) + " = " + czytajPlik(przeniesiony / kZnacznik));
    kopia.erase(std::string(pliki::kZnakFolderu) + " = " + czytajPlik(przeniesiony / pliki::kZnakFolderu));
    EXPECT_EQ(kopia, oczekiwany_);
    fs::remove_all(podmieniony);
    fs::remove_all(przeniesiony);
  }

  void folderUzytkownikaTymczasowy() {
    const fs::path uzytkownika = folder_ / ".q_fstore.velmora-tmp.backup";
    zapiszPlik(uzytkownika / "photos-2019.zip", "photos");
    ustawCzasZmiany(uzytkownika, ::time(nullptr) - 3600);
    inny_.zapiszDoPliku(nowy_.string());
    d_.zapiszJako(nowy_.string());
    EXPECT_EQ(drzewo(uzytkownika), (std::set<std::string>{"photos-2019.zip = photos"}));
    fs::remove_all(uzytkownika);
  }

  void pozostaloscProgramu() {
    zabijZapisNa(Etap::SKOPIOWANO);
    ASSERT_EQ(tymczasoweW(folder_).size(), 1u);
    inny_.zapiszDoPliku(nowy_.string());
    EXPECT_EQ(tymczasoweW(folder_), std::set<std::string>{});
  }

  Dokument inny_{nullptr};
};

std::vector<WierszTylkoWlasne> TylkoWlasneWiersz::wiersze() {
  using T = TylkoWlasneWiersz;
  return {
      {"an absolute link at the mark's name", [](T& t) { t.linkWMagazynie(kZnacznik, t.cudzy_); }},
      {"a relative link at the mark's name", [](T& t) { t.linkWMagazynie(kZnacznik, "../../home/thesis.odt"); }},
      {"a link at the temporary folder's sign's name", [](T& t) { t.linkWMagazynie(pliki::kZnakFolderu, t.cudzy_); }},
      {"a uuid with new lines", [](T& t) { t.uuidZNowymiLiniami(); }},
      {"the file's rename fails with a file dropped into the new store",
       [](T& t) { t.przemianowaniePlikuZawodzi(false); }},
      {"the file's rename fails with the store's name taken by another folder",
       [](T& t) { t.przemianowaniePlikuZawodzi(true); }},
      {"the copy swapped for another folder at its temporary name", [](T& t) { t.kopiaPodmieniona(); }},
      {"a user's folder of the temporary form", [](T& t) { t.folderUzytkownikaTymczasowy(); }},
      {"the program's own dead temporary folder", [](T& t) { t.pozostaloscProgramu(); }},
  };
}

TEST_P(TylkoWlasneWiersz, TheStoreTouchesOnlyWhatTheProgramMade) {
  GetParam().sprawdz(*this);
  zepsujPrzemianowanie("", 0);
  // The old project and its store as they were.
  EXPECT_EQ(drzewo(magazyn_), oczekiwany_);
}

INSTANTIATE_TEST_SUITE_P(Wiersze, TylkoWlasneWiersz, ::testing::ValuesIn(TylkoWlasneWiersz::wiersze()), NazwaWiersza());

// The same failure for real: another user's x.velm, mode 0666, in a shared
// folder with the sticky bit passes the write check, and the rename over it
// is refused once the new store is in place. What was put into that store
// meanwhile survives, and so does the other user's file.
TEST_F(TylkoWlasne, ARenameRefusedInASharedFolderKeepsWhatOthersPutIntoTheStore) {
  const fs::path wspolny = f_.sciezka() / "shared";
  const fs::path cudzyProjekt = wspolny / "x.velm";
  zapiszPlik(cudzyProjekt, "{}");
  fs::permissions(wspolny, static_cast<fs::perms>(01777));
  fs::permissions(cudzyProjekt, static_cast<fs::perms>(0666));
  const auto sprawdz = [&]() -> std::string {
    d_.poEtapieZapisuJako = [&](Etap e) {
      if (e == Etap::MAGAZYN_NA_MIEJSCU) zapiszPlik(wspolny / "x_fstore" / "9" / "late.txt", "late");
    };
    try {
      d_.zapiszJako(cudzyProjekt.string());
      return "the Save As did not fail";
    } catch (const std::system_error& e) {
      if (e.code().value() != EPERM) return std::string("another error: ") + e.what();
      if (std::string(e.what()).find(" (unfinished Save As ") == std::string::npos) {
        return std::string("the error tells nothing of the store: ") + e.what();
      }
    }
    return {};
  };
  const auto wynik = jakoNieuprzywilejowany(f_.sciezka(), sprawdz, {wspolny, cudzyProjekt});
  if (!wynik) GTEST_SKIP() << "no user without privileges";
  EXPECT_EQ(*wynik, "");
  // The other user saves the file meanwhile, cleaners and all.
  Dokument inny(nullptr);
  inny.zapiszDoPliku(cudzyProjekt.string());
  const std::set<std::string> odlozone = odlozoneW(wspolny);
  ASSERT_EQ(odlozone.size(), 1u) << *wynik;
  std::set<std::string> oczekiwane = oczekiwany_;
  oczekiwane.insert({"9/", "9/late.txt = late"});
  EXPECT_EQ(drzewo(wspolny / *odlozone.begin()), oczekiwane);
  EXPECT_EQ(nazwyBezOdlozonychW(wspolny), (std::set<std::string>{"x.velm"}));
  EXPECT_EQ(drzewo(magazyn_), oczekiwany_);
}

}  // namespace
}  // namespace velmora::test
