/*
 * Mirrors a card's links as a column of link views, each found by the address of the Link it
 * shows. Built from a card, it first adds a view per existing link, and then a private observer
 * forwards the card's link reports to the dodanoLink family. Built empty, the same methods are
 * driven from outside. Every move takes a view out with removeAt, inserts it again and requests a
 * new layout.
 */
#include "ui/widok_listy_linkow.h"

#include "core/wpis.h"
#include "toolkit/gui/app/window.h"
#include "ui/widok_linku.h"

namespace velmora {

// Follows one card for a list built from it: the link reports go to the
// list, everything else is for other views.
class WidokListyLinkow::Obserwator : public CzesciowyObserwatorWpisu {
 public:
  Obserwator(WidokListyLinkow& lista, Wpis& wpis) : lista_(lista), wpis_(&wpis) { wpis.dodajObserwatora(this); }

  Wpis* wpis() const { return wpis_; }

  void dodanoLink(Link& link) override { lista_.dodanoLink(*wpis_, link); }
  void wstawionoLink(Link& link, std::size_t indeks) override { lista_.wstawionoLink(*wpis_, link, indeks); }
  void usunietoLink(Link& link) override { lista_.usunietoLink(link); }
  void zmienionoLink(Link& link) override { lista_.zmienionoLink(link); }
  void przeniesionoLinkPrzed(Link& link, Link& wzgledem) override { lista_.przeniesionoLinkPrzed(link, wzgledem); }
  void przeniesionoLinkZa(Link& link, Link& wzgledem) override { lista_.przeniesionoLinkZa(link, wzgledem); }

  // The views hold the card: they go with it.
  void wpisZniszczony(Wpis&) override {
    // Clearing the pointer first makes wpis() report null; taking views from the back leaves the
    // lower indices untouched.
    wpis_ = nullptr;
    while (lista_.childCount() > 0) lista_.removeAt(lista_.childCount() - 1);
  }

 private:
  WidokListyLinkow& lista_;
  Wpis* wpis_;
};

WidokListyLinkow::WidokListyLinkow() { setLayoutWidth(tk::kFill); }

WidokListyLinkow::WidokListyLinkow(Wpis& wpis) : WidokListyLinkow() {
  for (std::size_t i = 0; i < wpis.liczbaLinkow(); ++i) dodanoLink(wpis, *wpis.link(i));
  // The observer registers only after the existing links have views, so the card's later reports
  // start from a complete list.
  obserwator_ = std::make_unique<Obserwator>(*this, wpis);
}

WidokListyLinkow::~WidokListyLinkow() = default;

Wpis* WidokListyLinkow::wpis() const { return obserwator_ ? obserwator_->wpis() : nullptr; }

void WidokListyLinkow::dodajWidok(std::unique_ptr<WidokLinku> widok) { add(std::move(widok)); }

void WidokListyLinkow::wstawWidok(std::unique_ptr<WidokLinku> widok, int indeks) {
  // Example: with 3 children, 3 appends, and so do 7 and -1.
  if (indeks < 0 || indeks > childCount()) indeks = childCount();
  insert(indeks, std::move(widok));
}

WidokLinku* WidokListyLinkow::widokDla(const Link& link) const {
  const int i = indeksDla(link);
  return i < 0 ? nullptr : static_cast<WidokLinku*>(child(i));
}

int WidokListyLinkow::indeksDla(const Link& link) const {
  for (int i = 0; i < childCount(); ++i) {
    // A child that is not a link view is skipped.
    auto* widok = dynamic_cast<WidokLinku*>(child(i));
    if (widok && &widok->link() == &link) return i;
  }
  return -1;
}

void WidokListyLinkow::przestaw(int z, int na) {
  std::unique_ptr<Widget> widok = removeAt(z);
  insert(na, std::move(widok));
  requestLayout();
}

void WidokListyLinkow::przesunWGore(const Link& link) {
  const int i = indeksDla(link);
  if (i <= 0) return;
  przestaw(i, i - 1);
}

void WidokListyLinkow::przesunWDol(const Link& link) {
  const int i = indeksDla(link);
  if (i < 0 || i + 1 >= childCount()) return;
  przestaw(i, i + 1);
}

void WidokListyLinkow::odswiezWidok(const Link& link) {
  if (WidokLinku* widok = widokDla(link)) widok->odswiez();
}

void WidokListyLinkow::usunWidok(const Link& link) {
  WidokLinku* widok = widokDla(link);
  if (!widok) return;
  // Without a window there is no later event to destroy it, so the view is taken out at once with
  // remove.
  if (window()) {
    widok->destroyLater();
  } else {
    remove(widok);
  }
  requestLayout();
}

void WidokListyLinkow::przeniesPrzed(const Link& link, const Link& wzgledem) {
  const int i = indeksDla(link);
  if (i < 0) return;
  // The view is taken out before the reference is looked up, so j indexes the shortened list:
  // moving index 0 before the link at old index 3 finds it at 2 and inserts at 2. A reference with
  // no view sends the moved view to the end.
  std::unique_ptr<Widget> widok = removeAt(i);
  const int j = indeksDla(wzgledem);
  insert(j < 0 ? childCount() : j, std::move(widok));
  requestLayout();
}

void WidokListyLinkow::przeniesZa(const Link& link, const Link& wzgledem) {
  const int i = indeksDla(link);
  if (i < 0) return;
  std::unique_ptr<Widget> widok = removeAt(i);
  const int j = indeksDla(wzgledem);
  insert(j < 0 ? childCount() : j + 1, std::move(widok));
  requestLayout();
}

void WidokListyLinkow::dodanoLink(Wpis& wpis, Link& link) {
  dodajWidok(std::make_unique<WidokLinku>(std::string(), wpis, link));
}

void WidokListyLinkow::wstawionoLink(Wpis& wpis, Link& link, std::size_t indeks) {
  wstawWidok(std::make_unique<WidokLinku>(std::string(), wpis, link), static_cast<int>(indeks));
}

}  // namespace velmora
