// The toolkit's hot paths in a window of 50,000 widgets: one long board-like
// column of 6,250 cards (8 widgets each) in a scroll area under a toolbar,
// the root holding accelerators and asking for key tracking as the program's
// roots do. Every event goes the way SDL's would (Application::handleSdlEvent)
// and is followed by the loop's own pass (layout and drawing).
// Goals: a key press (down and up) under 2 ms, Tab included even when its
// chain must be built again, a wheel step under 2 ms, a
// mouse move under 1 ms, no allocation in an idle frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace {

using namespace tk;

constexpr int kCards = 6250;
// Steps per run; TK_HOT_ITERATIONS raises it for a profiler.
const int kIterations = [] {
  const char* v = std::getenv("TK_HOT_ITERATIONS");
  return v && std::atoi(v) > 0 ? std::atoi(v) : 200;
}();

class TrackingRoot : public VerticalLayout {
 public:
  TrackingRoot() : VerticalLayout("root") {}
  bool keyTracking() const override { return true; }
};

std::u32string number(int n) {
  std::u32string s;
  do {
    s.insert(s.begin(), char32_t(U'0' + n % 10));
    n /= 10;
  } while (n);
  return s;
}

struct Column {
  Window* window = nullptr;
  ScrollArea* scroll = nullptr;
  EditLine* filter = nullptr;
  Button* focusedButton = nullptr;
  int widgets = 0;
  int accelerators = 0;
};

std::unique_ptr<Widget> card(int i, std::vector<Button*>& buttons) {
  auto view = std::make_unique<VerticalLayout>("card");
  view->setLayoutWidth(kFill);
  view->setBackgroundColor(Color::rgb(0x4F, 0x4D, 0x59));
  view->setMargins(Insets(2, 2, 2, 2));
  view->setPadding(Insets(3, 3, 3, 3));
  auto header = std::make_unique<HorizontalLayout>("header");
  header->setLayoutWidth(kFill);
  header->add(std::make_unique<TextLabel>("nr", TrText(U"#" + number(i + 1))));
  header->add(std::make_unique<HSpacer>());
  for (int k = 0; k < 3; ++k) {
    auto* b = header->add(std::make_unique<Button>("b", TrText(U"•")));
    b->setFocusable(true);
    b->setTooltip(TrText(U"Card action"));
    buttons.push_back(b);
  }
  view->add(std::move(header));
  auto* title = view->add(std::make_unique<MultiLineLabel>(
      "title", TrText(U"Card " + number(i + 1) + U" with a title long enough to wrap over two lines in a column")));
  title->setLayoutWidth(kFill);
  return view;
}

int countWidgets(const Widget* w) {
  int n = 1;
  for (int i = 0; i < w->childCount(); ++i) n += countWidgets(w->child(i));
  return n;
}

Column buildColumn() {
  Column c;
  auto root = std::make_unique<TrackingRoot>();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  // The main window's accelerator map: Ctrl+A .. Ctrl+L, Ctrl+K counted.
  for (int k = 0; k < 12; ++k) {
    root->addAccelerator(std::make_shared<Action>(100 + k, "", Accelerator{SDLK_a + k, kModCtrl}));
    ++c.accelerators;
  }
  root->actionTriggered.assign([](Widget*, const Action&) { return true; });
  auto toolbar = std::make_unique<HorizontalLayout>("toolbar");
  toolbar->setLayoutWidth(kFill);
  for (int i = 0; i < 6; ++i) {
    auto* b = toolbar->add(std::make_unique<Button>("tb", TrText(U"Tool")));
    b->setTooltip(TrText(U"A tool"));
  }
  c.filter = toolbar->add(std::make_unique<EditLine>("filter", U"filter"));
  c.filter->setLayoutWidth(kFill);
  root->add(std::move(toolbar));
  auto scroll = std::make_unique<ScrollArea>("scroll", ScrollBarMode::Never, ScrollBarMode::AsNeeded);
  auto list = std::make_unique<VerticalLayout>("list");
  list->setLayoutWidth(kFill);
  std::vector<Button*> buttons;
  for (int i = 0; i < kCards; ++i) list->add(card(i, buttons));
  scroll->setContent(std::move(list));
  c.scroll = root->add(std::move(scroll));
  c.widgets = countWidgets(root.get());
  c.window = Window::create(U"Velmora - hot paths", nullptr, kWindowResizable, 480, 900);
  c.window->setMainWidget(std::move(root));
  c.window->show();
  c.focusedButton = buttons[3];
  return c;
}

struct Headless {
  Headless() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    setFatalErrorBoxEnabled(false);
    app = std::make_unique<Application>();
    setDpiOverride(96);
    column = buildColumn();
    app->runUntilIdle();
  }
  void send(SDL_Event e) { app->handleSdlEvent(e); }
  void key(SDL_Keycode k, std::uint16_t mod, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = column.window->sdlId();
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    send(e);
  }
  void move(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = column.window->sdlId();
    e.motion.x = x;
    e.motion.y = y;
    send(e);
  }
  void wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = column.window->sdlId();
    e.wheel.y = y;
    send(e);
  }
  // A point inside the scroll area's viewport, `down` pixels below its top.
  Point inColumn(int down) const {
    const Rect v = column.scroll->viewport();
    return {v.x + v.w / 2, v.y + down};
  }
  std::unique_ptr<Application> app;
  Column column;
};

void report(benchmark::State& state, const Headless& h, double goalMs, std::size_t allocations) {
  state.counters["widgets"] = h.column.widgets;
  state.counters["goal_ms"] = goalMs;
  state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

// Key-down and key-up of one key through the window, the focus on a card
// button. `before` runs ahead of each press and gives the
// modifiers of that press.
template <typename Before>
void pressKeys(benchmark::State& state, SDL_Keycode key, Before before) {
  Headless h;
  h.column.focusedButton->setFocus();
  h.app->runUntilIdle();
  bench::AllocationScope allocs;
  for (auto _ : state) {
    const std::uint16_t mod = before(h);
    h.key(key, mod, true);
    h.key(key, mod, false);
    h.app->processEvents();
  }
  report(state, h, 2, allocs.count());
}

void pressKey(benchmark::State& state, SDL_Keycode key, std::uint16_t mod) {
  pressKeys(state, key, [mod](Headless&) { return mod; });
}

// A key no widget takes.
void BM_Hot50kKeyPress(benchmark::State& state) { pressKey(state, SDLK_F7, KMOD_NONE); }
BENCHMARK(BM_Hot50kKeyPress)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// Tab: the focus goes on to the next card button, the list scrolling to
// show it once it leaves the view.
void BM_Hot50kTabPress(benchmark::State& state) { pressKey(state, SDLK_TAB, KMOD_NONE); }
BENCHMARK(BM_Hot50kTabPress)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// Tab and Shift+Tab in turn between two card buttons in view: the focus move
// alone.
void BM_Hot50kTabPressInView(benchmark::State& state) {
  bool back = true;
  pressKeys(state, SDLK_TAB, [&back](Headless&) {
    back = !back;
    return std::uint16_t(back ? KMOD_LSHIFT : KMOD_NONE);
  });
}
BENCHMARK(BM_Hot50kTabPressInView)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// Tab right after the tree changed (a widget became focusable), so the
// reading-order chain of all 18,750 card buttons is built again each time.
void BM_Hot50kTabPressAfterChange(benchmark::State& state) {
  bool on = false;
  pressKeys(state, SDLK_TAB, [&on](Headless& h) {
    on = !on;
    h.column.filter->setFocusable(on);
    return std::uint16_t(KMOD_NONE);
  });
}
BENCHMARK(BM_Hot50kTabPressAfterChange)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// An accelerator of the root (Ctrl+K).
void BM_Hot50kAcceleratorPress(benchmark::State& state) { pressKey(state, SDLK_k, KMOD_LCTRL); }
BENCHMARK(BM_Hot50kAcceleratorPress)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// One wheel step over the column, from the middle of the content, turning
// back every 50 steps; the viewport is drawn again each time.
void BM_Hot50kWheelStep(benchmark::State& state) {
  Headless h;
  const Point p = h.inColumn(300);
  h.move(p.x, p.y);
  h.column.scroll->setScrollOffset({0, h.column.scroll->contentSize().h / 2});
  h.app->runUntilIdle();
  bench::AllocationScope allocs;
  int n = 0;
  for (auto _ : state) {
    h.wheel((n++ / 50) % 2 == 0 ? -1 : 1);
    h.app->processEvents();
  }
  report(state, h, 2, allocs.count());
}
BENCHMARK(BM_Hot50kWheelStep)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// The pointer goes back and forth between two cards: the hovered widget
// changes every time and both cards are drawn again.
void BM_Hot50kMouseMove(benchmark::State& state) {
  Headless h;
  h.column.scroll->setScrollOffset({0, h.column.scroll->contentSize().h / 2});
  h.app->runUntilIdle();
  const Point a = h.inColumn(250), b = h.inColumn(420);
  bench::AllocationScope allocs;
  int n = 0;
  for (auto _ : state) {
    const Point p = (n++ % 2) ? b : a;
    h.move(p.x, p.y);
    h.app->processEvents();
  }
  report(state, h, 1, allocs.count());
}
BENCHMARK(BM_Hot50kMouseMove)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// The pointer moves by a pixel inside one card title: only the hit test.
void BM_Hot50kMouseMoveWithin(benchmark::State& state) {
  Headless h;
  h.column.scroll->setScrollOffset({0, h.column.scroll->contentSize().h / 2});
  h.app->runUntilIdle();
  const Point a = h.inColumn(250);
  h.move(a.x, a.y);
  h.app->runUntilIdle();
  bench::AllocationScope allocs;
  int n = 0;
  for (auto _ : state) {
    h.move(a.x + (n++ % 2), a.y);
    h.app->processEvents();
  }
  report(state, h, 1, allocs.count());
}
BENCHMARK(BM_Hot50kMouseMoveWithin)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// A pass of the loop with nothing to do.
void BM_Hot50kIdleFrame(benchmark::State& state) {
  Headless h;
  bench::AllocationScope allocs;
  for (auto _ : state) h.app->processEvents();
  report(state, h, 0, allocs.count());
}
BENCHMARK(BM_Hot50kIdleFrame)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// The idle frame of a window with a blinking caret: the caret's timer fires
// and the editor's area is drawn again.
void BM_Hot50kCaretFrame(benchmark::State& state) {
  Headless h;
  h.column.filter->setFocus();
  h.app->runUntilIdle();
  std::uint64_t now = SDL_GetTicks64() + 1000;
  bench::AllocationScope allocs;
  for (auto _ : state) {
    now += 1000;
    h.column.window->onTimer(now);
    h.app->processEvents();
  }
  report(state, h, 0, allocs.count());
}
BENCHMARK(BM_Hot50kCaretFrame)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

}  // namespace
