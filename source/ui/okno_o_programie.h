#pragma once

// The about window: product name, version, maker, web site, and the buttons
// to the licensing information and the changelog. Not modal; the main window
// keeps one object and shows it again and again.

#include "toolkit/gui/app/window.h"

namespace velmora {

class GlowneOkno;

class OknoOProgramie {
 public:
  static constexpr const char32_t* kTworca = U"The Velmora developers";
  static constexpr const char32_t* kPrawa = U"Copyright \u00A9 2026 The Velmora developers";

  // Builds the window at once; pokaz() shows it.
  OknoOProgramie(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno);
  virtual ~OknoOProgramie();
  OknoOProgramie(const OknoOProgramie&) = delete;
  OknoOProgramie& operator=(const OknoOProgramie&) = delete;

  // Builds the window when it was closed, then shows it.
  virtual void pokaz();
  // Sets the caption again in the current language.
  virtual void przetlumacz();
  virtual void zamknij();

  // The window while it exists (built and not closed), else null.
  tk::Window* okno() const { return okno_; }

 private:
  void zbuduj();

  int szerokosc_;
  int wysokosc_;
  tk::Window* rodzic_;
  GlowneOkno* glowneOkno_;
  tk::Window* okno_ = nullptr;
};

}  // namespace velmora
