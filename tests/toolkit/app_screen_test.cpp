// Every window on the screen: the placement rule itself, windows at two
// densities on the headless screen (1024 x 768), a content larger than the
// screen scrolling inside its window, and a message box with a huge text.

#include <SDL.h>

#include <climits>
#include <string>

#include "fixture.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

// Frame insets are left, top, right, bottom: the client moves until its frame fits, and a side
// larger than the area shrinks to it. Past the right edge gives x = 1600 - 6 - 800 = 794; wider
// than the area gives w = 1600 - 6 - 6 = 1588 at x 6; with the panels the top left is 40 + 6 = 46
// and 30 + 32 = 62. An empty area leaves the rectangle unchanged.
TEST(PlaceOnScreen, TheWholeFrameLiesInTheArea) {
  const Insets frame{6, 32, 6, 8};
  const Rect screen{0, 0, 1600, 900};
  // Below a panel along the top and another on the left.
  const Rect panels{40, 30, 1560, 870};
  struct Case {
    const char* what;
    Rect client;
    Insets frame;
    Rect area;
    Rect expected;
  };
  const Case cases[] = {
      {"inside: unchanged", {100, 100, 800, 600}, frame, screen, {100, 100, 800, 600}},
      {"past the left edge", {-24, 100, 800, 600}, frame, screen, {6, 100, 800, 600}},
      {"past the right edge", {1000, 100, 800, 600}, frame, screen, {794, 100, 800, 600}},
      {"past the top edge", {100, 10, 800, 600}, frame, screen, {100, 32, 800, 600}},
      {"past the bottom edge", {100, 157, 800, 850}, frame, screen, {100, 42, 800, 850}},
      {"past two edges", {1500, 800, 400, 300}, frame, screen, {1194, 592, 400, 300}},
      {"wider than the area", {-24, 100, 1650, 600}, frame, screen, {6, 100, 1588, 600}},
      {"taller than the area", {100, 0, 600, 1200}, frame, screen, {100, 32, 600, 860}},
      {"larger both ways", {300, 300, 4000, 3000}, frame, screen, {6, 32, 1588, 860}},
      {"without a frame", {-5, 890, 300, 200}, {}, screen, {0, 700, 300, 200}},
      {"panels taken off", {0, 0, 600, 400}, frame, panels, {46, 62, 600, 400}},
      {"panels, too large", {0, 0, 2000, 2000}, frame, panels, {46, 62, 1548, 830}},
      {"no area known", {-24, 157, 1650, 850}, frame, {}, {-24, 157, 1650, 850}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect r = placeOnScreen(c.client, c.frame, c.area);
    EXPECT_EQ(r, c.expected);
    if (!c.area.empty()) {
      // Rebuilds the outer rectangle, frame included, from the placed client and checks that all
      // of it lies in the area; skipped when no area is known.
      const Rect outer{r.x - c.frame.l, r.y - c.frame.t, r.w + c.frame.horizontal(), r.h + c.frame.vertical()};
      EXPECT_TRUE(c.area.contains(outer));
    }
  }
}

class ScreenTest : public ToolkitFixture {
 public:
  // Usable bounds of the first display, or an empty rectangle if SDL cannot report them, which the
  // tests assert against.
  Rect screen() const {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {};
    return {r.x, r.y, r.w, r.h};
  }
  // Combines the window's origin with its client size.
  static Rect onScreen(const Window* w) { return {w->rect().origin(), w->size()}; }
};

// A fixed-size block: the content's minimum.
class Block : public Widget {
 public:
  // Reports the same fixed width and height as both its minimum and its preferred size, whatever
  // width it is offered.
  Block(int w, int h) : w_(w), h_(h) {}
  int contentMinWidth() override { return w_; }
  int contentWidth(int) override { return w_; }
  int contentMinHeight(int) override { return h_; }
  int contentHeight(int) override { return h_; }

 private:
  int w_, h_;
};

TEST_F(ScreenTest, WindowsAreShownInsideTheScreenAtEveryDensity) {
  const Rect area = screen();
  ASSERT_FALSE(area.empty());
  // Marks a coordinate as not set: setRect leaves it alone, and a case with it keeps the window's
  // own placement.
  constexpr int kUnset = INT32_MIN;
  struct Case {
    const char* what;
    int w, h;  // device-independent units
    int x, y;  // asked before the first show, in pixels
    unsigned flags;
  };
  const Case cases[] = {
      {"fits, centred", 400, 300, kUnset, kUnset, 0},
      {"wider than the screen", 1320, 600, kUnset, kUnset, kWindowResizable},
      {"taller than the screen", 500, 900, kUnset, kUnset, kWindowModal},
      {"larger both ways", 1400, 1000, kUnset, kUnset, 0},
      {"past the left edge", 400, 300, -150, 100, 0},
      {"past the right edge", 400, 300, area.right() - 100, 100, 0},
      {"past the top edge", 400, 300, 100, -90, 0},
      {"past the bottom edge", 400, 300, 100, area.bottom() - 50, 0},
      {"larger and past an edge", 1320, 600, -300, area.bottom() - 10, kWindowResizable},
  };
  for (const int dpi : {96, 144}) {
    setDpiOverride(dpi);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at DPI " + std::to_string(dpi));
      Window* w = Window::create(U"w", nullptr, c.flags, c.w, c.h);
      w->setMainWidget(std::make_unique<Block>(10, 10));
      // Only the position is set here; width and height are passed as unset so the size still
      // comes from create.
      if (c.x != kUnset) w->setRect(c.x, c.y, kUnset, kUnset);
      w->show();
      idle();
      // The size asked for in pixels: at 144 DPI a 400 x 300 window asks for 600 x 450.
      const Size asked{c.w * dpi / 96, c.h * dpi / 96};
      // The whole screen without a frame (headless); under a window manager
      // less its frame, or the usual one assumed before it told its own.
      const Size most = w->maximumClientSize();
      const Size capped{std::min(asked.w, most.w), std::min(asked.h, most.h)};
      // Headless there is no frame, so the size must be exactly the asked size capped by the
      // largest client size; with a frame the lower bounds leave room for one up to 12 wide and 40
      // tall.
      if (w->frameInsets() == Insets()) {
        EXPECT_EQ(w->size(), capped);
      } else {
        EXPECT_LE(w->size().w, capped.w);
        EXPECT_LE(w->size().h, capped.h);
        EXPECT_GE(w->size().w, std::min(asked.w, area.w - 12));
        EXPECT_GE(w->size().h, std::min(asked.h, area.h - 40));
      }
      EXPECT_TRUE(area.contains(onScreen(w))) << w->rect().x << "," << w->rect().y;
      w->close();
      idle();
    }
  }
}

TEST_F(ScreenTest, AContentGrowingPastTheScreenStopsAtItsEdgeAndScrolls) {
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    setDpiOverride(dpi);
    const Rect area = screen();
    // A column taller than the screen with a button at its bottom.
    auto column = std::make_unique<VerticalLayout>();
    column->setLayoutWidth(kFill);
    column->setLayoutHeight(kFill);
    // Taller than the screen by 200 device-independent units, so the grown window cannot show all
    // of it.
    column->add(std::make_unique<Block>(dipToPixels(300), area.h + dipToPixels(200)));
    Button* ok = column->add(std::make_unique<Button>("ok", TrText(U"OK")));
    Window* w = Window::create(U"w", nullptr, kWindowModal | kWindowGrowToContent, 300, 200);
    w->setMainWidget(std::move(column));
    w->show();
    idle();
    EXPECT_LE(w->size().h, w->maximumClientSize().h);
    // The window grows at least to the area height less 40 and no further than the largest client
    // size.
    EXPECT_GE(w->size().h, area.h - 40);
    EXPECT_TRUE(area.contains(onScreen(w)));
    // Below the window until scrolled; the wheel and the focus bring it in.
    EXPECT_GE(ok->rect().y, w->size().h);
    // A negative wheel step scrolls the content down so the button comes into view; the opposite
    // step returns to the top.
    wheel(w, 10, 10, -100);
    EXPECT_GT(w->contentScroll().y, 0);
    EXPECT_LE(ok->rect().bottom(), w->size().h);
    EXPECT_GE(ok->rect().y, 0);
    wheel(w, 10, 10, 100);
    EXPECT_EQ(w->contentScroll().y, 0);
    // Focusing the button scrolls it back into view without the wheel.
    w->setFocus(ok);
    idle();
    EXPECT_LE(ok->rect().bottom(), w->size().h);
    click(ok);
    // The click reaches the button at its scrolled place and keeps the focus on it.
    EXPECT_EQ(w->focusedWidget(), ok);
    w->close();
    idle();
  }
}

TEST_F(ScreenTest, AMessageBoxWithAHugeTextStaysOnTheScreenItsOkReachable) {
  const std::u32string name(5000, U'x');
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    setDpiOverride(dpi);
    const Rect area = screen();
    Window* owner = Window::create(U"owner", nullptr, 0, 400, 300);
    owner->show();
    idle();
    int chosen = 0;
    // Both 5000-character names make the text far larger than the screen at either density.
    const std::u32string text = U"Cannot copy \"/home/u/" + name + U"\" to \"/home/u/p_fstore/7/" + name + U"\".";
    Window* box = messageBox(*owner, TrText(U"Error"), TrText(text), {kActionOk}, 0, [&](int id) {
      chosen = id;
      return true;
    });
    idle();
    EXPECT_TRUE(area.contains(onScreen(box)));
    EXPECT_LE(box->size().h, area.h);
    // The box itself stays unscrolled; only the message area inside it scrolls, with a vertical
    // bar and content no wider than its viewport, so nothing overflows sideways.
    EXPECT_EQ(box->contentScroll(), Point(0, 0));
    // The text scrolls inside the box; the button lies wholly in it.
    auto* scrolled = box->mainWidget()->findById<ScrollArea>("_messageScroll");
    ASSERT_NE(scrolled, nullptr);
    EXPECT_GT(scrolled->contentSize().h, scrolled->viewport().h);
    EXPECT_GT(scrolled->verticalScrollBarWidth(), 0);
    EXPECT_LE(scrolled->content()->rect().w, scrolled->viewport().w);
    Widget* ok = box->mainWidget()->findById(standardActionKey(kActionOk));
    ASSERT_NE(ok, nullptr);
    // The OK button lies wholly inside the client area, so the click below reaches it without any
    // scrolling.
    EXPECT_TRUE(Rect(0, 0, box->size().w, box->size().h).contains(ok->rect()));
    click(ok);
    EXPECT_EQ(chosen, kActionOk);
    owner->close();
    idle();
  }
}

}  // namespace
}  // namespace tk
