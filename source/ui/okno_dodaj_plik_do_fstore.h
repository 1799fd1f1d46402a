#pragma once

// The add-file window of one card: copies a file into the project's file store.

#include "ui/okno_bazowe.h"

namespace velmora {

class OknoDodajPlikDoFStore : public OknoKarty {
 public:
  // Builds the window at once; pokaz() shows it. Neither the project nor the
  // card is owned.
  OknoDodajPlikDoFStore(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;
};

}  // namespace velmora
