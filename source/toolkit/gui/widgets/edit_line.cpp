/*
 * Single-line editor over TextEditor's text_, caret_ and anchor_, scrolled sideways by a pixel
 * offset. Typed and inserted text loses its line breaks. setText moves the caret to the end,
 * scrolls to it and emits contentChanged, while replaceText swaps the content without emitting.
 * Mouse presses and drags turn an x coordinate into a character index and move the caret there.
 * Return and Escape are reported on key-up through enter and escape.
 */
#include "toolkit/gui/widgets/edit_line.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/gui/app/window.h"
#include "toolkit/gui/graphics/painter.h"

namespace tk {

namespace {

std::u32string withoutLineBreaks(std::u32string_view t) {
  std::u32string out;
  out.reserve(t.size());
  for (char32_t c : t) {
    if (c != U'\r' && c != U'\n') out.push_back(c);
  }
  return out;
}

}  // namespace

EditLine::EditLine(std::string id, std::u32string text) : TextEditor(std::move(id), std::move(text)) {}

std::u32string EditLine::typedText(std::u32string_view t) const { return withoutLineBreaks(t); }

void EditLine::replaceText(std::u32string text) {
  text_ = std::move(text);
  // The caret stays where it was if it still fits, else it moves to the new end; either way the
  // selection is cleared.
  caret_ = anchor_ = std::min(caret_, int(text_.size()));
  requestLayout();
  repaint();
}

void EditLine::setText(const std::u32string& text) {
  text_ = text;
  caret_ = anchor_ = int(text_.size());
  requestLayout();
  repaint();
  ensureCaretVisible(false);
  contentChanged(this);
}

void EditLine::setSampleText(std::u32string sample) {
  sample_ = std::move(sample);
  requestLayout();
}

int EditLine::textWidth() const { return font().textWidth(text_); }

int EditLine::caretX() const { return font().textWidth(std::u32string_view(text_).substr(0, std::size_t(caret_))); }

void EditLine::setScrollOffset(int x) {
  x = std::max(0, x);
  if (x == scroll_) return;
  scroll_ = x;
  repaint();
}

void EditLine::ensureCaretVisible(bool centred) {
  const int visible = visibleWidth();
  const int cx = caretX();
  if (visible <= 0) return;
  if (centred) {
    // Centred puts the caret in the middle. A caret left of the view is scrolled to sit a tenth of
    // the width in from the left edge; e.g. visible 200, caret 50 and scroll 80 give 30. A caret
    // within 10 pixels of the right edge is scrolled to sit four spaces in from that edge.
    setScrollOffset(std::max(0, cx - visible / 2));
  } else if (cx < scroll_) {
    setScrollOffset(std::max(0, scroll_ - (scroll_ - cx) - visible / 10));
  } else if (cx > scroll_ + visible - 10) {
    setScrollOffset(cx - visible + 4 * spaceWidth());
  }
  updateScrollBars();
}

int EditLine::indexAtX(int windowX) const {
  const Font& f = font();
  const int x = windowX - contentRect().x + scroll_;
  int pen = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const int adv = f.advance(text_[i]);
    // A point left of a character's middle goes before it, so a click picks the nearer edge.
    if (x < pen + adv / 2) return int(i);
    pen += adv;
  }
  return int(text_.size());
}

bool EditLine::onKey(const KeyEvent& e) {
  if (!isEnabled()) return false;
  if (e.isUp()) {
    // Only unmodified Return and Escape are reported; the listeners' answer decides whether the
    // key is consumed.
    if (e.modifiers == 0 && e.key == SDLK_RETURN) return enter(this);
    if (e.modifiers == 0 && e.key == SDLK_ESCAPE) return escape(this);
    return false;
  }
  if (e.isDown()) {
    const bool shift = (e.modifiers & kModShift) != 0;
    // Home and End jump to the ends of the text; with Shift they extend the selection.
    if (e.key == SDLK_HOME) {
      setCaret(0, shift);
      return true;
    }
    if (e.key == SDLK_END) {
      setCaret(int(text_.size()), shift);
      return true;
    }
  }
  return handleEditingKey(e);
}

bool EditLine::onMouse(const MouseEvent& e) {
  if (!isEnabled() || e.button == MouseButton::Right) return false;
  switch (e.action) {
    case MouseAction::Press:
      if (e.button != MouseButton::Left) return false;
      selecting_ = true;
      setCaret(indexAtX(e.x), (e.modifiers & kModShift) != 0);
      selectByClicks(caret_, e.clicks);
      return true;
    case MouseAction::Move:
      if (selecting_) setCaret(indexAtX(e.x), true);
      return selecting_;
    case MouseAction::Release:
    case MouseAction::Cancel: {
      const bool was = selecting_;
      selecting_ = false;
      return was;
    }
    case MouseAction::Wheel:
      // The wheel is left unhandled so an enclosing widget can scroll.
      return false;
  }
  return false;
}

int EditLine::contentMinWidth() {
  const Font& f = font();
  // Wide enough for the sample text, or four digits without one, plus 2 pixels.
  return f.textWidth(sample_.empty() ? std::u32string_view(U"0000") : std::u32string_view(sample_)) + 2;
}

int EditLine::contentMinHeight(int) { return font().lineHeight(); }

void EditLine::draw(Painter& p) {
  const WidgetStyle& s = style();
  const Rect box = boxRect();
  if (!s.background && s.backgroundColor.isInvisible()) {
    drawDefaultBox(p);
  } else {
    Widget::draw(p);
  }
  const Rect c = contentRect();
  // The clip reaches one pixel past each side of the content so the caret stays visible at either
  // edge, but never beyond the box.
  ClipScope clip(p, c.grown(Insets(1, 0, 1, 0)).intersect(box));
  const Font& f = *s.fontRef;
  const int textX = c.x - scroll_;
  // When the box is taller than a line, the text sits centred vertically.
  const int textY = c.y + std::max(0, (c.h - f.lineHeight()) / 2);
  if (hasSelection()) {
    const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    const int x0 = f.textWidth(std::u32string_view(text_).substr(0, std::size_t(a)));
    const int x1 = f.textWidth(std::u32string_view(text_).substr(0, std::size_t(b)));
    p.fillRect(Rect(textX + x0, textY, x1 - x0, f.lineHeight()), selectionColor());
  }
  Color tc = s.textColor;
  if (!isEnabled()) tc = tc.withTransparency(0x80);
  p.drawText(f, text_, Point(textX, textY), tc);
  Window* w = window();
  if (hasFocus() && w && w->caretVisible() && !readOnly_) {
    p.fillRect(Rect(textX + caretX(), textY, 1, f.lineHeight()), caretColor());
  }
}

}  // namespace tk
