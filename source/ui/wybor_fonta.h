#pragma once

// The font-face chooser of the settings window: "Default" (the theme's own
// face list), then every installed family in byte order of its name.

#include <string>

#include "ui/wybor_z_listy.h"

namespace velmora {

class WyborFonta : public WyborZListy {
 public:
  WyborFonta();

  virtual bool czyDomyslny() const;
  // The selected entry's text (UTF-8); empty when none is selected.
  virtual std::string nazwaFonta() const;
  virtual void wybierzDomyslny();
  // Entries, "Default" included.
  virtual int liczbaPozycji() const;
  virtual std::string nazwaPozycji(int indeks) const;
  virtual void wybierzPozycje(int indeks);
};

}  // namespace velmora
