/*
 * Builds the font-size chooser from kRozmiary, one text entry per size in table order, so an
 * entry's index equals its table index. Sizes map to indices by linear search, and an unknown size
 * or a missing selection falls back to kDomyslny.
 */
#include "ui/wybor_rozmiaru_fonta.h"

#include <iterator>
#include <string>

#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/combo_box.h"

namespace velmora {

namespace {

// Returns -1 when the size is absent; for example, 17 is not in the table.
int indeksRozmiaru(std::int32_t rozmiar) {
  for (std::size_t i = 0; i < std::size(WyborRozmiaruFonta::kRozmiary); ++i) {
    if (WyborRozmiaruFonta::kRozmiary[i] == rozmiar) return int(i);
  }
  return -1;
}

}  // namespace

WyborRozmiaruFonta::WyborRozmiaruFonta()
    : WyborZListy("_twTytulRozmiarFonta", "FONT_SIZE_SELECT_COMPONENT_LABEL_TITLE", "_cbRozmiar") {
  for (int r : kRozmiary) lista()->addItem(tk::TrText::plain(tk::fromUtf8(std::to_string(r))));
  lista()->setSelectedIndex(indeksRozmiaru(kDomyslny));
}

void WyborRozmiaruFonta::ustawRozmiar(std::int32_t rozmiar) {
  const int i = indeksRozmiaru(rozmiar);
  // An unknown size such as 17 gives -1, so index 4 is selected, which is the entry for 10.
  lista()->setSelectedIndex(i >= 0 ? i : indeksRozmiaru(kDomyslny));
}

std::int32_t WyborRozmiaruFonta::rozmiar() const {
  const int i = lista()->selectedIndex();
  if (i < 0 || i >= int(std::size(kRozmiary))) return kDomyslny;
  return kRozmiary[i];
}

}  // namespace velmora
