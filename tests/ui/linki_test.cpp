// The link list of a card in a test window, and the add-link and add-file
// windows, on a saved project in a scratch folder.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/dokument.h"
#include "core/gniazdo_testowe.h"
#include "core/link.h"
#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/url_button.h"
#include "ui/akcje.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/okno_wpisow.h"
#include "ui/szablon_widoku_wpisu_rozwiniety.h"
#include "ui/widok_linku.h"
#include "ui/widok_listy_linkow.h"
#include "ui/widok_wpisu.h"

namespace velmora::test {
namespace {

// Fixture for a saved project with one new card: b.velm in the scratch folder katalog_, and the
// card's folder b_fstore/<card number> made up front. The helpers open views and windows for that
// card.
class LinkiTest : public GlowneOknoFixture {
 public:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    utworz();
    // The tests expect the store beside this file, as katalog_/b_fstore.
    dok().ustawSciezkePliku((katalog_ / "b.velm").string());
    wpis_ = dok().zarejestrujNowyWpis(&dok().listaNowych);
    // The card's folder exists before any test, so plik() can write into it.
    fs::create_directories(katalog_ / "b_fstore" / std::to_string(wpis_->numer()));
  }
  // The card's own folder inside the store.
  fs::path magazyn() const { return katalog_ / "b_fstore" / std::to_string(wpis_->numer()); }
  // List of the card's links in a 400×300 window; the returned pointer stays valid while the
  // window owns the view.
  WidokListyLinkow* otworzListe() {
    auto lista = std::make_unique<WidokListyLinkow>(*wpis_);
    WidokListyLinkow* l = lista.get();
    open(std::move(lista), 400, 300);
    return l;
  }
  // Writes a one-byte file "x" into the card's folder and links it to the card with type 32, the
  // full path as target and an empty name.
  Link* plik(const std::string& nazwa) {
    zapisz(magazyn() / nazwa, "x");
    return dok().linki.utworzLink(wpis_, 32, tk::fromUtf8((magazyn() / nazwa).string()), U"");
  }
  // The temporary stream writes t and closes at the end of the statement, so the file is complete
  // on return.
  static void zapisz(const fs::path& p, const std::string& t) { std::ofstream(p) << t; }
  // The card's add-file window with `zrodlo` as its source, OK clicked.
  OknoDodajPlikDoFStore* dodajPrzezOkno(const fs::path& zrodlo) {
    // Idled so the window is up before its fields are looked up by id.
    OknoDodajPlikDoFStore* okno = g().oknaDodawaniaPlikow().pokazDla(wpis_);
    idle();
    // elCel is the source field and btOK the button that starts the add.
    okno->okno()->mainWidget()->findById<tk::EditLine>("elCel")->setText(tk::fromUtf8(zrodlo.string()));
    click(okno->okno()->mainWidget()->findById("btOK"));
    return okno;
  }
  // Sends an action by id to one link view, then idles so deferred work and any question window
  // appear.
  void akcja(WidokLinku* w, int id) {
    w->dispatchAction(tk::Action(id, "X"));
    idle();
  }
  // The card's view in the main window's New column, expanded.
  WidokWpisu* rozwinietaKarta() {
    // Filters the New column so the card shows there; the result is null if column 1 is not an
    // OknoWpisow or the card is missing from it.
    dok().filtrujOknoNowych();
    idle();
    auto* kolumna = dynamic_cast<OknoWpisow*>(g().kolumnaWpisow(1));
    if (!kolumna) return nullptr;
    for (int i = 0; i < kolumna->liczbaWidokow(); ++i) {
      if (kolumna->widok(i)->wpis() == wpis_) {
        kolumna->widok(i)->rozwin();
        idle();
        return kolumna->widok(i);
      }
    }
    return nullptr;
  }

  Wpis* wpis_ = nullptr;
};

// The list follows the document: a link made after the list opened appears at index 2. Its type-4
// target inside the project folder reads back as "c.txt", which the button also shows.
TEST_F(LinkiTest, ListFollowsTheCardAndMovesMarkModified) {
  Link* a = dok().linki.utworzLink(wpis_, 1, U"a.org", U"A");
  Link* b = dok().linki.utworzLink(wpis_, 1, U"b.org", U"B");
  WidokListyLinkow* lista = otworzListe();
  Link* c = dok().linki.utworzLink(wpis_, 4, tk::fromUtf8((katalog_ / "c.txt").string()), U"");
  ASSERT_EQ(lista->childCount(), 3);
  EXPECT_EQ(lista->indeksDla(*c), 2);
  EXPECT_EQ(c->cel(), U"c.txt");
  EXPECT_EQ(lista->widokDla(*c)->przyciskLinku()->text(), U"c.txt");

  tk::Action gora(AKCJA_LINK_W_GORE, "X"), dol(AKCJA_LINK_W_DOL, "X");
  // onActionState returns true when the view handles the action and sets its enabled state: the
  // first link cannot move up but can move down.
  EXPECT_TRUE(lista->widokDla(*a)->onActionState(gora));
  EXPECT_FALSE(gora.isEnabled());
  lista->widokDla(*a)->onActionState(dol);
  EXPECT_TRUE(dol.isEnabled());

  // Activity count before the moves, to show that moving adds none.
  const std::size_t aktywnosci = dok().aktywnosci.liczba();
  akcja(lista->widokDla(*b), AKCJA_LINK_W_GORE);
  EXPECT_EQ(wpis_->link(0), b);
  EXPECT_EQ(lista->indeksDla(*b), 0);
  akcja(lista->widokDla(*b), AKCJA_LINK_W_DOL);
  // Two moves down take b from the top to the last of three places.
  akcja(lista->widokDla(*b), AKCJA_LINK_W_DOL);
  EXPECT_EQ(wpis_->link(2), b);
  EXPECT_EQ(lista->indeksDla(*b), 2);
  EXPECT_TRUE(dok().zmodyfikowany());
  EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci);  // moving records nothing

  // The test clipboard is set as platform to catch copied texts, and unset before it goes out of
  // scope so no pointer to it is left.
  SchowekTestowy schowek;
  tk::setPlatform(&schowek);
  akcja(lista->widokDla(*c), AKCJA_KOPIUJ_NAZWE_LINKU);
  akcja(lista->widokDla(*c), AKCJA_KOPIUJ_SCIEZKE_LINKU);
  tk::setPlatform(nullptr);
  // Both the name and the path copy as "c.txt": the link has no name of its own.
  EXPECT_EQ(schowek.teksty, (std::vector<std::string>{"c.txt", "c.txt"}));
}

// Renaming shows an editor in place of the button; a name of spaces only disables OK, and an
// accepted name is kept as typed, spaces included.
TEST_F(LinkiTest, RenameInPlace) {
  Link* a = dok().linki.utworzLink(wpis_, 1, U"a.org", U"A");
  WidokListyLinkow* lista = otworzListe();
  WidokLinku* w = lista->widokDla(*a);
  akcja(w, AKCJA_EDYTUJ_NAZWE_LINKU);
  ASSERT_NE(w->edytorNazwy(), nullptr);
  EXPECT_FALSE(w->przyciskLinku()->isVisible());
  w->edytorNazwy()->setText(U"   ");
  EXPECT_FALSE(w->przyciskOK()->isEnabled());
  w->edytorNazwy()->setText(U" Nowa ");
  click(w->przyciskOK());
  EXPECT_EQ(a->nazwa(), U" Nowa ");
  EXPECT_EQ(w->przyciskLinku()->text(), U" Nowa ");
  EXPECT_TRUE(w->przyciskLinku()->isVisible());
  const std::size_t aktywnosci = dok().aktywnosci.liczba();
  akcja(w, AKCJA_EDYTUJ_NAZWE_LINKU);
  w->edytorNazwy()->setText(U"inna");
  // Escape on key-up cancels: the name stays, the editor shows the current name again, and no
  // activity is recorded.
  keyUp(lista->window(), SDLK_ESCAPE);
  EXPECT_EQ(a->nazwa(), U" Nowa ");
  EXPECT_EQ(w->edytorNazwy()->text(), U" Nowa ");
  EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci);
}

// Deleting a stored file asks first; No keeps the file. Two Yes answers both return true but
// delete once: the file goes, the link is deleted, its view is removed and exactly one activity is
// added.
TEST_F(LinkiTest, DeleteAsksAndASecondAnswerRecordsNothing) {
  Link* f = plik("a.txt");
  WidokListyLinkow* lista = otworzListe();
  WidokLinku* w = lista->widokDla(*f);
  akcja(w, AKCJA_USUN_LINK);
  tk::Window* pytanie = oknoOTytule(U"Delete?");
  ASSERT_NE(pytanie, nullptr);
  // With no other link naming the file, the question speaks of deleting the file.
  EXPECT_EQ(tekstKomunikatu(pytanie), tk::tr("EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_FILE_QUESTION"));
  odpowiedz(pytanie, "ACTION_NO");
  EXPECT_TRUE(fs::exists(magazyn() / "a.txt"));
  const std::size_t aktywnosci = dok().aktywnosci.liczba();
  EXPECT_TRUE(w->onPotwierdzonoUsuniecie(tk::kActionYes));
  EXPECT_TRUE(w->onPotwierdzonoUsuniecie(tk::kActionYes));  // a second question for the same link
  idle();
  EXPECT_FALSE(fs::exists(magazyn() / "a.txt"));
  EXPECT_TRUE(f->usuniety());
  EXPECT_EQ(lista->childCount(), 0);
  EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci + 1);
}

// The question tells what Yes does: the file goes only where no other link
// names it.
TEST_F(LinkiTest, TheDeleteQuestionSpeaksOfTheFileOnlyWhereNoOtherLinkNamesIt) {
  // The card number as text, since the other links' targets below start with it.
  const std::u32string numer = tk::fromUtf8(std::to_string(wpis_->numer()));
  const std::u32string adres = U"file://" + tk::fromUtf8(magazyn().string());
  struct Przypadek {
    const char* opis;
    std::uint64_t typInnego;  // 0: no other link
    std::u32string celInnego;
    bool innyUsuniety;
    // Key of the question text expected for the case.
    const char* pytanie;
  } przypadki[] = {
      {"no other link", 0, U"", false, "EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_FILE_QUESTION"},
      {"another card's stored link", 32, numer + U"/a.txt", false,
       "EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_LINK_QUESTION"},
      {"a file:// address", 1, adres + U"/a.txt", false, "EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_LINK_QUESTION"},
      {"the other link deleted", 32, numer + U"/a.txt", true, "EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_FILE_QUESTION"},
      {"another file", 32, numer + U"/b.txt", false, "EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_FILE_QUESTION"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    Link* f = plik("a.txt");
    if (p.typInnego != 0) {
      Wpis* inny = dok().zarejestrujNowyWpis(&dok().listaArchiwum);
      dok().linki.utworzLink(inny, p.typInnego, p.celInnego, U"")->ustawUsuniety(p.innyUsuniety);
    }
    WidokListyLinkow* lista = otworzListe();
    akcja(lista->widokDla(*f), AKCJA_USUN_LINK);
    tk::Window* pytanie = oknoOTytule(U"Delete?");
    ASSERT_NE(pytanie, nullptr);
    EXPECT_EQ(tekstKomunikatu(pytanie), tk::tr(p.pytanie));
    odpowiedz(pytanie, "ACTION_NO");
    EXPECT_FALSE(f->usuniety());
    EXPECT_TRUE(fs::exists(magazyn() / "a.txt"));
    // Out of the way of the next case.
    dok().linki.kazdy([](Link& l) {
      l.ustawUsuniety(true);
      return 0;
    });
    // The list window is closed so each case opens a fresh one.
    lista->window()->close();
    idle();
  }
}

// A stored file that a card in the Archive lists too stays on disk for it;
// the link itself is deleted all the same.
TEST_F(LinkiTest, DeletingAStoredFileSparesItWhileAnotherCardListsIt) {
  // The card number as text, the start of the other card's targets.
  const std::u32string numer = tk::fromUtf8(std::to_string(wpis_->numer()));
  struct Przypadek {
    std::string plik;
    std::u32string celInnego;
    bool innyUsuniety;
    bool zostaje;
  } przypadki[] = {
      {"shared.txt", numer + U"/shared.txt", false, true},
      {"spelt.txt", U"./" + numer + U"//spelt.txt", false, true},
      {"dropped.txt", numer + U"/dropped.txt", true, false},
  };
  // Each case answers Yes directly. The spelling "./<number>//spelt.txt" still names the same file
  // and spares it; a deleted link spares nothing. Either way the link goes with one activity and
  // the other card's link keeps its state.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.plik);
    Link* f = plik(p.plik);
    Wpis* inny = dok().zarejestrujNowyWpis(&dok().listaArchiwum);
    Link* drugi = dok().linki.utworzLink(inny, 32, p.celInnego, U"");
    drugi->ustawUsuniety(p.innyUsuniety);
    WidokListyLinkow* lista = otworzListe();
    const std::size_t aktywnosci = dok().aktywnosci.liczba();
    EXPECT_TRUE(lista->widokDla(*f)->onPotwierdzonoUsuniecie(tk::kActionYes));
    idle();
    EXPECT_FALSE(zamknijBledy());
    EXPECT_TRUE(f->usuniety());
    EXPECT_EQ(lista->childCount(), 0);
    EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci + 1);
    EXPECT_EQ(fs::exists(magazyn() / p.plik), p.zostaje);
    EXPECT_EQ(drugi->usuniety(), p.innyUsuniety);
    // The count reads 0 once the other link is deleted, so deleted links are not counted.
    EXPECT_EQ(inny->liczbaLinkow(), p.innyUsuniety ? 0u : 1u);
    lista->window()->close();
    idle();
  }
}

// Targets that leave the card's folder: "../../x" climbs out of the store, "/etc/hostname" is
// absolute, "3/../../x" climbs out through another folder name, and "99/y" passes through a link
// inside the store to a folder beside it. Each delete and each open ends in an error box, the link
// is not deleted and both files keep their text.
TEST_F(LinkiTest, StoredFilesOutsideTheStoreAreNeitherDeletedNorOpened) {
  zapisz(katalog_ / "x", "keep");
  fs::create_directories(katalog_ / "poza");
  zapisz(katalog_ / "poza" / "y", "keep");
  // A link inside the store that points at katalog_/poza, so "99/y" reaches a file outside it.
  fs::create_symlink(katalog_ / "poza", katalog_ / "b_fstore" / "99");
  const char32_t* cele[] = {U"../../x", U"/etc/hostname", U"3/../../x", U"99/y"};
  for (const char32_t* cel : cele) {
    Link* l = dok().linki.utworzLink(wpis_, 32, cel, U"zly");
    WidokListyLinkow* lista = otworzListe();
    WidokLinku* w = lista->widokDla(*l);
    ASSERT_NE(w, nullptr);
    w->onPotwierdzonoUsuniecie(tk::kActionYes);
    EXPECT_TRUE(zamknijBledy()) << tk::toUtf8(cel);
    EXPECT_FALSE(l->usuniety());
    click(w->przyciskLinku());
    EXPECT_TRUE(zamknijBledy()) << tk::toUtf8(cel);
    // Marked deleted by hand before the next target's list opens.
    l->ustawUsuniety(true);
    lista->window()->close();
    idle();
  }
  EXPECT_EQ(czytaj(katalog_ / "x"), "keep");
  EXPECT_EQ(czytaj(katalog_ / "poza" / "y"), "keep");
}

// The project's store made a link (as `wskazanie` gives it) to a folder
// beside it, with everything that was in it; undone by the returned call.
std::function<void()> magazynJakoDowiazanie(const fs::path& katalog, const fs::path& wskazanie) {
  // The real store is moved to gdzie_indziej with the card's folder in it, so the link's target
  // holds the same contents.
  fs::rename(katalog / "b_fstore", katalog / "gdzie_indziej");
  // wskazanie may be relative, resolved from katalog, or absolute; every caller points it at a
  // folder in katalog.
  fs::create_directory_symlink(wskazanie, katalog / "b_fstore");
  // Undoes the change: fs::remove on the link removes the link alone, then the folder is moved
  // back.
  return [katalog] {
    fs::remove(katalog / "b_fstore");
    fs::rename(katalog / "gdzie_indziej", katalog / "b_fstore");
  };
}

// In a project whose store is a link an add is refused before anything is
// asked or copied, and the window says why and where the link points.
TEST_F(LinkiTest, AddingToAStoreThatIsALinkIsRefusedAndSaysWhy) {
  // raport.txt exists both as source ("new") and in the store ("stored"), so an add into the store
  // would ask to overwrite; the test expects no such question.
  zapisz(katalog_ / "raport.txt", "new");
  zapisz(magazyn() / "raport.txt", "stored");
  struct Przypadek {
    const char* jezyk;
    fs::path wskazanie;
    std::u32string tekst;  // with the link and its target in place of the %s
  } przypadki[] = {
      {"en", "gdzie_indziej",
       U"The file storage folder %s is a link to %s. Files are added to or deleted from a file storage folder only "
       U"where it is a folder of its own; nothing was done."},
      {"en", katalog_ / "gdzie_indziej",
       U"The file storage folder %s is a link to %s. Files are added to or deleted from a file storage folder only "
       U"where it is a folder of its own; nothing was done."},
      {"pl", "gdzie_indziej",
       U"Folder magazynu plik\u00F3w %s jest dowi\u0105zaniem do %s. Pliki dodaje si\u0119 do magazynu i usuwa z "
       U"niego tylko wtedy, gdy jest on zwyk\u0142ym folderem; nic nie zrobiono."},
  };
  // Relative and absolute links, English and Polish texts: both %s are filled with the store path
  // and the absolute path of gdzie_indziej, even where the link is relative. Nothing is linked,
  // the stored file keeps its text, and the document stays unmodified.
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.jezyk) + " " + p.wskazanie.string());
    const auto przywroc = magazynJakoDowiazanie(katalog_, p.wskazanie);
    app().setLanguage(p.jezyk);
    OknoDodajPlikDoFStore* okno = dodajPrzezOkno(katalog_ / "raport.txt");
    EXPECT_EQ(oknoOTytule(tk::tr("CONFIRM_OVERWRITE_TITLE")), nullptr);
    tk::Window* blad = oknoOTytule(tk::tr("MESSAGEBOX_TITLE_BUG"));
    ASSERT_NE(blad, nullptr);
    EXPECT_EQ(tekstKomunikatu(blad), tk::fill(p.tekst, {tk::fromUtf8((katalog_ / "b_fstore").string()),
                                                        tk::fromUtf8((katalog_ / "gdzie_indziej").string())}));
    odpowiedz(blad, "ACTION_OK");
    // English again before the checks, so later cases and tests find English titles.
    app().setLanguage("en");
    EXPECT_EQ(wpis_->liczbaLinkow(), 0u);
    EXPECT_EQ(czytaj(magazyn() / "raport.txt"), "stored");
    EXPECT_FALSE(dok().zmodyfikowany());
    okno->zamknij();
    idle();
    // The store is restored after the window is closed, ready for the next case.
    przywroc();
  }
}

// The card's "Add file" says so at once: no window asks for a file first,
// and no line of the message comes from a file name.
TEST_F(LinkiTest, AddingFromTheCardToAStoreThatIsALinkOpensNoWindow) {
  // The second target's name holds a newline; the message must still be a single line. The target
  // folder is made first so the link resolves.
  for (const fs::path& wskazanie : {fs::path("gdzie_indziej"), fs::path("gdzie\nNothing else is copied")}) {
    SCOPED_TRACE(wskazanie.string());
    fs::create_directories(katalog_ / wskazanie);
    const auto przywroc = magazynJakoDowiazanie(katalog_, wskazanie);
    WidokWpisu* widok = rozwinietaKarta();
    ASSERT_NE(widok, nullptr);
    auto* szablon = dynamic_cast<SzablonWidokuWpisuRozwiniety*>(widok->szablon());
    ASSERT_NE(szablon, nullptr);
    // The template's add runs directly, and the error box comes up in place of the Add file
    // window.
    szablon->dodajPlik();
    idle();
    tk::Window* blad = oknoOTytule(tk::tr("MESSAGEBOX_TITLE_BUG"));
    ASSERT_NE(blad, nullptr);
    const std::u32string tekst = tekstKomunikatu(blad);
    EXPECT_NE(tekst.find(U" is a link to "), std::u32string::npos) << tk::toUtf8(tekst);
    EXPECT_EQ(tekst.find(U'\n'), std::u32string::npos) << tk::toUtf8(tekst);
    EXPECT_EQ(oknoOTytule(tk::tr("ADD_FILE_WIN_TITLE")), nullptr);
    odpowiedz(blad, "ACTION_OK");
    EXPECT_EQ(wpis_->liczbaLinkow(), 0u);
    przywroc();
    // Removes the folder made for this case after the real store is back.
    fs::remove_all(katalog_ / wskazanie);
  }
}

// Deleting a stored file's link in a project whose store is a link asks of
// the link alone and deletes only it: the file stays where it is.
TEST_F(LinkiTest, DeletingInAStoreThatIsALinkDeletesTheLinkAlone) {
  // For a relative and an absolute link the question speaks of the link alone; Yes deletes the
  // link with one activity while the file, read through gdzie_indziej, still holds "x".
  for (const fs::path& wskazanie : {fs::path("gdzie_indziej"), katalog_ / "gdzie_indziej"}) {
    SCOPED_TRACE(wskazanie.string());
    Link* f = plik("a.txt");
    const auto przywroc = magazynJakoDowiazanie(katalog_, wskazanie);
    WidokListyLinkow* lista = otworzListe();
    const std::size_t aktywnosci = dok().aktywnosci.liczba();
    akcja(lista->widokDla(*f), AKCJA_USUN_LINK);
    tk::Window* pytanie = oknoOTytule(U"Delete?");
    ASSERT_NE(pytanie, nullptr);
    EXPECT_EQ(tekstKomunikatu(pytanie), tk::tr("EXPANDED_CARD_TEMPL_LINK_POPUP_DELETE_LINK_QUESTION"));
    odpowiedz(pytanie, "ACTION_YES");
    idle();
    EXPECT_FALSE(zamknijBledy());
    EXPECT_TRUE(f->usuniety());
    EXPECT_EQ(lista->childCount(), 0);
    EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci + 1);
    EXPECT_EQ(czytaj(katalog_ / "gdzie_indziej" / std::to_string(wpis_->numer()) / "a.txt"), "x");
    lista->window()->close();
    idle();
    przywroc();
  }
}

// The add-link window starts with the empty-target error and OK disabled. With "doc.txt", the
// folder kind reports that it is not a directory, while the file kind accepts it because it is
// found beside the project. The saved link has type 2, the full path as target and the file name
// as name, and the window closes.
TEST_F(LinkiTest, AddLinkChecksRelativeTargetsInTheProjectFolder) {
  zapisz(katalog_ / "doc.txt", "d");
  OknoDodajLink* okno = g().oknaDodawaniaLinkow().pokazDla(wpis_);
  idle();
  tk::Widget* korzen = okno->okno()->mainWidget();
  auto* cel = korzen->findById<tk::EditLine>("elCel");
  auto* blad = korzen->findById<tk::TextLabel>("twBlad");
  auto* ok = korzen->findById("btOK");
  EXPECT_EQ(blad->text(), tk::tr("ADD_LINK_WIN_ERROR_EMPTY_TARGET_TITLE"));
  EXPECT_FALSE(ok->isEnabled());
  cel->setText(U"doc.txt");
  // The existing comment gives the default kind's rule; the file's existence is checked only after
  // switching kind.
  EXPECT_TRUE(ok->isEnabled());  // web: anything non-blank
  click(korzen->findById("rbLinkDoFolderu"));
  EXPECT_EQ(blad->text(), tk::tr("ADD_LINK_WIN_ERROR_TARGET_IS_NOT_DIRECTORY_TITLE"));
  click(korzen->findById("rbLinkDoPliku"));
  EXPECT_TRUE(ok->isEnabled());  // found beside the project, not in the current folder
  click(ok);
  ASSERT_EQ(wpis_->liczbaLinkow(), 1u);
  EXPECT_EQ(wpis_->link(0)->typ(), 2u);
  EXPECT_EQ(wpis_->link(0)->cel(), tk::fromUtf8((katalog_ / "doc.txt").string()));
  EXPECT_EQ(wpis_->link(0)->nazwa(), U"doc.txt");
  EXPECT_EQ(okno->okno(), nullptr);
}

// The first add copies "r1" into the card's folder and links it as "<card number>/raport.txt".
TEST_F(LinkiTest, AddFileCopiesAsksBeforeOverwritingAndRelinksADeletedFile) {
  zapisz(katalog_ / "raport.txt", "r1");
  OknoDodajPlikDoFStore* okno = g().oknaDodawaniaPlikow().pokazDla(wpis_);
  idle();
  auto wpisz = [&](const std::string& sciezka) {
    okno->okno()->mainWidget()->findById<tk::EditLine>("elCel")->setText(tk::fromUtf8(sciezka));
  };
  wpisz((katalog_ / "raport.txt").string());
  click(okno->okno()->mainWidget()->findById("btOK"));
  EXPECT_EQ(czytaj(magazyn() / "raport.txt"), "r1");
  ASSERT_EQ(wpis_->liczbaLinkow(), 1u);
  Link* l = wpis_->link(0);
  EXPECT_EQ(l->cel(), tk::fromUtf8(std::to_string(wpis_->numer()) + "/raport.txt"));

  // Again, changed: the question, then Yes overwrites; no second link.
  zapisz(katalog_ / "raport.txt", "r2");
  okno = g().oknaDodawaniaPlikow().pokazDla(wpis_);
  idle();
  wpisz((katalog_ / "raport.txt").string());
  click(okno->okno()->mainWidget()->findById("btOK"));
  // The changed source triggers the overwrite question; Yes writes "r2" and keeps the single link.
  odpowiedz(oknoOTytule(U"Confirm overwrite"), "ACTION_YES");
  EXPECT_EQ(czytaj(magazyn() / "raport.txt"), "r2");
  EXPECT_EQ(wpis_->liczbaLinkow(), 1u);

  // The stored file itself, after its link was deleted: no copy, a live link.
  l->ustawUsuniety(true);
  okno = g().oknaDodawaniaPlikow().pokazDla(wpis_);
  idle();
  wpisz((magazyn() / "raport.txt").string());
  click(okno->okno()->mainWidget()->findById("btOK"));
  EXPECT_EQ(oknoOTytule(U"Confirm overwrite"), nullptr);
  ASSERT_EQ(wpis_->liczbaLinkow(), 1u);
  EXPECT_NE(wpis_->link(0), l);
  EXPECT_EQ(czytaj(magazyn() / "raport.txt"), "r2");
}

// A store that a Save As (here another process's, by its hold) is replacing
// takes no file: the window says so, and nothing is made in it.
TEST_F(LinkiTest, AddFileWaitsForASaveAsReplacingTheStore) {
  // The marker file in the store, with the store held under an exclusive flock, is what the add
  // reads as a Save As in progress: an error box, no link, and the card's folder left empty.
  zapisz(katalog_ / "contract.pdf", "c");
  zapisz(katalog_ / "b_fstore" / ".velmora-unfinished-save-as", "velmora unfinished save as\n");
  // The store is opened as a directory so flock locks the directory itself for the test's
  // duration.
  const int trzymany = ::open((katalog_ / "b_fstore").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(trzymany, 0);
  ASSERT_EQ(::flock(trzymany, LOCK_EX), 0);
  dodajPrzezOkno(katalog_ / "contract.pdf");
  tk::Window* blad = oknoOTytule(U"Error");
  ASSERT_NE(blad, nullptr);
  EXPECT_NE(tekstKomunikatu(blad).find(U"is being replaced by a Save As"), std::u32string::npos)
      << tk::toUtf8(tekstKomunikatu(blad));
  // The lock is released only after the error boxes are closed, so the add ran while it was held.
  zamknijBledy();
  ::close(trzymany);
  EXPECT_EQ(wpis_->liczbaLinkow(), 0u);
  EXPECT_TRUE(fs::is_empty(magazyn()));
}

// A leftover of a Save As met by an add is set aside with everything in it;
// the window tells where before it closes, and the file is added.
TEST_F(LinkiTest, AddFileTellsWhereALeftoverWasSetAside) {
  // The same marker with no lock held is a leftover: the whole store is moved aside into a sibling
  // whose name starts "b_fstore (unfinished Save As ", and the file goes into a fresh store.
  zapisz(katalog_ / "contract.pdf", "c");
  zapisz(katalog_ / "b_fstore" / ".velmora-unfinished-save-as", "velmora unfinished save as\n");
  zapisz(magazyn() / "old.txt", "old");
  OknoDodajPlikDoFStore* okno = dodajPrzezOkno(katalog_ / "contract.pdf");
  tk::Window* uwaga = oknoOTytule(U"Warning");
  ASSERT_NE(uwaga, nullptr);
  const std::string tekst = tk::toUtf8(tekstKomunikatu(uwaga));
  EXPECT_NE(tekst.find("b_fstore (unfinished Save As "), std::string::npos) << tekst;
  // The add window stays open while the warning is up and closes only after OK.
  EXPECT_NE(okno->okno(), nullptr);
  odpowiedz(uwaga, "ACTION_OK");
  EXPECT_EQ(okno->okno(), nullptr);
  EXPECT_EQ(wpis_->liczbaLinkow(), 1u);
  EXPECT_EQ(czytaj(magazyn() / "contract.pdf"), "c");
  // old.txt went with the set-aside store, so the fresh card folder does not have it.
  EXPECT_FALSE(fs::exists(magazyn() / "old.txt"));
  std::vector<fs::path> odlozone;
  // Finds the set-aside folders by their name prefix; there must be exactly one, holding old.txt
  // but not the marker.
  for (const auto& e : fs::directory_iterator(katalog_)) {
    if (e.path().filename().string().starts_with("b_fstore (unfinished Save As ")) odlozone.push_back(e.path());
  }
  ASSERT_EQ(odlozone.size(), 1u);
  EXPECT_EQ(czytaj(odlozone[0] / magazyn().filename() / "old.txt"), "old");
  EXPECT_FALSE(fs::exists(odlozone[0] / ".velmora-unfinished-save-as"));
}

TEST_F(LinkiTest, AddFileRefusesWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((katalog_ / "fifo").c_str(), 0600), 0);
  const fs::path gniazdo = katalog_ / "gniazdo";
  // The socket must be bound at gniazdo before its path is tried as a source.
  test::GniazdoTestowe s(gniazdo);
  ASSERT_TRUE(s.zwiazane());
  OknoDodajPlikDoFStore* okno = g().oknaDodawaniaPlikow().pokazDla(wpis_);
  idle();
  tk::Widget* korzen = okno->okno()->mainWidget();
  auto* blad = korzen->findById<tk::TextLabel>("twBlad");
  // A FIFO, /dev/null, a socket, a directory, ".." and "." each show the not-a-file error and
  // disable OK.
  for (const std::string& z : {(katalog_ / "fifo").string(), std::string("/dev/null"), gniazdo.string(),
                               katalog_.string(), (katalog_ / "..").string(), (katalog_ / ".").string()}) {
    korzen->findById<tk::EditLine>("elCel")->setText(tk::fromUtf8(z));
    EXPECT_EQ(blad->text(), tk::tr("ADD_FILE_WIN_ERROR_TARGET_IS_NOT_FILE_TITLE")) << z;
    EXPECT_FALSE(korzen->findById("btOK")->isEnabled());
    // OK checks again (a FIFO must not block).
    okno->dodajPlik(true);
    EXPECT_TRUE(zamknijBledy()) << z;
  }
  // Nothing was linked or copied for any source.
  EXPECT_EQ(wpis_->liczbaLinkow(), 0u);
  EXPECT_TRUE(fs::is_empty(magazyn()));
  // The name in the store is the last path part: empty for a trailing slash, "..", "." or an empty
  // path, and kept with its letter case otherwise.
  EXPECT_EQ(OknoDodajPlikDoFStore::nazwaWMagazynie("/a/"), "");
  EXPECT_EQ(OknoDodajPlikDoFStore::nazwaWMagazynie("/a/.."), "");
  EXPECT_EQ(OknoDodajPlikDoFStore::nazwaWMagazynie("/a/."), "");
  EXPECT_EQ(OknoDodajPlikDoFStore::nazwaWMagazynie(""), "");
  EXPECT_EQ(OknoDodajPlikDoFStore::nazwaWMagazynie("/a/b.TXT"), "b.TXT");
}

// On this system '\\' is a letter of a file name like any other: such a file
// is stored under its own name, and its link opens it.
TEST_F(LinkiTest, AddFileStoresANameWithBackslashes) {
  // Backslashes at the start, in the middle and at the end, and "..\\x", which is one name here,
  // not a step up. Each is copied under its own name, linked as "<card number>/<name>" with the
  // file name as link name, and opens at the canonical path in the store.
  for (const std::string nazwa : {"a\\b c.txt", "\\start.txt", "end\\", "..\\x"}) {
    SCOPED_TRACE(nazwa);
    zapisz(katalog_ / nazwa, "tresc " + nazwa);
    OknoDodajPlikDoFStore* okno = g().oknaDodawaniaPlikow().pokazDla(wpis_);
    idle();
    tk::Widget* korzen = okno->okno()->mainWidget();
    korzen->findById<tk::EditLine>("elCel")->setText(tk::fromUtf8((katalog_ / nazwa).string()));
    EXPECT_FALSE(korzen->findById("twBlad")->isVisible());
    ASSERT_TRUE(korzen->findById("btOK")->isEnabled());
    const std::size_t przed = wpis_->liczbaLinkow();
    click(korzen->findById("btOK"));
    EXPECT_FALSE(zamknijBledy());
    EXPECT_EQ(czytaj(magazyn() / nazwa), "tresc " + nazwa);
    ASSERT_EQ(wpis_->liczbaLinkow(), przed + 1);
    const Link* l = wpis_->link(przed);
    EXPECT_EQ(l->cel(), tk::fromUtf8(std::to_string(wpis_->numer()) + "/" + nazwa));
    EXPECT_EQ(l->nazwa(), tk::fromUtf8(nazwa));
    // weakly_canonical gives the absolute path the opener is expected to receive.
    EXPECT_EQ(l->celDoOtwarcia(), tk::fromUtf8(fs::weakly_canonical(magazyn() / nazwa).string()));
  }
  // Nothing else landed in the card's folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(magazyn()), fs::directory_iterator()), 4);
}

// Names up to the file system's limit are added like any other, and the
// copy leaves nothing beside the store or in the card's folder.
TEST_F(LinkiTest, AddFileTakesNamesUpToTheLimit) {
  // 80 copies of a three-byte sequence make a 240-byte name, between the 249-byte and 255-byte
  // ASCII names.
  std::string cjk;
  for (int i = 0; i < 80; ++i) cjk += "\xe6\xbc\xa2";
  const std::string nazwy[] = {std::string(249, 'c'), cjk, std::string(255, 'e')};
  for (const std::string& nazwa : nazwy) {
    SCOPED_TRACE(nazwa.size());
    zapisz(katalog_ / nazwa, "tresc " + nazwa);
    OknoDodajPlikDoFStore* okno = g().oknaDodawaniaPlikow().pokazDla(wpis_);
    idle();
    tk::Widget* korzen = okno->okno()->mainWidget();
    korzen->findById<tk::EditLine>("elCel")->setText(tk::fromUtf8((katalog_ / nazwa).string()));
    click(korzen->findById("btOK"));
    EXPECT_FALSE(zamknijBledy());
    EXPECT_EQ(czytaj(magazyn() / nazwa), "tresc " + nazwa);
  }
  ASSERT_EQ(wpis_->liczbaLinkow(), 3u);
  // Three files in the card's folder, one per name, and no temporary copy left in the project
  // folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(magazyn()), fs::directory_iterator()), 3);
  for (const auto& e : fs::directory_iterator(katalog_)) {
    EXPECT_EQ(e.path().filename().string().find(".velmora-tmp."), std::string::npos) << e.path();
  }
}

// Names that differ only in letter case are two files: neither add asks to overwrite, and each
// link and file keeps its own.
TEST_F(LinkiTest, StoredNamesDifferingInLetterCaseAreTwoFiles) {
  zapisz(katalog_ / "Raport.txt", "duzy");
  zapisz(katalog_ / "raport.txt", "maly");
  for (const char* nazwa : {"Raport.txt", "raport.txt"}) {
    dodajPrzezOkno(katalog_ / nazwa);
    EXPECT_EQ(oknoOTytule(U"Confirm overwrite"), nullptr) << nazwa;
  }
  ASSERT_EQ(wpis_->liczbaLinkow(), 2u);
  EXPECT_EQ(wpis_->link(0)->cel(), tk::fromUtf8(std::to_string(wpis_->numer()) + "/Raport.txt"));
  EXPECT_EQ(wpis_->link(1)->cel(), tk::fromUtf8(std::to_string(wpis_->numer()) + "/raport.txt"));
  EXPECT_EQ(czytaj(magazyn() / "Raport.txt"), "duzy");
  EXPECT_EQ(czytaj(magazyn() / "raport.txt"), "maly");
}

// The delete question and the export dialog of an expanded card, answered
// after the card view is gone: folded, the card deleted, the project reset.
TEST_F(LinkiTest, DialogsOutlivingTheirCardViewCallIntoNothing) {
  // The three ways the card view goes away before the dialog is answered.
  enum class Co { zwin, usun, nowy };
  for (bool eksport : {false, true}) {
    for (Co co : {Co::zwin, Co::usun, Co::nowy}) {
      SCOPED_TRACE(std::to_string(eksport) + " " + std::to_string(static_cast<int>(co)));
      // After a nowy case wpis_ is null, so the project path is set again and a new card is made.
      if (!wpis_) {  // after a reset
        dok().ustawSciezkePliku((katalog_ / "b.velm").string());
        wpis_ = dok().zarejestrujNowyWpis(&dok().listaNowych);
      } else if (wpis_->status() != 1) {
        // Otherwise, a card whose status an earlier case changed is set back to status 1.
        wpis_->ustawStatus(1);
      }
      Link* l = dok().linki.utworzLink(wpis_, 1, U"a.org", U"A");
      WidokWpisu* widok = rozwinietaKarta();
      ASSERT_NE(widok, nullptr);
      auto* szablon = dynamic_cast<SzablonWidokuWpisuRozwiniety*>(widok->szablon());
      ASSERT_NE(szablon, nullptr);
      ASSERT_NE(szablon->listaLinkow()->widokDla(*l), nullptr);
      const char32_t* tytul = eksport ? U"Export to ODT" : U"Delete?";
      if (eksport) {
        szablon->eksportujDoODT();  // its button lies below the window's edge
      } else {
        akcja(szablon->listaLinkow()->widokDla(*l), AKCJA_USUN_LINK);
      }
      ASSERT_NE(oknoOTytule(tytul), nullptr);

      // Activity count before the view goes, to show that answering the dialog adds none.
      const std::size_t aktywnosci = dok().aktywnosci.liczba();
      switch (co) {
        case Co::zwin:
          widok->zwin();
          break;
        case Co::usun:
          szablon->usunWpis();
          break;
        case Co::nowy:
          dok().nowyProjekt();
          wpis_ = nullptr;
          break;
      }
      idle();
      // If the dialog is still open it is answered: save to katalog_/karta or Yes. Nothing may
      // follow: no file written, no error, the link not deleted.
      if (tk::Window* w = oknoOTytule(tytul)) {
        if (eksport) {
          zapiszWDialogu(w, tk::fromUtf8((katalog_ / "karta").string()));
        } else {
          odpowiedz(w, "ACTION_YES");
        }
      }
      idle();
      EXPECT_EQ(oknoOTytule(tytul), nullptr);
      EXPECT_FALSE(fs::exists(katalog_ / "karta.odt"));
      EXPECT_FALSE(zamknijBledy());
      // After a new project the link belongs to the old document, so it is not read.
      if (co != Co::nowy) {
        EXPECT_FALSE(l->usuniety());
        EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci);
        l->ustawUsuniety(true);
      }
    }
  }
}

// A stub xdg-open first on PATH writes how many arguments it got and the first.
TEST_F(LinkiTest, OpeningGoesToTheOpenerAsOneArgument) {
  // The stub appends one line per call, "count:first argument", to otwarte.txt.
  const fs::path bin = katalog_ / "bin";
  const fs::path log = katalog_ / "otwarte.txt";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s:%s\\n' \"$#\" \"$1\" >> '" << log.string() << "'\n";
  // owner_all makes the stub executable, so PATH lookup finds it.
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // The old PATH is saved and put back after the openers have run.
  const std::string staraSciezka = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + staraSciezka).c_str(), 1);

  // A name with ";", "$(...)" and backticks: if a shell took it apart, "touch zle" would make a
  // file zle, checked absent in three folders.
  const std::string nazwa = "dok ument; $(touch zle) `x`.txt";
  zapisz(katalog_ / nazwa, "d");
  Link* www = dok().linki.utworzLink(wpis_, 1, U"  example.org/a b?c=1&d", U"");
  Link* plikLink = dok().linki.utworzLink(wpis_, 2, tk::fromUtf8((katalog_ / nazwa).string()), U"");
  Link* zapisany = plik(nazwa);
  WidokListyLinkow* lista = otworzListe();
  for (Link* l : {www, plikLink, zapisany}) click(lista->widokDla(*l)->przyciskLinku());

  std::vector<std::string> linie;
  // Polls up to 300 times, 10 ms apart, rereading the whole log until three lines are there.
  for (int i = 0; i < 300 && linie.size() < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(log);
    linie.clear();
    for (std::string w; std::getline(in, w);) linie.push_back(w);
  }
  ::setenv("PATH", staraSciezka.c_str(), 1);
  std::sort(linie.begin(), linie.end());  // the openers run side by side
  // Expected lines: the web address, the plain file's path, and the stored file's canonical path,
  // each with one argument.
  std::vector<std::string> oczekiwane = {"1:http://example.org/a b?c=1&d", "1:" + (katalog_ / nazwa).string(),
                                         "1:" + fs::weakly_canonical(magazyn() / nazwa).string()};
  std::sort(oczekiwane.begin(), oczekiwane.end());
  EXPECT_EQ(linie, oczekiwane);
  EXPECT_FALSE(fs::exists(katalog_ / "zle"));
  EXPECT_FALSE(fs::exists(bin / "zle"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "zle"));
}

// An opener that fails: each click ends in an error box that names the
// target and gives the opener's message.
TEST_F(LinkiTest, ALinkThatCannotBeOpenedShowsWhy) {
  // The stub writes one line to stderr and exits with 3; PATH holds only bin, so no other opener
  // is found.
  const fs::path bin = katalog_ / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf 'xdg-open: no method available for opening %s\\n' \"$1\" >&2\n"
                                     "exit 3\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string staraSciezka = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", bin.c_str(), 1);

  Link* www = dok().linki.utworzLink(wpis_, 1, U"example.org", U"");
  Link* zapisany = plik("raport 1.pdf");
  WidokListyLinkow* lista = otworzListe();
  for (const auto& [l, cel] : {std::pair{www, std::string("http://example.org")},
                               std::pair{zapisany, fs::weakly_canonical(magazyn() / "raport 1.pdf").string()}}) {
    SCOPED_TRACE(cel);
    click(lista->widokDla(*l)->przyciskLinku());
    tk::Window* blad = nullptr;
    // Polls up to 500 times, 10 ms apart, idling so the failed open reaches the window as an error
    // box.
    for (int i = 0; i < 500 && !blad; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      idle();
      blad = oknoOTytule(U"Cannot open");
    }
    ASSERT_NE(blad, nullptr) << "no error box";
    const auto* tekst = blad->mainWidget()->findById<tk::TextLabel>("_messageText");
    ASSERT_NE(tekst, nullptr);
    // The box names the target, then after a blank line gives the opener's stderr line without its
    // newline.
    EXPECT_EQ(tekst->text(), tk::fromUtf8("The system could not open " + cel +
                                          ".\n\nxdg-open: no method available for opening " + cel));
    // Return closes the box before the next link is tried.
    key(blad, SDLK_RETURN);
    EXPECT_EQ(oknoOTytule(U"Cannot open"), nullptr);
  }
  ::setenv("PATH", staraSciezka.c_str(), 1);
}

// With both add windows open, switching to Polish and calling zmienionoJezyk retitles them to the
// Polish translations; English is set back at the end.
TEST_F(LinkiTest, OpenWindowsRetitleAfterALanguageChange) {
  OknoDodajLink* l = g().oknaDodawaniaLinkow().pokazDla(wpis_);
  OknoDodajPlikDoFStore* f = g().oknaDodawaniaPlikow().pokazDla(wpis_);
  idle();
  tk::Translator::instance().setLanguage("pl");
  g().zmienionoJezyk();
  idle();
  EXPECT_EQ(l->okno()->caption(), tk::tr("ADD_LINK_WIN_TITLE"));
  EXPECT_EQ(f->okno()->caption(), tk::tr("ADD_FILE_WIN_TITLE"));
  EXPECT_NE(f->okno()->caption(), U"Add file to file store");
  tk::Translator::instance().setLanguage("en");
}

}  // namespace
}  // namespace velmora::test
