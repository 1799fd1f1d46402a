#include "ui/okno_bazowe.h"

#include <memory>
#include <utility>

#include "core/wpis.h"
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
  return w && !w->isClosing() ? w : nullptr;
}

std::u32string OknoBazowe::tytul() const { return tk::tr(opis_.kluczTytulu); }

void OknoBazowe::zbuduj() {
  tk::Window* w = tk::Window::create(tytul(), rodzic_.get(), opis_.flagi, opis_.szerokosc, opis_.wysokosc);
  okno_ = w->handle();
  if (!opis_.ikona.empty()) w->setIcon(opis_.ikona);
  w->closed.assign([this](tk::Window*) {
    okno_.reset();
    zamknieto();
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

OknoKarty::OknoKarty(Opis opis, tk::Window* rodzic, Dokument& dokument, Wpis* wpis)
    : OknoBazowe(std::move(opis), rodzic), dokument_(dokument), wpis_(wpis) {
  // The observer's own destructor takes it off the card.
  if (wpis_) wpis_->dodajObserwatora(this);
}

void OknoKarty::wpisZniszczony(Wpis& wpis) {
  if (&wpis != wpis_) return;
  wpis_ = nullptr;
  zamknij();
}

}  // namespace velmora
