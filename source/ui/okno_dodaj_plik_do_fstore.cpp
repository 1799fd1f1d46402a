#include "ui/okno_dodaj_plik_do_fstore.h"

#include "ui/kontrolki.h"

namespace velmora {

OknoDodajPlikDoFStore::OknoDodajPlikDoFStore(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument,
                                             Wpis* wpis)
    : OknoKarty({"ADD_FILE_WIN_TITLE", "link_plik_w_fstore", tk::kWindowResizable, szerokosc, wysokosc,
                 tk::Insets(4, 4, 4, 4)},
                rodzic, dokument, wpis) {
  zbuduj();
}

void OknoDodajPlikDoFStore::zbudujZawartosc(VerticalLayoutWithKeyTracking&) {}

}  // namespace velmora
