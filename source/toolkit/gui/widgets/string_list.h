#pragma once

#include <string>
#include <vector>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

class StringList;

// The plain texts a StringList shows; owned by the list.
class StringListAdapter {
 public:
  int count() const { return int(items_.size()); }
  const std::u32string& item(int i) const { return items_[std::size_t(i)]; }
  void add(std::u32string text);
  void clear();

 private:
  friend class StringList;
  void changed();
  std::vector<std::u32string> items_;
  StringList* list_ = nullptr;
};

// A list of texts ("LIST_BOX", items "LIST_ITEM") scrolling vertically when
// too long; its wrapped width is that of the widest item. A click or a key
// (Up, Down, Home, End) selects and calls itemSelected; selecting in code
// notifies nobody.
class StringList : public Widget {
 public:
  explicit StringList(std::string id = {});
  const char* defaultStyleId() const override { return "LIST_BOX"; }

  StringListAdapter& adapter() { return adapter_; }
  int selectedIndex() const { return selected_; }
  // -1 or out of range clears the selection. Silent.
  void setSelectedIndex(int i);
  Signal<bool(Widget*, int)> itemSelected;

  int scrollOffset() const { return scroll_; }
  int itemHeight() const;
  // Where item i lies now (window pixels; may be outside the box).
  Rect itemRect(int i) const;

  // The selected row shows the focus; without one the toolkit's frame does.
  bool drawsOwnFocus() const override { return selected_ >= 0; }
  bool onMouse(const MouseEvent& e) override;
  bool onKey(const KeyEvent& e) override;
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override;
  void layoutContent(const Rect& content) override;

 private:
  friend class StringListAdapter;
  void itemsChanged();
  void selectByUser(int i);
  void scrollTo(int i);
  int maxScroll() const;

  StringListAdapter adapter_;
  int selected_ = -1;
  int scroll_ = 0;
};

}  // namespace tk
