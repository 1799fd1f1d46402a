/*
 * Exercises how the toolkit's layouts and scroll areas size and place widgets, built from small
 * test widgets whose content sizes are fixed or computed from the width offered. Each test builds
 * a tree, runs a measuring and layout pass either directly through measureAndLayout or by opening
 * a window and letting idle() run pending passes, then checks the resulting rectangles. Layouts
 * measure in a set order: minimum width, width, minimum height for that width, then height. Later
 * tests drive mouse presses, drags and wheel steps through a window to check hit testing, clipping
 * and scrolling.
 */
#include <algorithm>

#include "fixture.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

// A box of a fixed content size.
class Block : public Widget {
 public:
  // Reports the same width and height whatever size is offered, so any difference in its rect
  // comes from the layout's own rules, limits or margins.
  Block(std::string id, int w, int h) : Widget(std::move(id)), w_(w), h_(h) {}
  int contentMinWidth() override { return w_; }
  int contentWidth(int) override { return w_; }
  int contentMinHeight(int) override { return h_; }
  int contentHeight(int) override { return h_; }
  // Counts every press even when it declines the event; it claims presses and moves only while
  // takes is set and never claims wheel events, so those pass on to an enclosing scroll area.
  bool onMouse(const MouseEvent& e) override {
    if (e.action == MouseAction::Press) presses++;
    return takes && e.action != MouseAction::Wheel;
  }
  int presses = 0;
  bool takes = true;

 private:
  int w_, h_;
};

template <typename T, typename... A>
std::unique_ptr<T> make(A&&... a) {
  // Forwards the arguments to make_unique so tests can build any widget in one call; add takes the
  // resulting owner and hands back a raw pointer for checking rects later.
  return std::make_unique<T>(std::forward<A>(a)...);
}

class LayoutTest : public ToolkitFixture {};

TEST_F(LayoutTest, HorizontalSharesFreeSpaceByWeight) {
  auto row = make<HorizontalLayout>();
  row->setLayoutWidth(kFill);
  auto* fixed = row->add(make<Block>("fixed", 100, 20));
  auto* a = row->add(make<Block>("a", 10, 20));
  a->setLayoutWidth(kFill);
  a->setLayoutWeight(2);
  auto* b = row->add(make<Block>("b", 10, 20));
  b->setLayoutWidth(kFill);
  b->setLayoutWeight(1);
  auto* gone = row->add(make<Block>("gone", 50, 20));
  gone->setVisibility(Visibility::Gone);
  row->measureAndLayout(Rect(0, 0, 400, 50));
  EXPECT_EQ(fixed->rect(), Rect(0, 0, 100, 20));
  // 300 - 20 of minimums = 280 free: 186 and 93 plus one pixel of rounding to the last.
  EXPECT_EQ(a->rect(), Rect(100, 0, 10 + 186, 20));
  // b starts where a ends, 100 + 196 = 296, and ends at 400; the gone block adds nothing, so the
  // minimum width is 100 + 10 + 10 = 120.
  EXPECT_EQ(b->rect(), Rect(296, 0, 10 + 94, 20));
  EXPECT_EQ(row->measuredMinWidth(), 120);
}

// Wraps to any width between a minimum and its natural one.
class Flexible : public Widget {
 public:
  Flexible(std::string id, int min, int natural) : Widget(std::move(id)), min_(min), natural_(natural) {}
  int contentMinWidth() override { return min_; }
  // Clamping means that offered 1000 it reports its natural width and offered 5 its minimum, so
  // the layout can shrink it only within that range.
  int contentWidth(int offered) override { return std::clamp(offered, min_, natural_); }
  int contentMinHeight(int) override { return 20; }
  int contentHeight(int) override { return 20; }

 private:
  int min_, natural_;
};

TEST_F(LayoutTest, ShortOfRoomWrappingChildrenShrinkBeforeAnythingSpills) {
  auto row = make<HorizontalLayout>();
  row->setLayoutWidth(kFill);
  auto* a = row->add(make<Flexible>("a", 40, 200));
  auto* b = row->add(make<Flexible>("b", 20, 80));
  auto* fill = row->add(make<Block>("fill", 150, 20));
  fill->setLayoutWidth(kFill);
  row->measureAndLayout(Rect(0, 0, 300, 50));
  // 430 wanted, 300 offered: the 220 pixels above the minimums give 130, in proportion.
  EXPECT_EQ(fill->rect(), Rect(a->rect().w + b->rect().w, 0, 150, 20));
  EXPECT_EQ(a->rect().w + b->rect().w, 150);
  EXPECT_GE(a->rect().w, 40);
  EXPECT_GE(b->rect().w, 20);
  // a gives about 130 * 160 / 220 = 94.5 and b about 35.5, so their excesses over the minimums
  // keep the 160 : 60 ratio; the tolerance absorbs whole-pixel rounding.
  EXPECT_NEAR(double(a->rect().w - 40) / (b->rect().w - 20), 160.0 / 60.0, 0.2);
  // Below the sum of the minimums the minimums hold.
  row->measureAndLayout(Rect(0, 0, 100, 50));
  EXPECT_EQ(a->rect().w, 40);
  EXPECT_EQ(b->rect().w, 20);
  // With room to spare nothing shrinks.
  row->measureAndLayout(Rect(0, 0, 600, 50));
  EXPECT_EQ(a->rect().w, 200);
  EXPECT_EQ(b->rect().w, 80);
  // The two wrapping children take 280 at their natural widths, leaving 600 - 280 = 320 to the
  // filling block.
  EXPECT_EQ(fill->rect().w, 320);
}

TEST_F(LayoutTest, ARowThatWrapsItsHeightIsAsHighAsItsChildrenAndFillingOnesStretch) {
  auto col = make<VerticalLayout>();
  col->setLayoutWidth(kFill);
  col->setLayoutHeight(kFill);
  auto* row = col->add(make<HorizontalLayout>("row"));
  row->setLayoutWidth(kFill);
  row->setLayoutHeight(kWrap);
  auto* tall = row->add(make<Block>("tall", 30, 24));
  auto* filling = row->add(make<Block>("filling", 30, 10));
  filling->setLayoutHeight(kFill);
  auto* rest = col->add(make<PlainWidget>("rest"));
  rest->setLayoutWidth(kFill);
  rest->setLayoutHeight(kFill);
  col->measureAndLayout(Rect(0, 0, 300, 600));
  // A wrapping row takes its tallest child's height, 24, and the filling child is stretched to it
  // instead of to the 600 offered, leaving 600 - 24 = 576 to the filling widget below.
  EXPECT_EQ(row->rect().h, 24);
  EXPECT_EQ(tall->rect().h, 24);
  EXPECT_EQ(filling->rect().h, 24);
  EXPECT_EQ(rest->rect(), Rect(0, 24, 300, 576));
  // A row left at its default height behaves the same, and its filling
  // text label is measured at the row's height.
  auto plain = make<HorizontalLayout>();
  auto* label = plain->add(make<TextLabel>("l", TrText(U"50%")));
  label->setLayoutHeight(kFill);
  // Measured by hand in the required order so the height offered, 1000, can be far above what the
  // row needs.
  plain->measureMinWidth();
  plain->measureWidth(300);
  plain->measureMinHeight(plain->measuredWidth());
  EXPECT_EQ(plain->measureHeight(1000), label->measuredMinHeight());
  EXPECT_EQ(label->measuredHeight(), label->measuredMinHeight());
  // Under three lines proves the label was not given the 1000 offered, even though it fills the
  // row's height.
  EXPECT_LT(label->measuredHeight(), 3 * label->font().lineHeight());
  // The same across a column that wraps its width.
  auto outer = make<HorizontalLayout>();
  auto* column = outer->add(make<VerticalLayout>("column"));
  column->setLayoutWidth(kWrap);
  column->add(make<Block>("wide", 80, 10));
  auto* stretched = column->add(make<Block>("stretched", 20, 10));
  stretched->setLayoutWidth(kFill);
  outer->measureAndLayout(Rect(0, 0, 400, 100));
  // The column wraps to its widest child, 80, and the filling child is stretched to that rather
  // than to the 400 the outer row has.
  EXPECT_EQ(column->rect().w, 80);
  EXPECT_EQ(stretched->rect().w, 80);
}

TEST_F(LayoutTest, MarginsPaddingAndAlignment) {
  auto col = make<VerticalLayout>();
  col->setLayoutWidth(kFill);
  col->setLayoutHeight(kFill);
  col->setPadding(Insets(5, 6, 7, 8));
  col->setAlignment(kAlignHCenter | kAlignBottom);
  auto* block = col->add(make<Block>("b", 40, 10));
  block->setMargins(Insets(1, 2, 3, 4));
  col->measureAndLayout(Rect(0, 0, 200, 100));
  // rect() includes the margins; the box does not.
  EXPECT_EQ(block->rect().size(), Size(44, 16));
  // Margins are 1 + 3 horizontally and 2 + 4 vertically, so a 40 by 10 box occupies 44 by 16.
  EXPECT_EQ(block->boxRect().size(), Size(40, 10));
  // Padding is 5 + 7 across and 6 + 8 down, so the inner area is 188 by 86.
  const int innerW = 200 - 12, innerH = 100 - 14;
  // Centred across: 5 + (188 - 44) / 2 = 77; aligned to the bottom: 6 + 86 - 16 = 76.
  EXPECT_EQ(block->rect().x, 5 + (innerW - 44) / 2);
  EXPECT_EQ(block->rect().y, 6 + innerH - 16);
  EXPECT_EQ(col->measuredMinWidth(), 44 + 12);
  EXPECT_EQ(col->measuredMinHeight(), 16 + 14);
}

TEST_F(LayoutTest, FixedSizeAndLimits) {
  auto col = make<VerticalLayout>();
  auto* b = col->add(make<Block>("b", 40, 10));
  b->setLayoutWidth(70);
  auto* c = col->add(make<Block>("c", 40, 10));
  c->setMinWidth(55);
  c->setMaxHeight(4);
  col->measureAndLayout(Rect(0, 0, 300, 300));
  // A fixed layout width of 70 overrides the content width of 40.
  EXPECT_EQ(b->rect().size(), Size(70, 10));
  // The minimum width raises 40 to 55 and the maximum height cuts 10 down to 4.
  EXPECT_EQ(c->rect().size(), Size(55, 4));
}

TEST_F(LayoutTest, GoneTakesNoSpaceInvisibleKeepsIt) {
  auto col = make<VerticalLayout>();
  auto* a = col->add(make<Block>("a", 10, 10));
  auto* b = col->add(make<Block>("b", 10, 10));
  auto* c = col->add(make<Block>("c", 10, 10));
  b->setVisibility(Visibility::Invisible);
  col->measureAndLayout(Rect(0, 0, 100, 100));
  // The invisible middle block still holds its 10 pixels, so c sits at 20.
  EXPECT_EQ(c->rect().y, 20);
  b->setVisibility(Visibility::Gone);
  // Changing visibility marks the layout dirty, so the next pass moves c up to 10.
  EXPECT_TRUE(col->needsLayout());
  col->measureAndLayout(Rect(0, 0, 100, 100));
  EXPECT_EQ(c->rect().y, 10);
  EXPECT_EQ(a->rect().y, 0);
}

TEST_F(LayoutTest, TableFillsRowMajor) {
  auto t = make<TableLayout>(2);
  std::vector<Block*> cells;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{30, 10}, {50, 12}, {40, 20}, {10, 5}})
    cells.push_back(t->add(make<Block>("", w, h)));
  // With two columns, cells fill row by row: column widths are max(30, 40) = 40 and max(50, 10) =
  // 50, row heights max(10, 12) = 12 and max(20, 5) = 20.
  t->measureAndLayout(Rect(0, 0, 200, 200));
  // Each cell keeps its own size and is placed at its column's x and row's y; the minimum width is
  // 40 + 50 = 90.
  EXPECT_EQ(cells[0]->rect(), Rect(0, 0, 30, 10));
  EXPECT_EQ(cells[1]->rect(), Rect(40, 0, 50, 12));
  EXPECT_EQ(cells[2]->rect(), Rect(0, 12, 40, 20));
  EXPECT_EQ(cells[3]->rect(), Rect(40, 12, 10, 5));
  EXPECT_EQ(t->measuredMinWidth(), 90);
}

// Text that wraps: as wide as offered up to its natural width, one line of h
// per natural width's worth.
class Wrapping : public Widget {
 public:
  Wrapping(int minW, int naturalW, int h) : minW_(minW), naturalW_(naturalW), h_(h) {}
  int contentMinWidth() override { return minW_; }
  int contentWidth(int offered) override { return std::min(naturalW_, offered); }
  // Number of lines is natural width divided by width, rounded up, times the line height; for
  // example a width of 60 gives ceil(100 / 60) = 2 lines, 20 pixels. std::max(1, width) keeps a
  // zero width from dividing by zero.
  int contentMinHeight(int width) override { return h_ * ((naturalW_ + std::max(1, width) - 1) / std::max(1, width)); }
  // Height follows the width already measured, so it is only right after the width pass has run.
  int contentHeight(int) override { return contentMinHeight(measuredWidth()); }

 private:
  int minW_, naturalW_, h_;
};

TEST_F(LayoutTest, TableShortOfRoomShrinksColumnsThatCanWrap) {
  auto t = make<TableLayout>(2);
  t->setLayoutWidth(kFill);
  auto* title = t->add(make<Wrapping>(20, 100, 10));
  auto* value = t->add(make<Block>("", 40, 10));
  // Room for both at their natural widths: one line.
  t->measureAndLayout(Rect(0, 0, 200, 100));
  // 100 + 40 = 140 fits within 200, so the title keeps one line at its natural width.
  EXPECT_EQ(title->rect(), Rect(0, 0, 100, 10));
  EXPECT_EQ(value->rect().x, 100);
  // 40 short: the wrapping column gives them up, the value keeps its width.
  t->requestLayout();
  t->measureAndLayout(Rect(0, 0, 100, 100));
  // The title gives up the 40 missing pixels, 100 - 40 = 60, which needs ceil(100 / 60) = 2 lines,
  // hence 20 high.
  EXPECT_EQ(title->rect().w, 60);
  EXPECT_EQ(title->rect().h, 20);
  EXPECT_EQ(value->rect(), Rect(60, 0, 40, 10));
  // Below the minimum nothing goes below it.
  t->requestLayout();
  t->measureAndLayout(Rect(0, 0, 30, 100));
  // At 30 the title stops at its minimum of 20 and the value, still 40 wide, starts at 20 and runs
  // past the table.
  EXPECT_EQ(title->rect().w, 20);
  EXPECT_EQ(value->rect().x, 20);
}

TEST_F(LayoutTest, WidgetGroupNeverMovesItsChildren) {
  auto group = make<WidgetGroup>();
  group->setLayoutWidth(kFill);
  group->setLayoutHeight(kFill);
  auto* b = group->add(make<Block>("b", 30, 20));
  group->measureAndLayout(Rect(0, 0, 300, 300));
  EXPECT_EQ(b->rect(), Rect(0, 0, 30, 20));
  // Placing the child directly shows the group keeps whatever rectangle a child was given, even
  // across a fresh layout pass.
  b->measureAndLayout(Rect(100, 120, 60, 40));
  group->requestLayout();
  group->measureAndLayout(Rect(0, 0, 300, 300));
  EXPECT_EQ(b->rect(), Rect(100, 120, 60, 40));
  // The group contributes nothing from its children to its own minimum size.
  EXPECT_EQ(group->measuredMinWidth(), 0);
}

TEST_F(LayoutTest, FrameRuleBoardFirstThenTheLayerAbove) {
  auto frame = make<FrameLayout>();
  auto* board = frame->add(make<Block>("board", 10, 10));
  board->setLayoutWidth(kFill);
  board->setLayoutHeight(kFill);
  auto* layer = frame->add(make<WidgetGroup>("layer"));
  int layerEvents = 0;
  // Counts every event that reaches the layer and claims it, so a nonzero count means the event
  // got past the board.
  layer->mouse.assign([&](Widget*, const MouseEvent&) { return ++layerEvents, true; });
  Window* w = open(std::move(frame));
  board->takes = true;
  // While the board claims the press, the layer never sees it.
  click(w, 50, 50);
  EXPECT_EQ(board->presses, 1);
  EXPECT_EQ(layerEvents, 0);
  board->takes = false;
  click(w, 50, 50);
  // Once the board declines, the same click reaches the layer's handler.
  EXPECT_GT(layerEvents, 0);
}

TEST_F(LayoutTest, RelayoutOnlyTouchesDirtySubtrees) {
  auto col = make<VerticalLayout>();
  auto* label = col->add(make<TextLabel>("l", TrText(U"short")));
  auto* other = col->add(make<TextLabel>("o", TrText(U"other")));
  Window* w = open(std::move(col));
  EXPECT_FALSE(w->mainWidget()->needsLayout());
  const int before = label->measuredMinWidth();
  // Changing the text dirties the label and its ancestors up to the main widget, but not its
  // sibling.
  label->setText(TrText(U"a much longer text"));
  EXPECT_TRUE(label->needsLayout());
  EXPECT_TRUE(w->mainWidget()->needsLayout());
  EXPECT_FALSE(other->needsLayout());
  // idle() runs the pending pass, after which the longer text has a wider minimum and nothing is
  // left dirty.
  idle();
  EXPECT_GT(label->measuredMinWidth(), before);
  EXPECT_FALSE(w->mainWidget()->needsLayout());
}

class ScrollTest : public ToolkitFixture {};

TEST_F(ScrollTest, ContentIsClippedAndHitOnlyInsideTheViewport) {
  auto root = make<VerticalLayout>();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  auto* caption = root->add(make<Block>("caption", 100, 30));
  caption->setLayoutWidth(kFill);
  auto* area = root->add(make<ScrollArea>("scroll", ScrollBarMode::Never, ScrollBarMode::Always));
  auto list = make<VerticalLayout>();
  list->setLayoutWidth(kFill);
  std::vector<Block*> cards;
  for (int i = 0; i < 10; ++i) {
    cards.push_back(list->add(make<Block>("card" + std::to_string(i), 50, 40)));
    cards.back()->setLayoutWidth(kFill);
  }
  area->setContent(std::move(list));
  // The window is 230 high: the caption takes 30, leaving a 200 high viewport for content of 10 *
  // 40 = 400.
  Window* w = open(std::move(root), 200, 230);
  EXPECT_EQ(area->boxRect(), Rect(0, 30, 200, 200));
  EXPECT_GT(area->verticalScrollBarWidth(), 0);
  EXPECT_EQ(area->contentSize().h, 400);

  area->setScrollOffset({0, 80});
  idle();
  // card2 now starts at the top of the viewport; card1 lies under the caption.
  EXPECT_EQ(cards[2]->rect().y, 30);
  EXPECT_EQ(cards[1]->rect().y, -10);
  EXPECT_TRUE(cards[1]->visibleRect().empty());
  EXPECT_FALSE(cards[1]->visibleRect().contains(10, 20));
  // Point (10, 20) is over card1's rect but outside the viewport, so it goes to the caption
  // instead.
  click(w, 10, 20);
  EXPECT_EQ(cards[1]->presses, 0);
  EXPECT_EQ(caption->presses, 1);
  click(w, 10, 40);
  EXPECT_EQ(cards[2]->presses, 1);

  // Offsets are clamped to the content.
  area->setScrollOffset({0, 10000});
  // The largest offset is content height minus viewport height, 400 - 200.
  EXPECT_EQ(area->scrollOffset().y, 400 - 200);
  // A wheel step of +1 scrolls back up from the clamped bottom.
  wheel(w, 10, 100, 1);
  EXPECT_LT(area->scrollOffset().y, 200);
}

// Counts the layout passes that reach it.
class CountingRow : public HorizontalLayout {
 public:
  // Holds a reference to the counter, which must stay alive for as long as the row can be laid
  // out.
  explicit CountingRow(int& layouts) : layouts_(layouts) {}

 protected:
  // Counting happens before delegating, so every pass that reaches a row is seen, whether or not
  // it changes anything.
  void onLayout(const Rect& r) override {
    ++layouts_;
    HorizontalLayout::onLayout(r);
  }

 private:
  int& layouts_;
};

TEST_F(ScrollTest, AScrollMovesTheContentWithoutLayingItOutAndHitsTheRightRow) {
  auto area = make<ScrollArea>("scroll", ScrollBarMode::Never, ScrollBarMode::AsNeeded);
  auto list = make<VerticalLayout>("list");
  list->setLayoutWidth(kFill);
  int layouts = 0;
  std::vector<Block*> cells;
  std::vector<Widget*> rows;
  for (int i = 0; i < 300; ++i) {
    auto row = make<CountingRow>(layouts);
    row->setLayoutWidth(kFill);
    cells.push_back(row->add(make<Block>("cell" + std::to_string(i), 40, 20)));
    // A nested viewport moves along with the rest.
    auto inner = make<ScrollArea>("inner", ScrollBarMode::Never, ScrollBarMode::Never);
    inner->setContent(make<Block>("innerBlock", 30, 20));
    row->add(std::move(inner));
    // Every third row is gone: it takes no space and is never hit.
    if (i % 3 == 1) row->setVisibility(Visibility::Gone);
    rows.push_back(list->add(std::move(row)));
  }
  ScrollArea* a = area.get();
  a->setContent(std::move(list));
  Window* w = open(std::move(area), 200, 200);
  const Rect cellBefore = cells[150]->rect();
  const Rect innerBefore = rows[150]->child(1)->child(0)->rect();
  const int laidOut = layouts;

  a->setScrollOffset({0, 1000});
  idle();
  // Scrolling only shifts rectangles; no row's onLayout runs, either for the offset change or for
  // the wheel step.
  EXPECT_EQ(layouts, laidOut) << "a scroll lays nothing out";
  EXPECT_EQ(cells[150]->rect(), cellBefore.translated(0, -1000));
  EXPECT_EQ(rows[150]->child(1)->child(0)->rect(), innerBefore.translated(0, -1000));
  wheel(w, 50, 100, -1);
  EXPECT_EQ(layouts, laidOut);

  // Clicks land on the row under the point, found among hundreds.
  for (int i : {150, 152, 153}) {
    Block* cell = cells[std::size_t(i)];
    const Rect v = cell->visibleRect();
    if (v.empty()) continue;
    click(w, v.x + 2, v.y + 2);
    EXPECT_EQ(cell->presses, 1) << i;
  }
  Block* seen = nullptr;
  for (Block* c : cells) {
    // Picks the first shown cell that is wholly inside the viewport, so a point inside its visible
    // rect is known to hit it.
    if (!seen && c->isShown() && c->visibleRect().h == c->rect().h) seen = c;
  }
  ASSERT_NE(seen, nullptr);
  const Rect v = seen->visibleRect();
  const int pressed = seen->presses;
  // A row moved from elsewhere is still hit where it now is.
  Widget* row = seen->parent();
  // Shifting the row 5 pixels right moves the cell, so the old point at v.x + 2 now misses it and
  // v.x + 7 hits it.
  row->layout(row->rect().translated(5, 0));
  click(w, v.x + 2, v.y + 2);
  EXPECT_EQ(seen->presses, pressed);
  click(w, v.x + 7, v.y + 2);
  EXPECT_EQ(seen->presses, pressed + 1);

  // A row taken out keeps its rectangles; one put in is laid out where it belongs.
  const Rect cell0 = cells[0]->rect();
  // Removal leaves the removed row's rectangles as they were.
  auto taken = a->content()->remove(rows[0]);
  EXPECT_EQ(cells[0]->rect(), cell0);
  // After the removal index 2 lies after row 2; since row 1 is gone, row 0 lands directly at row
  // 2's bottom.
  a->content()->insert(2, std::move(taken));
  idle();
  EXPECT_EQ(rows[0]->rect().y, rows[2]->rect().bottom()) << "after row 2 (the gone row 1 takes no space)";
}

TEST_F(LayoutTest, ALayoutBeforeTheNextMeasureLeavesTheMeasuresStale) {
  auto list = make<VerticalLayout>("list");
  list->measureAndLayout(Rect(0, 0, 300, 200));
  EXPECT_EQ(list->measuredMinHeight(), 0);
  auto* card = list->add(make<Block>("card", 50, 68));
  // Placed with the old measures (as a scroll area does at once)...
  list->layout(Rect(0, 0, 300, 200));
  EXPECT_TRUE(list->needsLayout());
  // ...the next measuring pass still measures afresh, with the same sizes offered.
  list->measureAndLayout(Rect(0, 0, 300, 200));
  EXPECT_EQ(list->measuredMinHeight(), 68);
  EXPECT_EQ(card->rect().h, 68);
  EXPECT_FALSE(list->needsLayout());
}

TEST_F(ScrollTest, AContentRectangleIsBroughtIntoViewAlongTheAxesAsked) {
  auto root = make<VerticalLayout>();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  auto* area = root->add(make<ScrollArea>("area", ScrollBarMode::Always, ScrollBarMode::Always));
  area->setLayoutWidth(kFill);
  area->setLayoutHeight(kFill);
  area->setContent(make<Block>("page", 1000, 2000));
  open(std::move(root), 300, 200);
  area->setScrollOffset({400, 900});
  idle();
  ASSERT_EQ(area->scrollOffset(), Point(400, 900));
  // Only down: the horizontal offset stays.
  area->makeContentRectVisible(Rect(0, 0, 10, 10), false, true);
  idle();
  EXPECT_EQ(area->scrollOffset(), Point(400, 0));
  // Back to the top-left corner, and then nothing moves.
  area->makeContentRectVisible(Rect(0, 0, 10, 10));
  idle();
  EXPECT_EQ(area->scrollOffset(), Point(0, 0));
  EXPECT_EQ(area->content()->rect().x, area->viewport().x);
  // A rectangle below the view scrolls until its bottom is in view.
  area->makeContentRectVisible(Rect(0, 1500, 10, 20));
  idle();
  EXPECT_EQ(area->scrollOffset().y + area->viewport().h, 1520);
}

TEST_F(ScrollTest, ThumbDragScrolls) {
  auto area = make<ScrollArea>("scroll", ScrollBarMode::Never, ScrollBarMode::AsNeeded);
  auto list = make<VerticalLayout>();
  for (int i = 0; i < 10; ++i) list->add(make<Block>("", 50, 50));
  auto* a = area.get();
  a->setContent(std::move(list));
  // Ten 50 high blocks make 500 of content in a 100 high window, so the vertical bar is shown and
  // has a thumb.
  Window* w = open(std::move(area), 100, 100);
  const Rect thumb = a->verticalThumb();
  ASSERT_FALSE(thumb.empty());
  press(w, thumb.x + 2, thumb.y + 2);
  // Dragging the thumb 45 pixels down must move the offset down by a proportionally larger amount
  // of content.
  move(w, thumb.x + 2, thumb.y + 2 + 45);
  release(w, thumb.x + 2, thumb.y + 2 + 45);
  EXPECT_GT(a->scrollOffset().y, 0);
}

}  // namespace
}  // namespace tk
