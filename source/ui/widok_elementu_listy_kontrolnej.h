#pragma once

#include <string>

#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class Button;
class CheckBox;
class HorizontalLayout;
}  // namespace tk

namespace velmora {

class EdytorWKarcie;
class ElementListyKontrolnej;
class Wpis;

// One checklist item of the expanded card: a check box with the item's text,
// a popup menu (copy, edit, move up, move down, delete) and an inline editor
// built on the first edit. The view changes the model and records the change;
// it shows the result only when the card reports it back.
class WidokElementuListyKontrolnej : public tk::VerticalLayout {
 public:
  // Neither the card nor the item is owned.
  WidokElementuListyKontrolnej(std::string id, Wpis& wpis, ElementListyKontrolnej& element);

  // Move up is disabled on the first item, move down on the last.
  bool onActionState(tk::Action& akcja) override;
  virtual ElementListyKontrolnej& element() const { return element_; }
  // The check box (and the editor, once built) take the item's values.
  virtual void odswiez();

  // The popup's commands; false for an action not on the menu.
  bool onAkcjaMenu(const tk::Action& akcja);
  // Builds the editor and its buttons the first time only.
  void pokazEdycje();
  // The editor with the item's text and the focus, in place of the check box.
  void rozpocznijEdycje();
  // The check box again.
  void zakonczEdycje();
  // Writes the editor's text to the item when it is a real change.
  void zatwierdzEdycje();
  void aktualizujOK();

  tk::CheckBox* poleWyboru() const { return chbx_; }
  // Null until the first edit.
  EdytorWKarcie* edytor() const { return elNazwa_; }
  tk::Button* przyciskOK() const { return btnOK_; }
  tk::Button* przyciskAnuluj() const { return btnAnuluj_; }
  bool edytuje() const;

 private:
  // The user ticked or unticked the box.
  void naZmianeZaznaczenia(bool zaznaczony);
  void anulujEdycje();
  void zatwierdzIZakoncz();
  void przesun(bool wGore);
  void usun();

  Wpis& wpis_;
  ElementListyKontrolnej& element_;
  tk::CheckBox* chbx_ = nullptr;
  EdytorWKarcie* elNazwa_ = nullptr;
  tk::HorizontalLayout* rzadPrzyciskow_ = nullptr;
  tk::Button* btnAnuluj_ = nullptr;
  tk::Button* btnOK_ = nullptr;
  // Set while the view itself brings the box in line with the item.
  bool odswiezanie_ = false;
};

}  // namespace velmora
