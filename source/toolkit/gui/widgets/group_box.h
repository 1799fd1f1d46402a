#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/gui/widgets/layouts.h"

namespace tk {

// A framed column of children under a caption ("GROUP_BOX"); fills the width.
class GroupBox : public VerticalLayout {
 public:
  explicit GroupBox(std::string id = {}, TrText caption = {});
  const char* defaultStyleId() const override { return "GROUP_BOX"; }

  void setCaption(TrText caption);
  std::u32string caption() const { return caption_.resolve(); }
  // The band the caption takes above the children (window pixels).
  Rect captionRect() const;
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override;
  void layoutContent(const Rect& content) override;

 private:
  int captionHeight() const;
  int indent() const;
  TrText caption_;
};

// Pages under a row of tabs ("TAB_WIDGET"; the strip "TAB_UP", each tab
// "TAB_UP_BUTTON" with its text "TAB_UP_BUTTON_TEXT"); a click on a tab shows
// its page. Only the current page is laid out; the others are gone. Tabs that
// do not fit scroll: a "more" button at the strip's end brings the hidden ones
// in, and the current tab is always in view.
class TabWidget : public Widget {
 public:
  explicit TabWidget(std::string id = {});
  const char* defaultStyleId() const override { return "TAB_WIDGET"; }

  // Appends a page; the first one added becomes current.
  template <typename T>
  T* addTab(std::unique_ptr<T> page, TrText title) {
    T* p = page.get();
    addPage(std::move(page), std::move(title));
    return p;
  }
  int tabCount() const { return int(titles_.size()); }
  std::u32string tabTitle(int i) const;
  Widget* page(int i) const { return child(i); }
  int currentIndex() const { return current_; }
  // Out of range is ignored. Emits currentChanged on a real change.
  void setCurrentIndex(int i);
  Signal<void(Widget*, int)> currentChanged;

  // Where tab i is drawn and clicked (window pixels); empty while scrolled out.
  Rect tabRect(int i) const;
  // The first tab in view, and the "more" button (empty while all tabs fit).
  int firstVisibleTab() const { return first_; }
  Rect moreButtonRect() const;
  // Brings the tabs after the last one in view into view (from the start
  // again once the last tab is in view).
  void showMoreTabs();
  bool onMouse(const MouseEvent& e) override;
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override;
  void layoutContent(const Rect& content) override;

 private:
  void addPage(std::unique_ptr<Widget> page, TrText title);
  int tabHeight() const;
  int tabWidth(int i) const;
  int tabsWidth() const;
  bool overflows() const;
  // The right end of the part of the strip that tabs may take.
  int stripRight() const;
  // The last tab wholly in view when the strip starts at `first`.
  int lastVisibleFrom(int first) const;
  void scrollToCurrent();
  std::vector<TrText> titles_;
  int current_ = -1;
  int first_ = 0;
};

}  // namespace tk
