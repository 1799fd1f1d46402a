#pragma once

// The edit-card window of one card.

#include "ui/okno_bazowe.h"

namespace velmora {

class OknoEdytujWpis : public OknoKarty {
 public:
  // Builds the window at once; pokaz() shows it. Neither the project nor the
  // card is owned.
  OknoEdytujWpis(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
};

}  // namespace velmora
