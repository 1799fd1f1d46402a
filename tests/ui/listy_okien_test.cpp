// The per-card window registries, with a window of the same shape as the card
// windows: it owns one toolkit window holding an editor, builds it again when
// it was closed, and writes what is done to it in a shared log.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/wpis.h"
#include "support/glowne_okno_testowe.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "ui/kontrolki.h"
#include "ui/listy_okien_wpisu.h"
#include "ui_fixture.h"

namespace velmora::test {
namespace {

// Shared log that each test window appends to; while it is null, zapisz writes nothing. SetUp
// points it at the fixture's log, and TearDown clears it only after the registries are gone, so
// their "destroy" entries are still recorded.
std::vector<std::string>* dziennik = nullptr;

// The character starts both the log name and the caption, so an edit window and a comment window
// for the same card stay apart: card "a" gives "E:a" and "K:a".
template <char Rodzaj>
class OknoTestowe {
 public:
  // Builds its toolkit window at once and logs "create". Nothing is shown until pokaz, which is
  // why a first request logs "create" and then "show".
  OknoTestowe(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis)
      : szerokosc_(szerokosc),
        wysokosc_(wysokosc),
        rodzic_(rodzic),
        dokument_(&dokument),
        wpis_(wpis),
        nazwa_(std::string(1, Rodzaj) + ":" + tk::toUtf8(wpis->tytul())) {
    zbuduj();
    zapisz("create");
  }
  // Clears the closed handler before closing, so destruction never nulls fields or runs
  // przyZamknieciu. "destroy" is logged whether or not the window was still open.
  virtual ~OknoTestowe() {
    if (okno_) {
      okno_->closed.clear();
      okno_->close();
    }
    zapisz("destroy");
  }

  // A window closed earlier is built again here, with an empty editor. What was typed into the old
  // one is lost.
  virtual void pokaz() {
    if (!okno_) zbuduj();
    okno_->show();
    zapisz("show");
  }
  // Logs even when there is no window. The retitle test expects a closed window to appear in the
  // log too.
  virtual void przetlumacz() {
    if (okno_) okno_->setCaption(caption());
    zapisz("retitle");
  }
  // Logs "close" before closing, so any entries written by przyZamknieciu come after it in the
  // log.
  virtual void zamknij() {
    zapisz("close");
    if (okno_) okno_->close();
  }
  virtual Wpis* wpis() const { return wpis_; }

  tk::Window* okno() const { return okno_; }
  tk::EditLine* pole() const { return pole_; }
  // These are public so the tests can check what size, parent and document the registry passed in.
  int szerokosc_, wysokosc_;
  tk::Window* rodzic_;
  Dokument* dokument_;

  // Closing this window asks the registry for another card's window.
  std::function<void()> przyZamknieciu;

 private:
  std::u32string caption() const { return tk::fromUtf8(nazwa_); }
  void zbuduj() {
    okno_ = tk::Window::create(caption(), rodzic_, tk::kWindowResizable, szerokosc_, wysokosc_);
    // Clearing both pointers makes the next pokaz rebuild the window. The callback runs last,
    // after the window is already marked gone.
    okno_->closed.assign([this](tk::Window*) {
      okno_ = nullptr;
      pole_ = nullptr;
      if (przyZamknieciu) przyZamknieciu();
    });
    // The editor is owned by the window's widget tree; pole_ only borrows it and is cleared
    // together with okno_.
    auto korzen = std::make_unique<VerticalLayoutWithKeyTracking>();
    pole_ = korzen->add(std::make_unique<tk::EditLine>("elTytul"));
    okno_->setMainWidget(std::move(korzen));
  }
  void zapisz(const char* co) {
    if (dziennik) dziennik->push_back(nazwa_ + " " + co);
  }

  Wpis* wpis_;
  std::string nazwa_;
  tk::Window* okno_ = nullptr;
  tk::EditLine* pole_ = nullptr;
};

using OknoE = OknoTestowe<'E'>;
using OknoK = OknoTestowe<'K'>;

class ListyOkienTest : public UiFixture {
 protected:
  // dziennik is set before the registries exist, so that every window they create is logged.
  void SetUp() override {
    UiFixture::SetUp();
    dziennik = &log;
    dokument = std::make_unique<Dokument>(&tablica);
    glowne = open(std::make_unique<tk::VerticalLayout>(), 300, 200);
    edycja = std::make_unique<ListaOkienWpisu<OknoE>>(glowne, *dokument);
    komentarze = std::make_unique<ListaOkienWpisu<OknoK>>(glowne, *dokument);
    // The card-window reset closes the two registries, as the main window's
    // does; one being destroyed is already null here.
    tablica.przyZamknieciuOkienKart = [this] {
      // Each registry is checked for null because TearDown or a test may already have reset it.
      if (edycja) edycja->zamknijWszystkie();
      if (komentarze) komentarze->zamknijWszystkie();
    };
    // Three cards titled a, b and c, stored in that order as karty[0] to karty[2].
    for (const char32_t* t : {U"a", U"b", U"c"}) karty.push_back(nowaKarta(t));
  }
  // The hook is unhooked first so that nothing calls into registries that are being destroyed. The
  // registries go before the document they hold a reference to.
  void TearDown() override {
    tablica.przyZamknieciuOkienKart = nullptr;
    edycja.reset();
    komentarze.reset();
    dokument.reset();
    dziennik = nullptr;
    UiFixture::TearDown();
  }

  // New cards go into the document's listaNowych; each title is set after registration.
  Wpis* nowaKarta(const char32_t* tytul) {
    Wpis* w = dokument->zarejestrujNowyWpis(&dokument->listaNowych);
    w->ustawTytul(tytul);
    return w;
  }

  std::vector<std::string> log;
  GlowneOknoTestowe tablica;  // no board
  std::unique_ptr<Dokument> dokument;
  tk::Window* glowne = nullptr;
  std::unique_ptr<ListaOkienWpisu<OknoE>> edycja;
  std::unique_ptr<ListaOkienWpisu<OknoK>> komentarze;
  std::vector<Wpis*> karty;
};

// The card window gets 650 by 400, not the main window's 300 by 200, and it is parented to the
// main window.
TEST_F(ListyOkienTest, PierwszePytanieTworzyOknoKartyWRozmiarzeOkienKart) {
  EXPECT_TRUE(edycja->okna().empty());
  EXPECT_EQ(edycja->rodzic(), glowne);
  EXPECT_EQ(&edycja->dokument(), dokument.get());

  OknoE* okno = edycja->pokazDla(karty[0]);
  idle();
  ASSERT_NE(okno, nullptr);
  ASSERT_EQ(edycja->okna().size(), 1u);
  EXPECT_EQ(edycja->okna()[0].get(), okno);
  EXPECT_EQ(okno->wpis(), karty[0]);
  EXPECT_EQ(okno->rodzic_, glowne);
  EXPECT_EQ(okno->dokument_, dokument.get());
  EXPECT_EQ(okno->szerokosc_, 650);
  EXPECT_EQ(okno->wysokosc_, 400);
  ASSERT_NE(okno->okno(), nullptr);
  EXPECT_TRUE(okno->okno()->isOpen());
  EXPECT_EQ(okno->okno()->size(), tk::Size(650, 400));
  EXPECT_EQ(log, (std::vector<std::string>{"E:a create", "E:a show"}));
}

// A repeated request returns the same object and toolkit window, keeps the typed text and makes
// the window active. It logs only "show", with no second "create".
TEST_F(ListyOkienTest, DrugiePytanieOOtwarteOknoPokazujeJeZTymCoWpisano) {
  OknoE* okno = edycja->pokazDla(karty[0]);
  tk::Window* pierwsze = okno->okno();
  pierwsze->setFocus(okno->pole());
  type(pierwsze, U"half a title");
  ASSERT_EQ(okno->pole()->text(), U"half a title");
  edycja->pokazDla(karty[1]);
  EXPECT_NE(app().activeWindow(), pierwsze);

  log.clear();
  EXPECT_EQ(edycja->pokazDla(karty[0]), okno);
  idle();
  EXPECT_EQ(edycja->okna().size(), 2u);
  EXPECT_EQ(okno->okno(), pierwsze);
  EXPECT_EQ(okno->pole()->text(), U"half a title");
  EXPECT_EQ(app().activeWindow(), pierwsze);
  EXPECT_EQ(windowsWithCaption(U"E:a").size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"E:a show"}));
}

// Closing with the close box leaves the object in the registry with no toolkit window. The next
// request rebuilds it with an empty editor.
TEST_F(ListyOkienTest, ZamknieteOknoZostajeWRejestrzeIBudujeSieOdNowa) {
  OknoE* okno = edycja->pokazDla(karty[0]);
  tk::Window* pierwsze = okno->okno();
  pierwsze->setFocus(okno->pole());
  type(pierwsze, U"typed");
  ASSERT_EQ(okno->pole()->text(), U"typed");
  pierwsze->requestClose();  // the close box
  idle();
  EXPECT_FALSE(isOpenWindow(pierwsze));
  EXPECT_EQ(okno->okno(), nullptr);
  ASSERT_EQ(edycja->okna().size(), 1u);

  EXPECT_EQ(edycja->pokazDla(karty[0]), okno);
  idle();
  EXPECT_EQ(edycja->okna().size(), 1u);
  ASSERT_NE(okno->okno(), nullptr);
  EXPECT_TRUE(okno->okno()->isOpen());
  EXPECT_EQ(okno->pole()->text(), U"");
}

// Edit and comment windows for one card are separate windows in separate registries. Closing every
// comment window leaves the edit window open.
TEST_F(ListyOkienTest, RodzajeOkienTejSamejKartySaNiezalezne) {
  OknoE* e = edycja->pokazDla(karty[1]);
  OknoK* k = komentarze->pokazDla(karty[1]);
  idle();
  EXPECT_EQ(edycja->okna().size(), 1u);
  EXPECT_EQ(komentarze->okna().size(), 1u);
  EXPECT_NE(e->okno(), k->okno());

  komentarze->zamknijWszystkie();
  idle();
  EXPECT_TRUE(komentarze->okna().empty());
  ASSERT_EQ(edycja->okna().size(), 1u);
  EXPECT_TRUE(e->okno()->isOpen());
}

// Cards are shown in the order c, a, b, so okna()[1] is card a's window. That window is closed,
// yet it is still retitled, in list order.
TEST_F(ListyOkienTest, PrzetlumaczWszystkieIdzieWKolejnosciListy) {
  for (int i : {2, 0, 1}) edycja->pokazDla(karty[i]);
  edycja->okna()[1]->zamknij();
  idle();
  log.clear();
  edycja->przetlumaczWszystkie();
  // A closed window is asked too; it has no caption to set.
  EXPECT_EQ(log, (std::vector<std::string>{"E:c retitle", "E:a retitle", "E:b retitle"}));
  EXPECT_EQ(edycja->okna().size(), 3u);
}

// usunDla removes only the middle entry, logging close and then destroy, and keeps the others in
// order. Repeating it, or calling it for a card with no window, does nothing.
TEST_F(ListyOkienTest, UsunDlaZamykaINiszczyTylkoOknoTejKarty) {
  for (int i : {0, 1, 2}) edycja->pokazDla(karty[i]);
  tk::Window* srodkowe = edycja->okna()[1]->okno();
  log.clear();
  edycja->usunDla(karty[1]);
  idle();
  EXPECT_EQ(log, (std::vector<std::string>{"E:b close", "E:b destroy"}));
  EXPECT_FALSE(isOpenWindow(srodkowe));
  ASSERT_EQ(edycja->okna().size(), 2u);
  EXPECT_EQ(edycja->okna()[0]->wpis(), karty[0]);
  EXPECT_EQ(edycja->okna()[1]->wpis(), karty[2]);

  log.clear();
  edycja->usunDla(karty[1]);
  Wpis* bezOkna = nowaKarta(U"d");
  edycja->usunDla(bezOkna);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(edycja->okna().size(), 2u);
}

// The list order here is b then a. Both zamknijWszystkie and the registry's destructor close and
// destroy each window in turn, including one that was already closed.
TEST_F(ListyOkienTest, ZamknijWszystkieIZniszczenieRejestruZamykajaPoKolei) {
  for (int i : {1, 0}) edycja->pokazDla(karty[i]);
  for (int i : {2, 0}) komentarze->pokazDla(karty[i]);
  edycja->okna()[0]->zamknij();  // already closed windows take part as well
  idle();
  log.clear();
  edycja->zamknijWszystkie();
  idle();
  EXPECT_EQ(log, (std::vector<std::string>{"E:b close", "E:b destroy", "E:a close", "E:a destroy"}));
  EXPECT_TRUE(edycja->okna().empty());
  EXPECT_TRUE(windowsWithCaption(U"E:a").empty());

  log.clear();
  komentarze.reset();
  idle();
  EXPECT_EQ(log, (std::vector<std::string>{"K:c close", "K:c destroy", "K:a close", "K:a destroy"}));
  EXPECT_TRUE(windowsWithCaption(U"K:c").empty());
  EXPECT_TRUE(windowsWithCaption(U"K:a").empty());
}

// Closing a opens c in the middle of zamknijWszystkie. The log shows c created before a is
// destroyed, and c is still closed and destroyed before the call returns.
TEST_F(ListyOkienTest, OknoOtwartePodczasZamykaniaTezZostajeZamkniete) {
  OknoE* a = edycja->pokazDla(karty[0]);
  a->przyZamknieciu = [this] { edycja->pokazDla(karty[2]); };
  edycja->pokazDla(karty[1]);
  log.clear();
  edycja->zamknijWszystkie();
  idle();
  EXPECT_TRUE(edycja->okna().empty());
  EXPECT_EQ(log, (std::vector<std::string>{"E:a close", "E:c create", "E:c show", "E:a destroy", "E:b close",
                                           "E:b destroy", "E:c close", "E:c destroy"}));
  EXPECT_TRUE(windowsWithCaption(U"E:c").empty());
}

// After a new project both registries are empty, edit windows logged first as in the SetUp hook. A
// new card titled "a" then gets a freshly created window.
TEST_F(ListyOkienTest, PoNowymProjekcieKartaDostajeNoweOkno) {
  edycja->pokazDla(karty[0]);
  komentarze->pokazDla(karty[0]);
  log.clear();
  dokument->nowyProjekt();
  idle();
  EXPECT_TRUE(edycja->okna().empty());
  EXPECT_TRUE(komentarze->okna().empty());
  EXPECT_EQ(log, (std::vector<std::string>{"E:a close", "E:a destroy", "K:a close", "K:a destroy"}));

  Wpis* nowa = nowaKarta(U"a");
  log.clear();
  OknoE* okno = edycja->pokazDla(nowa);
  ASSERT_EQ(edycja->okna().size(), 1u);
  EXPECT_EQ(okno->wpis(), nowa);
  EXPECT_EQ(log, (std::vector<std::string>{"E:a create", "E:a show"}));
}

}  // namespace
}  // namespace velmora::test
