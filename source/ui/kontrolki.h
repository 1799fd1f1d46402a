#pragma once

// Small controls shared by every window of the program. Each changes a few
// operations of its toolkit base and otherwise behaves exactly as the base.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/layouts.h"

namespace velmora {

// The root of every dialog: a vertical layout that asks for key tracking, so
// the key listener attached to it sees every key that the focused widget and
// its parents leave unhandled (Escape closing the window, for example).
class VerticalLayoutWithKeyTracking : public tk::VerticalLayout {
 public:
  VerticalLayoutWithKeyTracking() = default;
  bool keyTracking() const override { return true; }
};

// A dialog's root that fills its window and runs zamknij on the release of
// Escape; margins as given, else the style's.
std::unique_ptr<VerticalLayoutWithKeyTracking> korzenZamykanyEscape(std::function<void()> zamknij,
                                                                    std::optional<tk::Insets> marginesy = {});

// A text button that toggles its checked state on every click, before the
// click signal (or the bound action) runs.
class CheckButton : public tk::Button {
 public:
  CheckButton(std::string id, std::string kluczEtykiety);
  bool onClick() override;
};

// A small image button of the card icon bars: no focus, wraps its image.
class FlatImageButton : public tk::ImageButton {
 public:
  FlatImageButton(std::string id, std::string idObrazka);
};

// An image button in a group of radio buttons: the group is every
// ImageRadioButton child of the same parent. Exactly one check-change signal
// is emitted per change of the group's selection, by the button changed
// directly; siblings unchecked on its behalf stay silent.
class ImageRadioButton : public tk::ImageButton {
 public:
  ImageRadioButton(std::string id, std::string idObrazka);

  // Unchecks every other ImageRadioButton of the same parent.
  virtual void odznaczPozostale();

  bool onClick() override;
  void onCheckedChanged(bool zaznaczony) override;

  // When true, a click on the checked button unchecks it.
  bool moznaOdznaczyc = false;

 private:
  bool odznaczanyPrzezSasiada = false;
};

// A 1-pixel separator line along the top row of its content, filling the width.
class HorizontalLine : public tk::PlainWidget {
 public:
  explicit HorizontalLine(std::string id);
  void draw(tk::Painter& p) override;

 protected:
  int contentMinWidth() override { return 10; }
  int contentWidth(int) override { return 10; }
  int contentMinHeight(int) override { return 1; }
  int contentHeight(int) override { return 1; }
};

// The separator between a dialog's content and its row of buttons.
class LiniaPrzedNawigacja : public HorizontalLine {
 public:
  explicit LiniaPrzedNawigacja(std::string id);
};

// One entry of a dialog's button row: a button with its id, label key and
// click, or (no id) the spacer that takes the row's free width.
struct PrzyciskStopki {
  std::string id;
  const char* kluczEtykiety = nullptr;
  std::function<void()> naKlik;
  // The button takes the width the row gives it.
  bool wypelnia = false;
};

// The foot of a dialog: the separator "liniaPrzedNawigacja", then a row that
// fills the width with the entries in order. The buttons come back in entry
// order, spacers left out.
struct StopkaDialogu {
  LiniaPrzedNawigacja* linia = nullptr;
  tk::HorizontalLayout* rzad = nullptr;
  std::vector<tk::Button*> przyciski;
};
StopkaDialogu dodajStopkeDialogu(tk::Widget& rodzic, std::vector<PrzyciskStopki> opisy);

// A one-line editor for whole numbers: typing takes digits only and stops at
// seven characters. Pasted or programmed text is not checked, so users of the
// control must parse what it holds. A text narrower than the editor always
// shows from its first character (the base setters go through
// ensureCaretVisible, so setting a short text scrolls back to the start).
class DigitEditLine : public tk::EditLine {
 public:
  DigitEditLine() = default;
  DigitEditLine(std::string id, std::u32string tekst);

  static constexpr std::size_t kMaksDlugoscWpisywana = 7;

  bool onKey(const tk::KeyEvent& e) override;
  void ensureCaretVisible(bool wysrodkuj = false) override;
};

// Visible children side by side, left to right, all of the same width; hidden
// and gone children take no space. The free width is shared equally; what the
// integer division leaves stays empty at the right end. Children keep their
// own measured height, aligned to the top.
class PasekRownejSzerokosci : public tk::WidgetGroup {
 public:
  explicit PasekRownejSzerokosci(std::string id = {}) : tk::WidgetGroup(std::move(id)) {}

 protected:
  int onMeasureMinWidth() override;
  int onMeasureWidth(int oferowana) override;
  int onMeasureMinHeight(int szerokosc) override;
  int onMeasureHeight(int oferowana) override;
  void onLayout(const tk::Rect& r) override;

 private:
  // Scratch values of the measuring passes; the width pass uses those of the
  // minimal-width pass just before it.
  int maksMinSzerokosc = 0;
  int liczbaWidocznych = 0;
  int maksMinWysokosc = 0;
};

// The strip of the six board columns of the main window.
class PasekOkienWpisow : public PasekRownejSzerokosci {
 public:
  explicit PasekOkienWpisow(std::string id = {}) : PasekRownejSzerokosci(std::move(id)) {}
};

// A row of buttons of equal width.
class BalancedHLayout : public PasekRownejSzerokosci {
 public:
  explicit BalancedHLayout(std::string id = {}) : PasekRownejSzerokosci(std::move(id)) {}
};

}  // namespace velmora
