/*
 * Tests how drawable references resolve through DrawableCache: nine-patches, plain and tiled
 * images, colour values and XML selectors, all registered in memory by the DrawableTest fixture.
 * Most checks paint a drawable into a small image and read its centre colour. Each nine-patch has
 * its own red level, so that colour shows which one a selector chose. Selectors pick the first
 * item whose conditions hold. Other tests cover density choice, caching and its reset on theme
 * change, logging of missing names, and themes mapping style backgrounds and drawable ids onto
 * these resources.
 */
#include <gtest/gtest.h>

#include "toolkit/graphics_support.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/drawable.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/log_capture.h"

namespace tk {
namespace {

using S = StateFlag;

// A framed nine-patch of one colour: 3x3 picture, middle column and row
// stretch, content insets 1 on every side.
Image ninePatchOf(Color c) {
  // A 5x5 frame around a 3x3 picture. A marker at the middle of each edge makes the middle column
  // and row both the stretch run and the content area, leaving padding 1 on every side.
  Image framed(5, 5);
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) framed.setPixel(x, y, c.toPremultiplied());
  const std::uint32_t marker = Color::rgb(0, 0, 0).toPremultiplied();
  framed.setPixel(2, 0, marker);
  framed.setPixel(0, 2, marker);
  framed.setPixel(2, 4, marker);
  framed.setPixel(4, 2, marker);
  return framed;
}

// Distinct red levels, so the centre colour tells which image was chosen.
constexpr Color kPressed = Color::rgb(10, 0, 0);
constexpr Color kHover = Color::rgb(20, 0, 0);
constexpr Color kNormal = Color::rgb(30, 0, 0);
constexpr Color kDefault = Color::rgb(40, 0, 0);
constexpr Color kDisabled = Color::rgb(50, 0, 0);
constexpr Color kGround = Color::rgb(1, 1, 1);

class DrawableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixture members are constructed before SetUp, so these registrations land after
    // TestResources has reset the registry and cache.
    res.addImage("btn_pressed_x.9.png", ninePatchOf(kPressed));
    res.addImage("btn_hover_x.9.png", ninePatchOf(kHover));
    res.addImage("btn_normal_x.9.png", ninePatchOf(kNormal));
    res.addImage("btn_default_x.9.png", ninePatchOf(kDefault));
    res.addImage("btn_disabled_x.9.png", ninePatchOf(kDisabled));
    // The selectors mix reference forms: @drawable/ names, bare names, #colours and @null, with
    // attributes both with and without the android: prefix.
    res.add("btn_background_transparent_x.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<selector xmlns:android="http://schemas.android.com/apk/res/android">
  <item android:state_enabled="false" android:drawable="@null"/>
  <!-- a focused transparent button shows nothing, even pressed -->
  <item android:state_focused="true" android:drawable="@null"/>
  <item android:state_pressed="true" android:drawable="@drawable/btn_pressed_x"/>
  <item android:state_hovered="true" android:state_enabled="true" android:drawable="btn_hover_x"/>
  <item android:drawable="@null"/>
</selector>)");
    res.add("btn_background_check_transparent_x.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<selector xmlns:android="http://schemas.android.com/apk/res/android">
  <item android:state_checked="true" android:drawable="@drawable/btn_pressed_x"/>
  <item android:state_pressed="true" android:drawable="@drawable/btn_pressed_x"/>
  <item android:state_focused="true" android:state_default="true" android:state_enabled="true" android:drawable="@drawable/btn_default_x"/>
  <item android:state_focused="true" android:state_enabled="true" android:drawable="@drawable/btn_normal_x"/>
  <item android:state_enabled="true" android:state_default="true" android:drawable="@drawable/btn_default_x"/>
  <item android:state_enabled="true" android:state_hovered="true" android:drawable="@drawable/btn_hover_x"/>
  <item android:state_enabled="true" android:drawable="@drawable/btn_normal_x"/>
  <item android:drawable="@drawable/btn_disabled_x"/>
</selector>)");
    res.add("list_item_background_x.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<selector xmlns:android="http://schemas.android.com/apk/res/android">
  <item state_enabled="false" state_focused="true" drawable="btn_disabled_x"/>
  <item state_focused="true" drawable="btn_pressed_x"/>
  <item state_selected="true" drawable="btn_normal_x"/>
  <item state_hovered="true" drawable="#0048435d"/>
  <item drawable="@null"/>
</selector>)");
    res.add("only_when_checked_x.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<selector xmlns:android="http://schemas.android.com/apk/res/android">
  <item android:state_checked="true" android:state_checkable="true" android:drawable="#FF0000"/>
  <item android:state_activated="yes" android:state_window_focused="true" android:drawable="#00FF00"/>
</selector>)");
    // A selector whose only item names itself.
    res.add("self_x.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<selector xmlns:android="http://schemas.android.com/apk/res/android"><item android:drawable="self_x"/></selector>)");
    // A check mark at three densities, reached through a selector.
    res.addImage("btn_check_on_x.png", velmora::test::solidImage(16, 16, kNormal));
    // The same image name under the hdpi and xhdpi directories, at 1.5 and 2 times the 16-pixel
    // base.
    res.addImage("hdpi_btn_check_on_x.png", velmora::test::solidImage(24, 24, kNormal), "hdpi");
    res.addImage("xhdpi_btn_check_on_x.png", velmora::test::solidImage(32, 32, kNormal), "xhdpi");
    res.add("btn_check_x.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<selector xmlns:android="http://schemas.android.com/apk/res/android">
  <item android:state_checked="true" android:drawable="@drawable/btn_check_on_x"/>
</selector>)");
    res.addImage("stripe_x.png", velmora::test::solidImage(2, 1, kHover));
  }

  // The colour a drawable paints at the middle of a 12x12 rectangle for a state.
  Color paint(std::string_view value, WidgetState state) {
    // Pixel (6,6) lies in the stretched middle of any of these nine-patches; when the cache
    // returns null, the ground colour stays.
    Image img = velmora::test::solidImage(12, 12, kGround);
    Painter p(img);
    if (DrawableRef d = DrawableCache::instance().get(value)) d->draw(p, Rect(0, 0, 12, 12), state);
    return img.color(6, 6);
  }

  // Declared before res, so it is destroyed after it and still captures anything logged during the
  // final reset.
  velmora::test::LogCapture log;
  velmora::test::TestResources res;
};

TEST_F(DrawableTest, SelectorsChooseTheFirstMatchingItem) {
  const WidgetState on = S::Enabled;
  // With on|Focused|Pressed, the focused @null item comes before the pressed one. Hovered without
  // Enabled matches the state_enabled="false" item. An empty state is not enabled, so the check
  // selector falls through to its last, unconditional item.
  const struct {
    const char* selector;
    WidgetState state;
    Color painted;
  } cases[] = {
      // A focused transparent button shows no background even while pressed.
      {"btn_background_transparent_x", on | S::Focused | S::Pressed, kGround},
      {"btn_background_transparent_x", on | S::Pressed, kPressed},
      {"btn_background_transparent_x", on | S::Hovered, kHover},
      {"btn_background_transparent_x", S::Hovered, kGround},
      {"btn_background_transparent_x", on, kGround},
      // A checked check-button shows the pressed image whatever else holds.
      {"btn_background_check_transparent_x", S::Checked, kPressed},
      {"btn_background_check_transparent_x", on | S::Checked | S::Focused | S::Default, kPressed},
      {"btn_background_check_transparent_x", on | S::Hovered | S::Checked, kPressed},
      {"btn_background_check_transparent_x", on | S::Focused | S::Default, kDefault},
      {"btn_background_check_transparent_x", on | S::Focused, kNormal},
      {"btn_background_check_transparent_x", on | S::Hovered, kHover},
      {"btn_background_check_transparent_x", on, kNormal},
      {"btn_background_check_transparent_x", {}, kDisabled},
      // A hovered list item is filled with the opaque colour #48435D.
      {"list_item_background_x", on | S::Hovered, Color::rgb(0x48, 0x43, 0x5D)},
      {"list_item_background_x", on | S::Hovered | S::Selected, kNormal},
      {"list_item_background_x", S::Focused, kDisabled},
      {"list_item_background_x", on, kGround},
      // No item matches: nothing.
      {"only_when_checked_x", S::Checked, kGround},
      {"only_when_checked_x", S::Checked | S::Checkable, Color::rgb(255, 0, 0)},
      // "yes" is not "true": the state must be absent.
      {"only_when_checked_x", S::WindowFocused, Color::rgb(0, 255, 0)},
      {"only_when_checked_x", S::WindowFocused | S::Activated, kGround},
  };
  // For the list item, Focused without Enabled matches the first item. #0048435d paints opaque
  // because its leading byte is transparency 0. Checked alone fails the item that also requires
  // Checkable.
  for (const auto& c : cases) {
    EXPECT_EQ(paint(c.selector, c.state), c.painted) << c.selector << " state " << c.state.bits();
  }
  // Every reference in these selectors resolved, so nothing was logged as missing.
  EXPECT_EQ(log.count("not found"), 0);
}

TEST_F(DrawableTest, SelectorItemsKeepTheirOrderAndForms) {
  const DrawableRef d = DrawableCache::instance().get("list_item_background_x");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->kind(), Drawable::Kind::Selector);
  // The selector keeps its items in file order, one per item element, null ones included.
  const auto& items = static_cast<const SelectorDrawable&>(*d).items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].drawable->kind(), Drawable::Kind::NinePatch);
  EXPECT_EQ(items[3].drawable->kind(), Drawable::Kind::Color);
  EXPECT_EQ(static_cast<const ColorDrawable&>(*items[3].drawable).color(), Color::rgb(0x48, 0x43, 0x5D));
  EXPECT_EQ(items[4].drawable, nullptr);
  // The catch-all item has no drawable and a default-constructed condition, which matched any
  // state in the earlier cases.
  EXPECT_EQ(items[4].condition, StateCondition());
  // The nine-patch's insets show through the selector.
  EXPECT_EQ(d->padding(S::Focused), Insets::all(1));
  // Focused without Enabled selects the first item, the disabled nine-patch with padding 1; an
  // empty state reaches the null item and gets no padding.
  EXPECT_EQ(d->padding({}), Insets());

  std::string error;
  // A root other than selector and truncated XML both make parse return null, the first also
  // setting the error.
  EXPECT_EQ(SelectorDrawable::parse(
                "<theme/>", [](std::string_view) { return nullptr; }, &error),
            nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(SelectorDrawable::parse(
                "<selector><item", [](std::string_view) { return nullptr; }, &error),
            nullptr);
}

TEST_F(DrawableTest, ImagesTakeTheirDensityThroughSelectors) {
  // DPI below 120 gives the base 16 pixels, 120 to 159 gives hdpi at 24, and 160 or more gives
  // xhdpi at 32.
  const struct {
    int dpi;
    int size;
  } cases[] = {{96, 16}, {109, 16}, {120, 24}, {159, 24}, {160, 32}, {192, 32}};
  for (const auto& c : cases) {
    ASSERT_TRUE(setDpiOverride(c.dpi));
    const DrawableRef d = DrawableCache::instance().get("btn_check_x");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->intrinsicSize(S::Checked), Size(c.size, c.size)) << c.dpi;
    // With no state the selector matches no item, so its intrinsic size is empty.
    EXPECT_EQ(d->intrinsicSize({}), Size()) << c.dpi;
    // The direct image lookup follows the DPI as well, not only the selector.
    EXPECT_EQ(DrawableCache::instance().image("btn_check_on_x")->width(), c.size) << c.dpi;
  }
  setDpiOverride(0);
}

TEST_F(DrawableTest, ValueForms) {
  DrawableCache& cache = DrawableCache::instance();
  // The empty string and @null both resolve to no drawable.
  EXPECT_EQ(cache.get(""), nullptr);
  EXPECT_EQ(cache.get("@null"), nullptr);
  EXPECT_EQ(cache.get("#FFFFFFFF")->kind(), Drawable::Kind::Color);
  // #FFFFFFFF carries transparency FF and is invisible, while #0048435d is opaque.
  EXPECT_EQ(paint("#FFFFFFFF", {}), kGround);  // invisible colour
  EXPECT_EQ(paint("#0048435d", {}), Color::rgb(0x48, 0x43, 0x5D));
  EXPECT_EQ(cache.get("btn_normal_x")->kind(), Drawable::Kind::NinePatch);
  // The bare name and the full .9.png file name give the same kind.
  EXPECT_EQ(cache.get("btn_normal_x.9.png")->kind(), Drawable::Kind::NinePatch);
  EXPECT_EQ(cache.get("@drawable/btn_normal_x"), cache.get("@drawable/btn_normal_x"));  // cached
  EXPECT_EQ(cache.get("btn_check_on_x")->kind(), Drawable::Kind::Image);
  // The .tiled suffix wraps the plain image in a tiled drawable; the one-colour 2x1 stripe covers
  // the centre.
  EXPECT_EQ(cache.get("stripe_x.tiled")->kind(), Drawable::Kind::Tiled);
  EXPECT_EQ(paint("stripe_x.tiled", {}), kHover);
  // A selector naming itself ends instead of recursing.
  const DrawableRef self = cache.get("self_x");
  ASSERT_NE(self, nullptr);
  // Resolving self_x yields a drawable that paints nothing instead of looping.
  EXPECT_EQ(paint("self_x", {}), kGround);
}

TEST_F(DrawableTest, MissingResourcesAreLoggedOnceAndDrawNothing) {
  // Three rounds per name; the counts below show that only the first lookup of a name logs.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DrawableCache::instance().get("progress_bar_background_frame"), nullptr);
    EXPECT_EQ(DrawableCache::instance().get("progress_bar_gauge_animation.tiled"), nullptr);
  }
  EXPECT_EQ(log.count("Drawable resource not found: progress_bar_background_frame"), 1);
  // The .tiled name is reported by its base name.
  EXPECT_EQ(log.count("not found: progress_bar_gauge_animation"), 1);
  // A misspelled id paints nothing.
  EXPECT_EQ(paint("tab_up_backgrond_selected", S::Selected), kGround);
  EXPECT_EQ(DrawableCache::instance().image("no_such_image"), nullptr);
}

TEST_F(DrawableTest, ResourcesAbsentOnPurposeDrawNothingSilently) {
  DrawableCache& cache = DrawableCache::instance();
  cache.setAbsentOnPurpose({"progress_bar_background_frame", "progress_bar_gauge_animation.tiled"});
  cache.clear();  // the list outlives a theme change
  EXPECT_EQ(cache.get("progress_bar_background_frame"), nullptr);
  // The @drawable/ form of a listed name is suppressed too.
  EXPECT_EQ(cache.get("@drawable/progress_bar_background_frame"), nullptr);
  EXPECT_EQ(cache.get("progress_bar_gauge_animation.tiled"), nullptr);
  // One missing by mistake is still reported.
  EXPECT_EQ(cache.get("progress_bar_backgorund_frame"), nullptr);
  // The list survives DrawableCache::clear, which is all the fixture's reset does to the cache, so
  // it is emptied here.
  cache.setAbsentOnPurpose({});
  EXPECT_EQ(log.count("not found: progress_bar_background_frame"), 0);
  EXPECT_EQ(log.count("not found: progress_bar_gauge_animation"), 0);
  EXPECT_EQ(log.count("Drawable resource not found: progress_bar_backgorund_frame"), 1);
}

TEST_F(DrawableTest, ThemeChangeDropsTheCache) {
  const DrawableRef before = DrawableCache::instance().get("btn_check_x");
  EXPECT_EQ(before, DrawableCache::instance().get("btn_check_x"));
  // themeChanged empties the cache, so the next lookup builds a new object.
  themeChanged();
  EXPECT_NE(before, DrawableCache::instance().get("btn_check_x"));
}

TEST_F(DrawableTest, StylesResolveBackgroundsThroughTheirMappings) {
  const auto theme = Theme::parse(R"(<?xml version="1.0" encoding="utf-8"?>
<theme id="t">
  <drawable id="btn_check" value="btn_check_x"/>
  <style id="BUTTON_TRANSPARENT" backgroundImageId="btn_background_transparent_x"/>
  <style id="CUSTOM" backgroundImageId="frame">
    <drawable id="frame" value="btn_normal_x"/>
  </style>
  <style id="CHILD" parent="CUSTOM"/>
  <style id="TOOLBAR_BUTTON" backgroundImageId="btn_hover_x">
    <state state_enabled="false" alpha="160" backgroundImageId="@null"/>
  </style>
</theme>)");
  ASSERT_NE(theme, nullptr);
  // Style backgrounds resolve through the same cache, so a selector name yields a selector
  // drawable.
  const StyleValuesRef transparent = theme->style("BUTTON_TRANSPARENT").values(S::Enabled);
  ASSERT_NE(transparent->background, nullptr);
  EXPECT_EQ(transparent->background->kind(), Drawable::Kind::Selector);
  // CHILD has no background of its own and inherits CUSTOM's "frame", which CUSTOM maps to
  // btn_normal_x, a nine-patch with padding 1.
  EXPECT_EQ(theme->style("CHILD").values(S::Enabled)->background->kind(), Drawable::Kind::NinePatch);
  EXPECT_EQ(theme->style("CHILD").values(S::Enabled)->background->padding(), Insets::all(1));
  // An empty state is not enabled, so the state element applies: no background and alpha 160. When
  // enabled, the hover image stays.
  EXPECT_EQ(theme->style("TOOLBAR_BUTTON").values({})->background, nullptr);
  EXPECT_EQ(theme->style("TOOLBAR_BUTTON").values({})->alpha, 160);
  EXPECT_NE(theme->style("TOOLBAR_BUTTON").values(S::Enabled)->background, nullptr);
  // A widget asking for "btn_check" gets the theme's mapping, any style.
  EXPECT_EQ(theme->style("CHILD").drawable("btn_check"), DrawableCache::instance().get("btn_check_x"));
  // An id nobody maps is a resource id.
  EXPECT_EQ(theme->style("CHILD").drawable("btn_hover_x")->kind(), Drawable::Kind::NinePatch);
}

// The whole chain as a widget uses it: theme, style, state, nine-patch, pixels.
TEST_F(DrawableTest, DisabledToolbarButtonIsDrawnFaded) {
  // The disabled state sets only alpha, so the background still comes from the style.
  const auto theme = Theme::parse(
      R"(<theme id="t"><style id="B" backgroundImageId="btn_normal_x"><state state_enabled="false" alpha="160"/></style></theme>)");
  ASSERT_NE(theme, nullptr);
  Image img = velmora::test::solidImage(12, 12, Color::rgb(0, 0, 0));
  Painter p(img);
  const StyleValuesRef v = theme->style("B").values({});
  {
    // The style's alpha becomes the painter's transparency for the background draw.
    AlphaScope a(p, v->alpha);
    v->background->draw(p, Rect(0, 0, 12, 12), {});
  }
  // 30 * (255 - 160) / 255 = 11.
  EXPECT_NEAR(img.color(6, 6).red(), 11, 1);
}

}  // namespace
}  // namespace tk
