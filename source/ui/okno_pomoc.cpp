#include "ui/okno_pomoc.h"

#include <SDL.h>

#include <memory>

#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/kontrolki.h"

namespace velmora {

OknoPomoc::OknoPomoc(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno)
    : OknoBazowe({"HELP_WIN_TITLE", "pomoc", tk::kWindowResizable | tk::kWindowGrowToContent, szerokosc, wysokosc,
                  tk::Insets(4, 4, 4, 4)},
                 rodzic),
      glowneOkno_(glowneOkno) {}

void OknoPomoc::pokaz(tk::Window* rodzic) {
  if (rodzic) ustawRodzica(rodzic);
  OknoBazowe::pokaz();
}

void OknoPomoc::zmienionoJezyk() {
  przetlumacz();
  pokazStrone(strona_);
}

void OknoPomoc::pokazStrone(int indeks) { strona_ = indeks; }

}  // namespace velmora
