#include "ui/okno_edytuj_wpis.h"

#include "ui/kontrolki.h"

namespace velmora {

OknoEdytujWpis::OknoEdytujWpis(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis)
    : OknoKarty(
          {"EDIT_STORY_WIN_TITLE", "wpis_edytuj", tk::kWindowResizable, szerokosc, wysokosc, tk::Insets(4, 4, 4, 4)},
          rodzic, dokument, wpis) {
  zbuduj();
}

void OknoEdytujWpis::zbudujZawartosc(VerticalLayoutWithKeyTracking&) {}

}  // namespace velmora
