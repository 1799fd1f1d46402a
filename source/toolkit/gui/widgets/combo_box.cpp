/*
 * Keeps a list of translatable items and a selected index, draws the selected item's text beside a
 * small drawn arrow, and opens a popup menu overlay in the window for choosing. The popup reports
 * its choice through a callback that holds a widget handle, not a raw pointer, and acts only while
 * that handle still resolves to a ComboBox. Every selection change, whether from the popup, the
 * arrow keys or code, goes through setSelectedIndex, the one place itemSelected is emitted.
 */
#include "toolkit/gui/widgets/combo_box.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/gui/app/window.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/menu/popup_menu_view.h"

namespace tk {

ComboBox::ComboBox(std::string id) : Widget(std::move(id)) {
  setClickable(true);
  setFocusable(true);
  setTrackHover(true);
}

void ComboBox::addItem(TrText item) {
  items_.push_back(std::move(item));
  requestLayout();
}

void ComboBox::clearItems() {
  items_.clear();
  // Clearing also resets the selection to none; itemSelected fires only if an item had been
  // selected.
  setSelectedIndex(-1);
  requestLayout();
}

std::u32string ComboBox::itemText(int i) const {
  if (i < 0 || i >= itemCount()) return {};
  return items_[std::size_t(i)].resolved();
}

void ComboBox::setSelectedIndex(int i) {
  // Any out-of-range index is folded to -1 rather than rejected, e.g. 5 with three items, or -2.
  if (i < -1 || i >= itemCount()) i = -1;
  if (i == selected_) return;
  selected_ = i;
  repaint();
  itemSelected(this, i);
}

bool ComboBox::isOpen() const { return list_.get() != nullptr; }

void ComboBox::openList() {
  Window* win = window();
  // Needs a window, at least one item, and no list already open; list_ holding a handle is what
  // marks the list as open.
  if (!win || items_.empty() || isOpen()) return;
  std::vector<PopupMenuView::Item> items;
  for (int i = 0; i < itemCount(); ++i) {
    PopupMenuView::Item it;
    it.label = itemText(i);
    items.push_back(std::move(it));
  }
  // The callback captures a handle rather than this, so a choice that arrives after the combo box
  // is gone reaches no object.
  WidgetHandle<> self = handle();
  auto view = std::make_unique<PopupMenuView>(
      std::move(items),
      [self](int i) {
        if (auto* c = dynamic_cast<ComboBox*>(self.get())) c->setSelectedIndex(i);
      },
      selected_);
  view->measureMinWidth();
  const Rect box = boxRect();
  // The list is at least as wide as the box and at most as wide as the window; e.g. natural width
  // 80, box 120 and window 100 give 100.
  const int w = std::min(std::max(view->measureWidth(0), box.w), win->size().w);
  view->measureMinHeight(w);
  const int h = std::min(view->measureHeight(0), win->size().h);
  int y = box.bottom();
  // The list opens below the box; if it would run past the window's bottom, it opens above the box
  // instead, clamped to the window's top.
  if (y + h > win->size().h) y = std::max(0, box.y - h);
  const int x = std::max(0, std::min(box.x, win->size().w - w));
  list_ = WidgetHandle<>(win->openOverlay(std::move(view), Rect(x, y, w, h), true));
}

bool ComboBox::onClick() {
  openList();
  return true;
}

bool ComboBox::onKey(const KeyEvent& e) {
  if (!e.isDown() || !isEnabled()) return Widget::onKey(e);
  if (e.key == SDLK_DOWN && (e.modifiers & kModAlt)) {
    openList();
    return true;
  }
  // Up stops at the first item and does nothing when nothing is selected; Down from -1 selects
  // item 0, since -1 + 1 is below the count.
  if (e.key == SDLK_UP && selected_ > 0) {
    setSelectedIndex(selected_ - 1);
    return true;
  }
  if (e.key == SDLK_DOWN && selected_ + 1 < itemCount()) {
    setSelectedIndex(selected_ + 1);
    return true;
  }
  return Widget::onKey(e);
}

int ComboBox::contentMinWidth() {
  int w = 0;
  for (int i = 0; i < itemCount(); ++i) w = std::max(w, font().textWidth(itemText(i)));
  // The widest item, plus the arrow (one line height wide), plus a small margin.
  return w + arrowWidth() + 4;
}

int ComboBox::contentMinHeight(int) { return font().lineHeight(); }

void ComboBox::draw(Painter& p) {
  const WidgetStyle& s = style();
  const Rect box = boxRect();
  // Without a themed background, a white box is drawn, with a frame that turns blue while focused.
  if (!s.background && s.backgroundColor.isInvisible()) {
    p.fillRect(box, Color::rgb(0xFF, 0xFF, 0xFF));
    p.drawFrame(box, hasFocus() ? Color::rgb(0x00, 0x78, 0xD7) : Color::rgb(0x7A, 0x7A, 0x7A));
  } else {
    Widget::draw(p);
  }
  const Rect c = contentRect();
  ClipScope clip(p, box);
  p.drawText(*s.fontRef, itemText(selected_), Rect(c.x + 2, c.y, c.w - arrowWidth() - 2, c.h), s.textColor,
             kAlignLeft | kAlignVCenter);
  // The drop-down arrow: a small triangle.
  const int aw = arrowWidth();
  // The triangle fills aw/4 rows; each row is one pixel lower and one pixel narrower on each side,
  // so it points down. E.g. aw 16 gives four rows of widths 8, 6, 4 and 2.
  const int cx = c.right() - aw / 2, cy = c.y + c.h / 2;
  for (int row = 0; row < aw / 4; ++row)
    p.fillRect(Rect(cx - aw / 4 + row, cy - aw / 8 + row, (aw / 4 - row) * 2, 1), s.textColor);
}

}  // namespace tk
