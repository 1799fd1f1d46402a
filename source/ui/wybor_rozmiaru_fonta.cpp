#include "ui/wybor_rozmiaru_fonta.h"

#include <iterator>
#include <memory>
#include <string>

#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "toolkit/gui/widgets/label.h"

namespace velmora {

namespace {

int indeksRozmiaru(std::int32_t rozmiar) {
  for (std::size_t i = 0; i < std::size(WyborRozmiaruFonta::kRozmiary); ++i) {
    if (WyborRozmiaruFonta::kRozmiary[i] == rozmiar) return int(i);
  }
  return -1;
}

}  // namespace

WyborRozmiaruFonta::WyborRozmiaruFonta() {
  setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  etykieta_ = add(std::make_unique<tk::TextLabel>("_twTytulRozmiarFonta",
                                                  tk::TrText::key("FONT_SIZE_SELECT_COMPONENT_LABEL_TITLE")));
  tk::Insets m = etykieta_->margins();
  m.r = tk::dipToPixels(5);
  etykieta_->setMargins(m);
  cbRozmiar_ = add(std::make_unique<tk::ComboBox>("_cbRozmiar"));
  for (int r : kRozmiary) cbRozmiar_->addItem(tk::TrText::plain(tk::fromUtf8(std::to_string(r))));
  cbRozmiar_->setSelectedIndex(indeksRozmiaru(kDomyslny));
}

void WyborRozmiaruFonta::ustawRozmiar(std::int32_t rozmiar) {
  const int i = indeksRozmiaru(rozmiar);
  cbRozmiar_->setSelectedIndex(i >= 0 ? i : indeksRozmiaru(kDomyslny));
}

std::int32_t WyborRozmiaruFonta::rozmiar() const {
  const int i = cbRozmiar_->selectedIndex();
  if (i < 0 || i >= int(std::size(kRozmiary))) return kDomyslny;
  return kRozmiary[i];
}

}  // namespace velmora
