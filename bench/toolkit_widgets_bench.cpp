// The widget toolkit on a board-like window: 1300 x 600 pixels, 6 columns of
// 20 card-like widgets. Targets: a full redraw under 8 ms, a relayout after a
// text change under 4 ms, start-up to the first drawn frame under 150 ms,
// resident memory under 60 MB.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace {

using namespace tk;

// With 6 columns of 20 cards, the board has 120 cards and 120 titles.
constexpr int kColumns = 6;
constexpr int kCards = 20;

// These are non-owning pointers into the widget tree. The window owns that tree once setMainWidget
// takes the root.
struct Board {
  Window* window = nullptr;
  std::vector<MultiLineLabel*> titles;
  std::vector<Widget*> cards;
};

// The title and the view are recorded before the view is moved into the list. Moving a unique_ptr
// leaves the object where it is, so the pointers stay valid.
std::unique_ptr<Widget> card(int column, int i, Board& b) {
  auto view = std::make_unique<VerticalLayout>("card");
  view->setLayoutWidth(kFill);
  view->setBackgroundColor(Color::rgb(0x4F, 0x4D, 0x59));
  view->setMargins(Insets(2, 2, 2, 2));
  view->setPadding(Insets(3, 3, 3, 3));
  auto header = std::make_unique<HorizontalLayout>();
  header->setLayoutWidth(kFill);
  // Only the digit i % 10 is shown, so cards 10 to 19 repeat the numbers 0 to 9.
  header->add(std::make_unique<TextLabel>("nr", TrText(U"#" + std::u32string(1, U'0' + char32_t(i % 10)))));
  header->add(std::make_unique<HSpacer>());
  for (int k = 0; k < 3; ++k) header->add(std::make_unique<Button>("b", TrText(U"•")));
  view->add(std::move(header));
  auto* title = view->add(std::make_unique<MultiLineLabel>(
      "title", TrText(U"Card " + std::u32string(1, U'A' + char32_t(column)) +
                      U" with a title long enough to wrap over two lines in a column")));
  title->setLayoutWidth(kFill);
  b.titles.push_back(title);
  b.cards.push_back(view.get());
  return view;
}

Board buildBoard() {
  Board b;
  auto root = std::make_unique<VerticalLayout>("root");
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  auto toolbar = std::make_unique<HorizontalLayout>("toolbar");
  toolbar->setLayoutWidth(kFill);
  for (int i = 0; i < 11; ++i) toolbar->add(std::make_unique<Button>("tb", TrText(U"Tool")));
  root->add(std::move(toolbar));
  auto strip = std::make_unique<HorizontalLayout>("strip");
  strip->setLayoutWidth(kFill);
  strip->setLayoutHeight(kFill);
  for (int c = 0; c < kColumns; ++c) {
    auto column = std::make_unique<VerticalLayout>("column");
    column->setLayoutWidth(kFill);
    column->setLayoutHeight(kFill);
    column->add(std::make_unique<TextLabel>("caption", TrText(U"In progress (20/20)")));
    // The two bar modes keep one scroll bar always shown and the other never shown, so the list's
    // width does not change with its length.
    auto scroll = std::make_unique<ScrollArea>("scroll", ScrollBarMode::Never, ScrollBarMode::Always);
    auto list = std::make_unique<VerticalLayout>("list");
    list->setLayoutWidth(kFill);
    for (int i = 0; i < kCards; ++i) list->add(card(c, i, b));
    scroll->setContent(std::move(list));
    column->add(std::move(scroll));
    strip->add(std::move(column));
  }
  root->add(std::move(strip));
  b.window = Window::create(U"Velmora - bench", nullptr, kWindowResizable, 1300, 600);
  b.window->setMainWidget(std::move(root));
  b.window->show();
  return b;
}

// Reads the process's resident memory from Linux's /proc/self/status. atol starts after the
// "VmRSS:" label, skips the blanks and stops at " kB". The function returns 0 when the file or the
// line is absent.
long residentKilobytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

struct Headless {
  // Overwrite flag 0 keeps any video driver already set in the environment.
  Headless() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    setFatalErrorBoxEnabled(false);
    app = std::make_unique<Application>();
    setDpiOverride(96);
  }
  std::unique_ptr<Application> app;
};

void BM_WidgetBoardFullRedraw(benchmark::State& state) {
  Headless h;
  Board b = buildBoard();
  // Running until idle puts the first layout and drawing outside the timed loop.
  h.app->runUntilIdle();
  for (auto _ : state) {
    // Marking the whole window dirty before each update makes every pass a full redraw, not one of
    // nothing.
    b.window->requestRedraw();
    b.window->update();
  }
  // Taken once, after all iterations, so the figure includes whatever the runs left allocated.
  state.counters["rss_MB"] = double(residentKilobytes()) / 1024.0;
}
BENCHMARK(BM_WidgetBoardFullRedraw)->Unit(benchmark::kMillisecond);

// One title changes (a filter keystroke retitles a card): re-measure the
// dirty path, lay out, redraw what moved.
void BM_WidgetBoardRelayoutAfterTextChange(benchmark::State& state) {
  Headless h;
  Board b = buildBoard();
  h.app->runUntilIdle();
  std::size_t n = 0;
  for (auto _ : state) {
    // The title cycles through all 120 cards. The text switches after each full pass: n = 0..119
    // sets the short title, and n = 120..239 sets the long one. Every setText therefore changes
    // the text; for example, n = 125 gives title 5 the long text.
    MultiLineLabel* t = b.titles[n % b.titles.size()];
    const bool odd = (n++ / b.titles.size()) % 2 == 0;
    t->setText(TrText(odd ? U"Short title" : U"A title long enough to wrap over two lines in a column"));
    b.window->update();
  }
}
BENCHMARK(BM_WidgetBoardRelayoutAfterTextChange)->Unit(benchmark::kMillisecond);

// The filter re-lays every card view of every column.
void BM_WidgetBoardRelayoutEveryCard(benchmark::State& state) {
  Headless h;
  Board b = buildBoard();
  h.app->runUntilIdle();
  for (auto _ : state) {
    // Every card view asks for layout, so the update measures a relayout of all 120 cards
    // together.
    for (Widget* c : b.cards) c->requestLayout();
    b.window->update();
  }
}
BENCHMARK(BM_WidgetBoardRelayoutEveryCard)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame of the board.
void BM_WidgetBoardStartupToFirstFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  setFatalErrorBoxEnabled(false);
  for (auto _ : state) {
    // The Application and the board are built and torn down inside each timed pass, and
    // Iterations(1) keeps this a single cold run.
    Application app;
    Board b = buildBoard();
    b.window->update();
    // Reading a pixel of the drawn frame keeps the first frame's drawing from being optimized
    // away.
    benchmark::DoNotOptimize(b.window->pixels().pixel(10, 10));
  }
}
BENCHMARK(BM_WidgetBoardStartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
