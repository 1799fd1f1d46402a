#include "ui/okno_dodaj_link.h"

#include "ui/kontrolki.h"

namespace velmora {

OknoDodajLink::OknoDodajLink(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis)
    : OknoKarty(
          {"ADD_LINK_WIN_TITLE", "link_lub_plik", tk::kWindowResizable, szerokosc, wysokosc, tk::Insets(4, 4, 4, 4)},
          rodzic, dokument, wpis) {
  zbuduj();
}

void OknoDodajLink::zbudujZawartosc(VerticalLayoutWithKeyTracking&) {}

}  // namespace velmora
