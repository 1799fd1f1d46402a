/*
 * Tests StringList. openList fills a fill-height list with count items named "Page A" onward,
 * records each itemSelected index in picked_, and opens a window 400 pixels wide and h high. The
 * first test checks that only user input notifies and how out-of-range and empty cases behave. The
 * second checks width measuring and scrolling to the selection.
 */
#include <SDL.h>

#include "fixture.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/string_list.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

class StringListTest : public ToolkitFixture {
 protected:
  StringList* openList(int count, int h = 300) {
    auto root = std::make_unique<HorizontalLayout>();
    root->setLayoutHeight(kFill);
    list_ = root->add(std::make_unique<StringList>("pages"));
    // The letter cycles through i % 26, so long lists repeat names.
    for (int i = 0; i < count; ++i) list_->adapter().add(U"Page " + std::u32string(1, char32_t(U'A' + i % 26)));
    picking_ = list_->itemSelected.connect([this](Widget*, int i) { return picked_.push_back(i), true; });
    win_ = open(std::move(root), 400, h);
    return list_;
  }
  StringList* list_ = nullptr;
  Window* win_ = nullptr;
  std::vector<int> picked_;
  Connection picking_;
};

// The user's picks are a click on 4, then Up to 3, then Home to 0. Up at the top reports 0 again,
// giving {4, 3, 0, 0}. An out-of-range index selects -1.
TEST_F(StringListTest, UserSelectionNotifiesAndCodeSelectionDoesNot) {
  StringList* l = openList(5);
  l->setSelectedIndex(2);
  EXPECT_EQ(l->selectedIndex(), 2);
  EXPECT_TRUE(picked_.empty()) << "selecting in code notifies nobody";
  const Rect r = l->itemRect(4);
  click(win_, r.x + 2, r.y + r.h / 2);
  EXPECT_EQ(l->selectedIndex(), 4);
  l->setFocus();
  key(win_, SDLK_UP);
  key(win_, SDLK_HOME);
  key(win_, SDLK_UP);  // stays at the top
  EXPECT_EQ(picked_, (std::vector<int>{4, 3, 0, 0}));
  l->setSelectedIndex(99);
  EXPECT_EQ(l->selectedIndex(), -1);
  l->adapter().clear();
  key(win_, SDLK_DOWN);
  EXPECT_EQ(picked_.size(), 4u) << "an empty list selects nothing";
}

TEST_F(StringListTest, WrappedWidthIsTheWidestItemAndALongListScrollsToTheSelection) {
  StringList* l = openList(60, 200);
  const int narrow = l->measuredMinWidth();
  l->adapter().add(U"A much longer page title than the others");
  idle();
  EXPECT_GT(l->measuredMinWidth(), narrow);
  EXPECT_GE(l->contentRect().w, l->font().textWidth(U"A much longer page title than the others"));
  EXPECT_LE(l->rect().h, 200);
  l->setSelectedIndex(50);
  // Item 50 lies below a 200-pixel list, so selecting it scrolls until its rect is inside the
  // content.
  EXPECT_GT(l->scrollOffset(), 0);
  EXPECT_TRUE(l->contentRect().contains(l->itemRect(50)));
  l->setSelectedIndex(0);
  EXPECT_EQ(l->scrollOffset(), 0);
  wheel(win_, centre(l).x, centre(l).y, -1);
  EXPECT_GT(l->scrollOffset(), 0);
  EXPECT_TRUE(picked_.empty());
}

}  // namespace
}  // namespace tk
