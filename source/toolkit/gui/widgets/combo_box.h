#pragma once

#include <string>
#include <vector>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A choice among items ("COMBO_BOX"); items given as keys follow the
// language. A click opens the drop-down list as an overlay; Up and Down
// step through the items.
class ComboBox : public Widget {
 public:
  explicit ComboBox(std::string id = {});
  const char* defaultStyleId() const override { return "COMBO_BOX"; }

  void addItem(TrText item);
  void clearItems();
  int itemCount() const { return int(items_.size()); }
  std::u32string itemText(int i) const;
  // -1 = none. Emits itemSelected on a real change only.
  void setSelectedIndex(int i);
  int selectedIndex() const { return selected_; }
  // Every real change, by the user or the program; never for the same index.
  Signal<void(Widget*, int)> itemSelected;

  bool isOpen() const;
  void openList();

  bool onClick() override;
  bool onKey(const KeyEvent& e) override;
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int) override { return contentMinWidth(); }
  int contentMinHeight(int) override;
  int contentHeight(int) override { return contentMinHeight(0); }

 private:
  int arrowWidth() const { return font().lineHeight(); }
  std::vector<TrText> items_;
  int selected_ = -1;
  WidgetHandle<> list_;
};

}  // namespace tk
