#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/gui/menu/action.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A popup list drawn as an overlay in its window ("POPUP_MENU", items
// "MENU_ITEM"): the items of a popup menu of actions, or plain choices (the
// combo box's drop-down). Escape, a press outside and focus loss close it;
// Up/Down/Home/End move, Return chooses. The menu closes before it acts.
class PopupMenuView : public Widget {
 public:
  struct Item {
    std::u32string label;
    std::u32string accelerator;
    bool enabled = true;
    bool separator = false;
    bool checked = false;
  };

  // Items from the actions: labels resolved now, states asked from `origin`
  // and its parents, invisible actions left out.
  PopupMenuView(const PopupMenuRef& menu, Widget* origin);
  // Plain choices; `chosen` gets the index.
  PopupMenuView(std::vector<Item> items, std::function<void(int)> chosen, int current = -1);
  const char* defaultStyleId() const override { return "POPUP_MENU"; }

  int itemCount() const { return int(items_.size()); }
  const Item& item(int i) const { return items_[std::size_t(i)]; }
  int highlighted() const { return highlighted_; }
  // The item row at window pixels, -1 when none.
  int itemAt(int x, int y) const;
  Rect itemRect(int i) const;
  // Closes the menu, then acts on the item (nothing for a disabled one).
  void choose(int i);
  Widget* origin() const { return origin_.get(); }
  void forgetOrigin() { origin_.reset(); }

  bool onMouse(const MouseEvent& e) override;
  bool onKey(const KeyEvent& e) override;
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int) override { return contentMinWidth(); }
  int contentMinHeight(int) override;
  int contentHeight(int) override { return contentMinHeight(0); }

 private:
  int rowHeight() const;
  int separatorHeight() const { return 5; }
  void moveHighlight(int step);

  std::vector<Item> items_;
  std::vector<ActionRef> actions_;  // parallel to items_ for menus of actions
  std::function<void(int)> chosen_;
  WidgetHandle<> origin_;
  int highlighted_ = -1;
};

}  // namespace tk
