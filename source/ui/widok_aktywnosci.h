#pragma once

#include <string>

#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class Aktywnosc;

// One row of the activity log: the record's icon, number and kind, what it
// concerns, its date, the values it changed and a Copy button. The row is
// built once and never refreshed; it shows the record as it was then. The
// record must outlive the row.
class WidokAktywnosci : public tk::HorizontalLayout {
 public:
  WidokAktywnosci(std::string id, Aktywnosc& aktywnosc);

  virtual Aktywnosc& aktywnosc() const { return aktywnosc_; }

 private:
  void dodajWartosci(tk::VerticalLayout& kolumna);

  Aktywnosc& aktywnosc_;
};

}  // namespace velmora
