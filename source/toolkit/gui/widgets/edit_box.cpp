/*
 * Multi-line editor built on TextEditor, which holds text_, caret_ and anchor_. Text is stored
 * with LF only: the constructor, setText, append, typed text and inserted text all pass through
 * normalisedLineBreaks. After each text change or layout, rewrap splits the text into Line ranges
 * for the current width and decides whether the vertical bar is shown. Caret placement, hit
 * testing, scrolling and drawing then all read lines_ and the pixel offset scroll_. wantedX_ keeps
 * the column across Up, Down and Page moves, so the caret returns to it on longer rows.
 */
#include "toolkit/gui/widgets/edit_box.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/widgets/edit_line.h"

namespace tk {

namespace {

// CR LF and lone CR become LF.
std::u32string normalisedLineBreaks(std::u32string_view t) {
  std::u32string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == U'\r') {
      out.push_back(U'\n');
      // A CR followed by LF yields one LF: "a\r\nb" becomes "a\nb", while "a\r\rb" becomes
      // "a\n\nb".
      if (i + 1 < t.size() && t[i + 1] == U'\n') ++i;
    } else {
      out.push_back(t[i]);
    }
  }
  return out;
}

}  // namespace

EditBox::EditBox(std::string id, std::u32string text) : TextEditor(std::move(id), normalisedLineBreaks(text)) {
  setDefaultLayoutWidth(kFill);
  setDefaultLayoutHeight(kFill);
}

std::u32string EditBox::typedText(std::u32string_view t) const { return normalisedLineBreaks(t); }

void EditBox::textChanged() {
  // Any edit forgets the remembered column, and the lines are rebuilt for the new text.
  wantedX_ = -1;
  rewrap();
}

std::vector<EditBox::Line> EditBox::wrap(const Font& f, std::u32string_view text, int width) {
  std::vector<Line> out;
  // The width is at least 1, so each line still takes at least one character when the box has no
  // room.
  width = std::max(1, width);
  const int n = int(text.size());
  int start = 0;
  while (true) {
    int x = 0;
    int lastBreak = -1;  // index after the last white space on this line
    int i = start;
    for (; i < n && text[std::size_t(i)] != U'\n'; ++i) {
      const char32_t c = text[std::size_t(i)];
      if (isWhiteSpace(c)) {
        // White space never pushes a line over: it hangs at the end.
        x += f.advance(c);
        lastBreak = i + 1;
        continue;
      }
      const int adv = f.advance(c);
      // An overflowing character ends the line unless it is the first on the line. A character
      // wider than the whole width therefore still gets a row of its own, and the loop always
      // advances.
      if (x + adv > width && i > start) break;
      x += adv;
    }
    // Reaching a line break or the end closes the line, leaving the "\n" out. Text ending in "\n"
    // thus ends with an empty line, and empty text yields the single line {0,0}.
    if (i >= n || text[std::size_t(i)] == U'\n') {
      out.push_back({start, i});
      if (i >= n) break;
      start = i + 1;
      continue;
    }
    // Over the width at i: break after the last white space, or inside the word.
    const int end = lastBreak > start ? lastBreak : i;
    out.push_back({start, end});
    start = end;
  }
  return out;
}

void EditBox::setText(std::u32string text) {
  text_ = normalisedLineBreaks(text);
  // Caret and anchor both move to the end, which also clears any selection.
  caret_ = anchor_ = int(text_.size());
  edited();
}

void EditBox::append(std::u32string_view text) {
  // Only a caret that is already at the end with no selection follows the appended text; any other
  // caret or selection stays where it was.
  const bool caretAtEnd = caret_ == int(text_.size()) && !hasSelection();
  text_ += normalisedLineBreaks(text);
  if (caretAtEnd) caret_ = anchor_ = int(text_.size());
  edited();
}

// ---- geometry

int EditBox::barWidth() const {
  // The bar is as wide as the theme's SCROLLBAR size, else 12 dips.
  const std::optional<int> len = currentTheme().style("SCROLLBAR").length("size");
  return len ? *len : dipToPixels(12);
}

int EditBox::textAreaWidth() const { return std::max(1, contentRect().w - (barShown_ ? barWidth() : 0)); }

void EditBox::rewrap() {
  const Rect c = contentRect();
  // Before the widget has a width, lines are wrapped at a very large width, so only line breaks
  // split them; barShown_ and scroll_ are left unchanged.
  if (c.w <= 0) {
    lines_ = wrap(font(), text_, 1 << 20);
    return;
  }
  const int lh = std::max(1, font().lineHeight());
  // The first wrap assumes no bar. Only if the rows are taller than the box is the text wrapped
  // again, in the narrower area left beside the bar.
  barShown_ = false;
  lines_ = wrap(font(), text_, c.w);
  if (int(lines_.size()) * lh > c.h) {
    barShown_ = true;
    lines_ = wrap(font(), text_, textAreaWidth());
  }
  // The text may have shrunk, so the old offset is clamped into the new scroll range.
  scroll_ = std::clamp(scroll_, 0, maxScroll());
}

std::pair<int, int> EditBox::lineAround(int index) const {
  // The line between line breaks, not the wrapped row.
  const std::u32string_view t(text_);
  index = std::clamp(index, 0, int(t.size()));
  // The search starts at index-1, so an index just after a "\n" begins a new line. An index on a
  // "\n" ends the line before it.
  const std::size_t before = index > 0 ? t.rfind(U'\n', std::size_t(index - 1)) : std::u32string_view::npos;
  const std::size_t after = t.find(U'\n', std::size_t(index));
  const int a = before == std::u32string_view::npos ? 0 : int(before) + 1;
  const int b = after == std::u32string_view::npos ? int(t.size()) : int(after);
  return {a, b};
}

// The height of all rows less the visible height, never below zero.
int EditBox::maxScroll() const { return std::max(0, int(lines_.size()) * font().lineHeight() - contentRect().h); }

void EditBox::setScrollOffset(int y) {
  y = std::clamp(y, 0, maxScroll());
  if (y == scroll_) return;
  scroll_ = y;
  repaint();
}

int EditBox::lineOf(int index) const {
  // The last line that starts at or before index.
  auto it = std::upper_bound(lines_.begin(), lines_.end(), index, [](int i, const Line& l) { return i < l.begin; });
  return std::max(0, int(it - lines_.begin()) - 1);
}

int EditBox::xOf(int index) const {
  if (lines_.empty()) return 0;
  const Line& l = lines_[std::size_t(lineOf(index))];
  // An index past the line's end is measured as the end, so the x stays within the row.
  const int end = std::min(index, l.end);
  return font().textWidth(std::u32string_view(text_).substr(std::size_t(l.begin), std::size_t(end - l.begin)));
}

int EditBox::indexAt(int windowX, int windowY) const {
  if (lines_.empty()) return 0;
  const Rect c = contentRect();
  const int lh = std::max(1, font().lineHeight());
  // A point above or below the text lands on the first or last row.
  const int row = std::clamp((windowY - c.y + scroll_) / lh, 0, int(lines_.size()) - 1);
  const Line& l = lines_[std::size_t(row)];
  const int x = windowX - c.x;
  int pen = 0;
  for (int i = l.begin; i < l.end; ++i) {
    const int adv = font().advance(text_[std::size_t(i)]);
    // A point left of a character's middle goes before it, so a click picks the nearer edge.
    if (x < pen + adv / 2) return i;
    pen += adv;
  }
  // The end of a wrapped line is the start of the next: stay before its last white space.
  const bool wrapped = row + 1 < int(lines_.size()) && lines_[std::size_t(row + 1)].begin == l.end;
  // On a wrapped row the end index belongs to the next row, so the caret is kept before this row's
  // last character instead.
  return wrapped && l.end > l.begin ? l.end - 1 : l.end;
}

void EditBox::ensureCaretVisible() {
  const Rect c = contentRect();
  // Before layout, or with no lines, there is nothing to scroll.
  if (c.h <= 0 || lines_.empty()) return;
  const int lh = font().lineHeight();
  const int top = lineOf(caret_) * lh;
  // Scrolls by the least amount that shows the caret's whole row: up to its top, or down to its
  // bottom.
  if (top < scroll_)
    setScrollOffset(top);
  else if (top + lh > scroll_ + c.h)
    setScrollOffset(top + lh - c.h);
}

Rect EditBox::verticalThumb() const {
  if (!barShown_) return {};
  const Rect c = contentRect();
  const int total = std::max(1, int(lines_.size()) * font().lineHeight());
  // Thumb height is the visible share of the track, c.h * c.h / total, at least 12 dips; box 100
  // and text 400 give 25. The 64-bit product avoids overflow.
  const int h = std::max(dipToPixels(12), int(std::int64_t(c.h) * c.h / total));
  const int range = maxScroll();
  // Maps scroll_ onto the track's free room: scroll 150 of max 300, with box 100 and thumb 25,
  // puts the thumb (75 * 150) / 300 = 37 pixels down.
  const int y = range > 0 ? int(std::int64_t(c.h - h) * scroll_ / range) : 0;
  return {c.right() - barWidth(), c.y + y, barWidth(), std::min(h, c.h)};
}

// ---- measuring

int EditBox::contentMinWidth() { return font().textWidth(U"0000000000"); }

// Takes all the offered width, but never less than ten digits.
int EditBox::contentWidth(int offered) { return std::max(contentMinWidth(), offered); }

int EditBox::contentMinHeight(int) { return 2 * font().lineHeight(); }

int EditBox::contentHeight(int offered) { return std::max(contentMinHeight(0), offered); }

void EditBox::layoutContent(const Rect& content) {
  // Wrapping depends on the content rect, so lines are rebuilt once the new rect is set, and then
  // the caret is scrolled back into view.
  Widget::layoutContent(content);
  rewrap();
  ensureCaretVisible();
}

// ---- events

bool EditBox::onKey(const KeyEvent& e) {
  if (!isEnabled()) return false;
  // Key-ups go straight to the shared editing handler; the keys below act only on key-down.
  if (!e.isDown()) return handleEditingKey(e);
  const bool shift = (e.modifiers & kModShift) != 0;
  const bool ctrl = (e.modifiers & kModCtrl) != 0;
  const int lh = std::max(1, font().lineHeight());
  // The column is saved and restored around setCaret, so repeated Up or Down keeps aiming at the
  // same x even across shorter rows.
  auto vertical = [&](int rows) {
    if (lines_.empty()) return;
    if (wantedX_ < 0) wantedX_ = xOf(caret_);
    const int row = std::clamp(lineOf(caret_) + rows, 0, int(lines_.size()) - 1);
    const Rect c = contentRect();
    const int x = wantedX_;
    const int keep = wantedX_;
    // The y is the target row's top in window coordinates, which indexAt turns back into the same
    // row.
    setCaret(indexAt(c.x + x, c.y - scroll_ + row * lh), shift);
    wantedX_ = keep;
  };
  // Any other key forgets the column, but a modifier on its own (Shift before Shift+Down) does not.
  const bool modifierKey = e.key == SDLK_LSHIFT || e.key == SDLK_RSHIFT || e.key == SDLK_LCTRL || e.key == SDLK_RCTRL ||
                           e.key == SDLK_LALT || e.key == SDLK_RALT || e.key == SDLK_LGUI || e.key == SDLK_RGUI;
  // Up, Down, PageUp and PageDown keep the column.
  if (!modifierKey && e.key != SDLK_UP && e.key != SDLK_DOWN && e.key != SDLK_PAGEUP && e.key != SDLK_PAGEDOWN)
    wantedX_ = -1;
  switch (e.key) {
    case SDLK_UP:
      vertical(-1);
      return true;
    case SDLK_DOWN:
      vertical(1);
      return true;
    case SDLK_PAGEUP:
      // A page is as many whole rows as fit in the box, at least one.
      vertical(-std::max(1, contentRect().h / lh));
      return true;
    case SDLK_PAGEDOWN:
      vertical(std::max(1, contentRect().h / lh));
      return true;
    case SDLK_HOME:
      // Home and End go to the start or end of the wrapped row; with Ctrl they go to the start or
      // end of the whole text.
      setCaret(ctrl || lines_.empty() ? 0 : lines_[std::size_t(lineOf(caret_))].begin, shift);
      return true;
    case SDLK_END:
      setCaret(ctrl || lines_.empty() ? int(text_.size()) : lines_[std::size_t(lineOf(caret_))].end, shift);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Ctrl+Enter belongs to the window (it confirms dialogs).
      if (e.modifiers & (kModCtrl | kModAlt | kModGui)) return false;
      // Read-only boxes leave Return unhandled, so the window can act on it.
      if (readOnly_) return false;
      insertText(U"\n");
      return true;
    default:
      return handleEditingKey(e);
  }
}

bool EditBox::onMouse(const MouseEvent& e) {
  if (!isEnabled() || e.button == MouseButton::Right) return false;
  const Rect thumb = verticalThumb();
  switch (e.action) {
    case MouseAction::Press:
      if (e.button != MouseButton::Left) return false;
      // A press in the bar's strip never moves the caret. On the thumb it starts a drag,
      // remembering where the thumb was grabbed. Above or below the thumb it pages by the box
      // height less one row.
      if (barShown_ && e.x >= contentRect().right() - barWidth()) {
        if (thumb.contains(e.x, e.y)) {
          dragGrab_ = e.y - thumb.y;
        } else {
          const int page = std::max(1, contentRect().h - font().lineHeight());
          setScrollOffset(scroll_ + (e.y < thumb.y ? -page : page));
        }
        return true;
      }
      selecting_ = true;
      setCaret(indexAt(e.x, e.y), (e.modifiers & kModShift) != 0);
      selectByClicks(caret_, e.clicks);
      return true;
    case MouseAction::Move:
      if (dragGrab_ >= 0) {
        const Rect c = contentRect();
        const int room = c.h - thumb.h;
        // The inverse of verticalThumb: the thumb's top within the free room is mapped back onto
        // the scroll range.
        if (room > 0) setScrollOffset(int(std::int64_t(e.y - dragGrab_ - c.y) * maxScroll() / room));
        return true;
      }
      if (selecting_) setCaret(indexAt(e.x, e.y), true);
      return selecting_;
    case MouseAction::Release:
    case MouseAction::Cancel: {
      // A release counts as handled only if a selection or a thumb drag was in progress.
      const bool was = selecting_ || dragGrab_ >= 0;
      selecting_ = false;
      dragGrab_ = -1;
      return was;
    }
    case MouseAction::Wheel: {
      const int before = scroll_;
      // Each wheel step scrolls three rows, and positive wheelY scrolls up. It counts as handled
      // only if the offset moved, so at an edge others can take the wheel.
      setScrollOffset(scroll_ - e.wheelY * 3 * font().lineHeight());
      return scroll_ != before;
    }
  }
  return false;
}

void EditBox::draw(Painter& p) {
  const WidgetStyle& s = style();
  const Theme& theme = currentTheme();
  const Rect box = boxRect();
  if (!s.background && s.backgroundColor.isInvisible()) {
    drawDefaultBox(p);
  } else {
    Widget::draw(p);
  }
  const Rect c = contentRect();
  const Font& f = *s.fontRef;
  const int lh = std::max(1, f.lineHeight());
  {
    // The clip reaches one pixel past the text area so a caret at the right edge still shows; the
    // bar is drawn outside this clip.
    ClipScope clip(p, Rect(c.x, c.y, textAreaWidth() + 1, c.h).intersect(box));
    const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    const Color sel = selectionColor();
    Color tc = s.textColor;
    if (!isEnabled()) tc = tc.withTransparency(0x80);
    // Drawing starts at the first row that reaches into view and stops at the first row that
    // begins below the box.
    const int first = std::max(0, scroll_ / lh);
    const std::u32string_view all(text_);
    for (int row = first; row < int(lines_.size()); ++row) {
      const int y = c.y + row * lh - scroll_;
      if (y >= c.bottom()) break;
      const Line& l = lines_[std::size_t(row)];
      const std::u32string_view line = all.substr(std::size_t(l.begin), std::size_t(l.end - l.begin));
      const int s0 = std::clamp(a, l.begin, l.end), s1 = std::clamp(b, l.begin, l.end);
      // A row is highlighted where the selection covers part of it. It is also highlighted where
      // the selection runs past the row's end into a following row; half a space is then added so
      // the line break or wrap point looks selected.
      if (s1 > s0 || (a <= l.end && b > l.end && row + 1 < int(lines_.size()))) {
        const int x0 = f.textWidth(line.substr(0, std::size_t(s0 - l.begin)));
        int x1 = f.textWidth(line.substr(0, std::size_t(s1 - l.begin)));
        if (b > l.end) x1 += f.spaceWidth() / 2;  // the line break is selected too
        p.fillRect(Rect(c.x + x0, y, x1 - x0, lh), sel);
      }
      p.drawText(f, line, Point(c.x, y), tc);
    }
    Window* w = window();
    // The caret shows only while focused, in the window's caret-visible phase, and when the box is
    // editable.
    if (hasFocus() && w && w->caretVisible() && !readOnly_) {
      const int y = c.y + lineOf(caret_) * lh - scroll_;
      p.fillRect(Rect(c.x + xOf(caret_), y, 1, lh), caretColor());
    }
  }
  if (barShown_) {
    const Rect track(c.right() - barWidth(), c.y, barWidth(), c.h);
    const StyleValuesRef tv = theme.style("SCROLLBAR").values(currentState());
    const StyleValuesRef th = theme.style("SLIDER").values(currentState());
    // Each bar part uses the theme's drawable if there is one, else the theme's colour, else a
    // fixed grey.
    auto part = [&](const StyleValuesRef& v, const Rect& r, Color fallback) {
      if (v && v->background)
        v->background->draw(p, r, currentState());
      else if (v && !v->backgroundColor.isInvisible())
        p.fillRect(r, v->backgroundColor);
      else
        p.fillRect(r, fallback);
    };
    part(tv, track, Color::rgb(0xE8, 0xE8, 0xE8));
    // The thumb is inset by two pixels on each side within the track.
    part(th, verticalThumb().shrunk(Insets(2, 0, 2, 0)), Color::rgb(0xA6, 0xA6, 0xA6));
  }
}

}  // namespace tk
