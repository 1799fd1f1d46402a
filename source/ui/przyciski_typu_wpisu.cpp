/*
 * Builds the card type row from one table: six image radio buttons with fixed ids, each tied by
 * index to a type flag, with Feature checked at the start. The checked button is the value. typ()
 * scans for it, and ustawTyp checks the matching one. A row with nothing checked is treated as an
 * error, not as a default.
 */
#include "ui/przyciski_typu_wpisu.h"

#include <iterator>
#include <memory>
#include <stdexcept>

#include "core/flagi_wpisu.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "ui/kontrolki.h"

namespace velmora {

namespace {

struct OpisPrzycisku {
  const char* id;
  const char* ikona;
  const char* kluczPodpowiedzi;
  TypWpisu typ;
};

// In the order of the row.
constexpr OpisPrzycisku kPrzyciski[] = {
    {"irbFunkcjonalnosc", "funkcjonalnosc_kol", "TYPE_SELECT_BUTTONS_FEATURE_TOOLTIP", TypWpisu::FUNKCJONALNOSC},
    {"irbBlad", "blad_kol", "TYPE_SELECT_BUTTONS_BUG_TOOLTIP", TypWpisu::BLAD},
    {"irbInfrastruktura", "infrastruktura_kol", "TYPE_SELECT_BUTTONS_INFRASTRUCTURE_TOOLTIP", TypWpisu::INFRASTRUKTURA},
    {"irbWydanie", "wydanie_kol", "TYPE_SELECT_BUTTONS_RELEASE_TOOLTIP", TypWpisu::WYDANIE},
    {"irbInne", "inne_kol", "TYPE_SELECT_BUTTONS_OTHER_TOOLTIP", TypWpisu::INNE},
    {"irbKamienMilowy", "milestone_kol", "TYPE_SELECT_BUTTONS_MILESTONE_TOOLTIP", TypWpisu::KAMIEN_MILOWY},
};
constexpr int kLiczbaPrzyciskow = int(std::size(kPrzyciski));

}  // namespace

PrzyciskiTypuWpisu::PrzyciskiTypuWpisu() {
  for (const OpisPrzycisku& opis : kPrzyciski) {
    auto* b = add(std::make_unique<ImageRadioButton>(opis.id, opis.ikona));
    b->setPadding(tk::Insets(6, 6, 6, 6));
    b->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
  }
  // Checked only after every button exists, so the row never starts without a type; Feature is in
  // the table, so przycisk finds it here.
  przycisk(wartosc(TypWpisu::FUNKCJONALNOSC))->setChecked(true);
}

ImageRadioButton* PrzyciskiTypuWpisu::przycisk(std::uint64_t typ) const {
  for (int i = 0; i < kLiczbaPrzyciskow && i < childCount(); ++i) {
    if (wartosc(kPrzyciski[i].typ) == typ) return static_cast<ImageRadioButton*>(child(i));
  }
  return nullptr;
}

void PrzyciskiTypuWpisu::ustawTyp(std::uint64_t typ) {
  // A flag that matches no button leaves the current type checked.
  if (ImageRadioButton* b = przycisk(typ)) b->setChecked(true);
}

std::uint64_t PrzyciskiTypuWpisu::typ() const {
  for (int i = 0; i < kLiczbaPrzyciskow && i < childCount(); ++i) {
    if (child(i)->isChecked()) return wartosc(kPrzyciski[i].typ);
  }
  // Unlike the estimate row, this one has no 'none' value, so an empty row throws with the
  // translated message as its text.
  throw std::runtime_error(tk::toUtf8(tk::tr("TYPE_SELECT_BUTTONS_ERROR_NO_TYPE_SELECTED")));
}

}  // namespace velmora
