/*
 * Tests Painter on small images: half-open rectangle fills, nested clip, origin and alpha scopes,
 * lines, frames, image blending, scaling and tiling. It also covers nine-patch parsing and
 * drawing, text placement, and painting into a caller's pixel buffer whose row pitch is wider than
 * its width. Targets are built with solidImage and checked through inkBox and countColor, which
 * compare Color values read back with Image::color. Transparency here runs against opacity: 0 is
 * opaque and 255 is invisible, for AlphaScope and Color::withTransparency alike.
 */
#include "toolkit/gui/graphics/painter.h"

#include <gtest/gtest.h>

#include "toolkit/graphics_support.h"

namespace tk {
namespace {

constexpr Color kBlack = Color::rgb(0, 0, 0);
constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr Color kRed = Color::rgb(255, 0, 0);
constexpr Color kBlue = Color::rgb(0, 0, 255);

// The rectangle covered by pixels that differ from `background`.
Rect inkBox(const Image& img, Color background) {
  Rect box;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (img.color(x, y) != background) box = box.united(Rect(x, y, 1, 1));
    }
  }
  return box;
}

// Counts exact matches only, so edge pixels blended to a nearby colour are left out.
int countColor(const Image& img, Color c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.color(x, y) == c;
  return n;
}

TEST(Painter, FillRectIsHalfOpenAndClipped) {
  Image img = velmora::test::solidImage(10, 10, kWhite);
  Painter p(img);
  p.fillRect(Rect(2, 3, 4, 5), kRed);
  // Rect(2, 3, 4, 5) covers columns 2..5 and rows 3..7: the size counts pixels from x and y, and
  // the right and bottom edges are excluded.
  EXPECT_EQ(inkBox(img, kWhite), Rect(2, 3, 4, 5));
  p.fillRect(Rect(-5, -5, 7, 7), kBlue);  // sticks out of the target
  // Of Rect(-5, -5, 7, 7) only columns and rows 0..1 lie inside the target, so (2,2) stays white.
  EXPECT_EQ(img.color(0, 0), kBlue);
  EXPECT_EQ(img.color(1, 1), kBlue);
  EXPECT_EQ(img.color(2, 2), kWhite);
  // Overhang to the right and bottom is clipped the same way, filling only columns and rows 8..9.
  p.fillRect(Rect(8, 8, 100, 100), kBlue);
  EXPECT_EQ(img.color(9, 9), kBlue);
}

TEST(Painter, ClipAndOriginStacks) {
  Image img = velmora::test::solidImage(20, 20, kWhite);
  Painter p(img);
  // From here on, rectangles are in local coordinates, 5 pixels right of and below the target's.
  p.translate(5, 5);
  {
    ClipScope clip(p, Rect(0, 0, 4, 4));  // target (5,5)-(9,9)
    EXPECT_EQ(p.clip(), Rect(0, 0, 4, 4));
    {
      ClipScope inner(p, Rect(2, 2, 10, 10));  // intersected: (7,7)-(9,9)
      p.fillRect(Rect(-100, -100, 200, 200), kRed);
    }
    // The inner clip intersected with the outer one is local (2,2) up to (4,4) exclusive, which is
    // target pixels 7..8 on each axis; the huge fill lands only there.
    EXPECT_EQ(inkBox(img, kWhite), Rect(7, 7, 2, 2));
    p.fillRect(Rect(0, 0, 1, 1), kBlue);
    EXPECT_EQ(img.color(5, 5), kBlue);
  }
  // Clip restored to the whole target.
  p.fillRect(Rect(10, 10, 1, 1), kBlue);
  EXPECT_EQ(img.color(15, 15), kBlue);
  p.popClip();  // more pops than pushes change nothing
  // With no clip pushed, the clip is the whole 20x20 target in local coordinates, hence the origin
  // at -5.
  EXPECT_EQ(p.clip(), Rect(-5, -5, 20, 20));
}

TEST(Painter, AlphaStackMultipliesOpacity) {
  Image img = velmora::test::solidImage(4, 1, kBlack);
  Painter p(img);
  {
    AlphaScope a(p, 128);  // about half
    p.fillRect(Rect(0, 0, 1, 1), kWhite);
    {
      AlphaScope b(p, 128);  // about a quarter
      // Scopes multiply opacities: two scopes of 128 each leave about (127/255)^2, a quarter, so
      // the transparency is near 255 - 64.
      EXPECT_NEAR(p.alpha(), 255 - 64, 1);
      p.fillRect(Rect(1, 0, 1, 1), kWhite);
    }
    AlphaScope c(p, 255);
    p.fillRect(Rect(2, 0, 1, 1), kWhite);  // invisible
  }
  p.fillRect(Rect(3, 0, 1, 1), kWhite.withTransparency(128));  // the colour's own transparency
  // White over black at opacity 127/255 gives red near 127, and the nested pair gives about 64;
  // the colour's own transparency of 128 acts like a scope of 128.
  EXPECT_NEAR(img.color(0, 0).red(), 127, 1);
  EXPECT_NEAR(img.color(1, 0).red(), 64, 1);
  EXPECT_EQ(img.color(2, 0), kBlack);
  EXPECT_NEAR(img.color(3, 0).red(), 127, 1);
  // Leaving every scope restores full opacity, which is transparency 0.
  EXPECT_EQ(p.alpha(), 0);
}

TEST(Painter, LinesAndFrames) {
  Image img = velmora::test::solidImage(12, 12, kWhite);
  Painter p(img);
  // The separator line: the top row of a content rectangle, end points inclusive.
  p.drawLine(Point(1, 4), Point(10, 4), Color::rgb(115, 110, 130), 1);
  // Both end points are drawn, so x 1..10 is ten pixels in a box one pixel high.
  EXPECT_EQ(inkBox(img, kWhite), Rect(1, 4, 10, 1));
  EXPECT_EQ(img.color(1, 4), Color::rgb(115, 110, 130));
  // At width 2 the vertical line also covers column 4 but not column 5, and it still stops at its
  // end row 8.
  p.drawLine(Point(3, 6), Point(3, 8), kRed, 2);
  EXPECT_EQ(img.color(4, 8), kRed);
  EXPECT_EQ(img.color(5, 8), kWhite);
  EXPECT_EQ(img.color(3, 9), kWhite);
  // A diagonal touches both ends and every row between.
  Image diag = velmora::test::solidImage(5, 5, kWhite);
  Painter d(diag);
  d.drawLine(Point(0, 0), Point(4, 4), kBlack);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(diag.color(i, i), kBlack);
  // Exactly one pixel per row: the diagonal from (0,0) to (4,4) paints 5 pixels and no extra ones
  // at the steps.
  EXPECT_EQ(countColor(diag, kBlack), 5);

  Image frame = velmora::test::solidImage(6, 5, kWhite);
  Painter f(frame);
  f.drawFrame(Rect(0, 0, 6, 5), kBlue);
  // Top and bottom rows give 2 * 6; the side columns add only the 3 rows between them, 18 pixels
  // in all, and the inside stays white.
  EXPECT_EQ(countColor(frame, kBlue), 2 * 6 + 2 * 3);
  EXPECT_EQ(frame.color(1, 1), kWhite);
}

TEST(Painter, ImagesBlendWithAlpha) {
  Image src(2, 1);
  src.setPixel(0, 0, kRed.toPremultiplied());
  src.setPixel(1, 0, kRed.withTransparency(128).toPremultiplied());
  Image img = velmora::test::solidImage(4, 2, kBlue);
  Painter p(img);
  p.drawImage(src, Point(1, 1));
  EXPECT_EQ(img.color(1, 1), kRed);
  // Half-transparent red over blue keeps about half of each: red near 127, blue near 128. The 2x1
  // source placed at (1,1) never reaches (3,1) or row 0.
  EXPECT_NEAR(img.color(2, 1).red(), 127, 1);
  EXPECT_NEAR(img.color(2, 1).blue(), 128, 1);
  EXPECT_EQ(img.color(3, 1), kBlue);
  EXPECT_EQ(img.color(1, 0), kBlue);
  {
    AlphaScope a(p, 255);
    p.drawImage(src, Point(0, 0));
  }
  // A fully transparent scope makes drawImage leave the target untouched.
  EXPECT_EQ(img.color(0, 0), kBlue);
}

TEST(Painter, ScaledAndTiledImages) {
  Image src(2, 2);
  src.setPixel(0, 0, kRed.toPremultiplied());
  src.setPixel(1, 0, kBlue.toPremultiplied());
  src.setPixel(0, 1, kBlack.toPremultiplied());
  src.setPixel(1, 1, kWhite.toPremultiplied());
  Image img = velmora::test::solidImage(4, 4, Color::rgb(1, 2, 3));
  Painter p(img);
  // Scaling 2x2 up to 4x4 turns each source pixel into a 2x2 block: (1,1) is red from source
  // (0,0), and (3,3) is white from source (1,1).
  p.drawImage(src, Rect(0, 0, 2, 2), Rect(0, 0, 4, 4));
  EXPECT_EQ(img.color(1, 1), kRed);
  EXPECT_EQ(img.color(2, 1), kBlue);
  EXPECT_EQ(img.color(1, 2), kBlack);
  EXPECT_EQ(img.color(3, 3), kWhite);

  Image tiled = velmora::test::solidImage(5, 3, Color::rgb(1, 2, 3));
  Painter t(tiled);
  // Tiles repeat every 2 pixels from the rectangle's origin, so target (x, y) shows source (x % 2,
  // y % 2). For example, (3,1) maps to (1,1), white, and (1,2) maps to (1,0), blue.
  t.drawTiled(src, Rect(0, 0, 5, 3));
  EXPECT_EQ(tiled.color(0, 0), kRed);
  EXPECT_EQ(tiled.color(2, 0), kRed);
  EXPECT_EQ(tiled.color(4, 0), kRed);  // a partial tile at the edge
  EXPECT_EQ(tiled.color(3, 1), kWhite);
  EXPECT_EQ(tiled.color(1, 2), kBlue);
}

// A framed nine-patch: picture 5x5 with corners red, edges green, centre
// blue; stretch runs are the middle column and row; content insets 1,2,1,1.
Image framedNinePatch() {
  const Color green = Color::rgb(0, 255, 0);
  // A one-pixel frame surrounds the picture at offsets 1..5; midX and midY pick picture column 2
  // and row 2, the stretch runs.
  Image framed(7, 7);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool midX = x >= 2 && x < 3;
      const bool midY = y >= 2 && y < 3;
      const Color c = midX && midY ? kBlue : (midX || midY) ? green : kRed;
      framed.setPixel(x + 1, y + 1, c.toPremultiplied());
    }
  }
  // Opaque black in the frame marks the stretch runs on the top and left edges and the content
  // area on the bottom and right edges.
  const std::uint32_t marker = kBlack.toPremultiplied();
  // Stretch: top-row pixel 3 is picture column 2, left-column pixel 3 picture row 2.
  framed.setPixel(3, 0, marker);
  framed.setPixel(0, 3, marker);
  // Content: columns 1..3 of the picture, rows 2..3.
  for (int x = 2; x <= 4; ++x) framed.setPixel(x, 6, marker);
  for (int y = 3; y <= 4; ++y) framed.setPixel(6, y, marker);
  // A faint frame pixel is no marker.
  framed.setPixel(5, 0, Color::rgba(0, 0, 0, 250).toPremultiplied());
  return framed;
}

TEST(NinePatch, ParsesMarkers) {
  const NinePatch patch = NinePatch::fromFramed(framedNinePatch());
  ASSERT_EQ(patch.image.size(), Size(5, 5));
  EXPECT_EQ(patch.stretchX0, 2);
  // The run end is exclusive, so the run is column 2 alone; the faint pixel over picture column 4
  // does not widen it.
  EXPECT_EQ(patch.stretchX1, 3);
  EXPECT_EQ(patch.stretchY0, 2);
  EXPECT_EQ(patch.stretchY1, 3);
  // The fixed parts are the columns and rows outside the runs: 2 on each side of a 5-pixel picture
  // with run 2..3.
  EXPECT_EQ(patch.fixed(), Insets(2, 2, 2, 2));
  EXPECT_EQ(patch.padding, Insets(1, 2, 1, 1));
  EXPECT_EQ(patch.image.color(0, 0), kRed);  // the frame is not part of the picture

  std::string error;
  // A 2-pixel-wide image has no picture column left once its frame is removed, so parsing fails
  // with an error.
  EXPECT_TRUE(NinePatch::fromFramed(Image(2, 5), &error).image.empty());
  EXPECT_FALSE(error.empty());
  // No markers at all: everything stretches, content is the whole picture.
  const NinePatch plain = NinePatch::fromFramed(velmora::test::solidImage(4, 4, kRed));
  EXPECT_EQ(plain.fixed(), Insets());
  EXPECT_EQ(plain.padding, Insets());
}

TEST(NinePatch, DrawsCornersFixedAndStretchesTheRest) {
  const NinePatch patch = NinePatch::fromFramed(framedNinePatch());
  const Color green = Color::rgb(0, 255, 0);
  const Color bg = Color::rgb(9, 9, 9);
  Image img = velmora::test::solidImage(12, 9, bg);
  Painter p(img);
  // In the 10x7 target, columns 1..2 and 9..10 and rows 1..2 and 6..7 stay fixed. The 6 middle
  // columns and 3 middle rows stretch the single run pixel.
  p.drawNinePatch(patch, Rect(1, 1, 10, 7));
  EXPECT_EQ(inkBox(img, bg), Rect(1, 1, 10, 7));
  // Rows: 2 fixed (red/green/red), 3 stretched (green/blue/green), 2 fixed.
  const struct {
    int x, y;
    Color c;
  } cases[] = {
      {1, 1, kRed},  {2, 2, kRed},  {3, 1, green}, {8, 2, green}, {9, 1, kRed},  {10, 2, kRed},
      {1, 3, green}, {2, 5, green}, {3, 3, kBlue}, {8, 5, kBlue}, {9, 4, green}, {10, 5, green},
      {1, 6, kRed},  {2, 7, kRed},  {5, 7, green}, {9, 6, kRed},  {10, 7, kRed},
  };
  for (const auto& c : cases) EXPECT_EQ(img.color(c.x, c.y), c.c) << c.x << "," << c.y;
}

TEST(NinePatch, ClampsWhenSmallerThanTheFixedParts) {
  const NinePatch patch = NinePatch::fromFramed(framedNinePatch());
  const Color bg = Color::rgb(9, 9, 9);
  // Each size is below the 4x4 fixed parts on at least one axis. The patch still fills the
  // rectangle exactly and keeps its red corner at the origin.
  for (const Size s : {Size(3, 3), Size(1, 1), Size(4, 2), Size(2, 9)}) {
    Image img = velmora::test::solidImage(12, 12, bg);
    Painter p(img);
    p.drawNinePatch(patch, Rect(1, 1, s.w, s.h));
    EXPECT_EQ(inkBox(img, bg), Rect(1, 1, s.w, s.h)) << s.w << "x" << s.h;
    EXPECT_EQ(img.color(1, 1), kRed);
  }
  Image img = velmora::test::solidImage(4, 4, bg);
  Painter p(img);
  // A zero or negative size draws nothing, so all 16 pixels keep the background.
  p.drawNinePatch(patch, Rect(1, 1, 0, 5));
  p.drawNinePatch(patch, Rect(1, 1, -3, -3));
  EXPECT_EQ(countColor(img, bg), 16);
}

TEST(Painter, TextInkStaysInItsBox) {
  FontRef font = FontManager::instance().font(FontSpec{"DejaVu Sans", FontFamily::SansSerif, 20, 400, false});
  Image img = velmora::test::solidImage(120, 40, kWhite);
  Painter p(img);
  // The point is the top-left of the line box, and the returned advance must equal the font's own
  // measurement.
  const int advance = p.drawText(*font, U"Hił", Point(10, 5), kBlack);
  EXPECT_EQ(advance, font->textWidth(U"Hił"));
  const Rect ink = inkBox(img, kWhite);
  EXPECT_FALSE(ink.empty());
  EXPECT_GE(ink.x, 10);
  // One pixel of overhang past the advance is allowed; vertically the ink stays within one line
  // height below y 5.
  EXPECT_LE(ink.right(), 10 + advance + 1);
  EXPECT_GE(ink.y, 5);
  EXPECT_LE(ink.bottom(), 5 + font->lineHeight());
  // The stem of "H" is fully covered: exactly the text colour.
  EXPECT_GT(countColor(img, kBlack), 20);
  // Nothing drawn while invisible or clipped away.
  Image other = velmora::test::solidImage(120, 40, kWhite);
  Painter q(other);
  // Transparency 255 draws nothing, and a clip that ends at x 5 hides text starting at x 10.
  q.drawText(*font, U"Hił", Point(10, 5), kBlack.withTransparency(255));
  {
    ClipScope c(q, Rect(0, 0, 5, 40));
    q.drawText(*font, U"Hił", Point(10, 5), kBlack);
  }
  EXPECT_TRUE(inkBox(other, kWhite).empty());
}

TEST(Painter, AlignedAndWrappedText) {
  FontRef font = FontManager::instance().font(FontSpec{"DejaVu Sans", FontFamily::SansSerif, 16, 400, false});
  const int w = font->textWidth(U"MM");
  Image img = velmora::test::solidImage(100, 60, kWhite);
  Painter p(img);
  p.drawText(*font, U"MM", Rect(0, 0, 100, 60), kBlack, kAlignRight | kAlignBottom);
  const Rect ink = inkBox(img, kWhite);
  // Right and bottom alignment keep the ink within the last w + 2 columns and the last line height
  // of the box.
  EXPECT_GT(ink.x, 100 - w - 2);
  EXPECT_GT(ink.y, 60 - font->lineHeight() - 1);

  Image wrapped = velmora::test::solidImage(100, 100, kWhite);
  Painter q(wrapped);
  // A wrap width of w + 2 fits one "MM" per line, so the three words take three lines.
  TextLayoutRef layout = font->layout(U"MM MM MM", w + 2);
  ASSERT_EQ(layout->lines.size(), 3u);
  q.drawText(*font, *layout, Rect(0, 0, 100, 100), kBlack, kAlignHCenter | kAlignTop);
  const Rect block = inkBox(wrapped, kWhite);
  // The block's bottom falls inside the third line, and horizontal centring puts its left edge
  // near (100 - w) / 2.
  EXPECT_LE(block.bottom(), 3 * font->lineHeight());
  EXPECT_GT(block.bottom(), 2 * font->lineHeight());
  EXPECT_NEAR(block.x, (100 - w) / 2, 3);

  Image underlined = velmora::test::solidImage(100, 30, kWhite);
  Painter u(underlined);
  // The underline spans nearly the whole advance of the two dots and sits below the ascent, which
  // widens and lowers the ink box.
  u.drawText(*font, U"..", Point(0, 0), kBlack, kTextUnderline);
  EXPECT_GT(inkBox(underlined, kWhite).w, font->textWidth(U"..") - 2);
  EXPECT_GT(inkBox(underlined, kWhite).bottom(), font->ascent());
}

TEST(Painter, WrapsForeignPixels) {
  // A surface with a row pitch larger than its width, as SDL may give.
  std::vector<std::uint32_t> pixels(8 * 3, 0xFF000000u);
  Painter p(pixels.data(), 5, 3, 8);
  p.fillRect(Rect(0, 0, 100, 100), kWhite);
  EXPECT_EQ(pixels[4], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[5], 0xFF000000u);  // padding of the row untouched
  // Index 20 is (4, 2), showing that the pitch is applied on every row.
  EXPECT_EQ(pixels[8 * 2 + 4], 0xFFFFFFFFu);
  p.clear(kRed);
  // clear writes the premultiplied value; index 8 is the first pixel of row 1.
  EXPECT_EQ(pixels[8], kRed.toPremultiplied());
}

}  // namespace
}  // namespace tk
