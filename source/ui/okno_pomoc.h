#pragma once

// The help window as the main window uses it. The pages themselves are not
// here yet: the window opens with its caption and an empty page area, and
// remembers which page it was asked to show.

#include <string>

#include "ui/okno_bazowe.h"

namespace velmora {

class GlowneOkno;

class OknoPomoc : public OknoBazowe {
 public:
  OknoPomoc(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno);

  using OknoBazowe::pokaz;
  // Builds the window when it is not open, then shows and raises it.
  virtual void pokaz(tk::Window* rodzic);
  // Follows a change of the user-interface language.
  virtual void zmienionoJezyk();
  virtual void pokazStrone(int indeks);

  int strona() const { return strona_; }

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking&) override {}

  GlowneOkno* glowneOkno_;
  int strona_ = 0;
};

}  // namespace velmora
