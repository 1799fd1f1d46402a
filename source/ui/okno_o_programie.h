#pragma once

// The about window: product name, version, maker, web site, and the buttons
// to the licensing information and the changelog. Not modal; the main window
// keeps one object and shows it again and again.

#include "ui/okno_bazowe.h"

namespace velmora {

class GlowneOkno;

class OknoOProgramie : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  static constexpr const char32_t* kTworca = U"The Velmora developers";
  static constexpr const char32_t* kPrawa = U"Copyright \u00A9 2026 The Velmora developers";

  // Builds the window at once; pokaz() shows it.
  OknoOProgramie(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;

  GlowneOkno* glowneOkno_;
};

}  // namespace velmora
