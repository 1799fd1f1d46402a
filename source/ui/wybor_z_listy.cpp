/*
 * Lays out the row that every chooser shares: a translated title label, then an empty combo box.
 * The label's right margin is set to 5 device-independent units converted to pixels. Subclasses
 * fill the box through lista().
 */
#include "ui/wybor_z_listy.h"

#include <memory>
#include <utility>

#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "toolkit/gui/widgets/label.h"

namespace velmora {

WyborZListy::WyborZListy(std::string idEtykiety, const char* kluczEtykiety, std::string idListy) {
  setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  etykieta_ = add(std::make_unique<tk::TextLabel>(std::move(idEtykiety), tk::TrText::key(kluczEtykiety)));
  tk::Insets m = etykieta_->margins();
  m.r = tk::dipToPixels(5);
  etykieta_->setMargins(m);
  lista_ = add(std::make_unique<tk::ComboBox>(std::move(idListy)));
}

}  // namespace velmora
