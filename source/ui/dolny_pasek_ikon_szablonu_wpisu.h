#pragma once

#include <string>

#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class TextLabel;
}

namespace velmora {

class ListaKontrolna;
class WidokWpisu;
class Wpis;

// The last row of a folded card while it has checklist items: the checklist
// icon and the share of checked items, at the right.
class DolnyPasekIkonSzablonuWpisu : public tk::HorizontalLayout {
 public:
  DolnyPasekIkonSzablonuWpisu(Wpis* wpis, WidokWpisu* widok);

  // The progress text again from the card's checklist.
  virtual void aktualizujListeKontrolna();

  void zapomnijWpis() { wpis_ = nullptr; }
  WidokWpisu* widokWpisu() const { return widok_; }
  tk::TextLabel* etykieta() const { return etykieta_; }

 private:
  Wpis* wpis_;
  WidokWpisu* widok_;
  tk::TextLabel* etykieta_ = nullptr;
};

// "67% (2/3)": the checked share rounded to a whole percent, then the counts.
std::u32string tekstPostepuListyKontrolnej(const ListaKontrolna& lista);

}  // namespace velmora
