#pragma once

#include <memory>

#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class ElementListyKontrolnej;
class WidokElementuListyKontrolnej;

// The checklist of the expanded card: one item view per item, in the
// checklist's order. It only follows the model; the expanded template calls
// it when the card reports a change. Views are matched to items by identity.
class WidokListyKontrolnej : public tk::VerticalLayout {
 public:
  WidokListyKontrolnej();

  virtual void dodajWidok(std::unique_ptr<WidokElementuListyKontrolnej> widok);
  // The first view of the item, or null.
  virtual WidokElementuListyKontrolnej* widokDla(const ElementListyKontrolnej* element) const;
  // The child index of the item's view, or -1.
  virtual int indeksDla(const ElementListyKontrolnej* element) const;
  // One place up or down, as the checklist swapped the item.
  virtual void przesunWGore(const ElementListyKontrolnej* element);
  virtual void przesunWDol(const ElementListyKontrolnej* element);
  virtual void odswiezWidok(const ElementListyKontrolnej* element);
  // Takes the item's view out at once and destroys it after the current
  // event: the removal may come from that view's own popup menu.
  virtual void usunWidok(const ElementListyKontrolnej* element);
};

}  // namespace velmora
