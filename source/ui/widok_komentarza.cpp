/*
 * Builds the fixed box for one comment: its number, its text across the full width, the creation
 * date aligned right, and a row where a spacer pushes the Copy button to the right edge. Only the
 * Copy click reads the comment again.
 */
#include "ui/widok_komentarza.h"

#include <memory>

#include "core/komentarz.h"
#include "core/konfiguracja.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/szablon_widoku_wpisu.h"

namespace velmora {

WidokKomentarza::WidokKomentarza(std::string id, Komentarz& komentarz)
    : tk::VerticalLayout(std::move(id)), komentarz_(komentarz) {
  setStyleId("DOCK_WINDOW");
  setLayoutWidth(tk::kFill);
  setLayoutHeight(tk::kWrap);
  setPadding(tk::Insets(5, 3, 5, 3));

  add(std::make_unique<tk::TextLabel>("twNumer", tk::TrText::plain(komentarz_.numerJakoTekst())));
  auto tresc = std::make_unique<tk::MultiLineLabel>("twTresc", tk::TrText::plain(komentarz_.tekst()));
  tresc->setLayoutWidth(tk::kFill);
  add(std::move(tresc));
  auto data = std::make_unique<tk::TextLabel>("twData", tk::TrText::plain(komentarz_.dataUtworzeniaJakoTekst()));
  data->setLayoutWidth(tk::kFill);
  // Right-aligned and vertically centred within the full-width label.
  data->setAlignment(tk::kAlignRight | tk::kAlignVCenter);
  add(std::move(data));

  auto rzad = std::make_unique<tk::HorizontalLayout>();
  rzad->setLayoutWidth(tk::kFill);
  rzad->add(std::make_unique<tk::HSpacer>());
  auto kopiuj = std::make_unique<tk::Button>("btKopiuj", tk::TrText::key("COMMENT_VIEW_BTN_COPY_TITLE"));
  kopiuj->setTooltip(tk::TrText::key("COMMENT_VIEW_BTN_COPY_TOOLTIP"));
  // Not focusable, and given the configured icon margins, like the Copy button of the activity
  // row.
  kopiuj->setFocusable(false);
  constexpr Marginesy m = Konfiguracja::marginesyIkon;
  kopiuj->setMargins(tk::Insets(m.lewy, m.gorny, m.prawy, m.dolny));
  // The text is read at the click: the date heading follows the language.
  kopiuj->clicked.assign([this](tk::Widget*) {
    kopiujDoSchowka(komentarz_.jakoTekst());
    return true;
  });
  rzad->add(std::move(kopiuj));
  add(std::move(rzad));
}

}  // namespace velmora
