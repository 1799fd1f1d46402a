#pragma once

#include <cstddef>
#include <memory>

#include "core/interfejsy_widokow.h"
#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class Link;
class WidokLinku;
class Wpis;

// The link views of an expanded card, one per link the card shows, in the
// card's order. Built without a card it is driven from outside (the card
// template passes the card's link reports on to dodanoLink and the rest);
// built from a card it shows the card's links and follows the card by
// itself, so its owner must then pass nothing on.
class WidokListyLinkow : public tk::VerticalLayout {
 public:
  WidokListyLinkow();
  explicit WidokListyLinkow(Wpis& wpis);
  ~WidokListyLinkow() override;

  virtual void dodajWidok(std::unique_ptr<WidokLinku> widok);
  // A child index out of range appends.
  virtual void wstawWidok(std::unique_ptr<WidokLinku> widok, int indeks);
  // By identity of the record; null or -1 when the link has no view.
  virtual WidokLinku* widokDla(const Link& link) const;
  virtual int indeksDla(const Link& link) const;
  virtual void przesunWGore(const Link& link);
  virtual void przesunWDol(const Link& link);
  virtual void odswiezWidok(const Link& link);
  // Takes the view out at once and has its window destroy it after the
  // current event (it may be the view whose question asked for this).
  virtual void usunWidok(const Link& link);
  // The reference link must have a view in the list.
  virtual void przeniesPrzed(const Link& link, const Link& wzgledem);
  virtual void przeniesZa(const Link& link, const Link& wzgledem);

  // The card's link reports, in the observer's terms.
  void dodanoLink(Wpis& wpis, Link& link);
  void wstawionoLink(Wpis& wpis, Link& link, std::size_t indeks);
  void usunietoLink(Link& link) { usunWidok(link); }
  void zmienionoLink(Link& link) { odswiezWidok(link); }
  void przeniesionoLinkPrzed(Link& link, Link& wzgledem) { przeniesPrzed(link, wzgledem); }
  void przeniesionoLinkZa(Link& link, Link& wzgledem) { przeniesZa(link, wzgledem); }

  // The card followed, or null.
  Wpis* wpis() const;

 private:
  class Obserwator;
  void przestaw(int z, int na);
  std::unique_ptr<Obserwator> obserwator_;
};

}  // namespace velmora
