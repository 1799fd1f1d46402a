#include "ui/okno_dodaj_komentarz.h"

#include "ui/kontrolki.h"

namespace velmora {

OknoDodajKomentarz::OknoDodajKomentarz(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis)
    : OknoKarty(
          {"ADD_COMMENT_WIN_TITLE", "komentarz", tk::kWindowResizable, szerokosc, wysokosc, tk::Insets(4, 4, 4, 4)},
          rodzic, dokument, wpis) {
  zbuduj();
}

void OknoDodajKomentarz::zbudujZawartosc(VerticalLayoutWithKeyTracking&) {}

}  // namespace velmora
