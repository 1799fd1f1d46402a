#pragma once

// The card type chooser of the card windows: one image radio button per type.

#include <cstdint>

#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class ImageRadioButton;

class PrzyciskiTypuWpisu : public tk::HorizontalLayout {
 public:
  // Feature is checked; the buttons never uncheck on a click, so one is
  // always checked through the user interface.
  PrzyciskiTypuWpisu();

  // Checks the button of that type flag; any other value changes nothing.
  virtual void ustawTyp(std::uint64_t typ);
  // The flag of the first checked button; throws (translated message) when
  // none is checked.
  virtual std::uint64_t typ() const;

  // The button of a type flag, or null.
  ImageRadioButton* przycisk(std::uint64_t typ) const;
};

}  // namespace velmora
