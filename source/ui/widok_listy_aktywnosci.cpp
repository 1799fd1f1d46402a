#include "ui/widok_listy_aktywnosci.h"

#include <algorithm>

#include "ui/widok_aktywnosci.h"

namespace velmora {

WidokListyAktywnosci::WidokListyAktywnosci(std::string id, tk::ScrollBarMode poziomy, tk::ScrollBarMode pionowy)
    : tk::ScrollArea(std::move(id), poziomy, pionowy) {
  auto tresc = std::make_unique<tk::VerticalLayout>();
  tresc->setLayoutWidth(tk::kFill);
  tresc->setLayoutHeight(tk::kFill);
  tresc->setMinWidth(kMinimalnaSzerokosc);
  tresc_ = tresc.get();
  setContent(std::move(tresc));
}

void WidokListyAktywnosci::dodajWidok(std::unique_ptr<WidokAktywnosci> widok) {
  if (widok) tresc_->add(std::move(widok));
}

void WidokListyAktywnosci::odswiezPrzewijanie() {
  // The scroll area's own pass measures the content at the viewport's width,
  // decides the bars, clamps the position and places the rows.
  layoutContent(contentRect());
}

void WidokListyAktywnosci::computeScrollArea() { setContentSize({kMinimalnaSzerokosc, kPoczatkowaWysokosc}); }

int WidokListyAktywnosci::onMeasureMinHeight(int szerokosc) {
  const tk::Insets m = margins();
  const tk::Insets p = padding();
  const int pasek = std::max(verticalScrollBarWidth(), reservedVerticalBarWidth());
  const int w = std::max(szerokosc - m.l - m.r - p.l - p.r - pasek, kMinimalnaSzerokosc);
  tresc_->measureMinWidth();
  const int szerokoscTresci = tresc_->measureWidth(w);
  tresc_->measureMinHeight(szerokoscTresci);
  setContentSize({szerokoscTresci, tresc_->measureHeight(tresc_->measuredMinHeight())});
  // Only the list's own frame: the rows scroll instead of stretching it.
  return adjustMinHeight(0);
}

}  // namespace velmora
