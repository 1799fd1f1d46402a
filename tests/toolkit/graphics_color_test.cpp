/*
 * Tests the theme's "#" colour notation, conversion to and from premultiplied pixels, source-over
 * blending, and the Rect helpers for containment, intersection, union, insets and alignment. In a
 * colour the leading digit or pair is transparency, not opacity: 00 is opaque and FF is invisible.
 */
#include "toolkit/gui/graphics/color.h"

#include <gtest/gtest.h>

#include "toolkit/gui/graphics/geometry.h"

namespace tk {
namespace {

// Three and four digits are short forms in which each digit is doubled, so "#8CF" reads as
// 0x0088CCFF. Six digits get transparency 00, and digits may be in either case.
TEST(Color, ParsesTheThemeNotation) {
  const struct {
    const char* text;
    std::uint32_t argb;  // AA = transparency
  } cases[] = {
      {"#8CF", 0x0088CCFF},      {"#000", 0x00000000},      {"#48CF", 0x4488CCFF},   {"#80C0F0", 0x0080C0F0},
      {"#4080C0F0", 0x4080C0F0}, {"#00ACACAC", 0x00ACACAC}, {"#ACACAC", 0x00ACACAC}, {"#FFFFFFFF", 0xFFFFFFFF},
      {"#5e5b6aB0", 0x5E5B6AB0}, {"#0048435d", 0x0048435D}, {"#c3bcdc", 0x00C3BCDC},
  };
  for (const auto& c : cases) {
    auto parsed = Color::parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->argb(), c.argb) << c.text;
  }
  EXPECT_EQ(*Color::parse("#00ACACAC"), *Color::parse("#ACACAC"));
  EXPECT_TRUE(Color::parse("#FFFFFFFF")->isInvisible());
  EXPECT_TRUE(Color::parse("#5e5b6aB0")->transparency() == 0x5E);
}

// Only '#' followed by exactly 3, 4, 6 or 8 hexadecimal digits is a colour; other lengths, a
// missing '#', spaces or non-hex letters are refused.
TEST(Color, RefusesWhatIsNoColour) {
  for (const char* text :
       {"", "#", "#1", "#12", "#12345", "#1234567", "#123456789", "ACACAC", "#GGGGGG", "# 12345", "red", "#12345g"}) {
    EXPECT_FALSE(Color::parse(text).has_value()) << text;
  }
}

// Premultiplied pixels carry opacity in the top byte. Transparency 128 gives opacity 255 - 128 =
// 127, and each 255 channel becomes 255 × 127 / 255 = 127.
TEST(Color, PremultipliedPixels) {
  EXPECT_EQ(Color::rgb(0x12, 0x34, 0x56).toPremultiplied(), 0xFF123456u);
  EXPECT_EQ(Color(0xFFFFFFFF).toPremultiplied(), 0u);
  // Half transparent white: opacity 127, every channel 127.
  EXPECT_EQ(Color::rgba(255, 255, 255, 128).toPremultiplied(), 0x7F7F7F7Fu);
  // Round trip of an opaque colour is exact; of a translucent one close.
  EXPECT_EQ(Color::fromPremultiplied(0xFF123456u), Color::rgb(0x12, 0x34, 0x56));
  const Color back = Color::fromPremultiplied(Color::rgba(200, 100, 50, 100).toPremultiplied());
  EXPECT_EQ(back.transparency(), 100);
  EXPECT_NEAR(back.red(), 200, 1);
  EXPECT_NEAR(back.green(), 100, 1);
  EXPECT_NEAR(back.blue(), 50, 1);
  EXPECT_TRUE(Color::fromPremultiplied(0).isInvisible());
}

// An opaque source hides the destination, and a zero source leaves it as it was. Half-red over
// blue keeps red 127 and keeps blue at 255 × (255 - 127) / 255 = 128, and the result is opaque.
TEST(Color, SourceOverBlendsPremultipliedPixels) {
  const std::uint32_t red = Color::rgb(255, 0, 0).toPremultiplied();
  const std::uint32_t blue = Color::rgb(0, 0, 255).toPremultiplied();
  EXPECT_EQ(pixel::over(red, blue), red);
  EXPECT_EQ(pixel::over(0, blue), blue);
  const std::uint32_t halfRed = Color::rgba(255, 0, 0, 128).toPremultiplied();
  const Color mixed = Color::fromPremultiplied(pixel::over(halfRed, blue));
  EXPECT_TRUE(mixed.isOpaque());
  EXPECT_NEAR(mixed.red(), 127, 1);
  EXPECT_NEAR(mixed.blue(), 128, 1);
}

// Rect takes x, y, width and height. right and bottom are x + width and y + height, and they lie
// outside the rect.
TEST(Geometry, RectsAreHalfOpen) {
  const Rect r(10, 100, 20, 40);
  EXPECT_EQ(r.right(), 30);
  EXPECT_EQ(r.bottom(), 140);
  const struct {
    int x, y;
    bool inside;
  } cases[] = {{10, 100, true}, {29, 139, true}, {30, 100, false}, {10, 140, false},
               {9, 100, false}, {10, 99, false}, {20, 119, true},  {20, 120, true}};
  for (const auto& c : cases) EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  EXPECT_EQ(r.intersect(Rect(20, 120, 100, 100)), Rect(20, 120, 10, 20));
  EXPECT_TRUE(r.intersect(Rect(30, 100, 5, 5)).empty());  // touching edges do not overlap
  EXPECT_EQ(r.united(Rect(0, 0, 1, 1)), Rect(0, 0, 30, 140));
  // Insets are left, top, right, bottom: x 10 + 1, y 100 + 2, width 20 - 1 - 3 = 16, height 40 - 2
  // - 4 = 34.
  EXPECT_EQ(r.shrunk(Insets(1, 2, 3, 4)), Rect(11, 102, 16, 34));
  // Insets larger than the rect clamp its size to zero instead of making it negative.
  EXPECT_EQ(Rect(0, 0, 3, 3).shrunk(Insets::all(5)).size(), Size(0, 0));
}

// Centring places the 10×10 box at ((100 - 10) / 2, (50 - 10) / 2) = (45, 20); kAlignNone leaves
// it at the top-left corner.
TEST(Geometry, AlignRect) {
  const Rect outer(0, 0, 100, 50);
  EXPECT_EQ(alignRect(Size(10, 10), outer, kAlignNone), Rect(0, 0, 10, 10));
  EXPECT_EQ(alignRect(Size(10, 10), outer, kAlignCenter), Rect(45, 20, 10, 10));
  EXPECT_EQ(alignRect(Size(10, 10), outer, kAlignRight | kAlignBottom), Rect(90, 40, 10, 10));
  EXPECT_EQ(alignRect(Size(10, 10), outer, kAlignLeft | kAlignVCenter), Rect(0, 20, 10, 10));
}

}  // namespace
}  // namespace tk
