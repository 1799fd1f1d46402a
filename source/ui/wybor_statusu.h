#pragma once

// The card state chooser of the card windows: a drop-down list of the nine
// states, New selected at first.

#include <cstdint>
#include <functional>

#include "toolkit/base/signal.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class ComboBox;
}

namespace velmora {

// Told the new state flag.
using OnZmienionoStatusHandler = std::function<void(std::uint64_t status)>;

class WyborStatusu : public tk::HorizontalLayout {
 public:
  WyborStatusu();

  // Selects the item of a state flag; any other value changes nothing.
  virtual void ustawStatus(std::uint64_t status);
  // The flag of the selected item; throws (translated message) when none is
  // selected.
  virtual std::uint64_t status() const;

  tk::ComboBox* lista() const { return lista_; }

  // Every change of the selected item, by the user or the program, once,
  // after the list shows it; listeners run inside the call that changed it.
  tk::Signal<void(std::uint64_t)> zmienionoStatus;

 private:
  tk::ComboBox* lista_;
};

}  // namespace velmora
