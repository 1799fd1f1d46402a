/*
 * Exercises how a window routes mouse, key and action events through a widget tree, and how Tab
 * focus and popup menus behave. Spy logs every event it is offered as "id:kind" into a vector
 * shared with the test. Its public flags decide whether it takes the event, so each case drives
 * input through the fixture helpers and compares the log with the expected order. Mouse events go
 * to the deepest widget hit, then up through its ancestors, and a widget that takes a press holds
 * the capture. Keys go first to accelerators, then along the focus path, then to key trackers.
 * Actions and state queries climb the parent chain until a widget answers. MenuOwner answers
 * actions through assigned functions for the popup cases.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "fixture.h"
#include "toolkit/gui/menu/popup_menu_view.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

// Logs every key and mouse event it is offered under its id.
class Spy : public Widget {
 public:
  // Holds a reference to the log, so the log must outlive the spy; the fixture member does. w and
  // h are the content size it asks for.
  Spy(std::string id, std::vector<std::string>& log, int w = 60, int h = 30)
      : Widget(std::move(id)), log_(log), w_(w), h_(h) {}
  // Logs the mouse action by name. Returning takesMouse set to true means the event is taken, and
  // a taken press gives this spy the capture.
  bool onMouse(const MouseEvent& e) override {
    log_.push_back(id() + (e.action == MouseAction::Press     ? ":press"
                           : e.action == MouseAction::Release ? ":release"
                           : e.action == MouseAction::Cancel  ? ":cancel"
                           : e.action == MouseAction::Move    ? ":move"
                                                              : ":wheel"));
    return takesMouse;
  }
  bool onKey(const KeyEvent& e) override {
    // Text input is neither a down nor an up, so it is logged as ":text".
    log_.push_back(id() + (e.isDown() ? ":down" : e.isUp() ? ":up" : ":text"));
    return takesKeys;
  }
  // A tracking spy is offered keys after the focus path, even when it is not focused.
  bool keyTracking() const override { return tracking; }
  bool onAction(const Action& a) override {
    log_.push_back(id() + ":action" + std::to_string(a.id()));
    return handlesActions;
  }
  // Every query is logged. If answersState is false, it returns false so the query keeps climbing
  // to the parent; otherwise it sets the action's enabled state and stops the climb.
  bool onActionState(Action& a) override {
    log_.push_back(id() + ":state" + std::to_string(a.id()));
    if (!answersState) return false;
    a.setEnabled(enableActions);
    return true;
  }
  // Each size is at least w_ or h_ and never less than the base widget's own size.
  int contentMinWidth() override { return std::max(w_, Widget::contentMinWidth()); }
  int contentMinHeight(int w) override { return std::max(h_, Widget::contentMinHeight(w)); }
  int contentWidth(int o) override { return std::max(w_, Widget::contentWidth(o)); }
  int contentHeight(int o) override { return std::max(h_, Widget::contentHeight(o)); }

  // Tests flip these flags. All of them start false except enableActions.
  bool takesMouse = false, takesKeys = false, tracking = false, handlesActions = false, answersState = false,
       enableActions = true;

 private:
  std::vector<std::string>& log_;
  int w_, h_;
};

class InputTest : public ToolkitFixture {
 protected:
  std::vector<std::string> log;
};

TEST_F(InputTest, MouseGoesDeepestFirstThenUpThroughTheAncestors) {
  auto outer = std::make_unique<Spy>("outer", log, 200, 200);
  auto* middle = outer->add(std::make_unique<Spy>("middle", log, 100, 100));
  auto* inner = middle->add(std::make_unique<Spy>("inner", log, 50, 50));
  Window* w = open(std::move(outer));
  (void)inner;
  // The point (10, 10) lies inside all three nested spies, and none of them takes the press, so it
  // goes from the innermost up to the root.
  press(w, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"inner:press", "middle:press", "outer:press"}));
  release(w, 10, 10);
  log.clear();
  middle->takesMouse = true;
  press(w, 10, 10);
  move(w, 150, 150);  // outside middle, but middle holds the capture
  release(w, 150, 150);
  // inner refuses the press, so it still sees it first. middle takes it, so outer is no longer
  // offered it, and the move and release outside middle still go to middle through the capture.
  EXPECT_EQ(log, (std::vector<std::string>{"inner:press", "middle:press", "middle:move", "middle:release"}));
}

TEST_F(InputTest, CaptureTakesOtherButtonsUntilAllAreUp) {
  auto root = std::make_unique<Spy>("root", log, 200, 200);
  root->takesMouse = true;
  Window* w = open(std::move(root));
  press(w, 10, 10);
  press(w, 10, 10, MouseButton::Right);
  release(w, 10, 10, MouseButton::Right);
  // A right press and release while the left button is down keep the capture on root.
  EXPECT_NE(w->captureWidget(), nullptr);
  release(w, 10, 10);
  EXPECT_EQ(w->captureWidget(), nullptr);
  // All four events, two presses and two releases, went to root.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(InputTest, LosingTheCaptureSendsCancel) {
  struct Case {
    const char* name;
    std::function<void(Window*, Widget*)> lose;
  };
  // Each case drops the capture in a different way. The card must get a cancel, and the window
  // must end up with no capture widget.
  const std::vector<Case> cases = {
      {"window focus lost", [&](Window* w, Widget*) { app().deliverFocus(w, false); }},
      {"capturer detached", [&](Window*, Widget* c) { Application::destroyLater(c->parent()->remove(c)); }},
      {"capturer hidden", [&](Window*, Widget* c) { c->setVisibility(Visibility::Gone); }},
      {"window closed", [&](Window* w, Widget*) { w->close(); }},
  };
  for (const auto& c : cases) {
    log.clear();
    auto root = std::make_unique<VerticalLayout>();
    auto* card = root->add(std::make_unique<Spy>("card", log));
    card->takesMouse = true;
    Window* w = open(std::move(root));
    // The window is given the focus first, so that losing it in the first case is a real change.
    app().deliverFocus(w, true);
    press(w, 5, 5);
    ASSERT_EQ(w->captureWidget(), card) << c.name;
    c.lose(w, card);
    ASSERT_FALSE(log.empty()) << c.name;
    EXPECT_EQ(log.back(), "card:cancel") << c.name;
    EXPECT_EQ(w->captureWidget(), nullptr) << c.name;
    release(w, 5, 5);
    // The release after the loss must do no harm. The window is closed here only if the case
    // itself did not already close it.
    if (isOpenWindow(w)) w->close();
    idle();
  }
}

TEST_F(InputTest, PressFocusRules) {
  auto root = std::make_unique<VerticalLayout>();
  auto* edit = root->add(std::make_unique<EditLine>("edit"));
  auto* plain = root->add(std::make_unique<Button>("plain", TrText(U"not focusable")));
  plain->setFocusable(false);
  auto* blank = root->add(std::make_unique<Spy>("blank", log, 100, 40));
  Window* w = open(std::move(root));
  click(edit);
  EXPECT_EQ(w->focusedWidget(), edit);
  click(plain);
  EXPECT_EQ(w->focusedWidget(), edit) << "a non-focusable button keeps the focus";
  click(blank);
  // A press on a widget that cannot take the focus, and is not a non-focusable button, clears the
  // focus.
  EXPECT_EQ(w->focusedWidget(), nullptr) << "a press elsewhere clears it";
}

TEST_F(InputTest, AWidgetWithAPopupMenuTakesTheRightButtonAndOpensOnRelease) {
  auto root = std::make_unique<FrameLayout>();
  auto* card = root->add(std::make_unique<Spy>("card", log, 100, 50));
  // In a FrameLayout the layer covers the card and was added after it. Its handler counts every
  // mouse event it gets and takes each one.
  auto* layer = root->add(std::make_unique<WidgetGroup>("layer"));
  int layerEvents = 0;
  layer->mouse.assign([&](Widget*, const MouseEvent&) { return ++layerEvents, true; });
  auto menu = std::make_shared<PopupMenu>();
  menu->add(1, "ITEM");
  card->setPopupMenu(menu);
  Window* w = open(std::move(root));
  press(w, 10, 10, MouseButton::Right);
  // The press alone opens nothing; the menu opens on release.
  EXPECT_EQ(w->overlayCount(), 0);
  release(w, 10, 10, MouseButton::Right);
  EXPECT_EQ(w->overlayCount(), 1);
  EXPECT_EQ(layerEvents, 0) << "a right click never reaches the drag layer";
  keyDown(w, SDLK_ESCAPE);
  EXPECT_EQ(w->overlayCount(), 0);
  // A left press on the same card is not taken by it and reaches the layer.
  press(w, 10, 10);
  release(w, 10, 10);
  // Both the press and the release reach the layer, so the count is 2.
  EXPECT_EQ(layerEvents, 2);
}

TEST_F(InputTest, KeyRoutingOrder) {
  auto root = std::make_unique<Spy>("root", log, 300, 300);
  auto* tracker = root->add(std::make_unique<Spy>("tracker", log));
  tracker->tracking = true;
  auto* hiddenTracker = root->add(std::make_unique<Spy>("hidden", log));
  hiddenTracker->tracking = true;
  // The invisible tracker must never appear in the log, even though it tracks keys.
  hiddenTracker->setVisibility(Visibility::Invisible);
  auto* group = root->add(std::make_unique<Spy>("group", log));
  auto* focused = group->add(std::make_unique<Spy>("focused", log));
  focused->setFocusable(true);
  Window* w = open(std::move(root));
  w->setFocus(focused);
  keyDown(w, SDLK_a);
  // The focus path runs focused, group, root, and then the visible tracker is offered the key.
  EXPECT_EQ(log, (std::vector<std::string>{"focused:down", "group:down", "root:down", "tracker:down"}));

  // A focus group stops the walk up; the root then comes last.
  log.clear();
  group->setFocusGroup(true);
  keyUp(w, SDLK_a);
  // Inside a focus group, the walk up stops at the group. The trackers follow, and the root comes
  // last.
  EXPECT_EQ(log, (std::vector<std::string>{"focused:up", "group:up", "tracker:up", "root:up"}));

  log.clear();
  tracker->takesKeys = true;
  type(w, U"x");
  // The tracker takes the text, so the root is not offered it.
  EXPECT_EQ(log, (std::vector<std::string>{"focused:text", "group:text", "tracker:text"}));
}

TEST_F(InputTest, TabMovesTheFocusInTreeOrder) {
  auto root = std::make_unique<VerticalLayout>();
  auto* a = root->add(std::make_unique<EditLine>("a"));
  auto* skipped = root->add(std::make_unique<Button>("skipped", TrText(U"x")));
  skipped->setFocusable(false);
  auto* b = root->add(std::make_unique<Button>("b", TrText(U"y")));
  auto* hidden = root->add(std::make_unique<EditLine>("hidden"));
  hidden->setVisibility(Visibility::Gone);
  Window* w = open(std::move(root));
  key(w, SDLK_TAB);
  EXPECT_EQ(w->focusedWidget(), a);
  key(w, SDLK_TAB);
  EXPECT_EQ(w->focusedWidget(), b);
  key(w, SDLK_TAB);
  // Tab from b, the last focusable widget, wraps to a. The hidden editor and the non-focusable
  // button are skipped.
  EXPECT_EQ(w->focusedWidget(), a);
  key(w, SDLK_TAB, kModShift);
  // Shift+Tab from a wraps back to b.
  EXPECT_EQ(w->focusedWidget(), b);
}

TEST_F(InputTest, KeyTrackersJoiningOrLeavingTheOpenWindowAreOfferedKeysInTreeOrder) {
  auto root = std::make_unique<Spy>("root", log, 300, 300);
  auto* first = root->add(std::make_unique<Spy>("first", log));
  Spy* r = root.get();
  Window* w = open(std::move(root));
  // Joins after the window is open, inside a subtree built apart.
  auto box = std::make_unique<Spy>("box", log);
  auto* late = box->add(std::make_unique<Spy>("late", log));
  late->tracking = true;
  r->add(std::move(box));
  auto early = std::make_unique<Spy>("early", log);
  early->tracking = true;
  // Inserting at 0 places early before first and before the box that holds late, so it comes first
  // in tree order.
  Spy* e = r->insert(0, std::move(early));
  idle();
  keyDown(w, SDLK_a);
  // Trackers are offered the key in tree order, so early comes before late even though late joined
  // first. root is logged last; first and box do not track keys.
  EXPECT_EQ(log, (std::vector<std::string>{"early:down", "late:down", "root:down"}));
  log.clear();
  // gone keeps the removed spy alive, but a removed tracker is offered nothing.
  auto gone = r->remove(e);
  late->setVisibility(Visibility::Invisible);
  keyDown(w, SDLK_a);
  EXPECT_EQ(log, (std::vector<std::string>{"root:down"})) << "removed, then hidden";
  (void)first;
}

TEST_F(InputTest, AcceleratorHoldersAreFoundWithoutTheTreeAsTheyJoinAndLeave) {
  auto rootOwner = std::make_unique<Spy>("root", log, 300, 300);
  Spy* root = rootOwner.get();
  auto* left = root->add(std::make_unique<Spy>("left", log));
  auto* right = root->add(std::make_unique<Spy>("right", log));
  auto* focused = right->add(std::make_unique<Spy>("focused", log));
  focused->setFocusable(true);
  for (Spy* s : {root, left, right, focused}) s->handlesActions = true;
  Window* w = open(std::move(rootOwner));
  w->setFocus(focused);
  // Every action uses Ctrl+K, so the cases show which holder wins when the same accelerator is
  // held in more than one place.
  auto action = [](int id) { return std::make_shared<Action>(id, "", Accelerator{SDLK_k, kModCtrl}); };

  // Added while in the window: outside the focus path, the first in tree order.
  auto nested = std::make_unique<Spy>("nested", log);
  nested->handlesActions = true;
  nested->addAccelerator(action(3));
  left->add(std::move(nested));
  // root gets its accelerator after nested did, yet it lies on the focus path.
  root->addAccelerator(action(1));
  idle();
  // The root lies on the focus path: it comes first, and the action goes
  // from the focus up.
  const std::vector<std::string> fromFocus{"focused:state1", "right:state1", "root:state1", "focused:action1"};
  keyDown(w, SDLK_k, kModCtrl);
  EXPECT_EQ(log, fromFocus);
  log.clear();
  root->clearAccelerators();
  keyDown(w, SDLK_k, kModCtrl);
  // With root's accelerator cleared, nested is the holder left. It is off the focus path, so both
  // the query and the action start at nested.
  EXPECT_EQ(log, (std::vector<std::string>{"nested:state3", "left:state3", "root:state3", "nested:action3"}))
      << "off the focus path the action starts at its holder";
  log.clear();
  // On the focus path the nearest holder wins over one earlier in the tree.
  right->addAccelerator(action(2));
  keyDown(w, SDLK_k, kModCtrl);
  EXPECT_EQ(log, (std::vector<std::string>{"focused:state2", "right:state2", "root:state2", "focused:action2"}));
  log.clear();
  right->clearAccelerators();
  left->setVisibility(Visibility::Invisible);
  keyDown(w, SDLK_k, kModCtrl);
  // Hiding left hides nested, which holds the accelerator, so Ctrl+K is routed as a plain key down
  // the focus path.
  EXPECT_EQ(log, (std::vector<std::string>{"focused:down", "right:down", "root:down"})) << "a hidden holder is out";
  log.clear();
  left->setVisibility(Visibility::Visible);
  // removed keeps left and nested alive, but their accelerator no longer counts.
  auto removed = root->remove(left);
  keyDown(w, SDLK_k, kModCtrl);
  EXPECT_EQ(log, (std::vector<std::string>{"focused:down", "right:down", "root:down"})) << "a removed holder is out";
}

TEST_F(InputTest, TabWalksPastHiddenAndDisabledSubtreesAndWrapsBothWays) {
  auto root = std::make_unique<VerticalLayout>();
  auto* a = root->add(std::make_unique<Button>("a", TrText(U"a")));
  auto* off = root->add(std::make_unique<VerticalLayout>());
  off->add(std::make_unique<Button>("inOff", TrText(U"x")));
  off->setEnabled(false);
  auto* row = root->add(std::make_unique<HorizontalLayout>());
  auto* hidden = row->add(std::make_unique<VerticalLayout>());
  hidden->add(std::make_unique<Button>("inHidden", TrText(U"x")));
  hidden->setVisibility(Visibility::Invisible);
  auto* deep = row->add(std::make_unique<VerticalLayout>())->add(std::make_unique<Button>("deep", TrText(U"d")));
  auto* last = root->add(std::make_unique<Button>("last", TrText(U"z")));
  Window* w = open(std::move(root));
  key(w, SDLK_TAB, kModShift);
  EXPECT_EQ(w->focusedWidget(), last) << "without a focus Shift+Tab takes the last";
  // From last, Tab goes to a, deep, last and then wraps to a. The disabled column and the
  // invisible column are skipped whole.
  const std::vector<Widget*> forward{a, deep, last, a};
  for (Widget* expected : forward) {
    key(w, SDLK_TAB);
    EXPECT_EQ(w->focusedWidget(), expected);
  }
  // Backwards from a, Shift+Tab wraps to last.
  const std::vector<Widget*> backward{last, deep, a, last};
  for (Widget* expected : backward) {
    key(w, SDLK_TAB, kModShift);
    EXPECT_EQ(w->focusedWidget(), expected);
  }
}

// A tall column of fields on the left and a row of buttons beside its top:
// tree order is the left column first, reading order goes row by row.
TEST_F(InputTest, TabFollowsReadingOrderRowByRowThenLeftToRight) {
  auto root = std::make_unique<VerticalLayout>();
  auto* top = root->add(std::make_unique<HorizontalLayout>());
  auto* left = top->add(std::make_unique<VerticalLayout>());
  auto* a = left->add(std::make_unique<Spy>("a", log, 60, 30));
  auto* c = left->add(std::make_unique<Spy>("c", log, 60, 30));
  auto* right = top->add(std::make_unique<VerticalLayout>());
  auto* b = right->add(std::make_unique<Spy>("b", log, 60, 24));  // a lower neighbour still shares the row
  auto* d = right->add(std::make_unique<Spy>("d", log, 60, 90));  // tall: it does not swallow the row of c
  auto* bottom = root->add(std::make_unique<HorizontalLayout>());
  auto* f = bottom->add(std::make_unique<Spy>("f", log, 60, 30));
  auto* e = bottom->add(std::make_unique<Spy>("e", log, 60, 30));
  for (Widget* x : {static_cast<Widget*>(a), static_cast<Widget*>(b), static_cast<Widget*>(c), static_cast<Widget*>(d),
                    static_cast<Widget*>(e), static_cast<Widget*>(f)})
    x->setFocusable(true);
  Window* w = open(std::move(root), 300, 300);
  // f was added before e, so it lies to the left, and reading order visits f before e.
  ASSERT_LT(f->rect().x, e->rect().x);
  const std::vector<Widget*> forward{a, b, c, d, f, e, a};
  for (Widget* expected : forward) {
    key(w, SDLK_TAB);
    EXPECT_EQ(w->focusedWidget(), expected) << (w->focusedWidget() ? w->focusedWidget()->id() : "none");
  }
  // From a, where the forward walk ended, Shift+Tab wraps to e and then walks back.
  const std::vector<Widget*> backward{e, f, d, c, b, a};
  for (Widget* expected : backward) {
    key(w, SDLK_TAB, kModShift);
    EXPECT_EQ(w->focusedWidget(), expected) << (w->focusedWidget() ? w->focusedWidget()->id() : "none");
  }
}

// Tab keeps its chain between presses: every kind of change after the chain
// was built must still be seen by the next press.
TEST_F(InputTest, TabSeesEveryChangeMadeAfterThePressBefore) {
  struct Case {
    const char* name;
    std::function<void(Widget& root, Widget& b)> change;
    // The id the focus should reach when Tab is pressed from a after the change.
    std::string next;  // after a
  };
  const std::vector<Case> cases{
      {"b no longer focusable", [](Widget&, Widget& b) { b.setFocusable(false); }, "c"},
      {"b gone", [](Widget&, Widget& b) { b.setVisibility(Visibility::Gone); }, "c"},
      {"b invisible", [](Widget&, Widget& b) { b.setVisibility(Visibility::Invisible); }, "c"},
      {"b disabled", [](Widget&, Widget& b) { b.setEnabled(false); }, "c"},
      {"b's row disabled", [](Widget&, Widget& b) { b.parent()->setEnabled(false); }, "c"},
      {"b removed and destroyed", [](Widget&, Widget& b) { b.parent()->remove(&b); }, "c"},
      {"x inserted before b",
       [](Widget& root, Widget&) { root.insert(1, std::make_unique<Button>("x", TrText(U"x"))); }, "x"},
      // Only the layout changes: b moves below c.
      {"b pushed below c", [](Widget&, Widget& b) { b.parent()->child(0)->setMinHeight(200); }, "c"},
  };
  for (const Case& c : cases) {
    auto root = std::make_unique<VerticalLayout>("root");
    root->add(std::make_unique<Button>("a", TrText(U"a")));
    // Two columns side by side: b on the left, c on the right of one row.
    auto* row = root->add(std::make_unique<HorizontalLayout>("row"));
    auto* left = row->add(std::make_unique<VerticalLayout>("left"));
    // The gap widget above b is the child(0) that the last case grows, so that b moves below c.
    left->add(std::make_unique<Widget>("gap"));
    auto* b = left->add(std::make_unique<Button>("b", TrText(U"b")));
    row->add(std::make_unique<VerticalLayout>("right"))->add(std::make_unique<Button>("c", TrText(U"c")));
    Widget* r = root.get();
    Window* w = open(std::move(root), 400, 400);
    key(w, SDLK_TAB);
    key(w, SDLK_TAB);
    ASSERT_EQ(w->focusedWidget(), b) << c.name;
    key(w, SDLK_TAB, kModShift);
    // Tab reaches a and then b, and Shift+Tab goes back to a. This builds the chain before the
    // change is made.
    ASSERT_EQ(w->focusedWidget()->id(), "a") << c.name;
    c.change(*r, *b);
    idle();
    key(w, SDLK_TAB);
    ASSERT_NE(w->focusedWidget(), nullptr) << c.name;
    EXPECT_EQ(w->focusedWidget()->id(), c.next) << c.name;
    w->close();
    idle();
  }
}

// A list scrolled inside a view keeps its Tab order and its place between
// the widgets above and below the view, however far it is scrolled.
TEST_F(InputTest, TabOrderDoesNotChangeAsAViewScrolls) {
  // 1000 is more than ten 30-pixel items can scroll in a 100-pixel view; the assertion below only
  // needs the offset to be non-zero.
  for (const int offset : {0, 150, 1000}) {
    auto root = std::make_unique<VerticalLayout>("root");
    auto* top = root->add(std::make_unique<Button>("top", TrText(U"top")));
    auto* area = root->add(std::make_unique<ScrollArea>("area", ScrollBarMode::Never, ScrollBarMode::Always));
    area->setLayoutHeight(100);
    auto list = std::make_unique<VerticalLayout>("list");
    std::vector<Widget*> expected{top};
    for (int i = 0; i < 10; ++i) {
      auto* item = list->add(std::make_unique<Spy>("item" + std::to_string(i), log, 60, 30));
      item->setFocusable(true);
      expected.push_back(item);
    }
    area->setContent(std::move(list));
    expected.push_back(root->add(std::make_unique<Button>("bottom", TrText(U"bottom"))));
    Window* w = open(std::move(root), 300, 300);
    key(w, SDLK_TAB);  // the chain is built before the scroll
    area->setScrollOffset({0, offset});
    idle();
    // Offset 0 stays at the top, and every other offset must actually scroll.
    ASSERT_EQ(area->scrollOffset().y == 0, offset == 0);
    top->setFocus();
    std::vector<Widget*> forward{top};
    for (std::size_t i = 1; i < expected.size(); ++i) {
      key(w, SDLK_TAB);
      Widget* f = w->focusedWidget();
      forward.push_back(f);
      // Tab scrolls each stop of the list into the view.
      if (f && area->contains(f)) {
        EXPECT_TRUE(area->viewport().contains(f->rect())) << f->id() << " at " << offset;
      }
    }
    EXPECT_EQ(forward, expected) << "scrolled by " << offset;
    key(w, SDLK_TAB, kModShift);
    // Shift+Tab from bottom lands on the last list item, expected[size - 2].
    EXPECT_EQ(w->focusedWidget(), expected[expected.size() - 2]) << "scrolled by " << offset;
    w->close();
    idle();
  }
}

TEST_F(InputTest, AWindowOpenedFromAnotherStartsInItsFirstFieldUnlessItChoseOne) {
  Window* mainWin = open(std::make_unique<Spy>("main", log, 100, 100));
  auto build = [](EditLine*& first, Button*& button) {
    auto root = std::make_unique<HorizontalLayout>();
    auto* side = root->add(std::make_unique<VerticalLayout>());
    button = side->add(std::make_unique<Button>("button", TrText(U"b")));
    auto* form = root->add(std::make_unique<VerticalLayout>());
    first = form->add(std::make_unique<EditLine>("first"));
    form->add(std::make_unique<EditLine>("second"));
    return root;
  };
  EditLine* first = nullptr;
  Button* button = nullptr;

  // Buttons do not count: the first field is the first editor in reading order.
  Window* dialog = open(build(first, button), 300, 200, 0, mainWin);
  EXPECT_EQ(dialog->focusedWidget(), first);

  // A focus the window chose before showing stays.
  Window* chosen = Window::create(U"chosen", mainWin, 0, 300, 200);
  chosen->setMainWidget(build(first, button));
  chosen->setFocus(button);
  chosen->show();
  idle();
  EXPECT_EQ(chosen->focusedWidget(), button);

  // A main window (no parent) keeps no focus until the user gives it one.
  Window* top = open(build(first, button), 300, 200);
  // A window with no parent opens with no focus at all.
  EXPECT_EQ(top->focusedWidget(), nullptr);
}

// Ctrl down, Enter down, Ctrl up, Enter up: the release still reads Ctrl+Enter.
TEST_F(InputTest, AKeyUpCarriesTheModifiersHeldWhenItsKeyWentDown) {
  auto root = std::make_unique<Spy>("root", log, 100, 100);
  std::vector<std::pair<int, unsigned>> ups;
  root->key.assign([&](Widget*, const KeyEvent& e) {
    if (e.isUp()) ups.emplace_back(e.key, e.modifiers);
    return false;
  });
  Window* w = open(std::move(root));
  const struct {
    const char* name;
    std::vector<std::pair<int, unsigned>> downs;  // in order
    std::vector<std::pair<int, unsigned>> releases;
    // The key and modifiers that the Return key-up must carry.
    std::pair<int, unsigned> enterUp;
  } cases[] = {
      {"Ctrl released first",
       {{SDLK_LCTRL, kModCtrl}, {SDLK_RETURN, kModCtrl}},
       {{SDLK_LCTRL, 0}, {SDLK_RETURN, 0}},
       {SDLK_RETURN, kModCtrl}},
      {"Ctrl pressed after Enter",
       {{SDLK_RETURN, 0}, {SDLK_LCTRL, kModCtrl}},
       {{SDLK_RETURN, kModCtrl}, {SDLK_LCTRL, 0}},
       {SDLK_RETURN, 0}},
      {"plain chord",
       {{SDLK_LCTRL, kModCtrl}, {SDLK_RETURN, kModCtrl}},
       {{SDLK_RETURN, kModCtrl}, {SDLK_LCTRL, 0}},
       {SDLK_RETURN, kModCtrl}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ups.clear();
    for (const auto& [k, m] : c.downs) keyDown(w, k, m);
    for (const auto& [k, m] : c.releases) keyUp(w, k, m);
    // Finds the first Return key-up; the Ctrl key-ups are ignored.
    const auto enter = std::find_if(ups.begin(), ups.end(), [](const auto& u) { return u.first == SDLK_RETURN; });
    ASSERT_NE(enter, ups.end());
    EXPECT_EQ(*enter, c.enterUp);
  }
  // A key-up without its key-down keeps what it carries.
  ups.clear();
  keyUp(w, SDLK_RETURN, kModShift);
  // Where no key-down was recorded, the key-up keeps its own modifiers, here Shift.
  EXPECT_EQ(ups, (std::vector<std::pair<int, unsigned>>{{SDLK_RETURN, kModShift}}));
}

TEST_F(InputTest, AcceleratorsFireBeforeTheFocusedWidget) {
  auto rootOwner = std::make_unique<Spy>("root", log, 300, 300);
  Spy* root = rootOwner.get();
  auto* edit = root->add(std::make_unique<EditLine>("edit"));
  auto save = std::make_shared<Action>(1010003, "ACTION_SAVE_PROJECT", Accelerator{SDLK_s, kModCtrl});
  auto help = std::make_shared<Action>(1010004, "ACTION_HELP", Accelerator{SDLK_F1, 0});
  root->addAccelerator(save);
  root->addAccelerator(help);
  root->handlesActions = true;
  root->answersState = true;
  Window* w = open(std::move(rootOwner));
  w->setFocus(edit);

  root->enableActions = false;
  keyDown(w, SDLK_s, kModCtrl);
  // The accelerator's state was asked and found disabled, so the key goes nowhere else, not even
  // to the focused editor.
  EXPECT_EQ(log, (std::vector<std::string>{"root:state1010003"})) << "asked, disabled, so dead";
  log.clear();
  root->enableActions = true;
  keyDown(w, SDLK_s, kModCtrl);
  EXPECT_EQ(log, (std::vector<std::string>{"root:state1010003", "root:action1010003"}));
  log.clear();
  keyDown(w, SDLK_s, kModCtrl | kModShift);  // modifiers must match exactly
  keyDown(w, SDLK_s, kModCtrl, /*repeat=*/true);
  // Ctrl+Shift+S does not match the accelerator, and a repeated key-down does not fire it, so both
  // are routed as plain keys and reach root.
  EXPECT_EQ(log, (std::vector<std::string>{"root:down", "root:down"})) << "no accelerator: routed as usual";
  keyDown(w, SDLK_F1);
  EXPECT_EQ(log.back(), "root:action1010004");
  // The editor never received the "s" because the accelerator took it first.
  EXPECT_TRUE(edit->text().empty());
}

TEST_F(InputTest, KeypadEnterReadsAsReturn) {
  auto root = std::make_unique<Spy>("root", log, 100, 100);
  std::vector<int> keys;
  root->key.assign([&](Widget*, const KeyEvent& e) {
    keys.push_back(e.key);
    return false;
  });
  Window* w = open(std::move(root));
  // A raw SDL event is pushed so that the window's own event translation maps the keypad key.
  // idle() pumps the queue.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = w->sdlId();
  e.key.keysym.sym = SDLK_KP_ENTER;
  SDL_PushEvent(&e);
  idle();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], SDLK_RETURN);
  // The key reported is the plain Return keycode, which SDL defines as the carriage return
  // character.
  EXPECT_EQ(SDLK_RETURN, 13);
}

TEST_F(InputTest, AKeyDownThatClosesAWindowSwallowsItsKeyUp) {
  auto mainRoot = std::make_unique<Spy>("main", log, 100, 100);
  mainRoot->tracking = true;
  Window* mainWin = open(std::move(mainRoot));
  auto boxRoot = std::make_unique<Spy>("box", log, 100, 100);
  Window* box = open(std::move(boxRoot), 100, 100, kWindowModal, mainWin);
  box->mainWidget()->key.assign([&](Widget*, const KeyEvent& e) {
    if (e.isDown() && e.key == SDLK_ESCAPE) box->close();
    return true;
  });
  keyDown(box, SDLK_ESCAPE);
  EXPECT_FALSE(isOpenWindow(box));
  log.clear();
  keyUp(mainWin, SDLK_ESCAPE);
  // The Escape key-up that belongs to the key-down which closed the box is swallowed once.
  EXPECT_TRUE(log.empty()) << "the key-up must not reach the window below";
  keyUp(mainWin, SDLK_ESCAPE);
  // Only one key-up is swallowed; the next Escape key-up reaches the tracking main spy.
  EXPECT_EQ(log, (std::vector<std::string>{"main:up"}));
}

TEST_F(InputTest, ActionsGoUpToTheFirstHandler) {
  auto root = std::make_unique<Spy>("root", log, 200, 200);
  auto* mid = root->add(std::make_unique<Spy>("mid", log));
  auto* leaf = mid->add(std::make_unique<Spy>("leaf", log));
  root->handlesActions = true;
  Action a(42, "X");
  // leaf and mid return false, so the action climbs to root. Root handles it, which makes the call
  // return true.
  EXPECT_TRUE(leaf->dispatchAction(a));
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:action42", "mid:action42", "root:action42"}));
  log.clear();
  mid->answersState = true;
  mid->enableActions = false;
  EXPECT_TRUE(leaf->requestActionState(a));
  EXPECT_FALSE(a.isEnabled());
  // mid answers the state query, so it never reaches root, and the action comes back disabled.
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:state42", "mid:state42"}));
}

TEST_F(InputTest, ButtonClickEmitsOrRunsItsAction) {
  auto root = std::make_unique<Spy>("root", log, 200, 200);
  root->handlesActions = true;
  auto* b = root->add(std::make_unique<Button>("b", TrText(U"Go")));
  Window* w = open(std::move(root));
  b->setAction(std::make_shared<Action>(5, "X"));
  click(b);
  // With no clicked handler, a click dispatches the button's action, which climbs to root.
  EXPECT_EQ(log.back(), "root:action5");
  int clicks = 0;
  b->clicked.assign([&](Widget*) { return ++clicks, true; });
  log.clear();
  click(b);
  EXPECT_EQ(clicks, 1);
  // The clicked handler returns true, so the action is not dispatched as well.
  EXPECT_TRUE(log.empty() || log.back() != "root:action5");
  // A press inside and a release outside is no click.
  press(w, centre(b).x, centre(b).y);
  release(w, 199, 199);
  EXPECT_EQ(clicks, 1);
  b->setEnabled(false);
  click(b);
  // A disabled button ignores the click.
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TheDefaultButtonIsALookOnlyAndEnterClicksNothing) {
  auto root = std::make_unique<Spy>("root", log, 200, 200);
  auto* edit = root->add(std::make_unique<EditLine>("title"));
  auto* ok = root->add(std::make_unique<Button>("ok", TrText(U"OK")));
  ok->setDefaultLook(true);
  int clicks = 0;
  ok->clicked.assign([&](Widget*) { return ++clicks, true; });
  Window* w = open(std::move(root));
  for (Widget* focus : {static_cast<Widget*>(edit), static_cast<Widget*>(ok), static_cast<Widget*>(nullptr)}) {
    w->setFocus(focus);
    key(w, SDLK_RETURN);
    key(w, SDLK_RETURN, kModCtrl);
  }
  // Enter with any focus and with or without Ctrl never clicks the button that has the default
  // look.
  EXPECT_EQ(clicks, 0);
  // The root sees every Enter the editor leaves.
  EXPECT_EQ(std::count(log.begin(), log.end(), "root:up"), 6);
  // Space on the focused button is its keyboard click.
  w->setFocus(ok);
  key(w, SDLK_SPACE);
  EXPECT_EQ(clicks, 1);
}

// Answers action states and actions through functions.
class MenuOwner : public Widget {
 public:
  MenuOwner() : Widget("owner") {}
  // With no function assigned, both calls return false, so the query or action keeps climbing to
  // the parent.
  bool onActionState(Action& a) override { return state ? state(a) : false; }
  bool onAction(const Action& a) override { return act ? act(a) : false; }
  int contentMinWidth() override { return 100; }
  int contentMinHeight(int) override { return 100; }
  int contentWidth(int) override { return 100; }
  int contentHeight(int) override { return 100; }
  std::function<bool(Action&)> state;
  std::function<bool(const Action&)> act;
};

class PopupTest : public ToolkitFixture {};

TEST_F(PopupTest, StatesAskedAtEveryOpenInvisibleLeftOutDisabledUnselectable) {
  auto root = std::make_unique<VerticalLayout>();
  auto* owner = root->add(std::make_unique<MenuOwner>());
  auto menu = std::make_shared<PopupMenu>();
  menu->add(1, "A");
  menu->addSeparator();
  menu->add(2, "B");
  menu->add(3, "C");
  owner->setPopupMenu(menu);
  int asked = 0;
  owner->state = [&](Action& a) {
    ++asked;
    if (a.id() == 2) a.setVisible(false);
    if (a.id() == 3) a.setEnabled(false);
    return true;
  };
  std::vector<int> chosen;
  owner->act = [&](const Action& a) { return chosen.push_back(a.id()), true; };
  Window* w = open(std::move(root));
  click(owner, MouseButton::Right);
  // One state query per action at open. The separator is not an action, so three queries are made.
  EXPECT_EQ(asked, 3);
  ASSERT_EQ(w->overlayCount(), 1);
  auto* view = dynamic_cast<PopupMenuView*>(w->overlay(0));
  ASSERT_NE(view, nullptr);
  // B was made invisible, so it is left out, and the view holds A, the separator and C.
  ASSERT_EQ(view->itemCount(), 3);  // A, separator, C
  EXPECT_TRUE(view->item(1).separator);
  EXPECT_FALSE(view->item(2).enabled);
  // The label comes from the text given to add, and with no translation for it the view shows it
  // with this prefix.
  EXPECT_EQ(view->item(0).label, U"UNTRANSLATED: A");
  const Rect disabled = view->itemRect(2);
  click(w, disabled.x + 5, disabled.y + 2);
  EXPECT_TRUE(chosen.empty());
  // Clicking the disabled C chooses nothing and leaves the menu open.
  EXPECT_EQ(w->overlayCount(), 1) << "a disabled item keeps the menu open";
  const Rect first = view->itemRect(0);
  click(w, first.x + 5, first.y + 2);
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(w->overlayCount(), 0);
  click(owner, MouseButton::Right);
  // The next open asks all three states again, so the count goes from 3 to 6.
  EXPECT_EQ(asked, 6) << "asked again at the next open";
}

TEST_F(PopupTest, TheMenuClosesBeforeItDispatchesAndSurvivesItsOrigin) {
  auto root = std::make_unique<VerticalLayout>();
  auto* owner = root->add(std::make_unique<MenuOwner>());
  auto menu = std::make_shared<PopupMenu>();
  menu->add(9, "DELETE_VIEW");
  owner->setPopupMenu(menu);
  Window* w = open(std::move(root));
  int overlaysDuringAction = -1;
  owner->act = [&](const Action&) {
    overlaysDuringAction = w->overlayCount();
    // When the action runs the menu is already closed, so destroying its origin here is allowed.
    owner->destroyLater();  // the view removes itself
    return true;
  };
  click(owner, MouseButton::Right);
  // Down highlights the only item and Return chooses it.
  keyDown(w, SDLK_DOWN);
  keyDown(w, SDLK_RETURN);
  EXPECT_EQ(overlaysDuringAction, 0);
  // The owner was destroyed, so the root has no children left.
  EXPECT_EQ(w->mainWidget()->childCount(), 0);

  // An origin destroyed while its menu is open: the choice does nothing.
  auto* other = w->mainWidget()->add(std::make_unique<MenuOwner>());
  other->setPopupMenu(menu);
  bool ran = false;
  other->act = [&](const Action&) { return ran = true; };
  idle();
  click(other, MouseButton::Right);
  ASSERT_EQ(w->overlayCount(), 1);
  auto* view = dynamic_cast<PopupMenuView*>(w->overlay(0));
  Application::destroyLater(w->mainWidget()->remove(other));
  idle();
  // The menu's origin was destroyed while the menu was still open, so choosing an item runs no
  // action.
  view->choose(0);
  EXPECT_FALSE(ran);
}

TEST_F(PopupTest, TheKeyUpOfAKeyTheMenuTookActsNowhere) {
  auto root = std::make_unique<VerticalLayout>();
  auto* edit = root->add(std::make_unique<EditLine>("edit"));
  Window* w = open(std::move(root));
  edit->setFocus();
  int enters = 0;
  edit->enter.assign([&](Widget*) { return ++enters, true; });
  // EditLine brings its own popup menu, so showing it succeeds without one being set.
  ASSERT_TRUE(edit->showPopupMenu(5, 5));
  keyDown(w, SDLK_DOWN);
  keyUp(w, SDLK_DOWN);
  keyDown(w, SDLK_RETURN);
  EXPECT_EQ(w->overlayCount(), 0);
  // The menu took the Return key-down that closed it, so the matching key-up must not reach the
  // editor's enter handler.
  keyUp(w, SDLK_RETURN);
  EXPECT_EQ(enters, 0);
  key(w, SDLK_RETURN);
  // A full Return press afterwards reaches the editor once.
  EXPECT_EQ(enters, 1);
}

TEST_F(PopupTest, EscapeOutsideClickAndFocusLossClose) {
  auto root = std::make_unique<VerticalLayout>();
  auto* owner = root->add(std::make_unique<MenuOwner>());
  auto menu = std::make_shared<PopupMenu>();
  menu->add(1, "A");
  owner->setPopupMenu(menu);
  Window* w = open(std::move(root), 400, 300);
  for (int how = 0; how < 3; ++how) {
    ASSERT_TRUE(owner->showPopupMenu(10, 10));
    ASSERT_EQ(w->overlayCount(), 1);
    if (how == 0) keyDown(w, SDLK_ESCAPE);
    if (how == 1) click(w, 390, 290);
    if (how == 2) {
      app().deliverFocus(w, true);
      // The focus is delivered first and then taken away; losing it closes the menu.
      app().deliverFocus(w, false);
    }
    EXPECT_EQ(w->overlayCount(), 0) << how;
  }
}

TEST_F(PopupTest, ClampedToTheWindow) {
  auto root = std::make_unique<VerticalLayout>();
  auto* owner = root->add(std::make_unique<MenuOwner>());
  auto menu = std::make_shared<PopupMenu>();
  for (int i = 0; i < 3; ++i) menu->add(i + 1, "ITEM");
  owner->setPopupMenu(menu);
  Window* w = open(std::move(root), 300, 200);
  // The menu is asked to open 5 pixels from the bottom-right corner, so it must be moved to fit
  // inside 300 by 200.
  owner->showPopupMenu(295, 195);
  ASSERT_EQ(w->overlayCount(), 1);
  const Rect r = w->overlay(0)->rect();
  EXPECT_LE(r.right(), 300);
  EXPECT_LE(r.bottom(), 200);
}

}  // namespace
}  // namespace tk
