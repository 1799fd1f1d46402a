#pragma once

// The warnings collected while a project file was read, listed in a modal
// window over the main window. The main window keeps one object for the run;
// a closed window is forgotten, so the next load starts with an empty list.

#include <string>
#include <vector>

#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/okno_bazowe.h"

namespace velmora {

class VerticalLayoutWithKeyTracking;

class OknoOstrzezen : public OknoBazowe {
 public:
  // Caption, icon, flags and the size the program opens it with.
  static Opis opis();

  // Builds the window at once; it is shown by pokaz().
  OknoOstrzezen(int szerokosc, int wysokosc, tk::Window* rodzic);

  // Appends the warnings, in the order given and numbered from 0, after those
  // already listed; builds the window first when it was closed. Does not show it.
  virtual void pokazOstrzezenia(const std::vector<std::u32string>& ostrzezenia);

 private:
  void zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) override;

  // Valid while the window exists.
  tk::WidgetHandle<VerticalLayoutWithKeyTracking> glownyUklad_;
  std::vector<tk::WidgetHandle<tk::TextLabel>> etykiety_;
  tk::WidgetHandle<tk::EditBox> ebOstrzezenia_;
  tk::WidgetHandle<tk::HorizontalLayout> rzadPrzyciskow_;
  tk::WidgetHandle<tk::Button> btOK_;
};

}  // namespace velmora
