#pragma once

// An expanded card in the New column, with the steps a user takes on it: the
// popup menu of a checklist item and a count of the project's modified marks.

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/lista_kontrolna.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/szablon_widoku_wpisu_rozwiniety.h"
#include "ui/widok_elementu_listy_kontrolnej.h"
#include "ui/widok_listy_kontrolnej.h"
#include "widok_wpisu_fixture.h"

namespace velmora::test {

class RozwinietyFixture : public WidokWpisuFixture {
 public:
  void SetUp() override {
    WidokWpisuFixture::SetUp();
    polaczenieOznaczen_ = dokument().zmienionoZmodyfikowanieDokumentu.connect([this](bool) { ++oznaczenia; });
  }

  // A card with the given checklist, shown expanded in the New column.
  SzablonWidokuWpisuRozwiniety* rozwinieta(const std::vector<std::u32string>& elementy = {},
                                           const std::u32string& tytul = U"Karta") {
    karta = nowaKarta(tytul);
    for (const auto& t : elementy) karta->listaKontrolna().dodajElement(t);
    kolumna = pokazKolumne(360, 900);
    widok = widokKarty(*kolumna, karta);
    widok->rozwin();
    idle();
    oznaczenia = 0;
    return szablon();
  }

  SzablonWidokuWpisuRozwiniety* szablon() const {
    return dynamic_cast<SzablonWidokuWpisuRozwiniety*>(widok->szablon());
  }
  WidokListyKontrolnej* lista() const { return szablon()->listaKontrolna(); }
  WidokElementuListyKontrolnej* widokElementu(int i) const {
    return static_cast<WidokElementuListyKontrolnej*>(lista()->child(i));
  }
  ElementListyKontrolnej* element(std::size_t i) const { return karta->listaKontrolna().element(i); }
  std::vector<std::u32string> teksty() const {
    std::vector<std::u32string> t;
    for (std::size_t i = 0; i < karta->listaKontrolna().liczba(); ++i) t.push_back(element(i)->tekst());
    return t;
  }
  // The texts the item views show, top to bottom.
  std::vector<std::u32string> tekstyWidokow() const {
    std::vector<std::u32string> t;
    for (int i = 0; i < lista()->childCount(); ++i) t.push_back(widokElementu(i)->poleWyboru()->text());
    return t;
  }
  std::u32string tekst(const char* id) const { return szablon()->findById<tk::TextLabel>(id)->text(); }

  std::uint32_t liczbaAktywnosci() { return dokument().aktywnosci.liczba(); }
  Aktywnosc* ostatniaAktywnosc() { return dokument().aktywnosci.aktywnosc(liczbaAktywnosci() - 1); }

  // A right click on the item's check box; the menu, or null.
  tk::PopupMenuView* menuElementu(WidokElementuListyKontrolnej* w) {
    const tk::Point p = centre(w->poleWyboru());
    press(okno(), p.x, p.y, tk::MouseButton::Right);
    release(okno(), p.x, p.y, tk::MouseButton::Right);
    return okno()->overlayCount() ? dynamic_cast<tk::PopupMenuView*>(okno()->overlay(okno()->overlayCount() - 1))
                                  : nullptr;
  }
  // Chooses the entry with the English label; false when absent or disabled.
  bool wybierzDlaElementu(WidokElementuListyKontrolnej* w, std::u32string_view etykieta) {
    tk::PopupMenuView* menu = menuElementu(w);
    if (!menu) return false;
    const int i = pozycja(*menu, etykieta);
    if (i < 0 || !menu->item(i).enabled) {
      key(okno(), SDLK_ESCAPE);
      return false;
    }
    menu->choose(i);
    idle();
    return true;
  }

  Wpis* karta = nullptr;
  OknoWpisow* kolumna = nullptr;
  WidokWpisu* widok = nullptr;
  int oznaczenia = 0;  // modified marks since the card was expanded
  tk::Connection polaczenieOznaczen_;
};

}  // namespace velmora::test
