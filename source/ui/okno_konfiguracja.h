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

  WyborDPI* wyborDPI() const { return wyborDpi_; }
  WyborFonta* wyborFonta() const { return wyborFonta_; }
  WyborRozmiaruFonta* wyborRozmiaru() const { return wyborRozmiaru_; }
  // The Polish radio has no id of its own.
  tk::RadioButton* rbPolski() const { return rbPolski_; }

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
  void zapomnij() override;
  void wybierzProjekt();
  void onOK();
  void onDomyslne();

  GlowneOkno* glowneOkno_;

  // Valid while the window exists.
  std::array<tk::RadioButton*, 3> rbStart_{};
  tk::EditLine* elWybranyProjekt_ = nullptr;
  tk::RadioButton* rbAngielski_ = nullptr;
  tk::RadioButton* rbPolski_ = nullptr;
  std::array<tk::RadioButton*, 3> rbKolory_{};
  WyborDPI* wyborDpi_ = nullptr;
  WyborFonta* wyborFonta_ = nullptr;
  WyborRozmiaruFonta* wyborRozmiaru_ = nullptr;
  tk::CheckBox* cbPodKursorem_ = nullptr;
  tk::CheckBox* cbFiltrujPoKliknieciu_ = nullptr;
  tk::Button* btAnuluj_ = nullptr;
  tk::Button* btDomyslne_ = nullptr;
  tk::Button* btOK_ = nullptr;
};

}  // namespace velmora
