#pragma once

// The help window as the main window uses it. The pages themselves are not
// here yet: the window opens with its caption and an empty page area, and
// remembers which page it was asked to show.

#include <string>

#include "toolkit/gui/app/window.h"

namespace velmora {

class GlowneOkno;

class OknoPomoc {
 public:
  OknoPomoc(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno);
  virtual ~OknoPomoc();
  OknoPomoc(const OknoPomoc&) = delete;
  OknoPomoc& operator=(const OknoPomoc&) = delete;

  // Builds the window when it is not open, then shows and raises it.
  virtual void pokaz(tk::Window* rodzic);
  // Sets the caption again in the current language.
  virtual void przetlumacz();
  // Follows a change of the user-interface language.
  virtual void zmienionoJezyk();
  // Closes the window when it is open.
  virtual void zamknij();
  virtual void pokazStrone(int indeks);

  // The open window, or null.
  tk::Window* okno() const { return okno_; }
  int strona() const { return strona_; }

 private:
  void zbuduj();

  int szerokosc_;
  int wysokosc_;
  tk::Window* rodzic_;
  GlowneOkno* glowneOkno_;
  tk::Window* okno_ = nullptr;
  int strona_ = 0;
};

}  // namespace velmora
