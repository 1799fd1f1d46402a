#pragma once

// The DPI chooser of the settings window: the screen's own DPI, then a fixed
// list of values.

#include <string>

#include "ui/wybor_z_listy.h"

namespace velmora {

class WyborDPI : public WyborZListy {
 public:
  // The values of the entries after the first (the screen's own, 0).
  static constexpr int kWartosci[] = {72, 96, 120, 125, 140, 150, 200, 221, 227, 300, 400, 500, 600};

  WyborDPI();

  // Selects the entry of the value; 0 and unknown values select the screen's entry.
  virtual void ustawDPI(int dpi);
  // The value of the selected entry; 0 when none is selected.
  virtual int dpi() const;
};

}  // namespace velmora
