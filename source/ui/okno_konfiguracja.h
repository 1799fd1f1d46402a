#pragma once

// The program settings, in a modal window over the main window: start-up,
// language, DPI, font face and size, the drag preview, card colouring and the
// filter mode. OK stores and applies every change at once; the file is
// written when the program ends.

#include <array>
#include <string>

#include "ui/okno_bazowe.h"

namespace tk {
class Button;
class CheckBox;
class EditLine;
class RadioButton;
}  // namespace tk

namespace velmora {

class GlowneOkno;
class Konfiguracja;
class WyborDPI;
class WyborFonta;
class WyborRozmiaruFonta;

class OknoKonfiguracja : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  // Builds the window at once; pokaz() fills and shows it.
  OknoKonfiguracja(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno);

  // Builds the window when it is closed, loads the program's configuration
  // into it and shows it.
  void pokaz() override;
  // The controls show the object's values.
  virtual void wczytajUstawienia(Konfiguracja& k);
  // The controls' values go into the object, and every change is applied.
  virtual void zapiszUstawienia(Konfiguracja& k);

  WyborDPI* wyborDPI() const { return wyborDpi_.get(); }
  WyborFonta* wyborFonta() const { return wyborFonta_.get(); }
  WyborRozmiaruFonta* wyborRozmiaru() const { return wyborRozmiaru_.get(); }
  // The Polish radio has no id of its own.
  tk::RadioButton* rbPolski() const { return rbPolski_.get(); }

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void wybierzProjekt();
  void onOK();
  void onDomyslne();

  GlowneOkno* glowneOkno_;

  // Valid while the window exists.
  std::array<tk::WidgetHandle<tk::RadioButton>, 3> rbStart_;
  tk::WidgetHandle<tk::EditLine> elWybranyProjekt_;
  tk::WidgetHandle<tk::RadioButton> rbAngielski_;
  tk::WidgetHandle<tk::RadioButton> rbPolski_;
  std::array<tk::WidgetHandle<tk::RadioButton>, 3> rbKolory_;
  tk::WidgetHandle<WyborDPI> wyborDpi_;
  tk::WidgetHandle<WyborFonta> wyborFonta_;
  tk::WidgetHandle<WyborRozmiaruFonta> wyborRozmiaru_;
  tk::WidgetHandle<tk::CheckBox> cbPodKursorem_;
  tk::WidgetHandle<tk::CheckBox> cbFiltrujPoKliknieciu_;
  tk::WidgetHandle<tk::Button> btAnuluj_;
  tk::WidgetHandle<tk::Button> btDomyslne_;
  tk::WidgetHandle<tk::Button> btOK_;
};

}  // namespace velmora
