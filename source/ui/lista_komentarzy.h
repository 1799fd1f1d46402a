#pragma once

#include <memory>

#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class WidokKomentarza;

// The comments section of the expanded card: one inner column that holds the
// comment boxes in the order they were added.
class ListaKomentarzy : public tk::VerticalLayout {
 public:
  ListaKomentarzy();

  // Appends the box after those already there.
  virtual void dodajWidok(std::unique_ptr<WidokKomentarza> widok);

  tk::VerticalLayout* tresc() const { return tresc_; }

 private:
  tk::VerticalLayout* tresc_;
};

}  // namespace velmora
