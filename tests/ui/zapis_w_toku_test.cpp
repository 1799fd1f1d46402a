// A long save keeps the windows drawn: between the pieces of the file the
// windows repaint (a resize is followed), while input, closes and the
// commands that follow the save wait until it is over and act on its result.

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "core/zapis_json.h"
#include "glowne_okno_fixture.h"
#include "toolkit/base/utf.h"
#include "ui/okno_nowy_wpis.h"

namespace velmora::test {
namespace {

constexpr std::u32string_view kPytanie = U"Save changes?";

// Lowers the file-size limit for the scope, so that a save fails half way.
class LimitRozmiaruPliku {
 public:
  explicit LimitRozmiaruPliku(bool wlaczony) : wlaczony_(wlaczony) {
    if (!wlaczony_) return;
    poprzedniSygnal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &poprzedni_);
    rlimit nowy = poprzedni_;
    nowy.rlim_cur = 3 * PisarzJson::kKawalek / 2;
    setrlimit(RLIMIT_FSIZE, &nowy);
  }
  ~LimitRozmiaruPliku() {
    if (!wlaczony_) return;
    setrlimit(RLIMIT_FSIZE, &poprzedni_);
    std::signal(SIGXFSZ, poprzedniSygnal_);
  }

 private:
  bool wlaczony_;
  rlimit poprzedni_{};
  void (*poprzedniSygnal_)(int) = nullptr;
};

class ZapisWToku : public GlowneOknoFixture {
 public:
  void TearDown() override {
    GlowneOkno::ustawPodczasZapisu(nullptr);
    GlowneOknoFixture::TearDown();
  }

  // The board of 42 cards from its file, made large enough to be saved in
  // several pieces, and changed.
  void utworzDuzy() {
    sciezka_ = kopia("tablica_40.velm");
    stary_ = czytaj(sciezka_);
    utworz({"/usr/bin/velmora", sciezka_});
    ASSERT_EQ(liczbaKart(), 42u);
    for (std::size_t i = 0; i < 3; ++i) dok().listaNowych.wpis(i)->ustawOpis(std::u32string(1200000, U'o'));
    dok().oznaczZmodyfikowany();
    idle();
  }

  void wyslij(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  void wyslijOkna(std::uint8_t zdarzenie, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = okno()->sdlId();
    e.window.event = zdarzenie;
    e.window.data1 = a;
    e.window.data2 = b;
    wyslij(e);
  }
  void wyslijKlawisz(SDL_Keycode k, std::uint16_t mod) {
    for (const std::uint32_t typ : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = typ;
      e.key.windowID = okno()->sdlId();
      e.key.state = typ == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = k;
      e.key.keysym.mod = mod;
      wyslij(e);
    }
  }

  std::string sciezka_;
  std::string stary_;
};

TEST_F(ZapisWToku, OknoSieOdswiezaAWejscieCzekaNaKoniecZapisu) {
  utworzDuzy();
  int wywolania = 0;
  GlowneOkno::ustawPodczasZapisu([&] {
    ++wywolania;
    if (wywolania == 1) {
      EXPECT_TRUE(g().warstwaZajetosci()->isVisible());
      EXPECT_EQ(g().napisZajetosci()->text(), U"Saving the project...");
      // Meanwhile the user makes the window smaller and asks for a new card.
      wyslijOkna(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 500);
      wyslijKlawisz(SDLK_n, KMOD_LCTRL);
      // The next piece is due for a redraw.
      SDL_Delay(60);
    } else if (wywolania == 2) {
      EXPECT_EQ(okno()->pixels().width(), 900);
      EXPECT_EQ(okno()->pixels().height(), 500);
      EXPECT_EQ(g().oknoNowyWpis(), nullptr);
      EXPECT_TRUE(g().warstwaZajetosci()->isVisible());
      EXPECT_TRUE(dok().zmodyfikowany());
    }
  });
  key(okno(), SDLK_s, tk::kModCtrl);
  EXPECT_GE(wywolania, 2);
  EXPECT_FALSE(g().warstwaZajetosci()->isVisible());
  EXPECT_FALSE(dok().zmodyfikowany());
  EXPECT_TRUE(czytaj(sciezka_) == dok().doTekstuJSON());
  // The key waited for the save and then did its work.
  EXPECT_NE(g().oknoNowyWpis(), nullptr);
}

// A close from the window manager during the save: after a good save the
// window closes without a question; after a failed one the error shows and
// the window stays.
TEST_F(ZapisWToku, ZamkniecieWTrakcieZapisuCzekaNaJegoWynik) {
  for (const bool blad : {false, true}) {
    SCOPED_TRACE(blad ? "failed save" : "good save");
    utworzDuzy();
    GlowneOkno::ustawPodczasZapisu([&, wyslane = false]() mutable {
      if (!wyslane) wyslijOkna(SDL_WINDOWEVENT_CLOSE);
      wyslane = true;
      EXPECT_NE(g().okno(), nullptr);
    });
    {
      // Only the press: after a good save the window is gone before any release.
      LimitRozmiaruPliku limit(blad);
      keyDown(okno(), SDLK_s, tk::kModCtrl);
    }
    idle();
    if (blad) {
      ASSERT_NE(g().okno(), nullptr);
      EXPECT_TRUE(g().okno()->isOpen());
      tk::Window* b = oknoOTytule(U"Error");
      ASSERT_NE(b, nullptr);
      EXPECT_NE(tekstKomunikatu(b).find(tk::fromUtf8(sciezka_) + U": File too large"), std::u32string::npos);
      EXPECT_TRUE(dok().zmodyfikowany());
      EXPECT_EQ(czytaj(sciezka_), stary_);
      zamknijBledy();
    } else {
      EXPECT_EQ(g().okno(), nullptr);
      EXPECT_EQ(oknoOTytule(kPytanie), nullptr);
    }
    glowne_.reset();
    idle();
    fs::remove(sciezka_);
  }
}

// "Save changes?" answered Yes before closing, a new project or opening
// another: that follows only a save that succeeded, and only once it is over.
TEST_F(ZapisWToku, PoPytaniuKolejnyKrokTylkoPoUdanymZapisie) {
  enum class Krok { ZAMKNIECIE, NOWY_PROJEKT, OTWARCIE };
  const std::string inny = kopia("projekt_z_magazynem.velm");
  for (const Krok krok : {Krok::ZAMKNIECIE, Krok::NOWY_PROJEKT, Krok::OTWARCIE}) {
    for (const bool blad : {false, true}) {
      SCOPED_TRACE(std::to_string(int(krok)) + (blad ? " failed save" : " good save"));
      utworzDuzy();
      int wywolania = 0;
      GlowneOkno::ustawPodczasZapisu([&] {
        ++wywolania;
        // Nothing of the next step has happened yet.
        ASSERT_NE(g().okno(), nullptr);
        EXPECT_TRUE(g().okno()->isOpen());
        EXPECT_EQ(liczbaKart(), 42u);
        EXPECT_EQ(dok().sciezkaPliku(), sciezka_);
        EXPECT_TRUE(g().warstwaZajetosci()->isVisible());
      });
      switch (krok) {
        case Krok::ZAMKNIECIE:
          okno()->requestClose();
          break;
        case Krok::NOWY_PROJEKT:
          g().nowyProjekt();
          break;
        case Krok::OTWARCIE:
          g().otworzZPytaniem(inny);
          break;
      }
      idle();
      {
        LimitRozmiaruPliku limit(blad);
        odpowiedz(oknoOTytule(kPytanie), "ACTION_YES");
      }
      EXPECT_GE(wywolania, 1);
      if (blad) {
        tk::Window* b = oknoOTytule(U"Error");
        ASSERT_NE(b, nullptr);
        EXPECT_NE(tekstKomunikatu(b).find(U"File too large"), std::u32string::npos);
        zamknijBledy();
        ASSERT_NE(g().okno(), nullptr);
        EXPECT_TRUE(g().okno()->isOpen());
        EXPECT_EQ(liczbaKart(), 42u);
        EXPECT_EQ(dok().sciezkaPliku(), sciezka_);
        EXPECT_TRUE(dok().zmodyfikowany());
        EXPECT_EQ(czytaj(sciezka_), stary_);
      } else {
        EXPECT_GT(czytaj(sciezka_).size(), 3 * PisarzJson::kKawalek);
        switch (krok) {
          case Krok::ZAMKNIECIE:
            EXPECT_EQ(g().okno(), nullptr);
            break;
          case Krok::NOWY_PROJEKT:
            EXPECT_EQ(liczbaKart(), 0u);
            EXPECT_TRUE(dok().sciezkaPliku().empty());
            break;
          case Krok::OTWARCIE:
            EXPECT_EQ(dok().sciezkaPliku(), inny);
            break;
        }
      }
      glowne_.reset();
      idle();
      fs::remove(sciezka_);
    }
  }
}

}  // namespace
}  // namespace velmora::test
