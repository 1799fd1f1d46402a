#pragma once

// The font-size chooser of the settings window: a fixed list of sizes in points.

#include <cstdint>

#include "ui/wybor_z_listy.h"

namespace velmora {

class WyborRozmiaruFonta : public WyborZListy {
 public:
  static constexpr int kRozmiary[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36};
  static constexpr int kDomyslny = 10;

  WyborRozmiaruFonta();

  // Selects the entry of the size; a size not offered selects 10.
  virtual void ustawRozmiar(std::int32_t rozmiar);
  // The size of the selected entry; 10 when none is selected.
  virtual std::int32_t rozmiar() const;
};

}  // namespace velmora
