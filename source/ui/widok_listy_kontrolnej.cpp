/*
 * Keeps the checklist's item views in step with the model, finding each view by the address of the
 * item it shows and then moving, refreshing or scheduling its removal in place. Every lookup goes
 * through indeksDla, which scans the children one by one.
 */
#include "ui/widok_listy_kontrolnej.h"

#include <utility>

#include "ui/widok_elementu_listy_kontrolnej.h"

namespace velmora {

WidokListyKontrolnej::WidokListyKontrolnej() { setLayoutWidth(tk::kFill); }

void WidokListyKontrolnej::dodajWidok(std::unique_ptr<WidokElementuListyKontrolnej> widok) { add(std::move(widok)); }

int WidokListyKontrolnej::indeksDla(const ElementListyKontrolnej* element) const {
  for (int i = 0; i < childCount(); ++i) {
    // The static cast relies on every child having been added through dodajWidok.
    auto* widok = static_cast<WidokElementuListyKontrolnej*>(child(i));
    if (&widok->element() == element) return i;
  }
  return -1;
}

WidokElementuListyKontrolnej* WidokListyKontrolnej::widokDla(const ElementListyKontrolnej* element) const {
  const int i = indeksDla(element);
  return i < 0 ? nullptr : static_cast<WidokElementuListyKontrolnej*>(child(i));
}

void WidokListyKontrolnej::przesunWGore(const ElementListyKontrolnej* element) {
  const int i = indeksDla(element);
  // Both the first view (0) and an item with no view (-1) stay where they are.
  if (i < 1) return;
  insert(i - 1, removeAt(i));
  repaint();
}

void WidokListyKontrolnej::przesunWDol(const ElementListyKontrolnej* element) {
  const int i = indeksDla(element);
  if (i < 0 || i + 1 >= childCount()) return;
  insert(i + 1, removeAt(i));
  repaint();
}

void WidokListyKontrolnej::odswiezWidok(const ElementListyKontrolnej* element) {
  if (WidokElementuListyKontrolnej* widok = widokDla(element)) widok->odswiez();
}

void WidokListyKontrolnej::usunWidok(const ElementListyKontrolnej* element) {
  if (WidokElementuListyKontrolnej* widok = widokDla(element)) widok->destroyLater();
}

}  // namespace velmora
