/*
 * Implements the popup list overlay, filled either from a popup menu of actions or from plain
 * items. Both constructors store a chosen_ callback that closes the overlay first and then acts.
 * Rows are stacked top to bottom in contentRect(), with item rows of rowHeight() and separator
 * rows of separatorHeight(); itemRect, itemAt, the size hints and draw all walk items_ in that
 * same order. Mouse moves and arrow keys change highlighted_, and a release over a row, Return or
 * Space goes through choose(), which skips separators and disabled rows.
 */
#include "toolkit/gui/menu/popup_menu_view.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/gui/app/window.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"

namespace tk {

// Fills items_ and actions_ side by side, so index i in one matches index i in the other;
// separators get a null action.
PopupMenuView::PopupMenuView(const PopupMenuRef& menu, Widget* origin) : Widget("_popupMenu"), origin_(origin) {
  setClickable(true);
  for (const ActionRef& a : menu->items()) {
    if (!a) {
      // No separator at the top or twice in a row.
      if (!items_.empty() && !items_.back().separator) {
        Item sep;
        sep.separator = true;
        items_.push_back(sep);
        actions_.push_back(nullptr);
      }
      continue;
    }
    // The origin is asked first, so the visibility, enabled and checked state read below are what
    // it reports at opening time.
    if (origin) origin->requestActionState(*a);
    if (!a->isVisible()) continue;
    Item it;
    it.label = a->label().resolve();
    it.accelerator = a->acceleratorText();
    it.enabled = a->isEnabled();
    it.checked = a->isChecked();
    items_.push_back(std::move(it));
    actions_.push_back(a);
  }
  // Trailing separators are dropped, so separators only ever sit between actions. For example,
  // [sep, A, sep, hidden, sep, B, sep] becomes [A, sep, B].
  while (!items_.empty() && items_.back().separator) {
    items_.pop_back();
    actions_.pop_back();
  }
  // The action and the origin handle are copied into locals before the overlay closes, so nothing
  // after the close reads this view's members.
  chosen_ = [this](int i) {
    ActionRef a = actions_[std::size_t(i)];
    WidgetHandle<> from = origin_;
    Window* win = window();
    if (win) win->closeOverlay(this);
    // The origin may have gone meanwhile; the action may destroy it.
    if (Widget* o = from.get()) o->dispatchAction(*a);
  };
}

// Plain choices leave actions_ empty; highlighted_ starts at `current`, where -1 means no
// highlight.
PopupMenuView::PopupMenuView(std::vector<Item> items, std::function<void(int)> chosen, int current)
    : Widget("_popupList"), items_(std::move(items)), highlighted_(current) {
  setClickable(true);
  auto callback = std::move(chosen);
  chosen_ = [this, callback](int i) {
    if (Window* win = window()) win->closeOverlay(this);
    if (callback) callback(i);
  };
}

// Adds 6 pixels of padding to the font's line height, so a 14-pixel line gives 20-pixel rows.
int PopupMenuView::rowHeight() const { return font().lineHeight() + 6; }

// Width of the widest item row: the label plus 24, and if there is an accelerator, its width plus
// another 24. For example, a label of 50 and an accelerator of 30 give 128. The result is at least
// 60.
int PopupMenuView::contentMinWidth() {
  const Font& f = font();
  int w = 0;
  for (const Item& it : items_) {
    if (it.separator) continue;
    int iw = f.textWidth(it.label) + 24;
    if (!it.accelerator.empty()) iw += f.textWidth(it.accelerator) + 24;
    w = std::max(w, iw);
  }
  return std::max(w, 60);
}

int PopupMenuView::contentMinHeight(int) {
  int h = 0;
  for (const Item& it : items_) h += it.separator ? separatorHeight() : rowHeight();
  return h;
}

// Sums the heights of the rows above i, so rows of item (20), separator (5), item (20) put item 2
// at c.y + 25. An index out of range gives an empty Rect.
Rect PopupMenuView::itemRect(int i) const {
  const Rect c = contentRect();
  int y = c.y;
  for (int k = 0; k < itemCount(); ++k) {
    const int h = items_[std::size_t(k)].separator ? separatorHeight() : rowHeight();
    if (k == i) return {c.x, y, c.w, h};
    y += h;
  }
  return {};
}

int PopupMenuView::itemAt(int x, int y) const {
  for (int i = 0; i < itemCount(); ++i) {
    if (itemRect(i).contains(x, y)) return i;
  }
  return -1;
}

// Separators, disabled rows and out-of-range indices, including -1, do nothing. The callback runs
// from a local copy, not from the member.
void PopupMenuView::choose(int i) {
  if (i < 0 || i >= itemCount()) return;
  const Item& it = items_[std::size_t(i)];
  if (it.separator || !it.enabled) return;
  auto fn = chosen_;
  fn(i);
}

// Steps with wrap-around to the next row that is neither a separator nor disabled. With n = 4, i =
// 3 and step 1, the next row is (3 + 1 + 4) % 4 = 0. From -1 it starts at the first or last row.
// After n tries with no match, the highlight stays as it was.
void PopupMenuView::moveHighlight(int step) {
  const int n = itemCount();
  if (n == 0) return;
  int i = highlighted_;
  for (int tries = 0; tries < n; ++tries) {
    i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
    const Item& it = items_[std::size_t(i)];
    if (!it.separator && it.enabled) {
      highlighted_ = i;
      repaint();
      return;
    }
  }
}

bool PopupMenuView::onMouse(const MouseEvent& e) {
  const int i = itemAt(e.x, e.y);
  switch (e.action) {
    case MouseAction::Move:
      // Moving off every row clears the highlight. Hovering a separator or a disabled row keeps
      // the previous highlight.
      if (i != highlighted_ && (i < 0 || (!items_[std::size_t(i)].separator && items_[std::size_t(i)].enabled))) {
        highlighted_ = i;
        repaint();
      }
      return true;
    case MouseAction::Release:
      // The release of the press that opened the menu lands here too: only
      // a release over an item chooses.
      if (i >= 0) choose(i);
      return true;
    default:
      return true;
  }
}

// Every key event returns true, text input and key releases included; only presses of the keys
// below do anything.
bool PopupMenuView::onKey(const KeyEvent& e) {
  if (e.isText()) return true;
  if (e.isUp()) return true;
  switch (e.key) {
    case SDLK_ESCAPE:
      if (Window* win = window()) win->closeOverlay(this);
      return true;
    case SDLK_UP:
      moveHighlight(-1);
      return true;
    case SDLK_DOWN:
      moveHighlight(1);
      return true;
    // Resetting to -1 makes moveHighlight start from the first or last row, so Home and End land
    // on the first selectable row from that end.
    case SDLK_HOME:
      highlighted_ = -1;
      moveHighlight(1);
      return true;
    case SDLK_END:
      highlighted_ = -1;
      moveHighlight(-1);
      return true;
    case SDLK_RETURN:
    case SDLK_SPACE:
      choose(highlighted_);
      return true;
    default:
      return true;
  }
}

void PopupMenuView::draw(Painter& p) {
  const WidgetStyle& s = style();
  const Rect box = boxRect();
  // The fallback background is used only when the style has neither a background drawable nor a
  // visible colour.
  if (!s.background && s.backgroundColor.isInvisible()) p.fillRect(box, Color::rgb(0xFA, 0xFA, 0xFA));
  Widget::draw(p);
  // The menu lies over content of any colour: always framed.
  p.drawFrame(box, currentTheme().color("popup_border").value_or(Color::rgb(0x80, 0x80, 0x80)));
  const Font& f = *s.fontRef;
  const Theme& theme = currentTheme();
  const Color text = s.textColor;
  const Color disabled = theme.color("menu_disabled_text").value_or(Color::rgb(0x90, 0x90, 0x90));
  const Color highlight = theme.color("menu_highlight").value_or(Color::rgb(0x33, 0x66, 0xCC).withTransparency(0x80));
  // Clipped to the box so that rows do not paint past the menu's frame.
  ClipScope clip(p, box);
  for (int i = 0; i < itemCount(); ++i) {
    const Item& it = items_[std::size_t(i)];
    const Rect r = itemRect(i);
    if (it.separator) {
      // The separator line runs at the row's vertical middle, inset 4 pixels from the left and 5
      // from right().
      p.drawLine({r.x + 4, r.y + r.h / 2}, {r.right() - 5, r.y + r.h / 2}, Color::rgb(0xB0, 0xB0, 0xB0));
      continue;
    }
    if (i == highlighted_ && it.enabled) p.fillRect(r, highlight);
    const Color c = it.enabled ? text : disabled;
    // Leaves 16 pixels on the left for the check mark and 8 on the right. The label is
    // left-aligned and the accelerator right-aligned within the same rectangle.
    const Rect textRect(r.x + 16, r.y, r.w - 24, r.h);
    p.drawText(f, it.label, textRect, c, kAlignLeft | kAlignVCenter);
    if (!it.accelerator.empty()) p.drawText(f, it.accelerator, textRect, c, kAlignRight | kAlignVCenter);
    // The check mark is a 5×5 square at x + 5, centred on the row's middle.
    if (it.checked) p.fillRect(Rect(r.x + 5, r.y + r.h / 2 - 2, 5, 5), c);
  }
}

}  // namespace tk
