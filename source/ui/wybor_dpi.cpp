/*
 * A combo list whose first entry means the screen's own DPI, followed by the fixed values of
 * kWartosci. Item i maps to kWartosci[i - 1], and 0 stands for the screen entry in both
 * directions.
 */
#include "ui/wybor_dpi.h"

#include <iterator>

#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/combo_box.h"

namespace velmora {

namespace {

std::u32string liczba(int n) { return tk::fromUtf8(std::to_string(n)); }

}  // namespace

WyborDPI::WyborDPI() : WyborZListy("_twTytulUstawienieDPI", "DPI_SELECT_COMPONENT_LABEL_DPI_SETTING_TITLE", "cbDPI") {
  // The screen's own DPI, not the override, in the language of this moment.
  lista()->addItem(
      tk::TrText::plain(tk::tr("DPI_SELECT_COMPONENT_USE_SCREEN_DPI") + U" (" + liczba(tk::screenDpi()) + U")"));
  for (int w : kWartosci) lista()->addItem(tk::TrText::plain(liczba(w)));
  lista()->setSelectedIndex(0);
}

void WyborDPI::ustawDPI(int dpi) {
  int indeks = 0;
  for (std::size_t i = 0; i < std::size(kWartosci); ++i) {
    // A dpi that matches no value, including 0, leaves index 0; e.g. the value in kWartosci[2]
    // selects item 3.
    if (kWartosci[i] == dpi) indeks = int(i) + 1;
  }
  lista()->setSelectedIndex(indeks);
}

int WyborDPI::dpi() const {
  const int i = lista()->selectedIndex();
  if (i <= 0 || i > int(std::size(kWartosci))) return 0;
  return kWartosci[i - 1];
}

}  // namespace velmora
