#pragma once

#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class Button;
}

namespace velmora {

class EdytorWKarcie;
class Wpis;

// The inline panel under the checklist of the expanded card in which new
// items are typed. Enter adds the item and keeps the panel open for the next
// one; OK adds and closes; Cancel and Escape close without adding. Closed,
// the panel is gone and the template's add button shows instead.
class PanelDodajElementListyKontrolnej : public tk::VerticalLayout {
 public:
  // Neither the card nor the add button is owned.
  PanelDodajElementListyKontrolnej(Wpis* wpis, tk::Widget* przyciskDodaj);

  // An empty editor with the focus, in place of the add button.
  virtual void otworz();

  void aktualizujOK();
  // Appends the typed item, recorded; the editor is then empty again.
  void dodajElement();
  void zamknij();

  // The card has gone before the panel: it adds nothing afterwards.
  void zapomnijWpis() { wpis_ = nullptr; }

  EdytorWKarcie* edytor() const { return elNazwa_; }
  tk::Button* przyciskOK() const { return btnOK_; }
  tk::Button* przyciskAnuluj() const { return btnAnuluj_; }

 private:
  // Clears the editor, gone, the add button back.
  void zamknijPanel(bool wyczysc);

  Wpis* wpis_;
  tk::Widget* przyciskDodaj_;
  EdytorWKarcie* elNazwa_ = nullptr;
  tk::Button* btnAnuluj_ = nullptr;
  tk::Button* btnOK_ = nullptr;
};

}  // namespace velmora
