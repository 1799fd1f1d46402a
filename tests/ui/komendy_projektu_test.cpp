// Project commands of the main window: open, save, save as, the
// unsaved-changes question, dropped files, the start-up choice and the
// window state kept in the configuration.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "glowne_okno_fixture.h"
#include "support/zepsute_zamkniecie.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/events.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "ui/okno_licencja.h"
#include "ui/okno_o_programie.h"
#include "ui/okno_o_projekcie.h"
#include "ui/okno_ostrzezen.h"
#include "ui/okno_pomoc.h"
#include "ui/okno_technologie.h"
#include "ui/okno_wpisow.h"

namespace velmora::test {
namespace {

using KomendyProjektu = GlowneOknoFixture;

// Caption of the unsaved-changes question; the tests find that question by this title and expect
// no window with it once it is answered.
constexpr std::u32string_view kPytanie = U"Save changes?";
// Caption of the Save As file dialog. The question about a linked file store bears the same
// caption, so the tests that need that question search the windows with this caption for the one
// holding "_messageText".
constexpr std::u32string_view kDialogZapisu = U"Save project as";
// Caption of the dialog that Ctrl+O opens.
constexpr std::u32string_view kDialogOtwarcia = U"Open project";

// A change of the project that the file shows.
void zmien(Dokument& d, const std::u32string& nazwa = U"Zmieniona nazwa") {
  // The name is what the tests later search for in the written file ("Zmieniona nazwa"), and the
  // mark is what enables the save button and makes Ctrl+S write at all.
  d.ustawNazwe(nazwa);
  d.oznaczZmodyfikowany();
}

// Each pass first loads a 42-card project and then the bad file, so a count of 0 cards afterwards
// shows that the old project was dropped rather than left in place.
TEST_F(KomendyProjektu, OtwarcieBrakujacegoLubUszkodzonegoPlikuToBladIPustyProjekt) {
  for (const char* nazwa : {"brak.velm", "uszkodzony.velm"}) {
    SCOPED_TRACE(nazwa);
    utworz({"/usr/bin/velmora", kopia("tablica_40.velm")});
    ASSERT_EQ(liczbaKart(), 42u);
    // "brak.velm" is only a path inside katalog_ that is never copied, so it names a missing file;
    // "uszkodzony.velm" is copied there and exists but cannot be read as a project.
    const std::string sciezka = std::string(nazwa) == "brak.velm" ? (katalog_ / nazwa).string() : kopia(nazwa);
    g().wczytajProjekt(sciezka);
    idle();
    tk::Window* blad = oknoOTytule(U"Error");
    ASSERT_NE(blad, nullptr);
    EXPECT_FALSE(tekstKomunikatu(blad).empty());
    EXPECT_EQ(liczbaKart(), 0u);
    EXPECT_EQ(widget<OknoWpisow>("oknoWpisowNowe")->liczbaWidokow(), 0);
    // "Velmora - Unknown" is the caption of a project that has no file, the same caption the
    // failed command-line load in the next tests ends with.
    EXPECT_EQ(okno()->caption(), U"Velmora - Unknown");
    EXPECT_FALSE(dok().zmodyfikowany());
    EXPECT_TRUE(dok().sciezkaPliku().empty());
    zamknijBledy();
    // The window is destroyed and idle() runs before the next pass, so each pass's utworz starts
    // from a fresh main window.
    glowne_.reset();
    idle();
  }
}

// A file with warnings still loads its readable cards, opens unmodified, and shows the warnings
// window as a child of the main window.
TEST_F(KomendyProjektu, OtwarciePlikuZOstrzezeniamiWczytujeKarty) {
  utworz();
  const std::string sciezka = kopia("z_ostrzezeniami.velm");
  g().otworzZPytaniem(sciezka);
  idle();
  EXPECT_EQ(oknoOTytule(U"Error"), nullptr);
  EXPECT_EQ(dok().sciezkaPliku(), sciezka);
  ASSERT_GE(dok().listaNowych.liczba(), 1u);
  EXPECT_EQ(dok().listaNowych.wpis(0)->tytul(), U"Dobra karta");
  EXPECT_FALSE(dok().zmodyfikowany());
  ASSERT_NE(g().oknoOstrzezen(), nullptr);
  tk::Window* ostrzezenia = g().oknoOstrzezen()->okno();
  ASSERT_NE(ostrzezenia, nullptr);
  EXPECT_TRUE(ostrzezenia->isOpen());
  EXPECT_EQ(ostrzezenia->parent(), okno());
  g().oknoOstrzezen()->zamknij();
  idle();
  // The same window object for the next load; none for a clean one.
  OknoOstrzezen* pierwsze = g().oknoOstrzezen();
  // A load without warnings keeps the OknoOstrzezen object but leaves it without a window.
  g().wczytajProjekt(kopia("projekt_z_magazynem.velm"));
  EXPECT_EQ(g().oknoOstrzezen()->okno(), nullptr);
  g().wczytajProjekt(sciezka);
  EXPECT_EQ(g().oknoOstrzezen(), pierwsze);
  EXPECT_NE(g().oknoOstrzezen()->okno(), nullptr);
  // Closing the main window closes it too.
  okno()->close();
  idle();
  EXPECT_EQ(g().oknoOstrzezen()->okno(), nullptr);
}

// The warnings of a file given on the command line are shown over the already shown main window,
// as the topmost modal.
TEST_F(KomendyProjektu, OstrzezeniaPrzyStarcieNadPokazanymOknem) {
  utworz({"velmora", kopia("z_ostrzezeniami.velm")});
  ASSERT_NE(g().oknoOstrzezen(), nullptr);
  ASSERT_NE(g().oknoOstrzezen()->okno(), nullptr);
  EXPECT_TRUE(g().oknoOstrzezen()->okno()->isOpen());
  EXPECT_TRUE(okno()->isOpen());
  EXPECT_EQ(app().topModal(), g().oknoOstrzezen()->okno());
}

// A bad file on the command line gives an error window parented to the shown main window and
// topmost; after it the project is empty and untitled.
TEST_F(KomendyProjektu, BladPlikuZWierszaPolecenNadPokazanymOknem) {
  utworz({"velmora", kopia("uszkodzony.velm")});
  tk::Window* blad = oknoOTytule(U"Error");
  ASSERT_NE(blad, nullptr);
  EXPECT_TRUE(okno()->isOpen());
  EXPECT_EQ(app().topModal(), blad);
  EXPECT_EQ(blad->parent(), okno());
  zamknijBledy();
  EXPECT_EQ(liczbaKart(), 0u);
  EXPECT_EQ(okno()->caption(), U"Velmora - Unknown");
}

// An unchanged project: Ctrl+S neither writes the file nor opens the Save As dialog, and the save
// button is disabled.
TEST_F(KomendyProjektu, CtrlSZapisujeTylkoZmienionyProjekt) {
  const std::string sciezka = kopia("projekt_z_magazynem.velm");
  utworz({"/usr/bin/velmora", sciezka});
  const std::string przed = czytaj(sciezka);
  key(okno(), SDLK_s, tk::kModCtrl);
  EXPECT_EQ(czytaj(sciezka), przed);
  EXPECT_EQ(oknoOTytule(kDialogZapisu), nullptr);
  EXPECT_FALSE(widget("ibZapiszProjekt")->isOwnEnabled());

  zmien(dok());
  EXPECT_TRUE(widget("ibZapiszProjekt")->isOwnEnabled());
  key(okno(), SDLK_s, tk::kModCtrl);
  EXPECT_NE(czytaj(sciezka).find("Zmieniona nazwa"), std::string::npos);
  EXPECT_FALSE(dok().zmodyfikowany());
  EXPECT_FALSE(widget("ibZapiszProjekt")->isOwnEnabled());
  // After a save the caption has no "*" before the path; compare the failed save below, where a
  // modified project shows "Velmora - *" and its path.
  EXPECT_EQ(okno()->caption(), U"Velmora - " + tk::fromUtf8(sciezka));

  // Right after the save there is nothing to write.
  std::ofstream(sciezka, std::ios::binary) << "znacznik";
  // The file was overwritten on disk with a marker; since the project is unmodified, this Ctrl+S
  // must leave the marker untouched.
  key(okno(), SDLK_s, tk::kModCtrl);
  EXPECT_EQ(czytaj(sciezka), "znacznik");
}

TEST_F(KomendyProjektu, ZapisBezSciezkiOtwieraDialogAnulowanieNicNieZmienia) {
  // A new project with one registered entry and a change, but no file path, so saving has to ask
  // for a name.
  utworz();
  dok().zarejestrujNowyWpis(&dok().listaNowych);
  zmien(dok());
  click(widget("ibZapiszProjekt"));
  tk::Window* dialog = oknoOTytule(kDialogZapisu);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->icon(), "zapisz_jako");
  // Cancelling the dialog leaves the project modified and still without a path.
  click(dialog->mainWidget()->findById("btAnuluj"));
  EXPECT_EQ(oknoOTytule(kDialogZapisu), nullptr);
  EXPECT_TRUE(dok().zmodyfikowany());
  EXPECT_TRUE(dok().sciezkaPliku().empty());

  key(okno(), SDLK_s, tk::kModCtrl);
  // The chosen name gets the extension.
  zapiszWDialogu(oknoOTytule(kDialogZapisu), U"nowy");
  const fs::path zapisany = katalog_ / "nowy.velm";
  ASSERT_TRUE(fs::exists(zapisany));
  EXPECT_EQ(dok().sciezkaPliku(), zapisany.string());
  EXPECT_FALSE(dok().zmodyfikowany());
  EXPECT_EQ(okno()->caption(), U"Velmora - " + tk::fromUtf8(zapisany.string()));
}

TEST_F(KomendyProjektu, NieudanyZapisZostawiaWszystkoJakByloIMowiDlaczego) {
  fs::create_directories(katalog_ / "a");
  const std::string sciezka = kopia("projekt_z_magazynem.velm", "a/projekt.velm");
  utworz({"/usr/bin/velmora", sciezka});
  zmien(dok());
  // The folder goes away under the open project.
  fs::rename(katalog_ / "a", katalog_ / "b");
  const std::string naDysku = czytaj(katalog_ / "b" / "projekt.velm");
  key(okno(), SDLK_s, tk::kModCtrl);
  tk::Window* blad = oknoOTytule(U"Error");
  ASSERT_NE(blad, nullptr);
  EXPECT_NE(tekstKomunikatu(blad).find(U"projekt.velm"), std::u32string::npos);
  EXPECT_NE(tekstKomunikatu(blad).find(U"No such file"), std::u32string::npos);
  zamknijBledy();
  EXPECT_TRUE(dok().zmodyfikowany());
  EXPECT_EQ(dok().sciezkaPliku(), sciezka);
  EXPECT_EQ(dok().nazwa(), U"Zmieniona nazwa");
  EXPECT_EQ(okno()->caption(), U"Velmora - *" + tk::fromUtf8(sciezka));
  // The moved copy is byte for byte as before and folder "a" is not recreated, so the failed save
  // wrote nowhere.
  EXPECT_EQ(czytaj(katalog_ / "b" / "projekt.velm"), naDysku);
  EXPECT_FALSE(fs::exists(katalog_ / "a"));

  // Save as into a folder that does not exist: the same.
  g().zapiszJako();
  // The dialog is bypassed: zapiszJako is called and its result fed straight to
  // naWynikDialoguZapisuJako, here with a path in the missing folder "brak".
  g().naWynikDialoguZapisuJako(tk::kActionSave, (katalog_ / "brak" / "inny.velm").string());
  // zamknijBledy is expected to report true here, where an error was shown, and false after the
  // successful saves further on.
  EXPECT_TRUE(zamknijBledy());
  EXPECT_TRUE(dok().zmodyfikowany());
  EXPECT_EQ(dok().sciezkaPliku(), sciezka);
  EXPECT_FALSE(fs::exists(katalog_ / "brak"));
}

// A Save As that fails on the disk says that the project was not saved as
// the file chosen and the system's reason, in the program's language, and
// names no temporary entry of its own.
TEST_F(KomendyProjektu, NieudanyZapiszJakoMowiZeProjektNieZostalZapisanyIDlaczego) {
  // One failure per case: the language the program runs in, the errno thrown during the save, the
  // text expected before the chosen path, and the reason expected after it.
  struct Przypadek {
    const char* jezyk;
    int kod;
    std::u32string tekst;  // before the file's path
    std::u32string powod;
  } przypadki[] = {
      {"en", ENOSPC, U"The project was not saved as ", U": No space left on device"},
      {"en", EROFS, U"The project was not saved as ", U": Read-only file system"},
      {"pl", ENOSPC, U"Projekt nie zosta\u0142 zapisany jako ", U": Brak miejsca na urz\u0105dzeniu"},
      {"pl", EROFS, U"Projekt nie zosta\u0142 zapisany jako ", U": System plik\u00F3w tylko do odczytu"},
      {"pl", EIO, U"Projekt nie zosta\u0142 zapisany jako ", U": B\u0142\u0105d wej\u015Bcia/wyj\u015Bcia"},
      {"en", ENOTSOCK, U"The project was not saved as ", U": Socket operation on non-socket"},
  };
  // Each case builds its own window on a fresh copy, sets the language after creation and removes
  // the whole folder at the end.
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.jezyk) + " " + std::to_string(p.kod));
    const std::string sciezka = kopia("projekt_z_magazynem.velm");
    utworz({"/usr/bin/velmora", sciezka});
    app().setLanguage(p.jezyk);
    zmien(dok());
    const std::string tymczasowy =
        (katalog_ / ".kopia_fstore.velmora-tmp.zAA7ps" / ".velmora-temporary-folder").string();
    GlowneOkno::ustawPodczasZapisu([&] { throw std::system_error(p.kod, std::generic_category(), tymczasowy); });
    const fs::path nowy = katalog_ / "kopia.velm";
    g().zapiszJako();
    g().naWynikDialoguZapisuJako(tk::kActionSave, nowy.string());
    // Cleared at once so the throwing hook cannot reach any later save, in this loop or in other
    // tests.
    GlowneOkno::ustawPodczasZapisu(nullptr);
    tk::Window* blad = oknoOTytule(tk::tr("MESSAGEBOX_TITLE_BUG"));
    ASSERT_NE(blad, nullptr);
    // The whole message must equal text + chosen path + reason, e.g. for "en" and ENOSPC: "The
    // project was not saved as " + path + ": No space left on device".
    EXPECT_EQ(tekstKomunikatu(blad), p.tekst + tk::fromUtf8(nowy.string()) + p.powod);
    odpowiedz(blad, "ACTION_OK");
    // Back to English before the next case builds its window.
    app().setLanguage("en");
    EXPECT_FALSE(fs::exists(nowy));
    EXPECT_TRUE(dok().zmodyfikowany());
    EXPECT_EQ(dok().sciezkaPliku(), sciezka);
    glowne_.reset();
    idle();
    // Removing and recreating katalog_ lets the next case's kopia and kopia.velm start from an
    // empty folder.
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
  }
}

// Save As copies the file store next to the new file as "kopia_fstore" and leaves the old
// "projekt_z_magazynem_fstore" in place.
TEST_F(KomendyProjektu, ZapiszJakoKopiujeMagazynPlikowStaryZostaje) {
  const std::string sciezka = kopia("projekt_z_magazynem.velm");
  utworz({"/usr/bin/velmora", sciezka});
  click(widget("ibZapiszProjektJako"));
  zapiszWDialogu(oknoOTytule(kDialogZapisu), U"kopia.velm");
  EXPECT_FALSE(zamknijBledy());
  EXPECT_EQ(dok().sciezkaPliku(), (katalog_ / "kopia.velm").string());
  EXPECT_EQ(czytaj(katalog_ / "kopia_fstore" / "2" / "notatki.txt"), "Notatki do drugiej karty.\n");
  EXPECT_TRUE(fs::exists(katalog_ / "projekt_z_magazynem_fstore" / "2" / "notatki.txt"));
  // The project's store folder is reported with a trailing "/".
  EXPECT_EQ(dok().folderFstore(), (katalog_ / "kopia_fstore").string() + "/");
}

// An error after the new file is in place: the Save As stands, with its
// store, and the error is a warning.
TEST_F(KomendyProjektu, ZapiszJakoBladPoUmieszczeniuPlikuToOstrzezenie) {
  const std::string sciezka = kopia("projekt_z_magazynem.velm");
  utworz({"/usr/bin/velmora", sciezka});
  // zepsujZamkniecie is given the weakly canonical form of the path while the dialog result below
  // uses katalog_ as it stands; both name the same kopia.velm.
  const fs::path nowy = fs::weakly_canonical(katalog_) / "kopia.velm";
  test::zepsujZamkniecie(nowy.string());
  g().zapiszJako();
  g().naWynikDialoguZapisuJako(tk::kActionSave, (katalog_ / "kopia.velm").string());
  // Called with an empty path right after the save, before anything is checked.
  test::zepsujZamkniecie("");
  EXPECT_EQ(oknoOTytule(U"Error"), nullptr);
  tk::Window* uwaga = oknoOTytule(U"Warning");
  ASSERT_NE(uwaga, nullptr);
  // The warning must carry the system's "Input/output error" and name kopia.velm; the project
  // still takes the new path and is unmodified.
  EXPECT_NE(tekstKomunikatu(uwaga).find(U"Input/output error"), std::u32string::npos)
      << tk::toUtf8(tekstKomunikatu(uwaga));
  EXPECT_NE(tekstKomunikatu(uwaga).find(U"kopia.velm"), std::u32string::npos);
  EXPECT_EQ(dok().sciezkaPliku(), (katalog_ / "kopia.velm").string());
  EXPECT_FALSE(dok().zmodyfikowany());
  EXPECT_EQ(czytaj(katalog_ / "kopia_fstore" / "2" / "notatki.txt"), "Notatki do drugiej karty.\n");
}

TEST_F(KomendyProjektu, ZapiszJakoZWiszacymLinkiemIKolejkaWMagazynie) {
  const std::string sciezka = kopia("projekt_z_magazynem.velm");
  const fs::path magazyn = katalog_ / "projekt_z_magazynem_fstore";
  // A relative link to a target that does not exist; the copy must reproduce the link text
  // "../nie_ma" rather than fail on it.
  fs::create_symlink("../nie_ma", magazyn / "2" / "wiszacy");
  // A FIFO in the store; the save goes through and only a warning names the FIFO by its path in
  // the old store.
  ASSERT_EQ(::mkfifo((magazyn / "2" / "kolejka").c_str(), 0600), 0);
  utworz({"/usr/bin/velmora", sciezka});
  g().zapiszJako();
  g().naWynikDialoguZapisuJako(tk::kActionSave, (katalog_ / "kopia.velm").string());
  // Saved; the FIFO is named in a warning, not an error.
  EXPECT_EQ(oknoOTytule(U"Error"), nullptr);
  tk::Window* uwaga = oknoOTytule(U"Warning");
  ASSERT_NE(uwaga, nullptr);
  EXPECT_NE(tekstKomunikatu(uwaga).find(tk::fromUtf8((magazyn / "2" / "kolejka").string())), std::u32string::npos);
  EXPECT_EQ(dok().sciezkaPliku(), (katalog_ / "kopia.velm").string());
  EXPECT_EQ(fs::read_symlink(katalog_ / "kopia_fstore" / "2" / "wiszacy"), fs::path("../nie_ma"));
  EXPECT_EQ(czytaj(katalog_ / "kopia_fstore" / "2" / "notatki.txt"), "Notatki do drugiej karty.\n");
}

TEST_F(KomendyProjektu, ZapiszJakoNaIstniejacyMagazynOdmowa) {
  struct Przypadek {
    const char* nazwa;    // the name chosen in the dialog
    const char* magazyn;  // what already lies where its file store would go
    bool katalog;
  };
  // Three cases: a folder, then a plain file, lying where kopia's store would go, and Save As onto
  // the project's own name, whose store already exists.
  for (const Przypadek& p :
       {Przypadek{"kopia.velm", "kopia_fstore", true}, Przypadek{"kopia.velm", "kopia_fstore", false},
        Przypadek{"projekt_z_magazynem.velm", "projekt_z_magazynem_fstore", true}}) {
    SCOPED_TRACE(std::string(p.nazwa) + (p.katalog ? " folder" : " file"));
    const std::string sciezka = kopia("projekt_z_magazynem.velm");
    utworz({"/usr/bin/velmora", sciezka});
    zmien(dok());
    const fs::path magazyn = katalog_ / p.magazyn;
    if (p.katalog) {
      fs::create_directories(magazyn);
    } else {
      std::ofstream(magazyn) << "x";
    }
    const std::string przed = czytaj(sciezka);
    g().zapiszJako();
    g().naWynikDialoguZapisuJako(tk::kActionSave, (katalog_ / p.nazwa).string());
    tk::Window* blad = oknoOTytule(U"Error");
    ASSERT_NE(blad, nullptr);
    // The refusal message must speak of the "file storage folder" and give its full path.
    EXPECT_NE(tekstKomunikatu(blad).find(U"file storage folder"), std::u32string::npos);
    EXPECT_NE(tekstKomunikatu(blad).find(tk::fromUtf8(magazyn.string())), std::u32string::npos);
    zamknijBledy();
    EXPECT_EQ(czytaj(sciezka), przed);
    if (std::string(p.nazwa) != "projekt_z_magazynem.velm") {
      EXPECT_FALSE(fs::exists(katalog_ / p.nazwa));
    }
    EXPECT_TRUE(dok().zmodyfikowany());
    EXPECT_EQ(dok().sciezkaPliku(), sciezka);
    glowne_.reset();
    idle();
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
  }
}

// What a Save As killed between putting the store and the file in place
// leaves: the window lets the same Save As go again, and it replaces it.
TEST_F(KomendyProjektu, ZapiszJakoPonownieNaMagazynPrzerwanegoZapisu) {
  const std::string sciezka = kopia("projekt_z_magazynem.velm");
  const fs::path pozostalosc = katalog_ / "kopia_fstore";
  fs::create_directories(pozostalosc / "2");
  std::ofstream(pozostalosc / "2" / "stary.txt") << "z przerwanego zapisu";
  // This marker file with this content is what distinguishes the leftover of an interrupted Save
  // As from a plain existing store, which the previous test shows being refused.
  std::ofstream(pozostalosc / ".velmora-unfinished-save-as") << "velmora unfinished save as\n";
  utworz({"/usr/bin/velmora", sciezka});
  g().zapiszJako();
  g().naWynikDialoguZapisuJako(tk::kActionSave, (katalog_ / "kopia.velm").string());
  EXPECT_FALSE(zamknijBledy());
  EXPECT_EQ(dok().sciezkaPliku(), (katalog_ / "kopia.velm").string());
  EXPECT_EQ(czytaj(pozostalosc / "2" / "notatki.txt"), "Notatki do drugiej karty.\n");
  // The leftover is replaced, not merged: its stale file and marker are gone and the fresh copy of
  // the store is in place.
  EXPECT_FALSE(fs::exists(pozostalosc / "2" / "stary.txt"));
  EXPECT_FALSE(fs::exists(pozostalosc / ".velmora-unfinished-save-as"));
}

// A store that is a link is copied only once the user has seen where it
// points. No writes nothing, and what was to follow the save does not run.
TEST_F(KomendyProjektu, ZapiszJakoMagazynuBedacegoDowiazaniemPytaGdzieWskazuje) {
  const fs::path gdzieIndziej = katalog_ / "gdzie_indziej";
  struct Przypadek {
    const char* opis;
    // Relative, absolute and no link are tried; the relative one leads out of folder "a" to
    // gdzieIndziej.
    std::string dowiazanie;  // where the store's link points; "" for a folder
    const char* odpowiedz;   // null where nothing is asked
  } przypadki[] = {
      {"a relative link out of the project's folder, No", "../gdzie_indziej", "ACTION_NO"},
      {"a relative link out of the project's folder, Yes", "../gdzie_indziej", "ACTION_YES"},
      {"an absolute link, Yes", gdzieIndziej.string(), "ACTION_YES"},
      {"an ordinary store", "", nullptr},
  };
  // Each pass copies the project into "a" and builds its store there as a real folder or as a
  // link, then removes katalog_ at the end.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    fs::create_directories(katalog_ / "a");
    const std::string sciezka = kopia("projekt_z_magazynem.velm", "a/projekt.velm");
    const fs::path magazyn = katalog_ / "a" / "projekt_fstore";
    if (p.dowiazanie.empty()) {
      // kopia leaves the store at katalog_/projekt_fstore, so it is moved beside a/projekt.velm or
      // to gdzieIndziej behind a link.
      fs::rename(katalog_ / "projekt_fstore", magazyn);
    } else {
      fs::rename(katalog_ / "projekt_fstore", gdzieIndziej);
      fs::create_directory_symlink(p.dowiazanie, magazyn);
    }
    utworz({"/usr/bin/velmora", sciezka});
    const std::size_t karty = liczbaKart();
    ASSERT_GT(karty, 0u);
    zmien(dok());
    // A new project is to follow the save.
    g().zapiszJako(false, true, {});
    const fs::path nowy = katalog_ / "a" / "kopia.velm";
    g().naWynikDialoguZapisuJako(tk::kActionSave, nowy.string());
    // Titled as the command is; the file dialog bears that title too.
    tk::Window* pytanie = nullptr;
    // Both the file dialog and the question have this caption; the question is the one whose main
    // widget holds "_messageText".
    for (tk::Window* w : windowsWithCaption(U"Save project as")) {
      if (w->mainWidget()->findById("_messageText")) pytanie = w;
    }
    EXPECT_EQ(oknoOTytule(kPytanie), nullptr);
    // A question appears exactly for the two link cases with an answer, and never for the ordinary
    // store.
    EXPECT_EQ(pytanie != nullptr, p.odpowiedz != nullptr);
    if (pytanie && p.odpowiedz) {
      // The question names the link's own path and the folder it leads to, here gdzieIndziej for
      // both the relative and the absolute link.
      EXPECT_EQ(tekstKomunikatu(pytanie), U"The file storage folder " + tk::fromUtf8(magazyn.string()) +
                                              U" is a link to " + tk::fromUtf8(gdzieIndziej.string()) +
                                              U". Save As copies everything in that folder into the new project's "
                                              U"file storage folder. Copy it and save the project? Choosing No "
                                              U"changes nothing.");
      // Only Yes and No are offered; there is no Cancel button.
      EXPECT_EQ(pytanie->mainWidget()->findById("ACTION_CANCEL"), nullptr);
      odpowiedz(pytanie, p.odpowiedz);
    }
    EXPECT_FALSE(zamknijBledy());
    // Saved when nothing was asked or the answer was Yes; only No leaves the project unsaved.
    const bool zapisano = !p.odpowiedz || std::string(p.odpowiedz) == "ACTION_YES";
    if (zapisano) {
      EXPECT_TRUE(fs::exists(nowy));
      // The new store is a real folder holding copies, not another link.
      EXPECT_FALSE(fs::is_symlink(katalog_ / "a" / "kopia_fstore"));
      EXPECT_EQ(czytaj(katalog_ / "a" / "kopia_fstore" / "2" / "notatki.txt"), "Notatki do drugiej karty.\n");
      EXPECT_EQ(liczbaKart(), 0u);
    } else {
      // Nothing written beside the project, not even a temporary file.
      std::set<std::string> wpisy;
      for (const auto& w : fs::directory_iterator(katalog_ / "a")) wpisy.insert(w.path().filename().string());
      // After No the folder holds only the two entries it started with, so nothing, not even a
      // temporary file, was created.
      EXPECT_EQ(wpisy, (std::set<std::string>{"projekt.velm", "projekt_fstore"}));
      // The card count is unchanged, so the new project that was to follow did not run.
      EXPECT_EQ(liczbaKart(), karty);
      EXPECT_TRUE(dok().zmodyfikowany());
      EXPECT_EQ(dok().sciezkaPliku(), sciezka);
    }
    if (!p.dowiazanie.empty()) {
      // The original link is left untouched in every link case.
      EXPECT_EQ(fs::read_symlink(magazyn), fs::path(p.dowiazanie));
    }
    EXPECT_EQ(czytaj(magazyn / "2" / "notatki.txt"), "Notatki do drugiej karty.\n");
    glowne_.reset();
    idle();
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
  }
}

// The question shows the folder the copy will read, each of its lines the
// program's own; where the link leads elsewhere by the user's Yes, the Save
// As is refused and writes nothing.
TEST_F(KomendyProjektu, ZapiszJakoPrzezDowiazaniePrzestawionePoPytaniuOdmawia) {
  // The target folder's name contains a newline and text shaped like a sentence of the message;
  // the question must show that newline as the two characters "\n" so the name cannot pass for the
  // program's own lines.
  const fs::path zdjecia = katalog_ / "pictures (12 photos).\nNothing else is copied";
  const fs::path dom = katalog_ / "dom";
  fs::create_directories(katalog_ / "a");
  fs::create_directories(dom / ".ssh");
  const std::string sciezka = kopia("projekt_z_magazynem.velm", "a/projekt.velm");
  const fs::path magazyn = katalog_ / "a" / "projekt_fstore";
  fs::rename(katalog_ / "projekt_fstore", zdjecia);
  fs::create_directory_symlink(zdjecia, magazyn);
  utworz({"/usr/bin/velmora", sciezka});
  zmien(dok());
  g().zapiszJako();
  const fs::path nowy = katalog_ / "a" / "kopia.velm";
  g().naWynikDialoguZapisuJako(tk::kActionSave, nowy.string());
  tk::Window* pytanie = nullptr;
  for (tk::Window* w : windowsWithCaption(U"Save project as")) {
    if (w->mainWidget()->findById("_messageText")) pytanie = w;
  }
  ASSERT_NE(pytanie, nullptr);
  const std::u32string tekst = tekstKomunikatu(pytanie);
  EXPECT_EQ(tekst.find(U'\n'), std::u32string::npos) << tk::toUtf8(tekst);
  EXPECT_NE(tekst.find(U"pictures (12 photos).\\nNothing else is copied"), std::u32string::npos) << tk::toUtf8(tekst);
  // Meanwhile the sender's link is pointed at the user's home.
  fs::remove(magazyn);
  // The link is retargeted between showing the question and answering Yes.
  fs::create_directory_symlink(dom, magazyn);
  odpowiedz(pytanie, "ACTION_YES");
  tk::Window* blad = oknoOTytule(U"Error");
  ASSERT_NE(blad, nullptr);
  // The Yes is refused with an error saying the link " no longer leads to " the folder shown.
  EXPECT_NE(tekstKomunikatu(blad).find(U" no longer leads to "), std::u32string::npos)
      << tk::toUtf8(tekstKomunikatu(blad));
  zamknijBledy();
  std::set<std::string> wpisy;
  for (const auto& w : fs::directory_iterator(katalog_ / "a")) wpisy.insert(w.path().filename().string());
  // Nothing besides the original project and its link was written in "a".
  EXPECT_EQ(wpisy, (std::set<std::string>{"projekt.velm", "projekt_fstore"}));
  EXPECT_EQ(dok().sciezkaPliku(), sciezka);
  EXPECT_TRUE(dok().zmodyfikowany());
}

// Cancel keeps the changed 42-card project; No drops the changes and starts a new one; Yes writes
// the changes into the old file and then starts a new one.
TEST_F(KomendyProjektu, PytaniePrzedNowymProjektemTrzyOdpowiedzi) {
  struct Przypadek {
    const char* odpowiedz;
    bool zostajeStary;
    bool zapisany;
  };
  for (const Przypadek& p : {Przypadek{"ACTION_CANCEL", true, false}, Przypadek{"ACTION_NO", false, false},
                             Przypadek{"ACTION_YES", false, true}}) {
    SCOPED_TRACE(p.odpowiedz);
    const std::string sciezka = kopia("tablica_40.velm");
    utworz({"/usr/bin/velmora", sciezka});
    zmien(dok());
    click(widget("ibNowyProjekt"));
    tk::Window* pytanie = oknoOTytule(kPytanie);
    ASSERT_NE(pytanie, nullptr);
    EXPECT_EQ(tekstKomunikatu(pytanie), U"There are unsaved changes. Do you want to save the changes you have made?");
    // Cancel, No, Yes; Cancel the default.
    tk::Widget* przyciski = pytanie->mainWidget()->findById("_messageButtons");
    ASSERT_NE(przyciski, nullptr);
    // The buttons are read from child 1 onward in the order Cancel, No, Yes, and Cancel has the
    // default look.
    EXPECT_EQ(przyciski->child(1)->id(), "ACTION_CANCEL");
    EXPECT_EQ(przyciski->child(2)->id(), "ACTION_NO");
    EXPECT_EQ(przyciski->child(3)->id(), "ACTION_YES");
    EXPECT_TRUE(static_cast<tk::Button*>(przyciski->child(1))->defaultLook());
    odpowiedz(pytanie, p.odpowiedz);
    EXPECT_EQ(oknoOTytule(kPytanie), nullptr);
    EXPECT_EQ(liczbaKart(), p.zostajeStary ? 42u : 0u);
    EXPECT_EQ(dok().zmodyfikowany(), p.zostajeStary);
    // Only Yes puts the changed name into the file on disk.
    EXPECT_EQ(czytaj(sciezka).find("Zmieniona nazwa") != std::string::npos, p.zapisany);
    glowne_.reset();
    idle();
  }
}

// Yes on a project without a path goes through Save As first and opens the requested file only
// after that save completes.
TEST_F(KomendyProjektu, TakBezSciezkiZapisujeJakoIDopieroPotemOtwiera) {
  const std::string inny = kopia("projekt_z_magazynem.velm");
  utworz();
  dok().zarejestrujNowyWpis(&dok().listaNowych);
  zmien(dok());
  // Cancelled save-as: the open waits and the project stays.
  g().otworzZPytaniem(inny);
  odpowiedz(oknoOTytule(kPytanie), "ACTION_YES");
  tk::Window* dialog = oknoOTytule(kDialogZapisu);
  ASSERT_NE(dialog, nullptr);
  click(dialog->mainWidget()->findById("btAnuluj"));
  EXPECT_TRUE(dok().zmodyfikowany());
  EXPECT_TRUE(dok().sciezkaPliku().empty());
  // The cancelled Save As left the project as it was, with its one registered entry.
  EXPECT_EQ(dok().listaNowych.liczba(), 1u);

  g().otworzZPytaniem(inny);
  odpowiedz(oknoOTytule(kPytanie), "ACTION_YES");
  zapiszWDialogu(oknoOTytule(kDialogZapisu), U"pierwszy");
  EXPECT_TRUE(fs::exists(katalog_ / "pierwszy.velm"));
  // The second attempt saved "pierwszy.velm" and then opened the requested project, whose name is
  // "Mały projekt".
  EXPECT_EQ(dok().sciezkaPliku(), inny);
  EXPECT_EQ(dok().nazwa(), U"Mały projekt");
}

TEST_F(KomendyProjektu, ZamykanieZNiezapisanymiZmianami) {
  // No: the window closes without a second question.
  utworz();
  zmien(dok());
  // The question appears only after idle(), and the main window still exists until it is answered.
  okno()->requestClose();
  idle();
  ASSERT_NE(g().okno(), nullptr);
  odpowiedz(oknoOTytule(kPytanie), "ACTION_NO");
  // After No the window is gone and no second question is left open.
  EXPECT_EQ(g().okno(), nullptr);
  EXPECT_EQ(oknoOTytule(kPytanie), nullptr);
  glowne_.reset();
  idle();

  // Cancel keeps it open; Yes on a project never saved asks for a name, a
  // cancelled dialog keeps the window, a saved one closes it.
  utworz();
  zmien(dok());
  okno()->requestClose();
  odpowiedz(oknoOTytule(kPytanie), "ACTION_CANCEL");
  ASSERT_NE(g().okno(), nullptr);
  EXPECT_TRUE(g().okno()->isOpen());
  okno()->requestClose();
  odpowiedz(oknoOTytule(kPytanie), "ACTION_YES");
  // Cancelling the file dialog that the Yes opened keeps the window and the modified project.
  click(oknoOTytule(kDialogZapisu)->mainWidget()->findById("btAnuluj"));
  ASSERT_NE(g().okno(), nullptr);
  EXPECT_TRUE(dok().zmodyfikowany());
  okno()->requestClose();
  odpowiedz(oknoOTytule(kPytanie), "ACTION_YES");
  zapiszWDialogu(oknoOTytule(kDialogZapisu), U"przy_zamknieciu");
  EXPECT_TRUE(fs::exists(katalog_ / "przy_zamknieciu.velm"));
  // A name given in the dialog saves the file and then the window closes.
  EXPECT_EQ(g().okno(), nullptr);
}

TEST_F(KomendyProjektu, UpuszczoneTrzyPlikiOtwieraOstatniPoPytaniu) {
  const std::string a = kopia("tablica_40.velm", "a.velm");
  const std::string b = kopia("z_ostrzezeniami.velm", "b.velm");
  const std::string c = kopia("projekt_z_magazynem.velm", "c.velm");
  utworz({"/usr/bin/velmora", a});
  zmien(dok());
  // Three files dropped on a changed project: nothing happens before the question, and after No
  // only the last dropped file, c, is opened.
  app().deliverDrop(okno(), {a, b, c});
  idle();
  EXPECT_EQ(dok().sciezkaPliku(), a);
  odpowiedz(oknoOTytule(kPytanie), "ACTION_NO");
  EXPECT_EQ(dok().sciezkaPliku(), c);
  EXPECT_EQ(dok().nazwa(), U"Mały projekt");

  // Unchanged: at once; a drop on another window or an empty one: nothing.
  app().deliverDrop(okno(), {c, a});
  idle();
  EXPECT_EQ(dok().sciezkaPliku(), a);
  // A drop on another window and an empty drop on the main window both leave the project at a.
  tk::Window* inne = tk::Window::create(U"inne", nullptr, 0, 100, 100);
  inne->show();
  app().deliverDrop(inne, {c});
  app().deliverDrop(okno(), {});
  idle();
  EXPECT_EQ(dok().sciezkaPliku(), a);
  inne->close();
}

TEST_F(KomendyProjektu, CtrlOOtwieraDialogOtwarcia) {
  const std::string sciezka = kopia("projekt_z_magazynem.velm");
  utworz();
  key(okno(), SDLK_o, tk::kModCtrl);
  tk::Window* dialog = oknoOTytule(kDialogOtwarcia);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->icon(), "wczytaj");
  auto* nazwa = dialog->mainWidget()->findById<tk::EditLine>("_name");
  ASSERT_NE(nazwa, nullptr);
  nazwa->setText(U"projekt_z_magazynem.velm");
  click(dialog->mainWidget()->findById("btOK"));
  EXPECT_EQ(dok().sciezkaPliku(), sciezka);
  // Any other result than open does nothing.
  g().naWynikDialoguOtwarcia(tk::kActionCancel, kopia("tablica_40.velm"));
  EXPECT_EQ(dok().sciezkaPliku(), sciezka);
}

TEST_F(KomendyProjektu, F1IPrzyciskPomocyPokazujaJednoOknoPomocy) {
  utworz();
  key(okno(), SDLK_F1);
  ASSERT_NE(g().oknoPomoc(), nullptr);
  OknoPomoc* pomoc = g().oknoPomoc();
  // The help window is taken as the most recently created window.
  tk::Window* oknoPomocy = app().windows().back().get();
  EXPECT_TRUE(oknoPomocy->isOpen());
  EXPECT_EQ(oknoPomocy->parent(), okno());
  click(widget("ibPomoc"));
  EXPECT_EQ(g().oknoPomoc(), pomoc);
  // F1 again shows the same window, not a second one.
  key(okno(), SDLK_F1);
  EXPECT_EQ(pomoc->okno(), oknoPomocy);
  // A second F1 and the help button both keep the one help window; only one window has the caption
  // "Help".
  EXPECT_EQ(windowsWithCaption(U"Help").size(), 1u);
  // Ctrl+N and the buttons of the windows still to come take the key and the click.
  key(okno(), SDLK_n, tk::kModCtrl);
  // Ctrl+N and these buttons are pressed only to show that the main window stays open afterwards.
  for (const char* id : {"ibStatystyki", "ibAktywnosci", "ibNowyWpis", "ibKonfiguracja"}) click(widget(id));
  EXPECT_TRUE(okno()->isOpen());
  okno()->close();
  idle();
  // Closing the main window closes the help window too.
  EXPECT_FALSE(isOpenWindow(oknoPomocy));
}

TEST_F(KomendyProjektu, OknaInformacyjneTworzoneRazIZamykaneZGlownym) {
  utworz({"velmora", kopia("projekt_z_magazynem.velm")});
  click(widget("ibOProjekcie"));
  ASSERT_NE(g().oknoOProjekcie(), nullptr);
  OknoOProjekcie* projekt = g().oknoOProjekcie();
  ASSERT_NE(projekt->okno(), nullptr);
  EXPECT_EQ(projekt->okno()->parent(), okno());
  // A new project closes the project window; showing it again reuses the object.
  g().nowyProjekt();
  idle();
  EXPECT_EQ(projekt->okno(), nullptr);
  click(widget("ibOProjekcie"));
  EXPECT_EQ(g().oknoOProjekcie(), projekt);
  ASSERT_NE(projekt->okno(), nullptr);
  projekt->zamknij();
  idle();

  click(widget("ibOProgramie"));
  ASSERT_NE(g().oknoOProgramie(), nullptr);
  tk::Window* oProgramie = g().oknoOProgramie()->okno();
  ASSERT_NE(oProgramie, nullptr);
  EXPECT_TRUE(oProgramie->isOpen());
  // The licence and technology windows are opened with the About window as their parent.
  g().pokazInformacjeLicencyjne(oProgramie);
  ASSERT_NE(g().oknoLicencji(), nullptr);
  ASSERT_NE(g().oknoLicencji()->okno(), nullptr);
  EXPECT_EQ(g().oknoLicencji()->okno()->parent(), oProgramie);
  g().pokazTechnologie(oProgramie);
  ASSERT_NE(g().oknoTechnologie(), nullptr);
  tk::Window* technologie = g().oknoTechnologie()->okno();
  ASSERT_NE(technologie, nullptr);

  // Closing the main window closes the About, licence and technology windows; the objects remain
  // and report no window.
  okno()->close();
  idle();
  EXPECT_FALSE(isOpenWindow(oProgramie));
  EXPECT_FALSE(isOpenWindow(technologie));
  EXPECT_EQ(g().oknoOProgramie()->okno(), nullptr);
  EXPECT_EQ(g().oknoLicencji()->okno(), nullptr);
}

struct PrzypadekStartu {
  const char* opis;
  DzialaniePoUruchomieniu tryb;
  bool plikWKonfiguracji;
  // Each case: the configured start mode, whether a file is configured, the command line, and the
  // file expected open, relative to katalog_.
  std::vector<std::string> argumenty;  // "@" stands for the fixture's relative name
  const char* otwarty;                 // nullptr: nothing opened
};

TEST_F(KomendyProjektu, WyborPrzyStarcie) {
  const std::string skonfigurowany = kopia("tablica_40.velm");
  kopia("projekt_z_magazynem.velm");
  const fs::path biezacy = fs::current_path();
  fs::current_path(katalog_);
  // Mode 0 opens nothing; modes 1 and 2 open the configured file; mode 1 with no configured file
  // opens nothing; an empty argument list falls back to the mode; a file argument wins over any
  // mode, only the first one counts, and "./x/../" is resolved to katalog_ even though x does not
  // exist.
  for (const PrzypadekStartu& p : std::vector<PrzypadekStartu>{
           {"mode 0", DzialaniePoUruchomieniu::NOWY_PROJEKT, true, {"velmora"}, nullptr},
           {"mode 1", DzialaniePoUruchomieniu::OSTATNI_PROJEKT, true, {"velmora"}, "tablica_40.velm"},
           {"mode 2", DzialaniePoUruchomieniu::WYBRANY_PROJEKT, true, {"velmora"}, "tablica_40.velm"},
           {"mode 1, no file", DzialaniePoUruchomieniu::OSTATNI_PROJEKT, false, {"velmora"}, nullptr},
           {"empty argument list", DzialaniePoUruchomieniu::WYBRANY_PROJEKT, true, {}, "tablica_40.velm"},
           {"relative argument, mode 0",
            DzialaniePoUruchomieniu::NOWY_PROJEKT,
            true,
            {"velmora", "projekt_z_magazynem.velm", "ignored.velm"},
            "projekt_z_magazynem.velm"},
           {"argument overrides mode 2",
            DzialaniePoUruchomieniu::WYBRANY_PROJEKT,
            true,
            {"velmora", "./x/../projekt_z_magazynem.velm"},
            "projekt_z_magazynem.velm"},
       }) {
    SCOPED_TRACE(p.opis);
    konfiguracja().dzialaniePoUruchomieniu = p.tryb;
    // An empty string stands for "no file configured".
    konfiguracja().plikDoOtwarcia = p.plikWKonfiguracji ? skonfigurowany : "";
    utworz(p.argumenty);
    if (p.otwarty) {
      EXPECT_EQ(dok().sciezkaPliku(), (katalog_ / p.otwarty).string());
    } else {
      EXPECT_TRUE(dok().sciezkaPliku().empty());
      EXPECT_EQ(liczbaKart(), 0u);
    }
    EXPECT_EQ(oknoOTytule(U"Error"), nullptr);
    EXPECT_FALSE(dok().zmodyfikowany());
    glowne_.reset();
    idle();
  }
  fs::current_path(biezacy);
}

TEST_F(KomendyProjektu, StanOknaWKonfiguracjiPrzyZamykaniu) {
  const std::string pierwszy = kopia("tablica_40.velm");
  const std::string drugi = kopia("projekt_z_magazynem.velm");
  struct Przypadek {
    DzialaniePoUruchomieniu tryb;
    bool zapisany;  // the project has a file
    std::string oczekiwany;
  };
  // On close: in mode 1 the file open at that moment is stored, or "" after a new project; modes 2
  // and 0 keep the configured file, pierwszy.
  for (const Przypadek& p : {Przypadek{DzialaniePoUruchomieniu::OSTATNI_PROJEKT, true, drugi},
                             Przypadek{DzialaniePoUruchomieniu::OSTATNI_PROJEKT, false, ""},
                             Przypadek{DzialaniePoUruchomieniu::WYBRANY_PROJEKT, true, pierwszy},
                             Przypadek{DzialaniePoUruchomieniu::NOWY_PROJEKT, true, pierwszy}}) {
    konfiguracja().dzialaniePoUruchomieniu = p.tryb;
    konfiguracja().plikDoOtwarcia = pierwszy;
    utworz({"velmora", drugi});
    if (!p.zapisany) g().nowyProjekt();
    okno()->requestClose();
    idle();
    EXPECT_EQ(g().okno(), nullptr);
    EXPECT_EQ(konfiguracja().plikDoOtwarcia, p.oczekiwany);
    // The normal window state and a positive width and height are stored on every close.
    EXPECT_EQ(konfiguracja().stanOkna, Konfiguracja::STAN_OKNA_NORMALNY);
    EXPECT_GT(konfiguracja().oknoSzerokosc, 0);
    EXPECT_GT(konfiguracja().oknoWysokosc, 0);
    glowne_.reset();
    idle();
  }
  // Stored also when the close is then cancelled.
  konfiguracja().dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::OSTATNI_PROJEKT;
  utworz({"velmora", drugi});
  zmien(dok());
  konfiguracja().plikDoOtwarcia.clear();
  okno()->requestClose();
  odpowiedz(oknoOTytule(kPytanie), "ACTION_CANCEL");
  // The file is stored even though the close was then cancelled.
  EXPECT_EQ(konfiguracja().plikDoOtwarcia, drugi);
}

TEST_F(KomendyProjektu, PozycjaOknaPozaEkranamiPomijana) {
  SDL_Rect ekran;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &ekran), 0);
  struct Przypadek {
    int x, y;
    bool stosowana;
  };
  for (const Przypadek& p :
       {Przypadek{ekran.x + 10, ekran.y + 20, true}, Przypadek{100000, 100000, false}, Przypadek{-5000, ekran.y, false},
        Przypadek{ekran.x + ekran.w - 10, ekran.y, false}, Przypadek{INT_MIN, 20, false}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    const tk::Point wynik = pozycjaOknaDoUzycia(p.x, p.y, 400, 300);
    if (p.stosowana) {
      EXPECT_EQ(wynik.x, p.x);
      EXPECT_EQ(wynik.y, p.y);
    } else {
      // A rejected position comes back as INT32_MIN in both coordinates.
      EXPECT_EQ(wynik.x, INT32_MIN);
      EXPECT_EQ(wynik.y, INT32_MIN);
    }
  }
  // The window itself.
  konfiguracja().oknoX = 100000;
  konfiguracja().oknoY = 100000;
  utworz();
  // A stored position of 100000,100000 is not used for the window.
  EXPECT_NE(okno()->rect().x, 100000);
  glowne_.reset();
  idle();
  konfiguracja().oknoX = ekran.x + 10;
  konfiguracja().oknoY = ekran.y + 20;
  konfiguracja().oknoSzerokosc = 500;
  konfiguracja().oknoWysokosc = 400;
  utworz();
  // An accepted position with a stored size gives exactly that rectangle, in normal state.
  EXPECT_EQ(okno()->rect(), tk::Rect(ekran.x + 10, ekran.y + 20, 500, 400));
  EXPECT_EQ(okno()->state(), tk::kWindowNormal);
  glowne_.reset();
  idle();
  konfiguracja().stanOkna = Konfiguracja::STAN_OKNA_ZMAKSYMALIZOWANY;
  utworz();
  // The maximised state stored in the configuration is restored on creation.
  EXPECT_EQ(okno()->state(), tk::kWindowMaximised);
}

}  // namespace
}  // namespace velmora::test
