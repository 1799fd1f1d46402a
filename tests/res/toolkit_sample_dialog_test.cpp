// A dialog of the toolkit's editors and containers in the dark theme, drawn at
// DPI 96 and 144: a one-line editor with a selection, an open combo box, a tab
// widget, a group box, a bar chart and a multi-line editor. With TK_RENDER_DIR
// set it is written there as toolkit-sample-<dpi>.png for a person to look at.

#include <cstdlib>
#include <filesystem>

#include "program_resources_fixture.h"
#include "toolkit/gui/app/render.h"
#include "toolkit/gui/widgets/bar_chart.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/group_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
namespace {

// Each TEST_P below runs once for every DPI value listed at the bottom of the file (96 and 144),
// and GetParam() returns that value.
class SampleDialog : public velmora::test::ProgramResourcesFixture, public testing::WithParamInterface<int> {};

// Every child lies within its parent's box (nothing spills out of a container).
void expectNested(const Widget* w) {
  // Walks the widget tree depth first and checks that each visible child's box lies wholly inside
  // its parent's box: cutting the child's box with the parent's leaves it unchanged only when
  // nothing sticks out. Hidden children and empty boxes are skipped. A failure names both the
  // child's id and the parent's id.
  for (int i = 0; i < w->childCount(); ++i) {
    const Widget* c = w->child(i);
    if (!c->isVisible()) continue;
    const Rect inner = c->boxRect();
    if (inner.empty()) continue;
    EXPECT_EQ(w->boxRect().intersect(inner), inner) << c->id() << " in " << w->id();
    expectNested(c);
  }
}

TEST_P(SampleDialog, EditorsAndContainersInTheDarkTheme) {
  // The DPI and the theme are set before any widget is built, so dipToPixels() and every size
  // below already follow this run's DPI.
  setDpiOverride(GetParam());
  ASSERT_TRUE(setTheme("theme_ciemny"));
  themeChanged();

  auto root = std::make_unique<VerticalLayout>("root");
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  root->setPadding(Insets::all(dipToPixels(6)));

  auto nameRow = std::make_unique<HorizontalLayout>("nameRow");
  nameRow->setLayoutWidth(kFill);
  nameRow->setAlignment(kAlignVCenter);
  nameRow->add(std::make_unique<TextLabel>("twTytul", TrText(U"Title:")));
  auto* title = nameRow->add(std::make_unique<EditLine>("elTytul", U"Export the board to a document"));
  title->setLayoutWidth(kFill);
  auto* state = nameRow->add(std::make_unique<ComboBox>("cbStan"));
  // Five states are added, and index 1 selects the second one, "In progress".
  for (const char32_t* s : {U"New", U"In progress", U"Accepted", U"Done", U"Archived"}) state->addItem(TrText(s));
  state->setSelectedIndex(1);
  root->add(std::move(nameRow));

  auto tabs = std::make_unique<TabWidget>("tabs");
  tabs->setLayoutWidth(kFill);
  tabs->setLayoutHeight(kFill);
  // Weight 1 lets the tab widget take whatever height the other rows of root leave free.
  tabs->setLayoutWeight(1);
  auto page = std::make_unique<HorizontalLayout>("page");
  page->setLayoutWidth(kFill);
  page->setLayoutHeight(kFill);
  page->setPadding(Insets::all(dipToPixels(4)));
  auto* group = page->add(std::make_unique<GroupBox>("gbJezyk", TrText(U"Language")));
  group->setLayoutWidth(kWrap);
  group->add(std::make_unique<RadioButton>("rbEn", TrText(U"English")))->setChecked(true);
  group->add(std::make_unique<RadioButton>("rbPl", TrText(U"Polski")));
  auto* drag = group->add(std::make_unique<CheckBox>("cbPrzeciaganie", TrText(U"Drag beside the cursor")));
  drag->setChecked(true);
  drag->setLayoutWidth(kWrap);
  auto* chart = page->add(std::make_unique<SimpleBarChart>("chart", TrText(U"Cards by state")));
  chart->setLayoutWidth(kFill);
  chart->setLayoutWeight(1);
  // Bar 3 (20) is later expected to be taller than bar 0 (12). Bar 4 has the value 0, and bar 1's
  // label holds a line break.
  chart->addBar(12, 0x4A90D9, U"New");
  chart->addBar(5, 0xE0A030, U"In\nprogress");
  chart->addBar(3, 0x50B050, U"Accepted");
  chart->addBar(20, 0x909090, U"Done");
  chart->addBar(0, 0xC05050, U"Archived");
  tabs->addTab(std::move(page), TrText(U"General"));
  tabs->addTab(std::make_unique<VerticalLayout>("p2"), TrText(U"Statistics"));
  tabs->addTab(std::make_unique<VerticalLayout>("p3"), TrText(U"Activities"));
  root->add(std::move(tabs));

  root->add(std::make_unique<TextLabel>("twOpis", TrText(U"Description:")));
  // Nine lines and an unbreakable address sit in a box held to 90 dip high, so the vertical bar
  // must show; this is checked once the window is open.
  auto* description = root->add(std::make_unique<EditBox>(
      "ebOpis",
      U"The export writes one OpenDocument text file with a table per column. Words that are too long "
      U"for the line, such as https://example.org/a/very/long/address/that/never/ends, break inside.\n"
      U"A second paragraph.\nA third one, so that the bar appears when the box is short.\nFour.\nFive.\n"
      U"Six.\nSeven.\nEight."));
  description->setLayoutHeight(dipToPixels(90));

  auto buttons = std::make_unique<HorizontalLayout>("buttons");
  buttons->setLayoutWidth(kFill);
  buttons->add(std::make_unique<Button>("btAnuluj", TrText::key("BUTTON_CANCEL")));
  buttons->add(std::make_unique<HSpacer>());
  buttons->add(std::make_unique<Button>("btOK", TrText::key("BUTTON_OK")))->setDefaultLook(true);
  root->add(std::move(buttons));

  // The window is 560 by 470 and may grow to its content. Every geometry check comes after this
  // call and the idle() that follows.
  Window* window = open(std::move(root), 560, 470, kWindowResizable | kWindowModal | kWindowGrowToContent);
  description->setCaret(0);
  title->setFocus();
  // The caret goes to 7 and then to 17 with the second argument true, which selects from 7 to 17.
  // "Export " takes indices 0 to 6, so characters 7 to 16 are "the board ".
  title->setCaret(7);
  title->setCaret(17, true);
  // Rectangles, the selection and the scroll bar are read only after idle() has run.
  idle();
  expectNested(window->mainWidget());
  EXPECT_EQ(title->selectedText(), U"the board ");
  EXPECT_TRUE(description->verticalBarShown());
  EXPECT_GT(chart->barRect(3).h, chart->barRect(0).h);

  // Opened from code, so that the title editor keeps the focus and shows its selection as focused.
  state->openList();
  // The open state and the list's rectangle are read only after another idle().
  idle();
  ASSERT_TRUE(state->isOpen());
  EXPECT_EQ(window->focusedWidget(), title);
  // The drop-down lies inside the window, below or above the combo box.
  ASSERT_EQ(window->overlayCount(), 1);
  const Rect list = window->overlay(0)->rect();
  // The list lies inside the window when cutting it with the window's own rectangle, placed at
  // 0,0, leaves it unchanged.
  EXPECT_EQ(Rect(0, 0, window->size().w, window->size().h).intersect(list), list);

  // An image is written only when TK_RENDER_DIR is set and not empty. The directory is created
  // first, and the DPI goes into the file name.
  if (const char* dir = std::getenv("TK_RENDER_DIR"); dir && *dir) {
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(saveWindowPng(*window, std::string(dir) + "/toolkit-sample-" + std::to_string(GetParam()) + ".png"));
  }
}

// Six tabs go into a 260-pixel-wide window. After tab 3 is selected, the test expects a non-empty
// "more" button inside the tab widget's box and a non-empty rectangle for tab 3.
TEST_P(SampleDialog, ATabStripThatDoesNotFitScrollsBehindItsButton) {
  setDpiOverride(GetParam());
  ASSERT_TRUE(setTheme("theme_ciemny"));
  themeChanged();
  auto tabs = std::make_unique<TabWidget>("tabs");
  tabs->setLayoutHeight(kFill);
  TabWidget* strip = tabs.get();
  for (const char32_t* t : {U"General", U"Statistics", U"Activities", U"Comments", U"Links", U"Files"})
    strip->addTab(std::make_unique<VerticalLayout>(), TrText(t));
  Window* window = open(std::move(tabs), 260, 120, kWindowResizable);
  strip->setCurrentIndex(3);
  idle();
  const Rect more = strip->moreButtonRect();
  ASSERT_FALSE(more.empty());
  EXPECT_EQ(strip->boxRect().intersect(more), more);
  EXPECT_FALSE(strip->tabRect(3).empty());
  if (const char* dir = std::getenv("TK_RENDER_DIR"); dir && *dir) {
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(saveWindowPng(*window, std::string(dir) + "/toolkit-tabs-" + std::to_string(GetParam()) + ".png"));
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, SampleDialog, testing::Values(96, 144));

}  // namespace
}  // namespace tk
