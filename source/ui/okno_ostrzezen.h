#pragma once

// The warnings collected while a project file was read, listed in a modal
// window over the main window. The main window keeps one object for the run;
// a closed window is forgotten, so the next load starts with an empty list.

#include <string>
#include <vector>

#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

class VerticalLayoutWithKeyTracking;

class OknoOstrzezen {
 public:
  // Builds the window at once; it is shown by pokaz().
  OknoOstrzezen(int szerokosc, int wysokosc, tk::Window* rodzic);
  virtual ~OknoOstrzezen();
  OknoOstrzezen(const OknoOstrzezen&) = delete;
  OknoOstrzezen& operator=(const OknoOstrzezen&) = delete;

  // Appends the warnings, in the order given and numbered from 0, after those
  // already listed; builds the window first when it was closed. Does not show it.
  virtual void pokazOstrzezenia(const std::vector<std::u32string>& ostrzezenia);
  // Builds the window when it was closed, then shows it.
  virtual void pokaz();
  // Sets the caption again in the current language.
  virtual void przetlumacz();
  virtual void zamknij();

  // The window while it exists (built and not closed), else null.
  tk::Window* okno() const { return okno_; }

 private:
  void zbuduj();
  void zapomnij();

  int szerokosc_;
  int wysokosc_;
  tk::Window* rodzic_;
  tk::Window* okno_ = nullptr;

  // Valid while the window exists.
  VerticalLayoutWithKeyTracking* glownyUklad_ = nullptr;
  std::vector<tk::TextLabel*> etykiety_;
  tk::EditBox* ebOstrzezenia_ = nullptr;
  tk::HorizontalLayout* rzadPrzyciskow_ = nullptr;
  tk::Button* btOK_ = nullptr;
};

}  // namespace velmora
