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
  if (czyOknoIstnieje(okno_)) {
    okno_->closed.clear();
    okno_->close();
  }
}

void OknoPomoc::zbuduj() {
  okno_ = tk::Window::create(tk::tr("HELP_WIN_TITLE"), rodzic_, tk::kWindowResizable | tk::kWindowGrowToContent,
                             szerokosc_, wysokosc_);
  okno_->setIcon("pomoc");
  okno_->closed.connect([this](tk::Window*) { okno_ = nullptr; });
  auto korzen = std::make_unique<VerticalLayoutWithKeyTracking>();
  korzen->setLayoutWidth(tk::kFill);
  korzen->setLayoutHeight(tk::kFill);
  korzen->setMargins(tk::Insets(4, 4, 4, 4));
  korzen->key.connect([this](tk::Widget*, const tk::KeyEvent& e) {
    if (!e.isUp() || e.key != SDLK_ESCAPE) return false;
    zamknij();
    return true;
  });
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
