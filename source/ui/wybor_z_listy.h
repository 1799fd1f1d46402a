#pragma once

// What the choosers of the settings window share: a title label 5 units left
// of a drop-down list, centred on one line.

#include <string>

#include "toolkit/gui/widgets/layouts.h"

namespace tk {
class ComboBox;
class TextLabel;
}  // namespace tk

namespace velmora {

class WyborZListy : public tk::HorizontalLayout {
 public:
  tk::ComboBox* lista() const { return lista_; }

 protected:
  // The list starts empty; the chooser fills it.
  WyborZListy(std::string idEtykiety, const char* kluczEtykiety, std::string idListy);

 private:
  tk::TextLabel* etykieta_ = nullptr;
  tk::ComboBox* lista_ = nullptr;
};

}  // namespace velmora
