#include "ui/wybor_fonta.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "toolkit/gui/widgets/label.h"

namespace velmora {

WyborFonta::WyborFonta() {
  setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  etykieta_ = add(
      std::make_unique<tk::TextLabel>("_twTytulNazwaFonta", tk::TrText::key("FONT_FACE_SELECT_COMPONENT_LABEL_TITLE")));
  tk::Insets m = etykieta_->margins();
  m.r = tk::dipToPixels(5);
  etykieta_->setMargins(m);
  cbFont_ = add(std::make_unique<tk::ComboBox>("_cbFont"));
  cbFont_->addItem(tk::TrText::plain(tk::tr("FONT_FACE_SELECT_COMPONENT_DEFAULT")));
  try {
    std::vector<std::string> kroje = tk::Application::instance().fontFaces();
    // Byte order of the UTF-8 names, duplicates kept.
    std::sort(kroje.begin(), kroje.end());
    for (const std::string& k : kroje) cbFont_->addItem(tk::TrText::plain(tk::fromUtf8(k)));
  } catch (const std::exception& e) {
    tk::logError(e.what());
  }
  cbFont_->setSelectedIndex(0);
}

bool WyborFonta::czyDomyslny() const { return cbFont_->selectedIndex() == 0; }

std::string WyborFonta::nazwaFonta() const {
  const int i = cbFont_->selectedIndex();
  if (i < 0 || i >= cbFont_->itemCount()) return {};
  return tk::toUtf8(cbFont_->itemText(i));
}

void WyborFonta::wybierzDomyslny() { cbFont_->setSelectedIndex(0); }

int WyborFonta::liczbaPozycji() const { return cbFont_->itemCount(); }

std::string WyborFonta::nazwaPozycji(int indeks) const {
  if (indeks < 0 || indeks >= cbFont_->itemCount()) return {};
  return tk::toUtf8(cbFont_->itemText(indeks));
}

void WyborFonta::wybierzPozycje(int indeks) { cbFont_->setSelectedIndex(indeks); }

}  // namespace velmora
