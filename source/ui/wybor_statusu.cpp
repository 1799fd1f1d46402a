/*
 * Builds the state chooser as a combo box whose items carry the translation keys of kStatusy, so
 * an item's index is its state's position in that table. Flags map to indices by comparing wartosc
 * of each entry in turn. Every selection change is passed on to zmienionoStatus as the selected
 * state's flag.
 */
#include "ui/wybor_statusu.h"

#include <iterator>
#include <memory>
#include <stdexcept>

#include "core/flagi_wpisu.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/combo_box.h"

namespace velmora {

namespace {

// The items in list order; Archived comes before Deleted, out of flag order.
constexpr StatusWpisu kStatusy[] = {
    StatusWpisu::NOWY,       StatusWpisu::DO_OSZACOWANIA, StatusWpisu::NIEROZPOCZETY,
    StatusWpisu::ROZPOCZETY, StatusWpisu::DO_WERYFIKACJI, StatusWpisu::DO_DOSTARCZENIA,
    StatusWpisu::ZAKONCZONY, StatusWpisu::ZARCHIWIZOWANY, StatusWpisu::USUNIETY,
};
// The table holds nine entries, so valid item indices are 0 to 8.
constexpr int kLiczbaStatusow = int(std::size(kStatusy));

int indeksStatusu(std::uint64_t status) {
  for (int i = 0; i < kLiczbaStatusow; ++i) {
    if (wartosc(kStatusy[i]) == status) return i;
  }
  return -1;
}

}  // namespace

WyborStatusu::WyborStatusu() {
  lista_ = add(std::make_unique<tk::ComboBox>("cbStatus"));
  for (StatusWpisu s : kStatusy) lista_->addItem(tk::TrText::key(kluczStatusuWpisu(s)));
  lista_->setSelectedIndex(0);
  // The flag is read back through status(), and the handler does this only when a listener is
  // connected.
  lista_->itemSelected.assign([this](tk::Widget*, int) {
    if (!zmienionoStatus.empty()) zmienionoStatus(status());
  });
}

void WyborStatusu::ustawStatus(std::uint64_t status) {
  const int i = indeksStatusu(status);
  // A flag not in the table keeps the current selection and so emits nothing.
  if (i >= 0) lista_->setSelectedIndex(i);
}

std::uint64_t WyborStatusu::status() const {
  const int i = lista_->selectedIndex();
  if (i < 0 || i >= kLiczbaStatusow) {
    // The exception message is the translated text, converted to UTF-8.
    throw std::runtime_error(tk::toUtf8(tk::tr("STATE_SELECT_COMBO_ERROR_NO_STATE_SELECTED")));
  }
  return wartosc(kStatusy[i]);
}

}  // namespace velmora
