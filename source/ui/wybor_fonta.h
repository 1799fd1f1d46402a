#pragma once

// The font-face chooser of the settings window: "Default" (the theme's own
// face list), then every installed family in byte order of its name.

#include <string>

#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class ComboBox;
class TextLabel;
}  // namespace tk

namespace velmora {

class WyborFonta : public tk::HorizontalLayout {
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

  tk::ComboBox* lista() const { return cbFont_; }

 private:
  tk::TextLabel* etykieta_ = nullptr;
  tk::ComboBox* cbFont_ = nullptr;
};

}  // namespace velmora
