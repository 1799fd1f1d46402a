#pragma once

// The project's own data in a window beside the board: name and notes on one
// tab, the in-progress limit and where each list inserts arriving cards on the
// other. The main window keeps one object for the run; every build reads the
// project afresh, and OK writes back only what differs.

#include <array>
#include <cstdint>
#include <string>

#include "ui/okno_bazowe.h"

namespace tk {
class Button;
class EditBox;
class EditLine;
class GroupBox;
class HorizontalLayout;
class RadioButton;
class TabWidget;
class TextLabel;
class VerticalLayout;
}  // namespace tk

namespace velmora {

class Dokument;
class DigitEditLine;
class VerticalLayoutWithKeyTracking;
enum class PozycjaWstawiania : std::uint64_t;

class OknoOProjekcie : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  // Builds the window at once; it is shown by pokaz(). Neither the parent nor
  // the document is owned; both must outlive the object.
  OknoOProjekcie(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument);

  // pokaz() builds the window when it was closed (with the project's current
  // values), then shows it; an open window keeps what the user typed.

  // The insertion position of a list whose "at the beginning" button is in
  // the given state: 0 when it is selected, 1 otherwise.
  virtual std::uint64_t negacja(bool zaznaczony) const;

  // The limit the window shows for a stored one: a value negative as a signed
  // 32-bit number means no limit to the board column, so it shows as 0.
  static std::uint32_t limitDoPokazania(std::uint32_t zapisany);

 private:
  static constexpr int kLiczbaList = 6;

  void zbudujZawartosc(VerticalLayoutWithKeyTracking& uklad) override;
  void onOK();
  // The slots of the project settings, in the table's row order.
  std::array<PozycjaWstawiania*, kLiczbaList> pozycje() const;

  Dokument& dokument_;

  // Valid while the window exists.
  tk::WidgetHandle<VerticalLayoutWithKeyTracking> glownyUklad_;
  tk::WidgetHandle<tk::TabWidget> zakladki_;
  tk::WidgetHandle<tk::VerticalLayout> info_;
  tk::WidgetHandle<tk::VerticalLayout> ustawienia_;
  tk::WidgetHandle<tk::EditLine> elNazwa_;
  tk::WidgetHandle<tk::EditBox> ebOpis_;
  tk::WidgetHandle<DigitEditLine> delLimit_;
  std::array<tk::WidgetHandle<tk::RadioButton>, kLiczbaList> naPoczatku_;
  std::array<tk::WidgetHandle<tk::RadioButton>, kLiczbaList> naKoncu_;
  tk::WidgetHandle<tk::HorizontalLayout> rzadPrzyciskow_;
  tk::WidgetHandle<tk::Button> btAnuluj_;
  tk::WidgetHandle<tk::Button> btOK_;
};

}  // namespace velmora
