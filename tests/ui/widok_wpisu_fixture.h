#pragma once

// A project with a New column on screen, for the card view and template
// tests: a main-window double that hands the project that one column, a
// clipboard that records, and the popup-menu steps a user takes.

#include <memory>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/wpis.h"
#include "support/glowne_okno_testowe.h"
#include "toolkit/base/platform.h"
#include "toolkit/gui/menu/popup_menu_view.h"
#include "ui/lista_widokow_kart.h"
#include "ui/okno_wpisow.h"
#include "ui/szablon_widoku_wpisu.h"
#include "ui/widok_wpisu.h"
#include "ui_fixture.h"

namespace velmora::test {

class WidokWpisuFixture : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    dokument_ = std::make_unique<Dokument>(&tablica_);
    dokument_->ustawFiltr(U"", 63);
    tk::setPlatform(&schowek_);
  }

  void TearDown() override {
    // The windows (columns, views) go before the project they show.
    UiFixture::TearDown();
    tablica_.usunKolumny();
    okno_ = nullptr;
    dokument_.reset();
    tk::setPlatform(nullptr);
  }

  Dokument& dokument() { return *dokument_; }
  SchowekTestowy& schowek() { return schowek_; }

  // A new card at the end of the New list.
  Wpis* nowaKarta(const std::u32string& tytul) {
    Wpis* w = dokument_->zarejestrujNowyWpis(&dokument_->listaNowych);
    w->ustawTytul(tytul);
    return w;
  }

  // The New column in a window of its own, showing the project's cards.
  OknoWpisow* pokazKolumne(int szerokosc = 320, int wysokosc = 700) {
    auto okno = std::make_unique<OknoWpisow>("oknoNowe", "STORYLISTWIN_TITLE_NEW", dokument_->listaNowych);
    OknoWpisow* kolumna = okno.get();
    tablica_.ustawKolumne(LISTA_NOWE, kolumna);
    okno_ = open(std::move(okno), szerokosc, wysokosc);
    dokument_->filtrujOknoNowych();
    idle();
    return kolumna;
  }
  tk::Window* okno() const { return okno_; }

  // The titles of the New list's cards, in list order.
  std::vector<std::u32string> kolejnosc() const {
    std::vector<std::u32string> t;
    for (std::uint32_t i = 0; i < dokument_->listaNowych.liczba(); ++i)
      t.push_back(dokument_->listaNowych.wpis(i)->tytul());
    return t;
  }

  // The view the column shows for the card, or null.
  static WidokWpisu* widokKarty(const OknoWpisow& kolumna, const Wpis* wpis) {
    for (int i = 0; i < kolumna.liczbaWidokow(); ++i) {
      if (kolumna.widok(i)->wpis() == wpis) return kolumna.widok(i);
    }
    return nullptr;
  }

  // A right click on the view's title line; the menu that opens, or null.
  tk::PopupMenuView* otworzMenu(WidokWpisu* widok) {
    tk::Widget* tytul = widok->findById("twTytul");
    if (!tytul) return nullptr;
    const tk::Point p = centre(tytul);
    tk::Window* w = widok->window();
    press(w, p.x, p.y, tk::MouseButton::Right);
    release(w, p.x, p.y, tk::MouseButton::Right);
    return w->overlayCount() ? dynamic_cast<tk::PopupMenuView*>(w->overlay(w->overlayCount() - 1)) : nullptr;
  }

  static int pozycja(const tk::PopupMenuView& menu, std::u32string_view etykieta) {
    for (int i = 0; i < menu.itemCount(); ++i) {
      if (menu.item(i).label == etykieta) return i;
    }
    return -1;
  }

  // Opens the view's menu and chooses the item with this English label.
  bool wybierz(WidokWpisu* widok, std::u32string_view etykieta) {
    tk::PopupMenuView* menu = otworzMenu(widok);
    if (!menu) return false;
    const int i = pozycja(*menu, etykieta);
    if (i < 0 || !menu->item(i).enabled) return false;
    menu->choose(i);
    idle();
    return true;
  }

 private:
  // The board as the project sees it: only the New column exists.
  GlowneOknoTestowe tablica_;
  std::unique_ptr<Dokument> dokument_;
  SchowekTestowy schowek_;
  tk::Window* okno_ = nullptr;
};

}  // namespace velmora::test
