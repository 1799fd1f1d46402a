/*
 * Builds the estimate row from one table: six image radio buttons in table order, each tied by its
 * index to a point flag. The checked states of the buttons are the only store of the value.
 * oszacowanie() scans for the first checked button and reports the 'to evaluate' flag when none is
 * checked, and the setters only check or uncheck buttons. Each button's check change re-reads the
 * whole row and passes the result to zmienionoOszacowanie.
 */
#include "ui/przyciski_oszacowania_wpisu.h"

#include <iterator>
#include <memory>

#include "core/flagi_wpisu.h"
#include "ui/kontrolki.h"

namespace velmora {

namespace {

struct OpisPrzycisku {
  const char* ikona;
  const char* kluczPodpowiedzi;
  OszacowanieWpisu oszacowanie;
};

// In the order of the row.
constexpr OpisPrzycisku kPrzyciski[] = {
    {"oszacowanie_edycja_00_kol", "ESTIMATION_SELECT_BUTTONS_0_TOOLTIP", OszacowanieWpisu::PUNKTY_0},
    {"oszacowanie_edycja_01_kol", "ESTIMATION_SELECT_BUTTONS_1_TOOLTIP", OszacowanieWpisu::PUNKTY_1},
    {"oszacowanie_edycja_02_kol", "ESTIMATION_SELECT_BUTTONS_2_TOOLTIP", OszacowanieWpisu::PUNKTY_2},
    {"oszacowanie_edycja_03_kol", "ESTIMATION_SELECT_BUTTONS_3_TOOLTIP", OszacowanieWpisu::PUNKTY_3},
    {"oszacowanie_edycja_05_kol", "ESTIMATION_SELECT_BUTTONS_5_TOOLTIP", OszacowanieWpisu::PUNKTY_5},
    {"oszacowanie_edycja_08_kol", "ESTIMATION_SELECT_BUTTONS_8_TOOLTIP", OszacowanieWpisu::PUNKTY_8},
};
// The lookups pair child i with kPrzyciski[i], and they also stop at childCount() in case the
// layout holds fewer children.
constexpr int kLiczbaPrzyciskow = int(std::size(kPrzyciski));

}  // namespace

PrzyciskiOszacowaniaWpisu::PrzyciskiOszacowaniaWpisu(bool moznaOdznaczyc) : moznaOdznaczyc_(moznaOdznaczyc) {
  for (const OpisPrzycisku& opis : kPrzyciski) {
    auto* b = add(std::make_unique<ImageRadioButton>(std::string(), opis.ikona));
    b->setPadding(tk::Insets(6, 6, 6, 6));
    b->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
    // Each button keeps its own copy of the flag, so ustawMoznaOdznaczyc must push later changes
    // to every button.
    b->moznaOdznaczyc = moznaOdznaczyc_;
    // A radio button signals only its own change (the siblings it unchecks
    // stay silent), so each click or setter call reaches the listeners once.
    b->checkChanged.assign([this](tk::Widget*, bool) {
      // With no listener connected, the scan of the row is skipped.
      if (!zmienionoOszacowanie.empty()) zmienionoOszacowanie(oszacowanie());
    });
  }
}

ImageRadioButton* PrzyciskiOszacowaniaWpisu::przycisk(std::uint64_t oszacowanie) const {
  for (int i = 0; i < kLiczbaPrzyciskow && i < childCount(); ++i) {
    // Matching is by flag value; for example, the PUNKTY_5 flag finds the fifth button, at index
    // 4.
    if (wartosc(kPrzyciski[i].oszacowanie) == oszacowanie) return static_cast<ImageRadioButton*>(child(i));
  }
  return nullptr;
}

void PrzyciskiOszacowaniaWpisu::ustawMoznaOdznaczyc(bool moznaOdznaczyc) {
  moznaOdznaczyc_ = moznaOdznaczyc;
  for (int i = 0; i < kLiczbaPrzyciskow && i < childCount(); ++i) {
    static_cast<ImageRadioButton*>(child(i))->moznaOdznaczyc = moznaOdznaczyc;
  }
}

void PrzyciskiOszacowaniaWpisu::ustawOszacowanie(std::uint64_t oszacowanie) {
  if (oszacowanie == wartosc(OszacowanieWpisu::DO_OSZACOWANIA)) {
    // 'To evaluate' has no button of its own, so it is shown by unchecking them all, whatever
    // moznaOdznaczyc says.
    for (int i = 0; i < kLiczbaPrzyciskow && i < childCount(); ++i) child(i)->setChecked(false);
    return;
  }
  // A flag that matches no button leaves the row as it was.
  if (ImageRadioButton* b = przycisk(oszacowanie)) b->setChecked(true);
}

std::uint64_t PrzyciskiOszacowaniaWpisu::oszacowanie() const {
  for (int i = 0; i < kLiczbaPrzyciskow && i < childCount(); ++i) {
    if (child(i)->isChecked()) return wartosc(kPrzyciski[i].oszacowanie);
  }
  // No button is checked, as right after construction, so the row reads as 'to evaluate'.
  return wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
}

}  // namespace velmora
