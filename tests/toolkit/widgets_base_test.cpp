/*
 * Tests the widget tree and window behaviour: inserting and removing children, destruction and
 * WidgetHandle clearing, tooltips, re-measuring after language, theme or DPI changes,
 * size-to-content windows, action states and the widget state flags a widget keeps. ToolkitFixture
 * supplies open, which puts a root widget in a window, mouse helpers such as move, press, release,
 * click and centre, and idle. idle runs deferred work such as destroyLater and re-layout, which is
 * why most checks after a change come after an idle call. The translator, the current theme and
 * the DPI are process-wide, so tests that change them set them back.
 */
#include <SDL.h>

#include <functional>
#include <string_view>

#include "fixture.h"
#include "log_capture.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/tooltip.h"

namespace tk {
namespace {

using velmora::test::LogCapture;
using velmora::test::ToolkitFixture;

class WidgetBaseTest : public ToolkitFixture {};

TEST_F(WidgetBaseTest, TreeOperationsAndAnOutOfRangeInsert) {
  LogCapture log;
  VerticalLayout root;
  auto* a = root.add(std::make_unique<PlainWidget>("a"));
  // An index of -1 is logged as out of range and the widget is appended. The later insert at 1
  // then pushes c to index 2.
  auto* c = root.insert(-1, std::make_unique<PlainWidget>("c"));
  auto* b = root.insert(1, std::make_unique<PlainWidget>("b"));
  EXPECT_TRUE(log.has("out of range"));
  ASSERT_EQ(root.childCount(), 3);
  EXPECT_EQ(root.child(0), a);
  EXPECT_EQ(root.child(1), b);
  EXPECT_EQ(root.child(2), c);
  // An out-of-range index gives null instead of failing.
  EXPECT_EQ(root.child(3), nullptr);
  EXPECT_EQ(root.indexOf(c), 2);
  // removeAt hands ownership back to the caller and clears the child's parent.
  std::unique_ptr<Widget> taken = root.removeAt(0);
  EXPECT_EQ(taken.get(), a);
  EXPECT_EQ(a->parent(), nullptr);
  // Re-parenting a detached widget.
  root.insert(2, std::move(taken));
  EXPECT_EQ(root.indexOf(a), 2);
  // replace returns the old widget, and the new one takes its index.
  auto old = root.replace(b, std::make_unique<PlainWidget>("b2"));
  EXPECT_EQ(old.get(), b);
  EXPECT_EQ(root.child(0)->id(), "b2");
  EXPECT_EQ(root.findById("c"), c);
  EXPECT_EQ(root.removeAt(7), nullptr);
}

TEST_F(WidgetBaseTest, DestroyingAWidgetClearsEveryReferenceToIt) {
  auto root = std::make_unique<VerticalLayout>();
  // The window's capture, hover and focus all point at b before its destruction, and must all be
  // cleared afterwards.
  auto* b = root->add(std::make_unique<Button>("b", TrText(U"press me")));
  b->setTooltip(TrText(U"tip"));
  Window* w = open(std::move(root));
  const Point p = centre(b);
  move(w, p.x, p.y);
  press(w, p.x, p.y);
  w->setFocus(b);
  EXPECT_EQ(w->captureWidget(), b);
  EXPECT_EQ(w->hoveredWidget(), b);
  EXPECT_EQ(w->focusedWidget(), b);
  // remove hands b back, and destroyLater frees it at the next idle.
  Application::destroyLater(w->mainWidget()->remove(b));
  idle();
  EXPECT_EQ(w->captureWidget(), nullptr);
  EXPECT_EQ(w->hoveredWidget(), nullptr);
  EXPECT_EQ(w->focusedWidget(), nullptr);
  // Asking for b's tooltip after its destruction shows nothing.
  w->showTooltipNow();
  EXPECT_EQ(w->tooltipOverlay(), nullptr);
  release(w, p.x, p.y);
}

// A child whose destructor looks at its parent through a handle.
class ParentWatcher : public Widget {
 public:
  // Keeps a reference to the caller's bool, which must outlive the widget.
  ParentWatcher(WidgetHandle<> parent, bool& parentSeen) : parent_(std::move(parent)), parentSeen_(parentSeen) {}
  // Records whether the handle still reaches the parent at the moment this child is destroyed.
  ~ParentWatcher() override { parentSeen_ = bool(parent_); }

 private:
  WidgetHandle<> parent_;
  bool& parentSeen_;
};

TEST_F(WidgetBaseTest, HandlesReadNullOnceTheWidgetIsDestroyed) {
  auto root = std::make_unique<VerticalLayout>();
  auto* box = root->add(std::make_unique<VerticalLayout>("box"));
  auto* label = box->add(std::make_unique<TextLabel>("label", TrText(U"text")));
  bool parentSeen = true;
  box->add(std::make_unique<ParentWatcher>(box, parentSeen));

  WidgetHandle<TextLabel> typed = label;
  // Converts a typed handle to an untyped one; the two still compare equal.
  WidgetHandle<> asWidget = typed;
  const WidgetHandle<VerticalLayout> outer = box;
  EXPECT_EQ(typed->id(), "label");
  EXPECT_EQ(asWidget.get(), label);
  EXPECT_TRUE(asWidget == typed);
  EXPECT_FALSE(WidgetHandle<TextLabel>(nullptr));

  // The returned unique_ptr is discarded, so box, label and the watcher are destroyed inside this
  // statement.
  root->remove(box);  // handed back and dropped at once
  EXPECT_FALSE(outer);
  EXPECT_EQ(typed.get(), nullptr);
  EXPECT_EQ(typed.operator->(), nullptr);
  EXPECT_FALSE(asWidget);
  // Handles to box are already null while its children are being destroyed.
  EXPECT_FALSE(parentSeen) << "the parent reads null while its children go";
  // A handle to a destroyed widget equals an empty handle.
  EXPECT_TRUE(typed == WidgetHandle<>());
}

TEST_F(WidgetBaseTest, HandleTakenBeforeADeferredDestructionReadsNullAfterIt) {
  auto root = std::make_unique<VerticalLayout>();
  auto* b = root->add(std::make_unique<Button>("b", TrText(U"press me")));
  Window* w = open(std::move(root));
  // destroyLater detaches the widget at once, but destruction waits for idle.
  b->destroyLater();
  // Detached but not yet destroyed: a handle taken now still reaches it.
  const WidgetHandle<Button> h = b;
  EXPECT_EQ(h.get(), b);
  EXPECT_EQ(w->mainWidget()->childCount(), 0);
  idle();
  EXPECT_FALSE(h);
}

TEST_F(WidgetBaseTest, TooltipAfterTheHoverDelay) {
  auto root = std::make_unique<VerticalLayout>();
  auto* b = root->add(std::make_unique<Button>("b", TrText(U"Save")));
  b->setTooltip(TrText::key("ACTION_SAVE"));
  Window* w = open(std::move(root));
  const Point p = centre(b);
  move(w, p.x, p.y);
  EXPECT_EQ(w->tooltipOverlay(), nullptr);
  // Hovering arms a timer; firing it at its deadline shows the tooltip.
  EXPECT_GT(w->nextDeadline(), 0u);
  w->onTimer(w->nextDeadline());
  auto* tip = dynamic_cast<Tooltip*>(w->tooltipOverlay());
  ASSERT_NE(tip, nullptr);
  // The key ACTION_SAVE resolves to the English text "Save".
  EXPECT_EQ(tip->text(), U"Save");
  press(w, p.x, p.y);
  // A press hides the tooltip.
  EXPECT_EQ(w->tooltipOverlay(), nullptr);
  release(w, p.x, p.y);
}

TEST_F(WidgetBaseTest, ALanguageChangeRemeasuresKeyBoundTextsOnly) {
  auto root = std::make_unique<HorizontalLayout>();
  // Only the label bound to a key is re-translated and re-measured when the language changes.
  auto* keyed = root->add(std::make_unique<TextLabel>("k", TrText::key("ACTION_SELECT_ALL")));
  auto* plain = root->add(std::make_unique<TextLabel>("p", TrText(U"Select all")));
  open(std::move(root));
  const int englishWidth = keyed->rect().w;
  // Both labels show the same English text, so their widths match before the switch.
  EXPECT_EQ(plain->rect().w, englishWidth);
  Translator::instance().setLanguage("pl");
  idle();
  EXPECT_EQ(keyed->text(), U"Zaznacz wszystko");
  EXPECT_GT(keyed->rect().w, englishWidth);
  EXPECT_EQ(plain->text(), U"Select all");
  // The translator is a singleton; English is restored for the next tests.
  Translator::instance().setLanguage("en");
}

TEST_F(WidgetBaseTest, AFontSizeChangeRemeasuresEveryWindow) {
  auto first = std::make_unique<VerticalLayout>();
  auto* a = first->add(std::make_unique<TextLabel>("a", TrText(U"Project progress")));
  auto second = std::make_unique<VerticalLayout>();
  auto* b = second->add(std::make_unique<TextLabel>("b", TrText(U"Project progress")));
  open(std::move(first));
  open(std::move(second));
  const Size before = a->rect().size();
  EXPECT_EQ(b->rect().size(), before);
  // The size is set on the current theme, and themeChanged pushes it to every open window.
  currentThemeForUpdate().setFontSize(makeScaledFontSize(20));
  themeChanged();
  idle();
  EXPECT_GT(a->rect().w, before.w);
  EXPECT_GT(a->rect().h, before.h);
  EXPECT_EQ(b->rect().size(), a->rect().size());
}

// Every run-time change of what text measures re-measures every window, and a
// window that grows to its content grows.
TEST_F(WidgetBaseTest, EveryRunTimeChangeRemeasuresEveryWindow) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"font size", [] { currentThemeForUpdate().setFontSize(makeScaledFontSize(20)); }},
      {"dpi", [] { setDpiOverride(192); }},
      {"font face", [] { currentThemeForUpdate().setFontFace("DejaVu Sans Mono,Noto Mono,Nimbus Mono PS"); }},
      {"language", [] { Translator::instance().setLanguage("pl"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from 96 DPI, English and a fresh built-in theme, so the previous case's
    // change does not carry over.
    setDpiOverride(96);
    Translator::instance().setLanguage("en");
    setCurrentTheme(Theme::builtInDefault());
    themeChanged();
    std::vector<Window*> windows;
    std::vector<TextLabel*> labels;
    for (unsigned flags : {0u, unsigned(kWindowGrowToContent)}) {
      auto root = std::make_unique<VerticalLayout>();
      labels.push_back(root->add(std::make_unique<TextLabel>("l", TrText::key("ACTION_SELECT_ALL"))));
      // The first is wide enough for any of the texts; the second grows to them.
      windows.push_back(flags ? open(std::move(root), 20, 10, flags) : open(std::move(root), 600, 100, flags));
    }
    const int before = labels[0]->rect().w;
    const Size grownBefore = windows[1]->size();
    EXPECT_EQ(labels[1]->rect().w, before);
    c.change();
    // Theme and DPI changes reach windows only through themeChanged, whereas a language change
    // re-measures on its own.
    if (std::string_view(c.name) != "language") themeChanged();
    idle();
    EXPECT_GT(labels[0]->rect().w, before);
    EXPECT_EQ(labels[1]->rect().w, labels[0]->rect().w);
    EXPECT_GT(windows[1]->size().w, grownBefore.w);
    // Both windows are closed and removed at idle before the next case opens new ones.
    for (Window* w : windows) w->close();
    idle();
  }
  Translator::instance().setLanguage("en");
}

TEST_F(WidgetBaseTest, SizeToContentFitsOnceAtTheFirstShow) {
  auto make = [](int layoutWidth, int layoutHeight, TextLabel** label) {
    auto root = std::make_unique<VerticalLayout>();
    root->setLayoutWidth(layoutWidth);
    root->setLayoutHeight(layoutHeight);
    root->setPadding(Insets::all(4));
    *label = root->add(std::make_unique<TextLabel>("l", TrText(U"Statistics of the project")));
    root->add(std::make_unique<TextLabel>("m", TrText(U"Cards: 12")));
    return root;
  };
  TextLabel* label = nullptr;
  // Height wraps the content; the filled width stays the window's.
  Window* w = open(make(kFill, kWrap, &label), 700, 500, kWindowResizable | kWindowSizeToContent);
  // Two labels plus 4 pixels of padding at top and bottom. This assumes both labels have the same
  // height.
  const int contentHeight = 2 * label->rect().h + 8;
  EXPECT_EQ(w->size(), Size(700, contentHeight));
  EXPECT_EQ(w->mainWidget()->rect(), Rect(0, 0, 700, contentHeight));
  // One-shot: what is added later does not resize it, and neither does a second show.
  w->mainWidget()->add(std::make_unique<TextLabel>("n", TrText(U"Comments: 3")));
  // The fit happens once: a later child and a second show leave the size as it was.
  w->show();
  idle();
  EXPECT_EQ(w->size(), Size(700, contentHeight));

  Window* both = open(make(kWrap, kWrap, &label), 700, 500, kWindowSizeToContent);
  // With both dimensions wrapping, the width is the wider label plus 8 pixels of padding.
  EXPECT_EQ(both->size(), Size(label->rect().w + 8, contentHeight));
  Window* plain = open(make(kFill, kWrap, &label), 700, 500);
  // Without kWindowSizeToContent, the window keeps the requested size.
  EXPECT_EQ(plain->size(), Size(700, 500));
}

TEST_F(WidgetBaseTest, OwnSettingsSurviveARestyle) {
  auto root = std::make_unique<VerticalLayout>();
  auto* label = root->add(std::make_unique<TextLabel>("l", TrText(U"x")));
  label->setMargins(Insets(2, 1, 2, 1));
  open(std::move(root));
  // Explicitly set margins must survive both a new style id and a themeChanged.
  label->setStyleId("BUTTON");
  EXPECT_EQ(label->margins(), Insets(2, 1, 2, 1));
  themeChanged();
  idle();
  EXPECT_EQ(label->margins(), Insets(2, 1, 2, 1));
  EXPECT_EQ(label->styleId(), "BUTTON");
}

TEST_F(WidgetBaseTest, UpdateAllActionStatesAppliesToBoundButtons) {
  // The root answers the state of action 1010003 from a flag.
  class Root : public VerticalLayout {
   public:
    // Answers only action 1010003 and returns false for any other id.
    bool onActionState(Action& a) override {
      if (a.id() != 1010003) return false;
      a.setEnabled(modified);
      return true;
    }
    bool modified = false;
  };
  auto root = std::make_unique<Root>();
  Root* r = root.get();
  // The same shared action drives both the button and the accelerator.
  auto save = std::make_shared<Action>(1010003, "ACTION_SAVE_PROJECT", Accelerator{SDLK_s, kModCtrl});
  auto* button = r->add(std::make_unique<ImageButton>("ibZapiszProjekt", "zapisz"));
  button->setAction(save);
  r->addAccelerator(save);
  Window* w = open(std::move(root));
  // updateAllActionStates asks the widget tree for each action's state, and the bound button
  // follows its enabled flag.
  w->updateAllActionStates();
  EXPECT_FALSE(button->isEnabled());
  r->modified = true;
  w->updateAllActionStates();
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(WidgetBaseTest, ADisabledWidgetTakesNoClicks) {
  auto root = std::make_unique<VerticalLayout>();
  auto* b = root->add(std::make_unique<Button>("b", TrText(U"x")));
  int clicks = 0;
  // The comma expression counts the click and then returns true.
  b->clicked.assign([&](Widget*) { return ++clicks, true; });
  open(std::move(root));
  b->setEnabled(false);
  // A click on the disabled button is ignored.
  click(b);
  EXPECT_EQ(clicks, 0);
  b->setEnabled(true);
  click(b);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetBaseTest, TheKeptStateFollowsEveryChangeItDependsOn) {
  auto root = std::make_unique<VerticalLayout>();
  auto* box = root->add(std::make_unique<VerticalLayout>());
  auto* b = box->add(std::make_unique<Button>("b", TrText(U"x")));
  // Makes the button non-checkable first, so the Checkable flag can be seen being added later.
  b->setCheckable(false);
  Window* w = open(std::move(root));
  auto has = [&](StateFlag f) { return b->currentState().has(f); };
  ASSERT_TRUE(has(StateFlag::Enabled));
  EXPECT_TRUE(has(StateFlag::WindowFocused));
  const Point c = centre(b);
  move(w, c.x, c.y);
  EXPECT_TRUE(has(StateFlag::Hovered));
  press(w, c.x, c.y);
  EXPECT_TRUE(has(StateFlag::Pressed));
  EXPECT_TRUE(has(StateFlag::Focused));
  release(w, c.x, c.y);
  EXPECT_FALSE(has(StateFlag::Pressed));
  b->setCheckable(true);
  EXPECT_TRUE(has(StateFlag::Checkable));
  b->setChecked(true);
  EXPECT_TRUE(has(StateFlag::Checked));
  // Disabling an ancestor clears the button's Enabled flag and also takes its focus.
  box->setEnabled(false);
  EXPECT_FALSE(has(StateFlag::Enabled)) << "an ancestor disabled";
  EXPECT_FALSE(has(StateFlag::Focused));
  box->setEnabled(true);
  EXPECT_TRUE(has(StateFlag::Enabled));
  b->setDefaultLook(true);
  EXPECT_TRUE(has(StateFlag::Default));
  // Another window becomes the active one.
  Window* other = open(std::make_unique<VerticalLayout>());
  EXPECT_FALSE(has(StateFlag::WindowFocused));
  other->close();
  idle();
  EXPECT_TRUE(has(StateFlag::WindowFocused));
  // Out of the window the state no longer sees it.
  auto out = box->remove(b);
  EXPECT_FALSE(out->currentState().has(StateFlag::WindowFocused));
}

TEST_F(WidgetBaseTest, GrowToContentMinimum) {
  auto root = std::make_unique<VerticalLayout>();
  auto* label = root->add(std::make_unique<TextLabel>("l", TrText(U"A label much wider than the window it is in")));
  (void)label;
  Window* w = open(std::move(root), 40, 10, kWindowGrowToContent);
  // A grow-to-content window widens to at least the root's measured minimum width.
  EXPECT_GE(w->size().w, w->mainWidget()->measuredMinWidth());
  EXPECT_GT(w->size().w, 40);
  Window* fixed =
      open(std::make_unique<TextLabel>("l", TrText(U"A label much wider than the window it is in")), 40, 10);
  // Without the flag, the window stays at 40 by 10 even when the content is wider.
  EXPECT_EQ(fixed->size(), Size(40, 10));
}

TEST_F(WidgetBaseTest, HalfOpenRectangles) {
  // A Rect is x, y, width, height and is half-open: rows 100 to 139 are inside, and bottom() is
  // 140.
  const Rect r(0, 100, 10, 40);
  EXPECT_TRUE(r.contains(0, 119));
  EXPECT_TRUE(r.contains(0, 139));
  EXPECT_FALSE(r.contains(0, 140));
  EXPECT_EQ(r.bottom(), 140);
}

}  // namespace
}  // namespace tk
