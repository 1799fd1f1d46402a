/*
 * Drives the window layer through its application loop: windows are opened with the fixture's
 * helpers, events arrive either as pushed SDL events or through the application's deliver calls,
 * and idle() or run() processes them. Probe is the test widget at the end of that path, recording
 * each mouse action and key event it receives and consuming them as its flags say. Closing is
 * checked along both paths, the program's close and the user's request that asks canClose, and
 * destruction is deferred until the current event has been handled, which handles observe. Modal
 * windows block input to the windows below them, and drop events are gathered per gesture.
 */
#include <SDL.h>

#include <climits>
#include <string_view>

#include "fixture.h"
#include "graphics_support.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

// Records what reaches it and takes presses when asked.
class Probe : public Widget {
 public:
  explicit Probe(std::string id = {}, int w = 50, int h = 20) : Widget(std::move(id)), w_(w), h_(h) {}
  // Returns takeMouse to say whether the event was consumed; by default mouse events are taken and
  // keys are not.
  bool onMouse(const MouseEvent& e) override {
    events.push_back(e.action);
    return takeMouse;
  }
  bool onKey(const KeyEvent& e) override {
    keys.push_back(e);
    return takeKeys;
  }
  // Fixed 50 x 20 unless given other sizes, used as both minimum and preferred size.
  int contentMinWidth() override { return w_; }
  int contentWidth(int) override { return w_; }
  int contentMinHeight(int) override { return h_; }
  int contentHeight(int) override { return h_; }

  std::vector<MouseAction> events;
  std::vector<KeyEvent> keys;
  bool takeMouse = true;
  bool takeKeys = false;

 private:
  int w_, h_;
};

class WindowTest : public ToolkitFixture {};

TEST_F(WindowTest, RunReturnsWhenTheLastWindowCloses) {
  Window* a = open(std::make_unique<Probe>());
  Window* b = open(std::make_unique<Probe>());
  int closedCount = 0;
  const Connection connection = a->closed.connect([&](Window*) { ++closedCount; });
  const Connection connection2 = b->closed.connect([&](Window*) { ++closedCount; });
  SDL_Event quitAll{};
  // Both close from inside the loop: the program's close, then a user close.
  a->close();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = b->sdlId();
  SDL_PushEvent(&e);
  (void)quitAll;
  EXPECT_EQ(app().run(), 0);
  EXPECT_EQ(closedCount, 2);
  EXPECT_TRUE(app().windows().empty());
}

TEST_F(WindowTest, TheEndOfTheRunClosesWindowsNeverShown) {
  Window* shown = open(std::make_unique<Probe>());
  // Created with shown as owner but never shown; run must still end and close it, firing its
  // closed signal exactly once.
  Window* hidden = Window::create(U"later", shown, 0, 100, 100);
  int hiddenClosed = 0;
  const Connection connection = hidden->closed.connect([&](Window*) { ++hiddenClosed; });
  shown->close();
  EXPECT_EQ(app().run(), 0) << "a window never shown keeps nobody waiting";
  EXPECT_EQ(hiddenClosed, 1);
  EXPECT_TRUE(app().windows().empty());
}

TEST_F(WindowTest, QuitEndsTheRunWithItsCode) {
  Window* w = open(std::make_unique<Probe>());
  int closedCount = 0;
  const Connection connection = w->closed.connect([&](Window*) { ++closedCount; });
  // Asked before run starts: run still returns that code and closes the open window on the way.
  app().quit(3);
  EXPECT_EQ(app().run(), 3);
  EXPECT_EQ(closedCount, 1);
}

TEST_F(WindowTest, ProgramCloseNeverAsksCanCloseAndCallsTheHandlerOnce) {
  Window* w = open(std::make_unique<Probe>());
  int asked = 0, closedCount = 0;
  w->canClose = [&] {
    ++asked;
    return false;
  };
  const Connection connection = w->closed.connect([&](Window*) { ++closedCount; });
  // A program close skips canClose entirely; the second call on a window already closing does not
  // fire closed again, and the window stays listed until the next idle.
  w->close();
  w->close();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(closedCount, 1);
  EXPECT_FALSE(isOpenWindow(w));
  idle();
  EXPECT_TRUE(app().windows().empty());
}

TEST_F(WindowTest, UserCloseAsksCanClose) {
  Window* w = open(std::make_unique<Probe>());
  bool allow = false;
  int asked = 0;
  w->canClose = [&] {
    ++asked;
    return allow;
  };
  // A user close asks canClose every time and closes only when it says yes.
  app().deliverCloseRequest(w);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(isOpenWindow(w));
  allow = true;
  app().deliverCloseRequest(w);
  EXPECT_FALSE(isOpenWindow(w));
}

TEST_F(WindowTest, ClosingAWindowClosesTheOnesOpenedFromIt) {
  Window* parent = open(std::make_unique<Probe>());
  Window* child = open(std::make_unique<Probe>(), 100, 100, 0, parent);
  std::vector<std::string> order;
  const Connection connection = child->closed.connect([&](Window*) { order.push_back("child"); });
  const Connection connection2 = parent->closed.connect([&](Window*) { order.push_back("parent"); });
  parent->close();
  // Windows opened from another close before it, so the child's handler runs first.
  EXPECT_EQ(order, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(WindowTest, SizesScaleWithTheDpi) {
  Window* a = open(std::make_unique<Probe>(), 400, 300);
  EXPECT_EQ(a->size(), Size(400, 300));
  setDpiOverride(144);
  Window* b = open(std::make_unique<Probe>(), 400, 300);
  // Sizes are in device-independent units: 400 x 300 at 144 DPI is 400 * 144 / 96 = 600 by 300 *
  // 144 / 96 = 450.
  EXPECT_EQ(b->size(), Size(600, 450));
}

TEST_F(WindowTest, DpiOverrideAcceptsZeroOr72To500) {
  struct Case {
    int value;
    bool accepted;
  };
  for (const Case c : {Case{0, true}, Case{72, true}, Case{500, true}, Case{71, false}, Case{501, false},
                       Case{-1, false}, Case{600, false}}) {
    // Resetting to 96 first shows that a rejected value leaves the previous override in place; 0
    // is accepted as well as 72 to 500.
    setDpiOverride(96);
    EXPECT_EQ(app().setDpiOverride(c.value), c.accepted) << c.value;
    EXPECT_EQ(app().dpiOverride(), c.accepted ? c.value : 96) << c.value;
  }
}

// With no DPI reported the value falls back to 96.
TEST_F(WindowTest, ScreenDpiFallsBackTo96WithoutAReport) { EXPECT_EQ(app().screenDpi(), 96); }

TEST_F(WindowTest, SetRectAppliesOnlyTheSetParts) {
  Window* w = open(std::make_unique<Probe>(), 400, 300);
  // INT32_MIN marks a part as not set: here x is left as it was while the given size is applied.
  w->setRect(INT32_MIN, 10, 500, 350);
  EXPECT_EQ(w->size(), Size(500, 350));
  const Rect before = w->rect();
  w->setRect(20, 30, INT32_MIN, 100);
  EXPECT_EQ(w->size(), Size(500, 350));
  EXPECT_EQ(w->rect().w, before.w);
}

// Needs a real X server with a window manager (SDL_VIDEODRIVER=x11 under
// Xvfb and openbox); the dummy driver has no frames and skips it.
TEST_F(WindowTest, ARectReadBackPlacesTheNextWindowWhereTheLastWas) {
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "needs the x11 driver";
  // About one second of event processing in 25 ms steps, giving the window manager time to place
  // and frame the window before rect() is read.
  auto settle = [&] {
    for (int i = 0; i < 40; ++i) {
      idle();
      SDL_Delay(25);
    }
  };
  Window* first = Window::create(U"first", nullptr, kWindowResizable, 300, 200);
  first->setMainWidget(std::make_unique<PlainWidget>());
  first->setRect(150, 150, 300, 200);
  first->show();
  settle();
  // The rect read back after settling is fed to a new window unchanged; it must land at the same
  // place and size, so what rect() reports is what setRect places.
  const Rect saved = first->rect();
  first->close();
  idle();
  Window* second = Window::create(U"second", nullptr, kWindowResizable, 300, 200);
  second->setMainWidget(std::make_unique<PlainWidget>());
  second->setRect(saved.x, saved.y, saved.w, saved.h);
  second->show();
  settle();
  EXPECT_EQ(second->rect(), saved);
}

TEST_F(WindowTest, MaximiseGivesStateTwo) {
  Window* w = open(std::make_unique<Probe>());
  EXPECT_EQ(w->state(), kWindowNormal);
  w->maximise();
  EXPECT_EQ(w->state(), kWindowMaximised);
}

TEST_F(WindowTest, DefaultAndOwnIcons) {
  velmora::test::TestResources res;
  setDpiOverride(96);
  res.addImage("ikona_programu.png", velmora::test::solidImage(16, 16, Color::rgb(10, 20, 30)));
  res.addImage("wczytaj.png", velmora::test::solidImage(16, 16, Color::rgb(30, 20, 10)));
  // Only the application's default icon name is set; a window without its own icon keeps an empty
  // icon name.
  app().setDefaultWindowIcon("ikona_programu");
  Window* plain = open(std::make_unique<Probe>());
  Window* dialog = open(std::make_unique<Probe>());
  dialog->setIcon("wczytaj");
  // setIcon stores the name even when no image by that name exists.
  dialog->setIcon("no_such_icon");  // missing: logged by the drawables, nothing else
  EXPECT_EQ(app().defaultWindowIcon(), "ikona_programu");
  EXPECT_TRUE(plain->icon().empty());
  EXPECT_EQ(dialog->icon(), "no_such_icon");
}

TEST_F(WindowTest, DeferredDestructionRunsAfterTheEvent) {
  auto root = std::make_unique<VerticalLayout>();
  auto* victim = root->add(std::make_unique<Probe>("victim"));
  WidgetHandle<> h = victim->handle();
  bool aliveDuringHandler = false;
  victim->mouse.assign([&](Widget* self, const MouseEvent& e) {
    if (e.action != MouseAction::Press) return false;
    // Asks for destruction inside the handler; the widget must still be reachable for the rest of
    // the event and gone, with its handle null, after it.
    self->destroyLater();
    aliveDuringHandler = h.get() != nullptr;
    return true;
  });
  Window* w = open(std::move(root));
  click(w, 5, 5);
  EXPECT_TRUE(aliveDuringHandler);
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_EQ(w->mainWidget()->childCount(), 0);
}

TEST_F(WindowTest, HandleReadsNullOnceTheWindowIsDestroyed) {
  Window* w = open(std::make_unique<Probe>());
  WindowHandle h = w->handle();
  WindowHandle copy = h;
  EXPECT_EQ(h.get(), w);
  EXPECT_EQ(h->caption(), w->caption());
  EXPECT_FALSE(WindowHandle(nullptr));
  // close only marks the window as closing; it is destroyed at the next idle, after which every
  // copy of the handle reads null and equals an empty handle.
  w->close();
  // Still there until the current event is over.
  EXPECT_EQ(h.get(), w);
  EXPECT_TRUE(w->isClosing());
  idle();
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(WindowHandle() == h);
}

TEST_F(WindowTest, DestroyLaterOfAWidgetInNoWindow) {
  auto loose = std::make_unique<Probe>();
  WidgetHandle<> h = loose->handle();
  // A widget that belongs to no window is handed to the application, kept alive until the next
  // idle and destroyed then.
  Application::destroyLater(std::move(loose));
  EXPECT_NE(h.get(), nullptr);
  idle();
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(WindowTest, SdlEventsAreTranslatedWithTheToolkitsOwnButtonState) {
  auto root = std::make_unique<Probe>("root", 400, 300);
  Probe* probe = root.get();
  std::vector<unsigned> held;
  std::vector<KeyEvent> keys;
  probe->mouse.assign([&](Widget*, const MouseEvent& e) {
    held.push_back(e.buttons);
    return false;
  });
  probe->key.assign([&](Widget*, const KeyEvent& e) {
    keys.push_back(e);
    return true;
  });
  Window* w = open(std::move(root));
  auto push = [&](Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = w->sdlId();
    e.button.button = button;
    e.button.x = 10;
    e.button.y = 10;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
  };
  // Left down, right down, left up, right up: each event carries the buttons held after it, so the
  // recorded states are L, L|R, R and 0.
  push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  push(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.windowID = w->sdlId();
  k.key.keysym.sym = SDLK_s;
  // Ctrl with NumLock and CapsLock set, as a repeat; only Ctrl may come through.
  k.key.keysym.mod = KMOD_LCTRL | KMOD_NUM | KMOD_CAPS;
  k.key.repeat = 1;
  SDL_PushEvent(&k);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  t.text.windowID = w->sdlId();
  // Text input arrives as a second key event of its own, carrying the text.
  SDL_strlcpy(t.text.text, "zł", sizeof(t.text.text));
  SDL_PushEvent(&t);
  idle();
  const unsigned L = buttonBit(MouseButton::Left), R = buttonBit(MouseButton::Right);
  EXPECT_EQ(held, (std::vector<unsigned>{L, L | R, R, 0}));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].modifiers, unsigned(kModCtrl)) << "NumLock and CapsLock never count";
  EXPECT_TRUE(keys[0].repeat);
  EXPECT_TRUE(keys[1].isText());
  EXPECT_EQ(keys[1].text, U"zł");
}

class ModalTest : public ToolkitFixture {};

TEST_F(ModalTest, AModalWindowBlocksEveryInputOfTheWindowsBelow) {
  auto root = std::make_unique<Probe>("main", 400, 300);
  Probe* main = root.get();
  main->takeKeys = true;
  Window* mainWin = open(std::move(root));
  auto acc = std::make_shared<Action>(7, "X", Accelerator{SDLK_o, kModCtrl});
  int fired = 0;
  main->addAccelerator(acc);
  main->actionTriggered.assign([&](Widget*, const Action&) { return ++fired, true; });

  Window* modal = open(std::make_unique<Probe>(), 100, 100, kWindowModal, mainWin);
  EXPECT_TRUE(app().isBlocked(mainWin));
  EXPECT_FALSE(app().isBlocked(modal));

  int drops = 0;
  const Connection connection = app().filesDropped.connect([&](const std::vector<std::string>&, Window*) { ++drops; });
  bool asked = false;
  mainWin->canClose = [&] { return asked = true; };

  // Click, key, accelerator, drop and close request all go to the blocked main window; none of
  // them may reach it, and canClose must not even be asked.
  click(mainWin, 10, 10);
  key(mainWin, SDLK_a);
  keyDown(mainWin, SDLK_o, kModCtrl);
  app().deliverDrop(mainWin, {"/tmp/x.velm"});
  app().deliverCloseRequest(mainWin);

  EXPECT_TRUE(main->events.empty());
  EXPECT_TRUE(main->keys.empty());
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(drops, 0);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(isOpenWindow(mainWin));
  EXPECT_EQ(app().activeWindow(), modal);

  modal->close();
  idle();
  // With the modal gone the same accelerator reaches the main window again.
  keyDown(mainWin, SDLK_o, kModCtrl);
  EXPECT_EQ(fired, 1);
}

TEST_F(ModalTest, ModalWindowsStack) {
  Window* mainWin = open(std::make_unique<Probe>());
  Window* first = open(std::make_unique<Probe>(), 100, 100, kWindowModal, mainWin);
  Window* second = open(std::make_unique<Probe>(), 100, 100, kWindowModal, first);
  EXPECT_TRUE(app().isBlocked(mainWin));
  EXPECT_TRUE(app().isBlocked(first));
  EXPECT_FALSE(app().isBlocked(second));
  // Closing the top modal unblocks only the window below it; the main window stays blocked by
  // first.
  second->close();
  EXPECT_FALSE(app().isBlocked(first));
  EXPECT_TRUE(app().isBlocked(mainWin));
}

TEST_F(ModalTest, AModalWindowCancelsTheCaptureBelow) {
  auto root = std::make_unique<Probe>("main", 400, 300);
  Probe* main = root.get();
  Window* mainWin = open(std::move(root));
  press(mainWin, 10, 10);
  EXPECT_EQ(mainWin->captureWidget(), main);
  // Opening a modal over a window with a mouse capture sends the captor a Cancel and clears the
  // capture.
  open(std::make_unique<Probe>(), 100, 100, kWindowModal, mainWin);
  ASSERT_FALSE(main->events.empty());
  EXPECT_EQ(main->events.back(), MouseAction::Cancel);
  EXPECT_EQ(mainWin->captureWidget(), nullptr);
  release(mainWin, 10, 10);
}

class DropTest : public ToolkitFixture {
 protected:
  void pushDrop(Uint32 type, Window* w, const char* file) {
    SDL_Event e{};
    e.type = type;
    // Window id 0 when no window is given; the file name is copied with SDL_strdup, or null for
    // begin and complete events.
    e.drop.windowID = w ? w->sdlId() : 0;
    e.drop.file = file ? SDL_strdup(file) : nullptr;
    SDL_PushEvent(&e);
  }
};

TEST_F(DropTest, OneNotificationPerGestureAndDropTextIgnored) {
  Window* w = open(std::make_unique<Probe>());
  std::vector<std::vector<std::string>> got;
  Window* where = nullptr;
  const Connection connection = app().filesDropped.connect([&](const std::vector<std::string>& paths, Window* win) {
    got.push_back(paths);
    where = win;
  });
  // One gesture from begin to complete: the three files arrive in one notification in their order,
  // and the dropped text is left out.
  pushDrop(SDL_DROPBEGIN, w, nullptr);
  pushDrop(SDL_DROPFILE, w, "/a/one.velm");
  pushDrop(SDL_DROPTEXT, w, "some text");
  pushDrop(SDL_DROPFILE, w, "/a/two.velm");
  pushDrop(SDL_DROPFILE, w, "/a/three.velm");
  pushDrop(SDL_DROPCOMPLETE, w, nullptr);
  idle();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (std::vector<std::string>{"/a/one.velm", "/a/two.velm", "/a/three.velm"}));
  EXPECT_EQ(where, w);
}

}  // namespace
}  // namespace tk
