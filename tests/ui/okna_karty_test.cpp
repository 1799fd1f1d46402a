// The per-card windows watch their card: destroying a card closes its edit,
// add-comment, add-link and add-file windows and leaves them without it,
// while another card's windows stay open. Run under AddressSanitizer this
// shows any window still reaching the freed card.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/wpis.h"
#include "toolkit/gui/app/window.h"
#include "ui/listy_okien_wpisu.h"
#include "ui/okno_dodaj_komentarz.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/okno_edytuj_wpis.h"
#include "ui_fixture.h"

namespace velmora::test {
namespace {

// One registry of each kind, seen through what the test asks of it.
struct Rodzaj {
  const char* nazwa;
  std::function<OknoKarty*(Wpis*)> pokazDla;
  std::function<std::size_t()> liczbaOkien;
  // What the window's OK does once its card is gone: it must do nothing.
  std::function<void(OknoKarty&)> ok;
};

class OknaKartyTest : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    dokument_ = std::make_unique<Dokument>(nullptr);
    edycja_ = std::make_unique<ListaOkienEdycjiWpisu>(nullptr, *dokument_);
    komentarze_ = std::make_unique<ListaOkienDodawaniaKomentarza>(nullptr, *dokument_);
    linki_ = std::make_unique<ListaOkienDodawaniaLinkow>(nullptr, *dokument_);
    pliki_ = std::make_unique<ListaOkienDodawaniaPlikowDoFStore>(nullptr, *dokument_);
    rodzaje_ = {
        {"edit", [this](Wpis* w) { return edycja_->pokazDla(w); }, [this] { return edycja_->okna().size(); },
         [](OknoKarty& o) { static_cast<OknoEdytujWpis&>(o).onOK(); }},
        {"add comment", [this](Wpis* w) { return komentarze_->pokazDla(w); },
         [this] { return komentarze_->okna().size(); },
         [](OknoKarty& o) { static_cast<OknoDodajKomentarz&>(o).naOK(); }},
        {"add link", [this](Wpis* w) { return linki_->pokazDla(w); }, [this] { return linki_->okna().size(); },
         [](OknoKarty&) {}},
        {"add file", [this](Wpis* w) { return pliki_->pokazDla(w); }, [this] { return pliki_->okna().size(); },
         [](OknoKarty& o) { static_cast<OknoDodajPlikDoFStore&>(o).dodajPlik(false); }},
    };
  }
  void TearDown() override {
    pliki_.reset();
    linki_.reset();
    komentarze_.reset();
    edycja_.reset();
    dokument_.reset();
    UiFixture::TearDown();
  }

  Wpis* karta(const std::u32string& tytul) {
    Wpis* w = dokument_->zarejestrujNowyWpis(&dokument_->listaNowych);
    w->ustawTytul(tytul);
    return w;
  }
  void zniszcz(Wpis* w) {
    std::unique_ptr<Wpis> usuniety = dokument_->listaNowych.usun(w);
    ASSERT_NE(usuniety, nullptr);
    usuniety.reset();
    idle();
  }

  std::unique_ptr<Dokument> dokument_;
  std::unique_ptr<ListaOkienEdycjiWpisu> edycja_;
  std::unique_ptr<ListaOkienDodawaniaKomentarza> komentarze_;
  std::unique_ptr<ListaOkienDodawaniaLinkow> linki_;
  std::unique_ptr<ListaOkienDodawaniaPlikowDoFStore> pliki_;
  std::vector<Rodzaj> rodzaje_;
};

TEST_F(OknaKartyTest, DestroyingACardClosesItsWindowsAndKeepsTheOthers) {
  Wpis* znika = karta(U"Goes");
  Wpis* zostaje = karta(U"Stays");
  std::vector<OknoKarty*> jego, inne;
  for (const Rodzaj& r : rodzaje_) {
    jego.push_back(r.pokazDla(znika));
    inne.push_back(r.pokazDla(zostaje));
  }
  idle();
  for (std::size_t i = 0; i < rodzaje_.size(); ++i) ASSERT_NE(jego[i]->okno(), nullptr) << rodzaje_[i].nazwa;

  zniszcz(znika);
  const std::size_t aktywnosci = dokument_->aktywnosci.liczba();
  for (std::size_t i = 0; i < rodzaje_.size(); ++i) {
    SCOPED_TRACE(rodzaje_[i].nazwa);
    EXPECT_EQ(jego[i]->okno(), nullptr);
    EXPECT_EQ(jego[i]->wpis(), nullptr);
    EXPECT_NE(inne[i]->okno(), nullptr);
    EXPECT_EQ(inne[i]->wpis(), zostaje);
    // Nothing to work on: no crash, nothing recorded, no window for no card.
    rodzaje_[i].ok(*jego[i]);
    jego[i]->przetlumacz();
    idle();
    EXPECT_EQ(jego[i]->okno(), nullptr);
    // The registry never takes a new card for the one that went.
    OknoKarty* nowe = rodzaje_[i].pokazDla(karta(U"New"));
    EXPECT_NE(nowe, jego[i]);
    EXPECT_EQ(rodzaje_[i].pokazDla(zostaje), inne[i]);
    EXPECT_EQ(rodzaje_[i].liczbaOkien(), 3u);
  }
  EXPECT_EQ(dokument_->aktywnosci.liczba(), aktywnosci);
}

TEST_F(OknaKartyTest, ACardDestroyedWhileItsWindowsAreClosedLeavesThemUnbound) {
  Wpis* znika = karta(U"Goes");
  std::vector<OknoKarty*> jego;
  for (const Rodzaj& r : rodzaje_) jego.push_back(r.pokazDla(znika));
  idle();
  for (OknoKarty* o : jego) o->zamknij();
  idle();
  zniszcz(znika);
  for (std::size_t i = 0; i < rodzaje_.size(); ++i) {
    SCOPED_TRACE(rodzaje_[i].nazwa);
    EXPECT_EQ(jego[i]->wpis(), nullptr);
    EXPECT_EQ(jego[i]->okno(), nullptr);
  }
}

// A window destroyed before its card takes itself off the card: the card's
// later reports and its own end reach no freed window.
TEST_F(OknaKartyTest, AWindowDestroyedFirstIsNoLongerToldAboutItsCard) {
  Wpis* w = karta(U"Card");
  for (const Rodzaj& r : rodzaje_) r.pokazDla(w);
  idle();
  edycja_->usunDla(w);
  komentarze_->usunDla(w);
  linki_->usunDla(w);
  pliki_->usunDla(w);
  idle();
  w->ustawTytul(U"Renamed");
  zniszcz(w);
  for (const Rodzaj& r : rodzaje_) EXPECT_EQ(r.liczbaOkien(), 0u) << r.nazwa;
}

}  // namespace
}  // namespace velmora::test
