/*
 * Shows one card by forwarding each report of the card it observes to the current template, folded
 * or expanded. zwin and rozwin swap templates through ustawSzablon. The view registers with the
 * card when built and unregisters when destroyed, unless the card reported its destruction first;
 * in that case wpis_ is already null and the template has been told to forget the card. The style
 * follows the card's type through the configuration, with a fixed default when there is no card or
 * no configuration.
 */
#include "ui/widok_wpisu.h"

#include <utility>

#include "core/konfiguracja.h"
#include "core/wpis.h"
#include "ui/szablon_widoku_wpisu.h"
#include "ui/szablon_widoku_wpisu_rozwiniety.h"
#include "ui/szablon_widoku_wpisu_zwiniety.h"

namespace velmora {

namespace {
constexpr const char* kStylDomyslny = "WPIS_VIEW";
}

WidokWpisu::WidokWpisu(std::string id, Wpis* wpis) : tk::VerticalLayout(std::move(id)), wpis_(wpis) {
  if (wpis_) {
    wpis_->dodajObserwatora(this);
    ustawStyl();
  } else {
    setStyleId(kStylDomyslny);
  }
  // The folded template is built even when wpis_ is null, so a view with no card still has a
  // template.
  ustawSzablon(std::make_unique<SzablonWidokuWpisuZwiniety>(wpis_, this));
  setLayoutHeight(tk::kWrap);
  setLayoutWidth(tk::kFill);
  setPadding({5, 3, 5, 3});
}

WidokWpisu::~WidokWpisu() {
  if (wpis_) wpis_->usunObserwatora(this);
}

void WidokWpisu::ustawSzablon(std::unique_ptr<SzablonWidokuWpisu> szablon) {
  if (szablon_) {
    // The old template is hidden so it takes no space while it waits. Nulling szablon_ makes later
    // reports skip it even if no new template is given.
    szablon_->setVisibility(tk::Visibility::Gone);
    szablon_->destroyLater();
    szablon_ = nullptr;
  }
  // The layout takes ownership; szablon_ keeps only the pointer that add returns.
  if (szablon) szablon_ = add(std::move(szablon));
}

void WidokWpisu::zwin() { ustawSzablon(std::make_unique<SzablonWidokuWpisuZwiniety>(wpis_, this)); }

void WidokWpisu::rozwin() { ustawSzablon(std::make_unique<SzablonWidokuWpisuRozwiniety>(wpis_, this)); }

// Decided by the template's dynamic type, so a null template counts as not folded.
bool WidokWpisu::czyZwiniety() const { return dynamic_cast<SzablonWidokuWpisuZwiniety*>(szablon_) != nullptr; }

void WidokWpisu::zmienionoTytul(const std::u32string& tytul) {
  if (szablon_) szablon_->zmienionoTytul(tytul);
}

void WidokWpisu::zmienionoNumer(std::uint64_t numer) {
  if (szablon_) szablon_->zmienionoNumer(numer);
}

void WidokWpisu::zmienionoTyp(std::uint64_t typ) {
  if (!szablon_) return;
  szablon_->zmienionoTyp(typ);
  // The early return also skips the style update when there is no template.
  ustawStyl();
}

void WidokWpisu::zmienionoOszacowanie(std::uint64_t oszacowanie) {
  if (szablon_) szablon_->zmienionoOszacowanie(oszacowanie);
}

void WidokWpisu::zmienionoAktualneOszacowanie(std::uint64_t oszacowanie) {
  if (szablon_) szablon_->zmienionoAktualneOszacowanie(oszacowanie);
}

void WidokWpisu::zmienionoStatus(std::uint64_t status) {
  if (szablon_) szablon_->zmienionoStatus(status);
}

void WidokWpisu::zmienionoOpis(const std::u32string& opis) {
  if (szablon_) szablon_->zmienionoOpis(opis);
}

void WidokWpisu::zmienionoDateUtworzenia(const DataCzas& data) {
  if (szablon_) szablon_->zmienionoDateUtworzenia(data);
}

void WidokWpisu::zmienionoDateModyfikacji(const DataCzas& data) {
  if (szablon_) szablon_->zmienionoDateModyfikacji(data);
}

void WidokWpisu::ustawPozycje(int x, int y) {
  const tk::Rect r = rect();
  // Laying out at the new rectangle moves the view at once; requestLayout then asks for a regular
  // pass.
  layout({x, y, r.w, r.h});
  requestLayout();
  repaint();
}

bool WidokWpisu::czyWGornejPolowie(int /*x*/, int y) const {
  const tk::Rect r = rect();
  const int gora = r.y;
  const int dol = r.y + r.h;
  // Example: a view at y 100 with height 40 has its middle at 120, so y 119 is in the upper half
  // and 120 is not.
  return gora + (dol - gora) / 2 > y;
}

void WidokWpisu::dodanoKomentarz(Komentarz& komentarz) {
  if (szablon_) szablon_->dodanoKomentarz(komentarz);
}

void WidokWpisu::dodanoElementListyKontrolnej(ElementListyKontrolnej& element) {
  if (szablon_) szablon_->dodanoElementListyKontrolnej(element);
}

void WidokWpisu::przesunietoElementListyKontrolnejWGore(ElementListyKontrolnej& element) {
  if (szablon_) szablon_->przesunietoElementListyKontrolnejWGore(element);
}

void WidokWpisu::przesunietoElementListyKontrolnejWDol(ElementListyKontrolnej& element) {
  if (szablon_) szablon_->przesunietoElementListyKontrolnejWDol(element);
}

void WidokWpisu::zmienionoElementListyKontrolnej(ElementListyKontrolnej& element) {
  if (szablon_) szablon_->zmienionoElementListyKontrolnej(element);
}

void WidokWpisu::usunietoElementListyKontrolnej(ElementListyKontrolnej& element) {
  if (szablon_) szablon_->usunietoElementListyKontrolnej(element);
}

void WidokWpisu::dodanoLink(Link& link) {
  if (szablon_) szablon_->dodanoLink(link);
}

void WidokWpisu::wstawionoLink(Link& link, std::size_t indeks) {
  if (szablon_) szablon_->wstawionoLink(link, indeks);
}

void WidokWpisu::usunietoLink(Link& link) {
  if (szablon_) szablon_->usunietoLink(link);
}

void WidokWpisu::zmienionoLink(Link& link) {
  if (szablon_) szablon_->zmienionoLink(link);
}

void WidokWpisu::przeniesionoLinkPrzed(Link& link, Link& wzgledem) {
  if (szablon_) szablon_->przeniesionoLinkPrzed(link, wzgledem);
}

void WidokWpisu::przeniesionoLinkZa(Link& link, Link& wzgledem) {
  if (szablon_) szablon_->przeniesionoLinkZa(link, wzgledem);
}

void WidokWpisu::ustawStyl() {
  std::string styl = kStylDomyslny;
  if (wpis_) {
    // Without a configuration the default style stays, even for a card that has a type.
    if (const Konfiguracja* k = konfiguracja()) styl = k->nazwaStyluWidokuWpisu(wpis_->typ());
  }
  setStyleId(std::move(styl));
}

void WidokWpisu::przetlumacz() {
  if (szablon_) szablon_->przetlumacz();
}

void WidokWpisu::wpisZniszczony(Wpis& wpis) {
  // Reports about another card are ignored; once wpis_ is null, the destructor does not
  // unregister.
  if (&wpis != wpis_) return;
  wpis_ = nullptr;
  if (szablon_) szablon_->zapomnijWpis();
}

}  // namespace velmora
