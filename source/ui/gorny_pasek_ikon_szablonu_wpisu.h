#pragma once

#include <cstdint>
#include <string>

#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class Button;
class ImageWidget;
}  // namespace tk

namespace velmora {

class FlatImageButton;
class WidokWpisu;
class Wpis;

// The first row of every card template. Left: the fold or expand button, the
// type and estimate icons and the description, comment and link indicators.
// Right: the workflow buttons of the card's state, which move the card on
// through the board, recording each step in the project's activity log.
class GornyPasekIkonSzablonuWpisu : public tk::HorizontalLayout {
 public:
  // A folded card's bar offers expanding, an expanded card's bar folding.
  GornyPasekIkonSzablonuWpisu(Wpis* wpis, WidokWpisu* widok, bool zwiniety);

  virtual void aktualizujTyp(std::uint64_t typ);
  // Gone for "to evaluate" and for 0 points.
  virtual void aktualizujOszacowanie(std::uint64_t oszacowanie);
  // Shows the one button group of the state; an unknown state changes nothing.
  virtual void aktualizujPrzyciski(std::uint64_t status);
  virtual void aktualizujOpis(const std::u32string& opis);
  // Shown with the card's current count in the tooltip, or gone.
  virtual void aktualizujKomentarze(bool pokaz);
  virtual void aktualizujLinki(bool pokaz);

  // Click handlers; each answers true.
  bool naRozwin(tk::Widget* zrodlo);
  bool naZwin(tk::Widget* zrodlo);
  bool naAkceptuj(tk::Widget* zrodlo);
  bool naOdrzuc(tk::Widget* zrodlo);
  bool naOszacowanie(tk::Widget* zrodlo);
  bool naRozpocznij(tk::Widget* zrodlo);
  bool naZakoncz(tk::Widget* zrodlo);
  bool naWeryfikacjaPopraw(tk::Widget* zrodlo);
  bool naWeryfikacjaZatwierdz(tk::Widget* zrodlo);
  bool naDostarczeniePopraw(tk::Widget* zrodlo);
  bool naDostarczono(tk::Widget* zrodlo);
  bool naArchiwizuj(tk::Widget* zrodlo);
  bool naPrzywroc(tk::Widget* zrodlo);

  // The card has gone before the bar: the buttons do nothing afterwards.
  void zapomnijWpis() { wpis_ = nullptr; }

  Wpis* wpis() const { return wpis_; }
  WidokWpisu* widokWpisu() const { return widok_; }
  bool zwiniety() const { return zwiniety_; }

  // The right-hand groups, for the template and its tests.
  tk::Widget* grupaNowego() const { return grupaNowego_; }
  tk::Widget* tabelaOszacowan() const { return tabelaOszacowan_; }
  tk::Widget* przyciskRozpocznij() const { return btnRozpocznij_; }
  tk::Widget* przyciskZakoncz() const { return btnZakoncz_; }
  tk::Widget* grupaWeryfikacji() const { return grupaWeryfikacji_; }
  tk::Widget* grupaDostarczenia() const { return grupaDostarczenia_; }
  tk::Widget* przyciskArchiwizuj() const { return btnArchiwizuj_; }
  tk::Widget* przyciskZarchiwizowany() const { return btnZarchiwizowany_; }
  tk::Widget* przyciskPrzywroc() const { return btnPrzywroc_; }

 private:
  void budujPasek();
  // A workflow button: no focus, the card buttons' margins, its tooltip.
  tk::Button* dodajPrzycisk(tk::Widget& rodzic, const char* id, const char* tytul, const char* podpowiedz,
                            bool wypelnia);
  // Moves the card to the state; Delivered and Archive also bring the
  // current estimate to 0 points.
  bool zmienStatus(std::uint64_t cel, bool zerujOszacowanie);

  Wpis* wpis_;
  WidokWpisu* widok_;
  bool zwiniety_;

  FlatImageButton* rozwijacz_ = nullptr;  // or the fold button
  tk::ImageWidget* imgTyp_ = nullptr;
  tk::ImageWidget* imgOszacowanie_ = nullptr;
  tk::ImageWidget* imgOpis_ = nullptr;
  tk::ImageWidget* imgKomentarz_ = nullptr;
  tk::ImageWidget* imgLink_ = nullptr;

  tk::Widget* grupaNowego_ = nullptr;
  tk::Widget* tabelaOszacowan_ = nullptr;
  tk::Widget* btnRozpocznij_ = nullptr;
  tk::Widget* btnZakoncz_ = nullptr;
  tk::Widget* grupaWeryfikacji_ = nullptr;
  tk::Widget* grupaDostarczenia_ = nullptr;
  tk::Widget* btnArchiwizuj_ = nullptr;
  tk::Widget* btnZarchiwizowany_ = nullptr;
  tk::Widget* btnPrzywroc_ = nullptr;
};

// The tooltip of a count indicator: the key's text in the current language
// with "%s" replaced by the count.
std::u32string tekstZLiczba(const std::string& klucz, std::uint64_t liczba);

}  // namespace velmora
