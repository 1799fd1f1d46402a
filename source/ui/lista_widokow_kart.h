#pragma once

#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class OknoWpisow;

// The card views of a column's shown page, top to bottom; card templates find
// their column through it.
class ListaWidokowKart : public tk::VerticalLayout {
 public:
  explicit ListaWidokowKart(OknoWpisow& okno);
  virtual OknoWpisow* oknoWpisow() const { return &okno_; }

 private:
  OknoWpisow& okno_;
};

}  // namespace velmora
