// Opening a project in the background: the window and the empty board come
// first, the busy state shows while the file is read, the board and the
// project commands wait, and the project arrives whole; a failed load or one
// with warnings shows what the load in the foreground shows.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "glowne_okno_fixture.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "ui/okno_nowy_wpis.h"
#include "ui/okno_ostrzezen.h"
#include "ui/okno_wpisow.h"
#include "ui/wczytywanie_projektu.h"

namespace velmora::test {
namespace {

// Holds the loading thread before it reads, until opened.
class Zapora {
 public:
  void zamknij() {
    std::lock_guard<std::mutex> l(m_);
    otwarta_ = false;
  }
  void otworz() {
    {
      std::lock_guard<std::mutex> l(m_);
      otwarta_ = true;
    }
    cv_.notify_all();
  }
  void czekaj() {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [this] { return otwarta_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool otwarta_ = true;
};

class WczytywanieWTle : public GlowneOknoFixture {
 public:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    GlowneOkno::ustawWczytywanieWTle(true);
    WczytywanieProjektu::ustawPrzedWczytaniem([this] { zapora_.czekaj(); });
  }
  void TearDown() override {
    zapora_.otworz();
    GlowneOknoFixture::TearDown();
    WczytywanieProjektu::ustawPrzedWczytaniem(nullptr);
    GlowneOkno::ustawWczytywanieWTle(false);
  }

  // Runs the loop until the load has ended (at most a few seconds).
  void czekajNaKoniec() {
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (glowne_->wczytuje() && std::chrono::steady_clock::now() < koniec) {
      idle();
      SDL_Delay(1);
    }
    ASSERT_FALSE(glowne_->wczytuje());
  }

  // What the foreground load shows for the file: the error box's text, or
  // the warnings window's, and the project as saved.
  struct Wynik {
    std::u32string blad;
    std::u32string ostrzezenia;
    std::string projekt;
  };
  Wynik wynikWidoczny() {
    Wynik w;
    if (tk::Window* b = oknoOTytule(U"Error")) w.blad = tekstKomunikatu(b);
    if (g().oknoOstrzezen() && g().oknoOstrzezen()->okno())
      w.ostrzezenia = g().oknoOstrzezen()->okno()->mainWidget()->findById<tk::EditBox>("_ebOstrzezenia")->text();
    w.projekt = dok().doTekstuJSON();
    return w;
  }

  Zapora zapora_;
};

TEST_F(WczytywanieWTle, ZajetoscBlokujeTabliceIKomendyAProjektPrzychodziCaly) {
  const std::string sciezka = kopia("tablica_40.velm");
  const std::string inny = kopia("projekt_z_magazynem.velm");
  utworz();
  zapora_.zamknij();
  g().wczytajProjekt(sciezka);
  idle();
  ASSERT_TRUE(g().wczytuje());
  ASSERT_TRUE(g().warstwaZajetosci()->isVisible());
  EXPECT_EQ(g().napisZajetosci()->text(), U"Opening the project... 0%");
  EXPECT_EQ(liczbaKart(), 0u);
  // The box is drawn above the board.
  const tk::Image obraz = render(okno(), "wczytywanie_w_tle");
  const tk::Rect r = g().napisZajetosci()->visibleRect();
  ASSERT_GT(r.w, 0);
  const std::uint32_t tlo = obraz.pixels()[std::size_t(r.y + 2) * std::size_t(obraz.width()) + std::size_t(r.x + 2)];
  EXPECT_LT(((tlo >> 16) & 0xFF) + ((tlo >> 8) & 0xFF) + (tlo & 0xFF), 3u * 40u);

  // The board, the toolbar, the filter and the project commands wait.
  click(widget("ibNowyWpis"));
  key(okno(), SDLK_n, tk::kModCtrl);
  EXPECT_EQ(g().oknoNowyWpis(), nullptr);
  key(okno(), SDLK_o, tk::kModCtrl);
  EXPECT_EQ(oknoOTytule(U"Open project"), nullptr);
  click(widget("ibZapiszProjektJako"));
  g().zapiszJako();
  EXPECT_EQ(oknoOTytule(U"Save project as"), nullptr);
  click(widget("elFiltrTekstowy"));
  type(okno(), U"abc");
  EXPECT_TRUE(widget<tk::EditLine>("elFiltrTekstowy")->text().empty());
  g().nowyProjekt();
  g().wczytajProjekt(inny);
  g().otworzZPytaniem(inny);
  app().filesDropped(std::vector<std::string>{inny}, okno());
  idle();
  EXPECT_TRUE(g().wczytuje());

  zapora_.otworz();
  czekajNaKoniec();
  EXPECT_FALSE(g().warstwaZajetosci()->isVisible());
  EXPECT_EQ(dok().sciezkaPliku(), sciezka);
  EXPECT_EQ(liczbaKart(), 42u);
  EXPECT_FALSE(dok().zmodyfikowany());
  EXPECT_EQ(okno()->caption(), U"Velmora - " + tk::fromUtf8(sciezka));
  EXPECT_GT(widget<OknoWpisow>("oknoWpisowNowe")->liczbaWidokow(), 0);
  // Whole: as the foreground load gives it.
  const std::string wTle = dok().doTekstuJSON();
  glowne_.reset();
  idle();
  GlowneOkno::ustawWczytywanieWTle(false);
  utworz({"velmora", sciezka});
  EXPECT_EQ(dok().doTekstuJSON(), wTle);
  GlowneOkno::ustawWczytywanieWTle(true);
  glowne_.reset();
  idle();

  // And the board takes input again.
  utworz({"velmora", sciezka});
  czekajNaKoniec();
  click(widget("ibNowyWpis"));
  EXPECT_NE(g().oknoNowyWpis(), nullptr);
}

TEST_F(WczytywanieWTle, BladIOstrzezeniaJakPrzyWczytywaniuNaPierwszymPlanie) {
  for (const char* nazwa : {"brak.velm", "uszkodzony.velm", "z_ostrzezeniami.velm"}) {
    SCOPED_TRACE(nazwa);
    const std::string sciezka = std::string(nazwa) == "brak.velm" ? (katalog_ / nazwa).string() : kopia(nazwa);
    Wynik oczekiwany;
    for (const bool wTle : {false, true}) {
      GlowneOkno::ustawWczytywanieWTle(wTle);
      utworz();
      g().wczytajProjekt(sciezka);
      if (wTle) czekajNaKoniec();
      idle();
      const Wynik w = wynikWidoczny();
      if (!wTle) {
        oczekiwany = w;
        EXPECT_TRUE(!w.blad.empty() || !w.ostrzezenia.empty());
      } else {
        EXPECT_EQ(w.blad, oczekiwany.blad);
        EXPECT_EQ(w.ostrzezenia, oczekiwany.ostrzezenia);
        EXPECT_EQ(w.projekt.size(), oczekiwany.projekt.size());
        EXPECT_FALSE(g().warstwaZajetosci()->isVisible());
        if (!w.blad.empty()) {
          EXPECT_EQ(liczbaKart(), 0u);
          EXPECT_TRUE(dok().sciezkaPliku().empty());
          EXPECT_EQ(okno()->caption(), U"Velmora - Unknown");
        }
      }
      zamknijBledy();
      glowne_.reset();
      idle();
    }
  }
}

TEST_F(WczytywanieWTle, ProjektZWierszaPolecenPoOknieIZamkniecieWTrakcie) {
  const std::string sciezka = kopia("tablica_40.velm");
  konfiguracja().dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::OSTATNI_PROJEKT;
  konfiguracja().plikDoOtwarcia.clear();
  zapora_.zamknij();
  utworz({"velmora", sciezka});
  // The window and its empty board are up while the file is read.
  ASSERT_TRUE(okno()->isOpen());
  EXPECT_TRUE(g().wczytuje());
  EXPECT_TRUE(widget("oknoWpisowNowe")->isVisible());
  EXPECT_TRUE(g().warstwaZajetosci()->isVisible());
  // Closed meanwhile: it closes, and the project being read stays the last one.
  okno()->requestClose();
  idle();
  EXPECT_EQ(g().okno(), nullptr);
  EXPECT_EQ(konfiguracja().plikDoOtwarcia, sciezka);
  // What the load brings later finds a closed window and shows nothing.
  zapora_.otworz();
  czekajNaKoniec();
  EXPECT_EQ(oknoOTytule(U"Error"), nullptr);

  // Destroyed while the thread reads: the load is abandoned, nothing arrives.
  zapora_.zamknij();
  utworz({"velmora", sciezka});
  ASSERT_TRUE(g().wczytuje());
  std::thread otwierajacy([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    zapora_.otworz();
  });
  glowne_.reset();
  otwierajacy.join();
  idle();
  EXPECT_TRUE(app().windows().empty() || oknoOTytule(U"Error") == nullptr);
}

}  // namespace
}  // namespace velmora::test
