#pragma once

// The add-link window of one card.

#include "ui/okno_bazowe.h"

namespace velmora {

class OknoDodajLink : public OknoKarty {
 public:
  // Builds the window at once; pokaz() shows it. Neither the project nor the
  // card is owned.
  OknoDodajLink(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
};

}  // namespace velmora
