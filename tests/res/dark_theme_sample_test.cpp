// The dark theme through the toolkit: the built-in resources are registered,
// "theme_ciemny" is loaded and a sample window of the widgets the program uses
// is laid out and drawn at DPI 96 and 144. With TK_RENDER_DIR set the window is
// also written there as PNG files, so that a person can look at it.

#include <cstdlib>
#include <filesystem>

#include "program_resources_fixture.h"
#include "toolkit/gui/app/render.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/group_box.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace tk {
namespace {

// The int parameter is the DPI each run draws at.
class DarkThemeSample : public velmora::test::ProgramResourcesFixture, public testing::WithParamInterface<int> {};

// A row with an icon and a title label; the style id picks the card's look. The label takes the
// width the icon leaves.
std::unique_ptr<Widget> card(const char* style, const char* icon, const char32_t* title) {
  auto panel = std::make_unique<HorizontalLayout>("card");
  panel->setStyleId(style);
  panel->setLayoutWidth(kFill);
  panel->add(std::make_unique<ImageWidget>("img", icon));
  panel->add(std::make_unique<TextLabel>("tw", TrText(title)))->setLayoutWidth(kFill);
  return panel;
}

TEST_P(DarkThemeSample, LoadsAndDrawsDark) {
  // The DPI is set before the theme is loaded and the widgets are built, so both use it.
  setDpiOverride(GetParam());
  // The test stops here if the dark theme cannot be loaded.
  ASSERT_TRUE(setTheme("theme_ciemny"));
  themeChanged();

  auto root = std::make_unique<VerticalLayout>("root");
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  auto toolbar = std::make_unique<HorizontalLayout>("toolbar");
  toolbar->setLayoutWidth(kFill);
  toolbar->setLayoutHeight(kWrap);
  // Eleven toolbar icons, each drawn with the toolbar button style.
  for (const char* icon : {"projekt_nowy", "wczytaj", "zapisz", "zapisz_jako", "projekt_informacje", "wpis_nowy",
                           "statystyki", "aktywnosc", "ustawienia_programu", "pomoc", "o_programie"}) {
    auto* b = toolbar->add(std::make_unique<ImageButton>("ib", icon));
    b->setStyleId("TOOLBAR_BUTTON");
  }
  // All six toggles are checked, so their checked look is what gets drawn.
  for (const char* icon : {"blad", "funkcjonalnosc", "infrastruktura", "wydanie", "inne", "milestone"}) {
    auto* toggle = toolbar->add(std::make_unique<ImageCheckButton>("icb", icon));
    toggle->setLayoutHeight(kWrap);
    toggle->setChecked(true);
  }
  root->add(std::move(toolbar));

  auto cards = std::make_unique<VerticalLayout>("cards");
  cards->setLayoutWidth(kFill);
  // Each card pairs a style id with its type's colour icon. The last reuses the BLAD style with
  // the 90 variant and Polish letters in the title.
  cards->add(card("WPIS_VIEW_BLAD_30", "blad_kol", U"#12: Crash on save"));
  cards->add(card("WPIS_VIEW_FUNK_30", "funkcjonalnosc_kol", U"#13: Filter by type"));
  cards->add(card("WPIS_VIEW_INFR_30", "infrastruktura_kol", U"#14: CI under sanitizers"));
  cards->add(card("WPIS_VIEW_WYDA_30", "wydanie_kol", U"#15: Release 1.2.2"));
  cards->add(card("WPIS_VIEW_INNE_30", "inne_kol", U"#16: Write the help pages"));
  cards->add(card("WPIS_VIEW_MILESTONE_30", "milestone_kol", U"#17: First public build"));
  cards->add(card("WPIS_VIEW_BLAD_90", "blad_kol", U"#18: Zażółć gęślą jaźń"));
  // No horizontal bar and a vertical bar always shown, so the scroll bar is drawn even when the
  // cards fit.
  auto* scroll = root->add(std::make_unique<ScrollArea>("scroll", ScrollBarMode::Never, ScrollBarMode::Always));
  scroll->setLayoutWidth(kFill);
  scroll->setLayoutHeight(kFill);
  scroll->setContent(std::move(cards));

  auto row = std::make_unique<HorizontalLayout>("row");
  row->setLayoutWidth(kFill);
  auto* editor = row->add(std::make_unique<EditLine>("elFiltr", U"release"));
  editor->setLayoutWidth(kFill);
  // Equal weights let the two edit lines share the row's width.
  editor->setLayoutWeight(1);
  {
    auto* other = row->add(std::make_unique<EditLine>("elOther", U"not focused"));
    other->setLayoutWidth(kFill);
    other->setLayoutWeight(1);
  }
  root->add(std::move(row));

  auto tabs = std::make_unique<TabWidget>("tabs");
  tabs->setLayoutWidth(kFill);
  auto page = std::make_unique<VerticalLayout>("page");
  page->setLayoutWidth(kFill);
  page->add(std::make_unique<CheckBox>("cb", TrText(U"Show the dragged card beside the cursor")))->setChecked(true);
  page->add(std::make_unique<RadioButton>("rb1", TrText(U"English")))->setChecked(true);
  page->add(std::make_unique<RadioButton>("rb2", TrText(U"Polski")));
  tabs->addTab(std::move(page), TrText(U"Settings"));
  tabs->addTab(std::make_unique<VerticalLayout>("page2"), TrText(U"Project"));
  root->add(std::move(tabs));

  auto buttons = std::make_unique<HorizontalLayout>("buttons");
  buttons->setLayoutWidth(kFill);
  buttons->add(std::make_unique<Button>("btAnuluj", TrText::key("BUTTON_CANCEL")));
  buttons->add(std::make_unique<HSpacer>());
  buttons->add(std::make_unique<Button>("btOff", TrText(U"Disabled")))->setEnabled(false);
  buttons->add(std::make_unique<Button>("btOK", TrText::key("BUTTON_OK")));
  root->add(std::move(buttons));

  Window* window = open(std::move(root), 520, 560, kWindowResizable);
  // One edit line has focus and the other does not, so both looks are drawn.
  editor->setFocus();
  idle();

  // The dark background, not the light built-in theme's.
  const Image& shot = window->pixels();
  // A pixel two in from the bottom-right corner, within the window's drawn area.
  const std::uint32_t corner = shot.pixel(shot.width() - 2, shot.height() - 2);
  // Adds the low three bytes as channels. A limit of 3*110 means an average channel below 110:
  // 0x303030 sums to 144 and passes, while white sums to 765 and fails.
  const int luminance = int((corner >> 16) & 0xFF) + int((corner >> 8) & 0xFF) + int(corner & 0xFF);
  EXPECT_LT(luminance, 3 * 110) << std::hex << corner;

  // PNGs are written only when TK_RENDER_DIR is set and not empty.
  if (const char* dir = std::getenv("TK_RENDER_DIR"); dir && *dir) {
    std::filesystem::create_directories(dir);
    // For example, "dark-sample-144.png" for the 144 DPI run.
    EXPECT_TRUE(saveWindowPng(*window, std::string(dir) + "/dark-sample-" + std::to_string(GetParam()) + ".png"));
  }
}

// Each DPI gets its own run of the test.
INSTANTIATE_TEST_SUITE_P(Dpi, DarkThemeSample, testing::Values(96, 144));

}  // namespace
}  // namespace tk
