#pragma once

// The estimate chooser of the card windows: one image radio button per
// estimate; no button checked means "to evaluate".

#include <cstdint>
#include <functional>

#include "toolkit/base/signal.h"
#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class ImageRadioButton;

// Told the new estimate flag.
using OnZmienionoOszacowanieHandler = std::function<void(std::uint64_t oszacowanie)>;

class PrzyciskiOszacowaniaWpisu : public tk::HorizontalLayout {
 public:
  // No button is checked. With moznaOdznaczyc a click on the checked button
  // unchecks it.
  explicit PrzyciskiOszacowaniaWpisu(bool moznaOdznaczyc);

  // Copied into every button; the checked state stays.
  virtual void ustawMoznaOdznaczyc(bool moznaOdznaczyc);
  // 1 unchecks every button (whatever moznaOdznaczyc says), one of the six
  // point flags checks its button, any other value changes nothing.
  virtual void ustawOszacowanie(std::uint64_t oszacowanie);
  // The flag of the first checked button, 1 when none is checked.
  virtual std::uint64_t oszacowanie() const;

  bool moznaOdznaczyc() const { return moznaOdznaczyc_; }
  // The button of a point flag, or null.
  ImageRadioButton* przycisk(std::uint64_t oszacowanie) const;

  // Every change of the value, by a click or by the program, once, after the
  // buttons show it; listeners run inside the call that changed it.
  tk::Signal<void(std::uint64_t)> zmienionoOszacowanie;

 private:
  bool moznaOdznaczyc_;
};

}  // namespace velmora
