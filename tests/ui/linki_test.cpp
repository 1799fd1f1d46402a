// The link list of a card in a test window, and the add-link and add-file
// windows, on a saved project in a scratch folder.

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "core/dokument.h"
#include "core/link.h"
#include "core/wpis.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/url_button.h"
#include "ui/akcje.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/widok_linku.h"
#include "ui/widok_listy_linkow.h"

namespace velmora::test {
namespace {

class LinkiTest : public GlowneOknoFixture {
 public:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    utworz();
    dok().ustawSciezkePliku((katalog_ / "b.velm").string());
    wpis_ = dok().zarejestrujNowyWpis(&dok().listaNowych);
    fs::create_directories(katalog_ / "b_fstore" / std::to_string(wpis_->numer()));
  }
  fs::path magazyn() const { return katalog_ / "b_fstore" / std::to_string(wpis_->numer()); }
  WidokListyLinkow* otworzListe() {
    auto lista = std::make_unique<WidokListyLinkow>(*wpis_);
    WidokListyLinkow* l = lista.get();
    open(std::move(lista), 400, 300);
    return l;
  }
  Link* plik(const std::string& nazwa) {
    zapisz(magazyn() / nazwa, "x");
    return dok().linki.utworzLink(wpis_, 32, tk::fromUtf8((magazyn() / nazwa).string()), U"");
  }
  static void zapisz(const fs::path& p, const std::string& t) { std::ofstream(p) << t; }
  void akcja(WidokLinku* w, int id) { w->dispatchAction(tk::Action(id, "X")); idle(); }

  Wpis* wpis_ = nullptr;
};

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
  EXPECT_TRUE(lista->widokDla(*a)->onActionState(gora));
  EXPECT_FALSE(gora.isEnabled());
  lista->widokDla(*a)->onActionState(dol);
  EXPECT_TRUE(dol.isEnabled());

  const std::size_t aktywnosci = dok().aktywnosci.liczba();
  akcja(lista->widokDla(*b), AKCJA_LINK_W_GORE);
  EXPECT_EQ(wpis_->link(0), b);
  EXPECT_EQ(lista->indeksDla(*b), 0);
  akcja(lista->widokDla(*b), AKCJA_LINK_W_DOL);
  akcja(lista->widokDla(*b), AKCJA_LINK_W_DOL);
  EXPECT_EQ(wpis_->link(2), b);
  EXPECT_EQ(lista->indeksDla(*b), 2);
  EXPECT_TRUE(dok().zmodyfikowany());
  EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci);  // moving records nothing

  SchowekTestowy schowek;
  tk::setPlatform(&schowek);
  akcja(lista->widokDla(*c), AKCJA_KOPIUJ_NAZWE_LINKU);
  akcja(lista->widokDla(*c), AKCJA_KOPIUJ_SCIEZKE_LINKU);
  tk::setPlatform(nullptr);
  EXPECT_EQ(schowek.teksty, (std::vector<std::string>{"c.txt", "c.txt"}));
}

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
  keyUp(lista->window(), SDLK_ESCAPE);
  EXPECT_EQ(a->nazwa(), U" Nowa ");
  EXPECT_EQ(w->edytorNazwy()->text(), U" Nowa ");
  EXPECT_EQ(dok().aktywnosci.liczba(), aktywnosci);
}

TEST_F(LinkiTest, DeleteAsksAndASecondAnswerRecordsNothing) {
  Link* f = plik("a.txt");
  WidokListyLinkow* lista = otworzListe();
  WidokLinku* w = lista->widokDla(*f);
  akcja(w, AKCJA_USUN_LINK);
  tk::Window* pytanie = oknoOTytule(U"Delete?");
  ASSERT_NE(pytanie, nullptr);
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

TEST_F(LinkiTest, StoredFilesOutsideTheStoreAreNeitherDeletedNorOpened) {
  zapisz(katalog_ / "x", "keep");
  fs::create_directories(katalog_ / "poza");
  zapisz(katalog_ / "poza" / "y", "keep");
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
    l->ustawUsuniety(true);
    lista->window()->close();
    idle();
  }
  EXPECT_EQ(czytaj(katalog_ / "x"), "keep");
  EXPECT_EQ(czytaj(katalog_ / "poza" / "y"), "keep");
}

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

TEST_F(LinkiTest, AddFileRefusesWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((katalog_ / "fifo").c_str(), 0600), 0);
  OknoDodajPlikDoFStore* okno = g().oknaDodawaniaPlikow().pokazDla(wpis_);
  idle();
  tk::Widget* korzen = okno->okno()->mainWidget();
  auto* blad = korzen->findById<tk::TextLabel>("twBlad");
  for (const std::string& s : {(katalog_ / "fifo").string(), std::string("/dev/null"), katalog_.string(),
                              (katalog_ / "..").string()}) {
    korzen->findById<tk::EditLine>("elCel")->setText(tk::fromUtf8(s));
    EXPECT_EQ(blad->text(), tk::tr("ADD_FILE_WIN_ERROR_TARGET_IS_NOT_FILE_TITLE")) << s;
    EXPECT_FALSE(korzen->findById("btOK")->isEnabled());
    // OK checks again (a FIFO must not block).
    okno->dodajPlik(true);
    EXPECT_TRUE(zamknijBledy()) << s;
  }
  EXPECT_EQ(wpis_->liczbaLinkow(), 0u);
  EXPECT_EQ(OknoDodajPlikDoFStore::nazwaWMagazynie("/a/"), "");
  EXPECT_EQ(OknoDodajPlikDoFStore::nazwaWMagazynie("/a/.."), "");
  EXPECT_EQ(OknoDodajPlikDoFStore::nazwaWMagazynie("/a/b.TXT"), "b.TXT");
}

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
