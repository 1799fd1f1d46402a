/*
 * Implements the small shared controls: an Escape-closing dialog root, a toggling text button,
 * image buttons, a radio group of image buttons, a separator line, a digits-only editor and a
 * strip that lays out its visible children at one common width. The radio buttons work through
 * their parent. A click or a check change unchecks the sibling buttons while each sibling's
 * odznaczanyPrzezSasiada flag is raised, so only the button changed directly emits checkChanged.
 * The strip's measuring methods share scratch fields, so onMeasureMinWidth must run before
 * onMeasureWidth. onMeasureWidth sets the children's measured widths, so it must run before
 * onMeasureMinHeight.
 */
#include "ui/kontrolki.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/gui/app/application.h"
#include "toolkit/gui/graphics/painter.h"

namespace velmora {

std::unique_ptr<VerticalLayoutWithKeyTracking> korzenZamykanyEscape(std::function<void()> zamknij,
                                                                    std::optional<tk::Insets> marginesy) {
  auto korzen = std::make_unique<VerticalLayoutWithKeyTracking>();
  korzen->setLayoutWidth(tk::kFill);
  korzen->setLayoutHeight(tk::kFill);
  if (marginesy) korzen->setMargins(*marginesy);
  // Only the release of Escape is handled. The press, and any other key, returns false and stays
  // unhandled. The closure is moved in, so the root owns the only copy of zamknij.
  korzen->key.assign([zamknij = std::move(zamknij)](tk::Widget*, const tk::KeyEvent& e) {
    if (!e.isUp() || e.key != SDLK_ESCAPE) return false;
    zamknij();
    return true;
  });
  return korzen;
}

// ---- CheckButton

CheckButton::CheckButton(std::string id, std::string kluczEtykiety)
    : tk::Button(std::move(id), tk::TrText::key(std::move(kluczEtykiety))) {
  setStyleId("BUTTON_CHECK_TRANSPARENT");
  setMargins(tk::Insets(2, 2, 2, 2));
}

bool CheckButton::onClick() {
  // The state flips before the base click runs, so the click signal or the bound action already
  // sees the new checked state.
  setChecked(!isChecked());
  return tk::Button::onClick();
}

// ---- FlatImageButton

FlatImageButton::FlatImageButton(std::string id, std::string idObrazka)
    : tk::ImageButton(std::move(id), std::move(idObrazka)) {
  setStyleId("TOOLBAR_BUTTON");
  setAlignment(tk::kAlignLeft | tk::kAlignTop);
  setFocusable(false);
  setLayoutWidth(tk::kWrap);
  setLayoutHeight(tk::kWrap);
}

// ---- ImageRadioButton

ImageRadioButton::ImageRadioButton(std::string id, std::string idObrazka)
    : tk::ImageButton(std::move(id), std::move(idObrazka)) {
  setStyleId("BUTTON_CHECK_TRANSPARENT");
  setMargins(tk::Insets(2, 2, 2, 2));
  setCheckable(true);
}

// Without a parent there is no group, and nothing happens. Children that are not ImageRadioButton
// are skipped, and so is this button.
void ImageRadioButton::odznaczPozostale() {
  tk::Widget* rodzic = parent();
  if (!rodzic) return;
  for (int i = 0; i < rodzic->childCount(); ++i) {
    auto* sasiad = dynamic_cast<ImageRadioButton*>(rodzic->child(i));
    if (!sasiad || sasiad == this) continue;
    // Cleared again even when a listener of the sibling throws.
    struct Znacznik {
      bool& flaga;
      explicit Znacznik(bool& f) : flaga(f) { flaga = true; }
      ~Znacznik() { flaga = false; }
    } znacznik(sasiad->odznaczanyPrzezSasiada);
    // While the flag is raised, the sibling's onCheckedChanged only repaints. It neither clears
    // the group again nor emits checkChanged.
    sasiad->setChecked(false);
  }
}

bool ImageRadioButton::onClick() {
  // Siblings are cleared first. With moznaOdznaczyc false, a click on the checked button sets it
  // checked again, so the group keeps one selection. With moznaOdznaczyc true, the click unchecks
  // it and leaves the group empty.
  odznaczPozostale();
  setChecked(moznaOdznaczyc ? !isChecked() : true);
  return tk::ImageButton::onClick();
}

void ImageRadioButton::onCheckedChanged(bool zaznaczony) {
  repaint();
  // A button unchecked on a sibling's behalf stops after repainting, so the group emits a single
  // signal per change.
  if (odznaczanyPrzezSasiada) return;
  // Checking a button in code, not only by a click, clears its siblings. This also runs when the
  // button is unchecked.
  odznaczPozostale();
  checkChanged(this, zaznaczony);
}

// ---- HorizontalLine, LiniaPrzedNawigacja

HorizontalLine::HorizontalLine(std::string id) : tk::PlainWidget(std::move(id)) {
  setClickable(false);
  setFocusable(false);
  setTrackHover(false);
  setMargins(tk::Insets(1, 4, 1, 4));
  setLayoutWidth(tk::kFill);
}

void HorizontalLine::draw(tk::Painter& p) {
  if (!isVisible()) return;
  tk::PlainWidget::draw(p);
  const tk::Rect tresc = contentRect();
  // When margins and padding leave no content area, only the base drawing is done.
  if (tresc.empty()) return;
  // The widget's alpha is already in force: paint() pushed it.
  tk::ClipScope clip(p, tresc);
  // right() is one past the last column, because the strip's layout starts the next child at
  // right(). For a 10-pixel content area the line therefore covers x to x+9, on the top row only.
  p.drawLine(tk::Point(tresc.x, tresc.y), tk::Point(tresc.right() - 1, tresc.y), tk::Color::rgb(0x73, 0x6E, 0x82), 1);
}

LiniaPrzedNawigacja::LiniaPrzedNawigacja(std::string id) : HorizontalLine(std::move(id)) {
  setMargins(tk::Insets(4, 6, 4, 4));
  setLayoutWidth(tk::kFill);
}

// ---- DigitEditLine

DigitEditLine::DigitEditLine(std::string id, std::u32string tekst) : tk::EditLine(std::move(id), std::move(tekst)) {}

bool DigitEditLine::onKey(const tk::KeyEvent& e) {
  if (e.isText()) {
    // Text input is consumed without effect once seven characters are held. The length is checked
    // before the new text is added.
    if (text().size() >= kMaksDlugoscWpisywana) return true;
    const bool tylkoCyfry =
        std::all_of(e.text.begin(), e.text.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
    // Input holding any non-digit is dropped whole, e.g. a text event "4a" inserts nothing. Key
    // events that are not text, such as arrows or deletion, go to the base untouched.
    if (!tylkoCyfry) return true;
  }
  return tk::EditLine::onKey(e);
}

void DigitEditLine::ensureCaretVisible(bool wysrodkuj) {
  // When the whole text fits, the offset is pinned to 0 instead of following the caret, so the
  // text is not shown shifted left.
  if (textWidth() < visibleWidth()) {
    setScrollOffset(0);
    repaint();
    updateScrollBars();
    return;
  }
  tk::EditLine::ensureCaretVisible(wysrodkuj);
}

// ---- equal-width strip

namespace {

bool widoczne(const tk::Widget* w) { return w->visibility() == tk::Visibility::Visible; }

}  // namespace

// The strip's minimum is the widest child minimum times the number of visible children. For
// example, three visible children with minimums 40, 55 and 30 give 165 before adjustMinWidth.
int PasekRownejSzerokosci::onMeasureMinWidth() {
  maksMinSzerokosc = 0;
  // Both values are reset on each pass, so onMeasureWidth uses the counts of the children as they
  // are now.
  liczbaWidocznych = 0;
  for (int i = 0; i < childCount(); ++i) {
    tk::Widget* c = child(i);
    if (!widoczne(c)) continue;
    maksMinSzerokosc = std::max(maksMinSzerokosc, c->measureMinWidth());
    ++liczbaWidocznych;
  }
  return adjustMinWidth(maksMinSzerokosc * liczbaWidocznych);
}

int PasekRownejSzerokosci::onMeasureWidth(int oferowana) {
  const tk::WidgetStyle& s = style();
  const int wewnetrzna = oferowana - s.margins.horizontal() - s.padding.horizontal();
  // Negative when the strip is narrower than its minimum: every child is then
  // offered less than its own minimum.
  const int udzial = liczbaWidocznych == 0 ? 0 : (wewnetrzna - liczbaWidocznych * maksMinSzerokosc) / liczbaWidocznych;
  for (int i = 0; i < childCount(); ++i) {
    tk::Widget* c = child(i);
    if (widoczne(c)) c->measureWidth(maksMinSzerokosc + udzial);
  }
  // The strip itself takes the whole offered width, whatever its children use.
  return adjustWidth(oferowana, wewnetrzna);
}

int PasekRownejSzerokosci::onMeasureMinHeight(int) {
  maksMinWysokosc = 0;
  for (int i = 0; i < childCount(); ++i) {
    tk::Widget* c = child(i);
    // Reads each child's measured width set by onMeasureWidth. The width argument is ignored.
    if (widoczne(c)) maksMinWysokosc = std::max(maksMinWysokosc, c->measureMinHeight(c->measuredWidth()));
  }
  return adjustMinHeight(maksMinWysokosc);
}

int PasekRownejSzerokosci::onMeasureHeight(int oferowana) {
  const tk::WidgetStyle& s = style();
  const int wewnetrzna = oferowana - s.margins.vertical() - s.padding.vertical();
  int najwyzsze = 0;
  for (int i = 0; i < childCount(); ++i) {
    tk::Widget* c = child(i);
    // Each visible child is offered the full inner height. The tallest answer is kept.
    if (widoczne(c)) najwyzsze = std::max(najwyzsze, c->measureHeight(wewnetrzna));
  }
  // A strip that wraps its content is as tall as its tallest child: taking the
  // offered height would push everything below it (a card's comments) away.
  return adjustHeight(oferowana, s.layoutHeight == tk::kWrap ? najwyzsze : wewnetrzna);
}

void PasekRownejSzerokosci::onLayout(const tk::Rect&) {
  const tk::Rect tresc = contentRect();
  int x = tresc.x;
  for (int i = 0; i < childCount(); ++i) {
    tk::Widget* c = child(i);
    if (!widoczne(c)) continue;
    // Each child starts where the previous one ended, with no gap, at its own measured size and at
    // the content's top. Hidden children get no layout call.
    const tk::Rect r(x, tresc.y, c->measuredWidth(), c->measuredHeight());
    c->layout(r);
    x = r.right();
  }
}

}  // namespace velmora
