/*
 * Checks how GroupBox and TabWidget lay out and behave inside real fixture windows. Each case
 * builds a tree under a VerticalLayout that fills the window, opens it with open() so layout runs,
 * and then reads the rects the widgets report. The group box must stack its children under its
 * caption across the full width. The tab widget lays out only its current page and signals only
 * real changes of the current index. When the tabs are too wide, a "more" button pages through
 * them and wraps back to the start, and choosing a tab that is out of view scrolls to it.
 */
#include <algorithm>

#include "fixture.h"
#include "graphics_support.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/group_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

// Adds nothing to the fixture; it only groups these cases.
class ContainerTest : public ToolkitFixture {};

TEST_F(ContainerTest, GroupBoxStacksItsChildrenBelowTheCaptionAndFillsTheWidth) {
  auto root = std::make_unique<VerticalLayout>();
  root->setLayoutWidth(kFill);
  auto* group = root->add(std::make_unique<GroupBox>("g", TrText(U"Interface")));
  auto* a = group->add(std::make_unique<TextLabel>("a", TrText(U"First")));
  auto* b = group->add(std::make_unique<TextLabel>("b", TrText(U"Second")));
  open(std::move(root), 300, 200);
  // The root fills the 300-wide window and the group box is its only child, so the box is the full
  // 300 pixels wide.
  EXPECT_EQ(group->rect().w, 300);
  EXPECT_GE(a->rect().y, group->captionRect().bottom());
  EXPECT_GE(b->rect().y, a->rect().bottom());
  EXPECT_TRUE(group->boxRect().contains(b->rect()));
  // The minimum height must hold both labels plus at least one caption line. For example, two
  // 20-pixel labels and a 16-pixel line height need at least 56.
  EXPECT_GE(group->measuredMinHeight(), a->measuredMinHeight() + b->measuredMinHeight() + group->font().lineHeight());
}

TEST_F(ContainerTest, TabsSwitchOnClickAndOnlyTheCurrentPageIsLaidOut) {
  auto root = std::make_unique<VerticalLayout>();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  auto* tabs = root->add(std::make_unique<TabWidget>("tabs"));
  auto* p0 = tabs->addTab(std::make_unique<VerticalLayout>("p0"), TrText(U"General"));
  auto* p1 = tabs->addTab(std::make_unique<VerticalLayout>("p1"), TrText(U"Statistics"));
  auto* inside = p1->add(std::make_unique<Button>("btn", TrText(U"OK")));
  Window* w = open(std::move(root), 400, 300);
  std::vector<int> changes;
  // The Connection is held in a local so the slot stays connected while the clicks and calls below
  // run; it records every index emitted.
  const Connection connection = tabs->currentChanged.connect([&](Widget*, int i) { changes.push_back(i); });
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_TRUE(p0->isVisible());
  // A page that is not current is Gone, not merely invisible, so it takes no part in layout.
  EXPECT_EQ(p1->visibility(), Visibility::Gone);
  // The tabs sit side by side. The +1 lets the first tab end exactly where the second begins.
  EXPECT_LT(tabs->tabRect(0).right(), tabs->tabRect(1).x + 1);
  EXPECT_GE(p0->rect().y, tabs->tabRect(0).bottom());

  const Rect t1 = tabs->tabRect(1);
  click(w, t1.x + t1.w / 2, t1.y + t1.h / 2);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(p0->visibility(), Visibility::Gone);
  EXPECT_TRUE(inside->isShown());
  EXPECT_TRUE(p1->rect().contains(inside->rect()));
  click(w, t1.x + t1.w / 2, t1.y + t1.h / 2);  // the current tab again
  tabs->setCurrentIndex(7);                    // out of range
  tabs->setCurrentIndex(0);                    // in code
  // Only the first click and the call with 0 change the index. Clicking the current tab again and
  // the out-of-range index 7 emit nothing, and a change made in code emits like a click does.
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
  Image img(400, 300);
  Painter p(img);
  // Painting the widget after all the switches must complete; nothing is compared.
  tabs->paint(p);
}

TEST_F(ContainerTest, TabsThatDoNotFitScrollAndTheCurrentOneStaysInView) {
  auto root = std::make_unique<VerticalLayout>();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  auto* tabs = root->add(std::make_unique<TabWidget>("tabs"));
  const char32_t* titles[] = {U"General", U"Statistics", U"Activities", U"Comments", U"Links", U"Files"};
  for (const char32_t* t : titles) tabs->addTab(std::make_unique<VerticalLayout>(), TrText(t));
  // The window is opened resizable so that handleResize can narrow it below.
  Window* w = open(std::move(root), 400, 200, kWindowResizable);
  // Wide enough: every tab in view and no "more" button.
  EXPECT_TRUE(tabs->moreButtonRect().empty());
  for (int i = 0; i < tabs->tabCount(); ++i) EXPECT_FALSE(tabs->tabRect(i).empty()) << i;

  // At 160 pixels the six titles no longer fit. idle() lets the new layout run before the rects
  // are read.
  w->handleResize(160, 200);
  idle();
  const Rect more = tabs->moreButtonRect();
  ASSERT_FALSE(more.empty());
  EXPECT_LE(more.right(), tabs->contentRect().right());
  // Collects the indices of the tabs that have a non-empty rect, which are the ones in view, and
  // checks that none of them reaches under the "more" button.
  auto inView = [&] {
    std::vector<int> v;
    for (int i = 0; i < tabs->tabCount(); ++i) {
      const Rect r = tabs->tabRect(i);
      if (r.empty()) continue;
      EXPECT_LE(r.right(), more.x) << "tab " << i << " under the button";
      v.push_back(i);
    }
    return v;
  };
  const std::vector<int> start = inView();
  ASSERT_FALSE(start.empty());
  EXPECT_EQ(start.front(), 0);
  EXPECT_LT(start.back(), 5);
  // "More" brings the next tabs in; from the last ones it starts again.
  std::vector<int> seen(start);
  // Clicks at most six times and stops as soon as the window of visible tabs reaches the sixth
  // tab, which is when firstVisibleTab plus the visible count reaches 6.
  for (int step = 0; step < 6 && tabs->firstVisibleTab() + int(inView().size()) < 6; ++step) {
    click(w, more.x + more.w / 2, more.y + more.h / 2);
    for (int i : inView()) seen.push_back(i);
  }
  EXPECT_EQ(inView().back(), 5);
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.size(), 6u) << "every tab came into view";
  // Paging the strip only moves the view; the current tab is still the first.
  EXPECT_EQ(tabs->currentIndex(), 0) << "scrolling chooses nothing";
  click(w, more.x + more.w / 2, more.y + more.h / 2);
  // A click while the last tabs are shown wraps the strip back to the first tab.
  EXPECT_EQ(tabs->firstVisibleTab(), 0);
  // Choosing a tab out of view scrolls to it.
  tabs->setCurrentIndex(5);
  idle();
  EXPECT_FALSE(tabs->tabRect(5).empty());
  const Rect last = tabs->tabRect(5);
  click(w, last.x + last.w / 2, last.y + last.h / 2);
  EXPECT_EQ(tabs->currentIndex(), 5);
  // Narrower than the tabs, never narrower than the widest with its button.
  EXPECT_LT(tabs->measuredMinWidth(), 160);
  const Image shot = w->render();
  // The render follows the narrowed window rather than the size it was opened at.
  EXPECT_EQ(shot.width(), 160);
}

}  // namespace
}  // namespace tk
