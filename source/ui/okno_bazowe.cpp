/*
 * The shared window lifecycle: zbuduj creates the toolkit window, hooks its close signal and has
 * the subclass fill the root; pokaz builds on demand before showing. The destructor clears the
 * close handlers before closing, so the handler, which calls back into this object, cannot run
 * while the object is being destroyed.
 */
#include "ui/okno_bazowe.h"

#include <memory>
#include <utility>

#include "toolkit/base/translator.h"
#include "ui/kontrolki.h"

namespace velmora {

OknoBazowe::OknoBazowe(Opis opis, tk::Window* rodzic) : opis_(std::move(opis)), rodzic_(rodzic) {}

OknoBazowe::~OknoBazowe() {
  if (tk::Window* w = okno_.get()) {
    w->closed.clear();
    w->close();
  }
}

tk::Window* OknoBazowe::okno() const {
  tk::Window* w = okno_.get();
  // A window that is closing counts as gone, so pokaz() at that moment builds a new one instead of
  // showing the dying one.
  return w && !w->isClosing() ? w : nullptr;
}

std::u32string OknoBazowe::tytul() const { return tk::tr(opis_.kluczTytulu); }

void OknoBazowe::zbuduj() {
  tk::Window* w = tk::Window::create(tytul(), rodzic_, opis_.flagi, opis_.szerokosc, opis_.wysokosc);
  okno_ = w->handle();
  if (!opis_.ikona.empty()) w->setIcon(opis_.ikona);
  // Resetting the handle is what lets the next pokaz() rebuild; zapomnij() lets the subclass drop
  // its handles to the now-destroyed widgets.
  w->closed.assign([this](tk::Window*) {
    okno_.reset();
    zapomnij();
  });
  std::unique_ptr<VerticalLayoutWithKeyTracking> korzen;
  if (opis_.escapeZamyka) {
    korzen = korzenZamykanyEscape([this] { zamknij(); }, opis_.marginesy);
  } else {
    korzen = std::make_unique<VerticalLayoutWithKeyTracking>();
    korzen->setLayoutWidth(tk::kFill);
    korzen->setLayoutHeight(tk::kFill);
    if (opis_.marginesy) korzen->setMargins(*opis_.marginesy);
  }
  zbudujZawartosc(*korzen);
  w->setMainWidget(std::move(korzen));
  poZbudowaniu();
}

void OknoBazowe::pokaz() {
  if (!okno()) zbuduj();
  okno()->show();
}

void OknoBazowe::przetlumacz() {
  if (tk::Window* w = okno()) w->setCaption(tytul());
}

void OknoBazowe::zamknij() {
  if (tk::Window* w = okno()) w->close();
}

}  // namespace velmora
