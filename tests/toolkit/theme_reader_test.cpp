/*
 * Tests how a theme file is parsed into styles and how per-state style values are resolved, and
 * also covers theme loading and DPI and unit conversion. The fixture parses the fixture XML into
 * `theme` before each test. Its LogCapture member is declared first so that it is already alive
 * while the parser logs. Style values are cached per WidgetState, so a test that changes the DPI
 * goes through useDpi, which clears the theme's caches after the override is accepted. TearDown
 * resets the DPI override and the font manager caches because both are process-wide. The
 * ThemeLoading and Units tests use the global current theme and DPI settings instead of the
 * fixture.
 */
#include <gtest/gtest.h>

#include "toolkit/graphics_support.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/log_capture.h"

namespace tk {
namespace {

// The default state for values(): only the Enabled flag is set.
constexpr WidgetState kEnabled = StateFlag::Enabled;

class ThemeReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Theme::parse returns null on failure and writes the reason into error. The ASSERT in SetUp
    // stops the test before it can use a null theme.
    theme = Theme::parse(velmora::test::readTestData("toolkit/themes/fixture.xml"), &error);
    ASSERT_NE(theme, nullptr) << error;
  }
  void TearDown() override {
    // An override of 0 means none, so dpiInUse falls back to the screen DPI.
    setDpiOverride(0);
    // The font manager is a singleton, so fonts built at a changed DPI would otherwise carry over
    // into the next test.
    FontManager::instance().clearCaches();
  }
  StyleValuesRef values(const char* style, WidgetState state = kEnabled) const {
    // style() does not return null for an unknown id; it gives the root, so the result is used
    // without a null check.
    return theme->style(style).values(state);
  }
  void useDpi(int dpi) {
    // ASSERT_TRUE inside a void helper returns only from the helper. After a rejected DPI, the
    // calling test goes on with the old DPI.
    ASSERT_TRUE(setDpiOverride(dpi));
    // Cached values were computed at the old DPI, so they must be dropped before the next values()
    // call.
    theme->clearCaches();
  }

  velmora::test::LogCapture log;  // before the theme: the reader logs while parsing
  std::unique_ptr<Theme> theme;
};

TEST_F(ThemeReaderTest, RootStyleAndIds) {
  EXPECT_EQ(theme->id(), "theme_fixture");
  EXPECT_TRUE(theme->root().isRoot());
  EXPECT_EQ(theme->fontSize(), makeScaledFontSize(10));
  // The scaled form is the point count plus 268435456. A bare number such as the 15 passed to
  // setFontSize later is read as pixels.
  EXPECT_EQ(theme->fontSize(), 268435456 + 10);
  EXPECT_EQ(theme->fontFace(), "Helvetica Neue,Verdana,Arial,DejaVu Sans,Liberation Sans");
  // No parent: the root is the parent.
  EXPECT_EQ(theme->style("BUTTON").parent(), &theme->root());
  // A style that names a parent hangs under it; one that names none hangs under the root.
  EXPECT_EQ(theme->style("BUTTON_LABEL_LINK").parent(), &theme->style("BUTTON_LABEL"));
}

// Both SLIDER definitions contribute attributes to the one style.
TEST_F(ThemeReaderTest, ARepeatedStyleAddsToTheFirst) {
  const Style& slider = theme->style("SLIDER");
  EXPECT_EQ(slider.attribute("backgroundImageId"), "slider_background");
  EXPECT_EQ(slider.attribute("align"), "Center");
  EXPECT_EQ(values("SLIDER")->align, kAlignCenter);
  // The image is supplied by nobody: nothing is drawn.
  EXPECT_EQ(values("SLIDER")->background, nullptr);
  // The missing drawable produces exactly one log line, although values("SLIDER") is read twice.
  EXPECT_EQ(log.count("Drawable resource not found: slider_background"), 1);
}

TEST_F(ThemeReaderTest, UnknownStylesGiveTheRoot) {
  // findStyle reports an unknown id as null, while style() falls back to the root.
  EXPECT_EQ(theme->findStyle("DOCK_WINDOW_CAPTION_PANEL"), nullptr);
  const Style& panel = theme->style("DOCK_WINDOW_CAPTION_PANEL");
  EXPECT_EQ(&panel, &theme->root());
  const StyleValuesRef v = panel.values(kEnabled);
  EXPECT_EQ(v->background, nullptr);
  // The root's values are what an unknown style gets: white text, 10pt, no margins and no
  // background.
  EXPECT_EQ(v->textColor, Color::rgb(255, 255, 255));
  EXPECT_EQ(v->fontSize, makeScaledFontSize(10));
  EXPECT_EQ(v->margins, Insets());
}

// Each case checks the text colour chosen for a style in a given state. For example, BUTTON with
// no flags or only Hovered matches the grey entry, but with Enabled it gets the white of its own
// values.
TEST_F(ThemeReaderTest, StateEntriesFirstMatchWinsOwnValuesFillTheRest) {
  const struct {
    const char* style;
    WidgetState state;
    Color text;
  } cases[] = {
      // "#00ACACAC" is the opaque grey #ACACAC.
      {"BUTTON", {}, Color::rgb(0xAC, 0xAC, 0xAC)},
      {"BUTTON", StateFlag::Hovered, Color::rgb(0xAC, 0xAC, 0xAC)},
      {"BUTTON", kEnabled, Color::rgb(255, 255, 255)},
      {"BUTTON_LABEL_LINK", kEnabled, Color::rgb(255, 255, 255)},
      {"BUTTON_LABEL_LINK", StateFlag::Enabled | StateFlag::Hovered, Color::rgb(0x7e, 0x5f, 0xca)},
      {"BUTTON_LABEL_LINK", StateFlag::Hovered, Color::rgb(0xAC, 0xAC, 0xAC)},
      // A style without state entries uses its parent's.
      {"BUTTON_NO_STATES", {}, Color::rgb(0xAC, 0xAC, 0xAC)},
      {"BUTTON_NO_STATES", kEnabled, Color::rgb(255, 255, 255)},
  };
  for (const auto& c : cases) {
    // The state bits are printed so that a failing case can be identified.
    EXPECT_EQ(values(c.style, c.state)->textColor, c.text) << c.style << " " << c.state.bits();
  }
  // The hovered link is underlined; otherwise the parent's flags.
  EXPECT_EQ(values("BUTTON_LABEL_LINK", StateFlag::Enabled | StateFlag::Hovered)->textFlags, kTextFlagUnderline);
  EXPECT_EQ(values("BUTTON_LABEL_LINK")->textFlags, kTextFlagUnderlineHotKeys);
  // Attributes the entry does not set come from the style and its parents.
  EXPECT_EQ(values("BUTTON_LABEL_LINK", StateFlag::Enabled | StateFlag::Hovered)->margins, Insets::all(2));
  EXPECT_EQ(values("BUTTON_NO_STATES")->padding, Insets(1, 2, 1, 2));
  EXPECT_EQ(values("BUTTON_NO_STATES")->align, kAlignCenter);
}

// The alpha byte here is inverted: 0x00 is opaque and 0xFF is invisible, so 0xFFFFFFFF reads as an
// invisible fill.
TEST_F(ThemeReaderTest, BackgroundColoursAndStateOrder) {
  const struct {
    const char* style;
    WidgetState state;
    std::uint32_t argb;
  } cases[] = {
      {"PAGE_SCROLL", kEnabled, 0xFFFFFFFF},  // draws nothing until pressed or hovered
      {"PAGE_SCROLL", StateFlag::Pressed, 0xC0404080},
      {"PAGE_SCROLL", StateFlag::Hovered, 0xF0404080},
      {"PAGE_SCROLL", StateFlag::Hovered | StateFlag::Pressed, 0xC0404080},
      {"RESIZER_VERTICAL", {}, 0x00E0E0E0},
      {"RESIZER_VERTICAL", StateFlag::Pressed | StateFlag::Focused, 0x40C0C000},
      {"RESIZER_VERTICAL", StateFlag::Selected | StateFlag::Hovered, 0x00F8F9FA},
      {"RESIZER_VERTICAL", StateFlag::Hovered, 0xC0FFFF00},
  };
  // Hovered|Pressed on PAGE_SCROLL yields the pressed colour, not the hovered one. The expected
  // values need the pressed entry to match first, because the first matching entry wins.
  for (const auto& c : cases) {
    EXPECT_EQ(values(c.style, c.state)->backgroundColor.argb(), c.argb) << c.style << " " << c.state.bits();
  }
  EXPECT_TRUE(values("PAGE_SCROLL")->backgroundColor.isInvisible());
  // MENU_ICON's alpha is 160 with no flags and 0 when enabled.
  EXPECT_EQ(values("MENU_ICON", {})->alpha, 160);
  EXPECT_EQ(values("MENU_ICON", kEnabled)->alpha, 0);
  // The Default flag selects weight 900; without it the weight is 400.
  EXPECT_EQ(values("TREE_ITEM_LABEL", StateFlag::Default)->fontSpec.weight, 900);
  EXPECT_EQ(values("TREE_ITEM_LABEL", {})->fontSpec.weight, 400);
}

// 3pt becomes 3 * dpi / 96 pixels, rounded down: 96 gives 3, 144 gives 4.5 and so 4, 192 gives 6,
// and 72 gives 2.25 and so 2.
TEST_F(ThemeReaderTest, PointsFollowTheDpi) {
  const struct {
    int dpi;
    int threePt;
  } cases[] = {{96, 3}, {144, 4}, {192, 6}, {72, 2}};
  for (const auto& c : cases) {
    useDpi(c.dpi);
    EXPECT_EQ(values("BUTTON")->margins, Insets::all(c.threePt)) << c.dpi;
    // Only the pt component of TWO_VALUE_RECT scales; the 1 on the other two sides stays a pixel
    // count.
    EXPECT_EQ(values("TWO_VALUE_RECT")->margins, Insets(c.threePt, 1, c.threePt, 1)) << c.dpi;
    // Plain numbers stay pixels.
    EXPECT_EQ(values("BUTTON_NO_STATES")->padding, Insets(1, 2, 1, 2)) << c.dpi;
  }
}

// At 96 DPI, 10pt gives 10 pixels. At 144 DPI it gives 15, and the 120% title gives 18 where it
// gave 12.
TEST_F(ThemeReaderTest, FontSizes) {
  // 10pt scaled: points * dpi / 96, like every "pt" of the theme.
  EXPECT_EQ(values("BUTTON")->fontSpec.pixelSize, 10);
  // "120%" of the inherited 10pt.
  EXPECT_EQ(theme->style("SETTINGS_PAGE_TITLE").fontSize(), makeScaledFontSize(12));
  EXPECT_EQ(values("SETTINGS_PAGE_TITLE")->fontSpec.pixelSize, 12);
  EXPECT_EQ(values("LOG_WIDGET")->fontSize, makeScaledFontSize(9));
  useDpi(144);
  EXPECT_EQ(values("BUTTON")->fontSpec.pixelSize, 15);
  EXPECT_EQ(values("SETTINGS_PAGE_TITLE")->fontSpec.pixelSize, 18);
  // A new root size reaches every style that does not set its own.
  theme->setFontSize(makeScaledFontSize(12));
  EXPECT_EQ(theme->fontSize(), makeScaledFontSize(12));
  EXPECT_EQ(values("BUTTON")->fontSize, makeScaledFontSize(12));
  EXPECT_EQ(theme->style("SETTINGS_PAGE_TITLE").fontSize(), makeScaledFontSize(14));
  // A bare 15 is taken as pixels and is not scaled, even at 144 DPI.
  theme->setFontSize(15);  // plain pixels
  EXPECT_EQ(values("BUTTON")->fontSpec.pixelSize, 15);
}

TEST_F(ThemeReaderTest, FontFaces) {
  const StyleValuesRef v = values("BUTTON");
  // The face list is kept as written, while the resolved font is DejaVu Sans, the fourth name in
  // the list.
  EXPECT_EQ(v->fontSpec.faces, theme->fontFace());
  ASSERT_NE(v->font, nullptr);
  EXPECT_EQ(v->font->familyName(), "DejaVu Sans");
  EXPECT_EQ(values("LOG_WIDGET")->fontSpec.family, FontFamily::MonoSpace);
  EXPECT_EQ(values("LOG_WIDGET")->font->familyName(), "DejaVu Sans Mono");
  // A configured face replaces the root's; LOG_WIDGET keeps its own.
  theme->setFontFace("DejaVu Serif");
  EXPECT_EQ(values("BUTTON")->font->familyName(), "DejaVu Serif");
  EXPECT_EQ(values("LOG_WIDGET")->font->familyName(), "DejaVu Sans Mono");
}

TEST_F(ThemeReaderTest, LayoutAttributes) {
  EXPECT_EQ(values("HSPACER")->layoutWidth.mode, LayoutSize::Mode::FillParent);
  EXPECT_EQ(values("HSPACER")->minWidth, 5);
  // layoutWeight is not taken from the file.
  EXPECT_FALSE(theme->style("HSPACER").attribute("layoutWeight").has_value());
  EXPECT_FALSE(theme->style("SETTINGS_PAGE_TITLE").attribute("layoutWeight").has_value());
  EXPECT_EQ(values("TREE_ITEM_LABEL")->layoutHeight.mode, LayoutSize::Mode::WrapContent);
  EXPECT_EQ(values("TREE_ITEM_LABEL")->align, kAlignLeft | kAlignVCenter);
  EXPECT_EQ(values("TREE_ITEM_LABEL")->textFlags, kTextFlagParent);
  EXPECT_EQ(values("RESIZER_VERTICAL")->minHeight, 7);
  EXPECT_EQ(values("RESIZER_VERTICAL")->maxHeight, 7);
  EXPECT_EQ(values("BUTTON")->maxHeight, -1);
  EXPECT_EQ(values("PROGRESS_BAR")->minWidth, 50);
  // PROGRESS_BAR's minimum width follows the DPI: 50 at 96 becomes 100 at 192.
  useDpi(192);
  EXPECT_EQ(values("PROGRESS_BAR")->minWidth, 100);
  EXPECT_EQ(values("PROGRESS_BAR")->minHeight, 32);
  EXPECT_EQ(values("BUTTON")->focusRectColor, Color::rgb(0xc3, 0xbc, 0xdc));
  // focusRectColor is optional and stays empty for HSPACER.
  EXPECT_EQ(values("HSPACER")->focusRectColor, std::nullopt);
}

TEST_F(ThemeReaderTest, FaultsAreLoggedAndSkipped) {
  // The style without an id is logged once and then skipped as a whole.
  EXPECT_EQ(log.count("style without ID in theme file"), 1);
  // The style without id defined nothing: BUTTON keeps its colours.
  EXPECT_EQ(values("BUTTON")->textColor, Color::rgb(255, 255, 255));
  // A three-value rect is rejected with one log line and leaves the margins at their default. A
  // single value applies to all four sides.
  EXPECT_EQ(log.count("Invalid rect attribute value 1,2,3"), 1);
  EXPECT_EQ(values("BAD_RECT")->margins, Insets());
  EXPECT_EQ(values("BAD_RECT")->padding, Insets::all(4));  // one value serves every side
  // Parents: defined later is fine; loops and unknown ids fall back to the root.
  EXPECT_EQ(values("FORWARD_CHILD")->textColor, Color::rgb(1, 2, 3));
  // One of the two looping parent links is replaced by the root. Which one depends on resolution
  // order, so either is accepted.
  EXPECT_TRUE(theme->style("LOOP_A").parent() == &theme->root() || theme->style("LOOP_B").parent() == &theme->root());
  EXPECT_EQ(values("LOOP_A")->textColor, Color::rgb(255, 255, 255));
  EXPECT_EQ(theme->style("ORPHAN").parent(), &theme->root());
  EXPECT_EQ(values("ORPHAN")->minWidth, 7);
}

// Colours are looked up through a style and its parents: CHART_CHILD finds its parent's colour,
// but BUTTON does not see another style's colour. Each sample_color id uses one of the four
// written forms named in its id.
TEST_F(ThemeReaderTest, NamedColoursDrawablesAndLengths) {
  const struct {
    const char* style;
    const char* id;
    std::optional<std::uint32_t> argb;
  } colours[] = {
      {"BUTTON", "window_background", 0x0038363F},
      {"BUTTON", "sample_color_rgb", 0x0088CCFF},
      {"BUTTON", "sample_color_argb", 0x4488CCFF},
      {"BUTTON", "sample_color_rrggbb", 0x0080C0F0},
      {"BUTTON", "sample_color_aarrggbb", 0x4080C0F0},
      {"BUTTON", "edit_caret_replace", 0x88928E9E},
      {"SIMPLE_BAR_CHART", "chart_background_color", 0x00262626},
      {"CHART_CHILD", "chart_background_color", 0x00262626},
      {"BUTTON", "chart_background_color", std::nullopt},
      {"BUTTON", "no_such_colour", std::nullopt},
  };
  for (const auto& c : colours) {
    const auto got = theme->style(c.style).color(c.id);
    // A missing colour must read as empty, not as a default colour.
    EXPECT_EQ(got.has_value(), c.argb.has_value()) << c.style << " " << c.id;
    if (got && c.argb) {
      EXPECT_EQ(got->argb(), *c.argb) << c.id;
    }
  }
  EXPECT_EQ(theme->color("window_background"), Color::rgb(0x38, 0x36, 0x3F));
  // length() is optional and is empty where the style does not define the name.
  EXPECT_EQ(theme->style("TAB_UP_BUTTON_DARK").length("overlap"), 2);
  EXPECT_EQ(theme->style("BUTTON").length("overlap"), std::nullopt);
  // Colour mappings are solid fills; "@null" maps to nothing.
  const DrawableRef gauge = theme->style("PROGRESS_BAR").drawable("progress_bar_gauge");
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->kind(), Drawable::Kind::Color);
  EXPECT_EQ(theme->drawable("scrollbar_indicator_vertical"), nullptr);
  EXPECT_EQ(theme->drawable("@null"), nullptr);
}

// Registers in-memory resources; theme_missing is deliberately not registered. Each failing id
// must make setTheme return false, switch the current theme to the built-in one, and log exactly
// one line.
TEST(ThemeLoading, FailuresUseTheBuiltInTheme) {
  velmora::test::TestResources resources;
  resources.add("theme_good.xml", velmora::test::readTestData("toolkit/themes/fixture.xml"));
  resources.add("theme_malformed.xml", velmora::test::readTestData("toolkit/themes/malformed.xml"));
  resources.add("theme_selector.xml", velmora::test::readTestData("toolkit/themes/not_a_theme.xml"));
  resources.add("theme_png.png", "not xml");
  const struct {
    const char* id;
    bool ok;
    const char* themeId;
  } cases[] = {
      {"theme_good", true, "theme_fixture"},       {"theme_missing", false, "theme_default"},
      {"theme_malformed", false, "theme_default"}, {"theme_selector", false, "theme_default"},
      {"theme_png", false, "theme_default"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so each count covers only that setTheme call.
    velmora::test::LogCapture log;
    EXPECT_EQ(setTheme(c.id), c.ok) << c.id;
    EXPECT_EQ(currentTheme().id(), c.themeId) << c.id;
    const std::string line = std::string("Cannot load theme from resource ") + c.id + " - will use default theme";
    EXPECT_EQ(log.count(line), c.ok ? 0 : 1) << c.id;
  }
}

TEST(ThemeLoading, TheBuiltInThemeIsComplete) {
  velmora::test::LogCapture log;
  const auto theme = Theme::builtInDefault();
  ASSERT_NE(theme, nullptr);
  // The built-in theme must build without logging anything.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(theme->id(), "theme_default");
  for (const char* id : {"BUTTON", "BUTTON_TRANSPARENT", "BUTTON_CHECK_TRANSPARENT", "TEXT", "MULTILINE_TEXT",
                         "EDIT_LINE", "CHECKBOX", "SCROLLBAR", "POPUP_MENU", "MENU_ITEM", "TOOLTIP", "TOOLBAR_BUTTON",
                         "DOCK_WINDOW", "DOCK_WINDOW_CAPTION", "DOCK_WINDOW_BODY", "COMBO_BOX", "LIST_ITEM"}) {
    EXPECT_NE(theme->findStyle(id), nullptr) << id;
  }
  EXPECT_TRUE(theme->color("window_background").has_value());
  const StyleValuesRef button = theme->style("BUTTON").values(kEnabled);
  ASSERT_NE(button->background, nullptr);
  EXPECT_EQ(button->background->kind(), Drawable::Kind::Color);
  ASSERT_NE(button->font, nullptr);
  // Reading values and the font also logs nothing.
  EXPECT_TRUE(log.lines.empty());
}

// themeChanged must drop the cached values and fonts and fire the signal once. The rebuilt BUTTON
// at 192 DPI has 3pt margins of 6 pixels and a 10pt font of 20 pixels.
TEST(ThemeLoading, ThemeChangedDropsCachesAndNotifies) {
  velmora::test::TestResources resources;
  resources.add("theme_good.xml", velmora::test::readTestData("toolkit/themes/fixture.xml"));
  ASSERT_TRUE(setTheme("theme_good"));
  int notified = 0;
  themeChangedSignal().assign([&] { ++notified; });
  const StyleValuesRef before = currentTheme().style("BUTTON").values(kEnabled);
  // While cached, repeated reads return the same StyleValuesRef.
  EXPECT_EQ(before, currentTheme().style("BUTTON").values(kEnabled));  // cached
  ASSERT_TRUE(setDpiOverride(192));
  themeChanged();
  EXPECT_EQ(notified, 1);
  const StyleValuesRef after = currentTheme().style("BUTTON").values(kEnabled);
  EXPECT_NE(before, after);
  EXPECT_EQ(after->margins, Insets::all(6));
  EXPECT_NE(before->font, after->font);
  EXPECT_EQ(after->fontSpec.pixelSize, 20);
  // Resets the signal, the DPI and the current theme so that later tests start from the defaults.
  themeChangedSignal().clear();
  setDpiOverride(0);
  setCurrentTheme(nullptr);
}

TEST(Units, DpiOverrideAndConversions) {
  setScreenDpi(96);
  EXPECT_EQ(dpiInUse(), 96);
  const struct {
    int value;
    bool accepted;
  } overrides[] = {{0, true},    {72, true},   {500, true}, {71, false},
                   {501, false}, {600, false}, {-1, false}, {120, true}};
  // Each case first sets 144, so a rejected value can be seen leaving 144 in place. Accepted
  // values are 0 and 72 to 500 inclusive.
  for (const auto& o : overrides) {
    ASSERT_TRUE(setDpiOverride(144));
    EXPECT_EQ(setDpiOverride(o.value), o.accepted) << o.value;
    EXPECT_EQ(dpiOverride(), o.accepted ? o.value : 144) << o.value;
  }
  setDpiOverride(0);
  setScreenDpi(0);  // absurd: 96
  EXPECT_EQ(screenDpi(), 96);
  setScreenDpi(120);
  EXPECT_EQ(dpiInUse(), 120);
  // A nonzero override wins over the screen DPI.
  setDpiOverride(160);
  EXPECT_EQ(dpiInUse(), 160);
  setDpiOverride(0);
  setScreenDpi(96);

  // dipToPixels computes value * dpi / 96, rounded down. For example, 3 at 144 DPI is 4.5, giving
  // 4, and -3 at 144 DPI is -4.5, giving -5.
  EXPECT_EQ(dipToPixels(3, 96), 3);
  EXPECT_EQ(dipToPixels(3, 144), 4);
  EXPECT_EQ(dipToPixels(3, 192), 6);
  EXPECT_EQ(dipToPixels(1300, 144), 1950);
  EXPECT_EQ(dipToPixels(-3, 144), -5);  // rounded down
  EXPECT_EQ(fontSizeToPixels(makeScaledFontSize(10), 96), 10);
  EXPECT_EQ(fontSizeToPixels(makeScaledFontSize(10), 144), 15);
  EXPECT_EQ(fontSizeToPixels(makeScaledFontSize(36), 96), 36);
  // A bare size is pixels and ignores the DPI.
  EXPECT_EQ(fontSizeToPixels(14, 144), 14);
  // A zero size still yields at least 1 pixel.
  EXPECT_EQ(fontSizeToPixels(0, 96), 1);
}

// parse trims spaces, takes px, pt or % with px as the default, and drops a fraction ("1.5pt"
// gives 1pt). It rejects an empty text, a bare unit, an unknown unit, a malformed fraction and a
// number too large to hold.
TEST(Units, Dimensions) {
  using U = Dimension::Unit;
  const struct {
    const char* text;
    std::optional<Dimension> d;
  } cases[] = {
      {"12", Dimension{12, U::Px}}, {"3pt", Dimension{3, U::Pt}},  {"120%", Dimension{120, U::Percent}},
      {"-2", Dimension{-2, U::Px}}, {" 7 ", Dimension{7, U::Px}},  {"1.5pt", Dimension{1, U::Pt}},
      {"4px", Dimension{4, U::Px}}, {"0pt", Dimension{0, U::Pt}},  {"", std::nullopt},
      {"pt", std::nullopt},         {"abc", std::nullopt},         {"3em", std::nullopt},
      {"1.x", std::nullopt},        {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Dimension::parse(c.text), c.d) << c.text;
  // A percentage is taken of the second argument: 120% of 10 is 12. Points are scaled by the DPI:
  // 3pt at 144 DPI is 4.5, giving 4.
  EXPECT_EQ((Dimension{120, U::Percent}).toPixels(96, 10), 12);
  EXPECT_EQ((Dimension{3, U::Pt}).toPixels(144), 4);
}

}  // namespace
}  // namespace tk
