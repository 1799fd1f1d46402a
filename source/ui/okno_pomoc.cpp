#include "ui/okno_pomoc.h"

#include <SDL.h>

#include <memory>

#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/kontrolki.h"

namespace velmora {

OknoPomoc::OknoPomoc(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno)
    : szerokosc_(szerokosc), wysokosc_(wysokosc), rodzic_(rodzic), glowneOkno_(glowneOkno) {}

OknoPomoc::~OknoPomoc() {
  // Its widgets call back into this object: the window goes with it.
  zamknijOknoBezObslugi(okno_);
}

void OknoPomoc::zbuduj() {
  okno_ = tk::Window::create(tk::tr("HELP_WIN_TITLE"), rodzic_, tk::kWindowResizable | tk::kWindowGrowToContent,
                             szerokosc_, wysokosc_);
  okno_->setIcon("pomoc");
  okno_->closed.connect([this](tk::Window*) { okno_ = nullptr; });
  auto korzen = korzenZamykanyEscape([this] { zamknij(); }, tk::Insets(4, 4, 4, 4));
  okno_->setMainWidget(std::move(korzen));
}

void OknoPomoc::pokaz(tk::Window* rodzic) {
  if (rodzic) rodzic_ = rodzic;
  if (!okno_) zbuduj();
  okno_->show();
}

void OknoPomoc::przetlumacz() {
  if (okno_) okno_->setCaption(tk::tr("HELP_WIN_TITLE"));
}

void OknoPomoc::zmienionoJezyk() {
  przetlumacz();
  pokazStrone(strona_);
}

void OknoPomoc::zamknij() {
  if (okno_) okno_->close();
}

void OknoPomoc::pokazStrone(int indeks) { strona_ = indeks; }

}  // namespace velmora
