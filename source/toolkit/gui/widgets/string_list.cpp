/*
 * Shows a vertically scrolling list of texts held by an adapter that the list owns. The adapter
 * calls back through list_, set in the constructor, so that every change reaches itemsChanged,
 * which drops a selection now out of range and reclamps the scroll. scroll_ is a pixel offset in
 * the range 0 to maxScroll, and rows all have itemHeight. Mouse and key input select through
 * selectByUser, which fires itemSelected; setSelectedIndex only selects and scrolls.
 */
#include "toolkit/gui/widgets/string_list.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"

namespace tk {

void StringListAdapter::add(std::u32string text) {
  items_.push_back(std::move(text));
  changed();
}

void StringListAdapter::clear() {
  items_.clear();
  changed();
}

void StringListAdapter::changed() {
  if (list_) list_->itemsChanged();
}

StringList::StringList(std::string id) : Widget(std::move(id)) {
  adapter_.list_ = this;
  setClickable(true);
  setFocusable(true);
}

void StringList::itemsChanged() {
  // A selection past the new end, for example after clear, is dropped rather than moved.
  if (selected_ >= adapter_.count()) selected_ = -1;
  scroll_ = std::clamp(scroll_, 0, maxScroll());
  requestLayout();
  repaint();
}

// The row height is the font's line height plus 4 units of padding.
int StringList::itemHeight() const { return font().lineHeight() + dipToPixels(4); }

// All rows stacked minus the visible height, never negative. Example: 10 rows of 20 in a box 120
// high gives 80.
int StringList::maxScroll() const { return std::max(0, adapter_.count() * itemHeight() - contentRect().h); }

Rect StringList::itemRect(int i) const {
  const Rect c = contentRect();
  return {c.x, c.y + i * itemHeight() - scroll_, c.w, itemHeight()};
}

// Scrolls the least amount that shows the whole row. Example: rows of 20, box 60, scroll 0, row 5
// puts the bottom at 120, so scroll becomes 60.
void StringList::scrollTo(int i) {
  if (i < 0) return;
  const Rect c = contentRect();
  const int top = i * itemHeight();
  if (top < scroll_)
    scroll_ = top;
  else if (top + itemHeight() > scroll_ + c.h)
    scroll_ = top + itemHeight() - c.h;
  scroll_ = std::clamp(scroll_, 0, maxScroll());
}

void StringList::setSelectedIndex(int i) {
  selected_ = i >= 0 && i < adapter_.count() ? i : -1;
  scrollTo(selected_);
  repaint();
}

void StringList::selectByUser(int i) {
  if (i < 0 || i >= adapter_.count()) return;
  setSelectedIndex(i);
  itemSelected(this, i);
}

int StringList::contentMinWidth() {
  int w = dipToPixels(20);
  for (int i = 0; i < adapter_.count(); ++i) w = std::max(w, font().textWidth(adapter_.item(i)) + dipToPixels(8));
  return w;
}

// The result is always contentMinWidth, whatever width is offered, so the list keeps the width of
// its widest item.
int StringList::contentWidth(int offered) { return std::max(contentMinWidth(), std::min(offered, contentMinWidth())); }

int StringList::contentMinHeight(int) { return 3 * itemHeight(); }

int StringList::contentHeight(int offered) {
  // The list is at least three rows high and grows with the offer up to the height of all rows.
  return std::max(contentMinHeight(0), std::min(offered, adapter_.count() * itemHeight()));
}

void StringList::layoutContent(const Rect& content) {
  Widget::layoutContent(content);
  // The box may have changed height, which moves maxScroll.
  scroll_ = std::clamp(scroll_, 0, maxScroll());
}

bool StringList::onMouse(const MouseEvent& e) {
  if (!isEnabled()) return false;
  if (e.action == MouseAction::Wheel) {
    const int before = scroll_;
    // Each wheel notch scrolls three rows. The wheel is consumed only when the list moved, so at
    // an end it passes on.
    scroll_ = std::clamp(scroll_ - e.wheelY * 3 * itemHeight(), 0, maxScroll());
    repaint();
    return scroll_ != before;
  }
  if (e.action != MouseAction::Press || e.button != MouseButton::Left) return false;
  const Rect c = contentRect();
  // Presses inside the border but outside the content area are consumed without selecting.
  if (!c.contains(e.x, e.y)) return true;
  // Converts the pointer into a row index by adding the scroll to the content-relative y. Presses
  // below the last row select nothing.
  const int i = (e.y - c.y + scroll_) / itemHeight();
  if (i < adapter_.count()) selectByUser(i);
  return true;
}

bool StringList::onKey(const KeyEvent& e) {
  // Keys with any modifier are left to others.
  if (!isEnabled() || e.action != KeyAction::Down || e.modifiers != 0) return false;
  const int n = adapter_.count();
  if (n == 0) return false;
  switch (e.key) {
    case SDLK_UP:
      // With nothing selected (-1), both Up and Down land on row 0.
      selectByUser(std::max(0, selected_ - 1));
      return true;
    case SDLK_DOWN:
      selectByUser(std::min(n - 1, selected_ + 1));
      return true;
    case SDLK_HOME:
      selectByUser(0);
      return true;
    case SDLK_END:
      selectByUser(n - 1);
      return true;
    default:
      return false;
  }
}

void StringList::draw(Painter& p) {
  Widget::draw(p);
  const Theme& theme = currentTheme();
  const Rect c = contentRect();
  ClipScope clip(p, c);
  // Rows above the scroll are skipped, and the loop stops at the first row whose top is past the
  // bottom.
  const int first = std::max(0, scroll_ / itemHeight());
  for (int i = first; i < adapter_.count(); ++i) {
    const Rect r = itemRect(i);
    if (r.y >= c.bottom()) break;
    // The list's focus belongs to its current row only; the pointer over the
    // list is over one row at most, so no row takes the list's hover.
    const bool current = i == selected_;
    const WidgetState st = currentState()
                               .with(StateFlag::Selected, current)
                               .with(StateFlag::Focused, current && currentState().has(StateFlag::Focused))
                               .with(StateFlag::Hovered, false);
    const StyleValuesRef v = theme.style("LIST_ITEM").values(st);
    if (v && v->background)
      v->background->draw(p, r, st);
    else if (i == selected_)
      p.fillRect(r, theme.color("list_selection").value_or(Color::rgb(0x99, 0xC9, 0xEF)));
    const Color tc = v ? v->textColor : style().textColor;
    // The text is inset by 4 units inside its row and centered vertically.
    p.drawText(*style().fontRef, adapter_.item(i), r.shrunk(Insets(dipToPixels(4), 0, 0, 0)), tc,
               kAlignLeft | kAlignVCenter);
  }
}

}  // namespace tk
