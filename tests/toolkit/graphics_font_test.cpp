/*
 * Tests how FontManager resolves face lists to installed font files, its caching of font handles,
 * glyph metrics, and TextLayout's line breaking and layout caching. The expected results assume
 * the DejaVu fonts are installed.
 */
#include "toolkit/gui/graphics/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/base/utf.h"

namespace tk {
namespace {

// Builds a FontSpec; by default it is weight 400, upright and of the sans-serif family.
FontSpec spec(const char* faces, int px, int weight = 400, bool italic = false,
              FontFamily family = FontFamily::SansSerif) {
  return FontSpec{faces, family, px, weight, italic};
}

// Keeps only the part after the last '/'. With no '/' the position is npos, and npos + 1 wraps to
// 0, giving the whole path.
std::string fileOf(const FontRef& f) {
  const std::string& path = f->fileName();
  return path.substr(path.find_last_of('/') + 1);
}

// The first face in the comma-separated list that is installed wins. Matching ignores case and
// surrounding spaces, and the installed spelling is returned. No match, or an empty list, gives
// "".
TEST(Fonts, ResolvesTheFirstInstalledFaceThenTheFamily) {
  auto& fonts = FontManager::instance();
  EXPECT_EQ(fonts.firstInstalledFace("Helvetica Neue,No Such Face,dejavu sans,Liberation Sans"), "DejaVu Sans");
  EXPECT_EQ(fonts.firstInstalledFace(" No Such Face , DejaVu Sans Mono"), "DejaVu Sans Mono");
  EXPECT_EQ(fonts.firstInstalledFace("No Such Face"), "");
  EXPECT_EQ(fonts.firstInstalledFace(""), "");

  EXPECT_EQ(fileOf(fonts.font(spec("Helvetica Neue,Verdana,DejaVu Sans", 13))), "DejaVuSans.ttf");
  // Nothing of the list installed: the generic family decides.
  const FontRef mono = fonts.font(spec("No Such Face", 13, 400, false, FontFamily::MonoSpace));
  EXPECT_NE(mono->familyName().find("Mono"), std::string::npos) << mono->familyName();
  const FontRef sans = fonts.font(spec("", 13));
  EXPECT_FALSE(sans->fileName().empty());
}

// Calling prepareInBackground a second time must do nothing, and later lookups must give the same
// answers as without it.
TEST(Fonts, PreparedInTheBackgroundResolveAsBefore) {
  auto& fonts = FontManager::instance();
  // The start-up's call, then everything waits for it; a second call does nothing.
  fonts.prepareInBackground();
  fonts.prepareInBackground();
  EXPECT_EQ(fonts.firstInstalledFace("No Such Face,dejavu sans"), "DejaVu Sans");
  EXPECT_EQ(fileOf(fonts.font(spec("No Such Face,DejaVu Sans", 13))), "DejaVuSans.ttf");
  const std::vector<std::string> faces = fonts.availableFontFaces();
  EXPECT_EQ(std::count(faces.begin(), faces.end(), "DejaVu Sans"), 1);
}

// After sorting, adjacent_find reaching the end shows the list holds no duplicates.
TEST(Fonts, ListsEachInstalledFamilyOnce) {
  const std::vector<std::string> faces = FontManager::instance().availableFontFaces();
  EXPECT_EQ(std::count(faces.begin(), faces.end(), "DejaVu Sans"), 1);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), "DejaVu Sans Mono"), 1);
  std::vector<std::string> sorted = faces;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// Weight 900 selects the bold file and italic selects the oblique file; both together select the
// bold-oblique file.
TEST(Fonts, HeavyAndItalicFaces) {
  auto& fonts = FontManager::instance();
  EXPECT_EQ(fileOf(fonts.font(spec("DejaVu Sans", 13, 900))), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(fileOf(fonts.font(spec("DejaVu Sans", 13, 400, true))), "DejaVuSans-Oblique.ttf");
  EXPECT_EQ(fileOf(fonts.font(spec("DejaVu Sans", 13, 900, true))), "DejaVuSans-BoldOblique.ttf");
  // A heavy glyph is wider than the normal one.
  EXPECT_GT(fonts.font(spec("DejaVu Sans", 20, 900))->textWidth(U"mmmm"),
            fonts.font(spec("DejaVu Sans", 20, 400))->textWidth(U"mmmm"));
}

// The cache key ignores the case of the face, but a different size gives a different handle.
// clearCaches makes the next lookup create a new handle, while handles already given out still
// measure text.
TEST(Fonts, CachedUntilCleared) {
  auto& fonts = FontManager::instance();
  const FontRef a = fonts.font(spec("DejaVu Sans", 14));
  EXPECT_EQ(a, fonts.font(spec("dejavu sans", 14)));
  EXPECT_NE(a, fonts.font(spec("DejaVu Sans", 15)));
  fonts.clearCaches();
  const FontRef b = fonts.font(spec("DejaVu Sans", 14));
  EXPECT_NE(a, b);
  // The old handle still works.
  EXPECT_EQ(a->textWidth(U"abc"), b->textWidth(U"abc"));
}

TEST(Fonts, MetricsAndMeasurement) {
  const FontRef f = FontManager::instance().font(spec("DejaVu Sans", 13));
  EXPECT_GT(f->ascent(), 0);
  EXPECT_GT(f->descent(), 0);
  // Line height must at least cover ascent plus descent; at 13 px it stays within 20.
  EXPECT_GE(f->lineHeight(), f->ascent() + f->descent());
  EXPECT_LE(f->lineHeight(), 20);
  EXPECT_GT(f->spaceWidth(), 0);
  EXPECT_EQ(f->textWidth(U""), 0);
  EXPECT_EQ(f->textWidth(U"ab"), f->advance(U'a') + f->advance(U'b'));
  // A newline adds no width to the text.
  EXPECT_EQ(f->textWidth(U"a\nb"), f->textWidth(U"ab"));
  // Polish letters have glyphs of their own.
  for (char32_t c : std::u32string(U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")) {
    EXPECT_GT(f->glyph(c).advance, 0);
    EXPECT_GT(f->glyph(c).coverage.size(), 0u);
  }
  // Larger sizes measure wider.
  EXPECT_GT(FontManager::instance().font(spec("DejaVu Sans", 26))->textWidth(U"Velmora"), f->textWidth(U"Velmora"));
}

// Collects the text of each laid-out line, in order.
std::vector<std::u32string> lineTexts(const TextLayout& l) {
  std::vector<std::u32string> out;
  for (const auto& line : l.lines) out.push_back(line.text);
  return out;
}

TEST(TextLayout, BreaksAtWhiteSpaceAndInsideLongWords) {
  const FontRef f = FontManager::instance().font(spec("DejaVu Sans Mono", 12, 400, false, FontFamily::MonoSpace));
  const int cw = f->advance(U'x');  // every character is this wide
  ASSERT_EQ(f->advance(U' '), cw);
  const struct {
    std::u32string text;
    int widthInChars;  // 0: no limit
    int maxLines;
    std::vector<std::u32string> lines;
    bool truncated;
  } cases[] = {
      {U"aaa bbb ccc", 7, 0, {U"aaa bbb", U"ccc"}, false},
      {U"aaa bbb ccc", 11, 0, {U"aaa bbb ccc"}, false},
      {U"aaa bbb ccc", 3, 0, {U"aaa", U"bbb", U"ccc"}, false},
      {U"aaa   bbb", 5, 0, {U"aaa", U"bbb"}, false},  // the spaces at the break go
      {U"abcdefghij", 4, 0, {U"abcd", U"efgh", U"ij"}, false},
      {U"ab abcdefgh", 4, 0, {U"ab", U"abcd", U"efgh"}, false},
      {U"https://example.org/a", 8, 0, {U"https://", U"example.", U"org/a"}, false},
      {U"one\ntwo three", 0, 0, {U"one", U"two three"}, false},
      {U"one\n\ntwo", 20, 0, {U"one", U"", U"two"}, false},
      {U"", 10, 0, {U""}, false},
      {U" ", 10, 0, {U" "}, false},
      {U"  lead", 10, 0, {U"  lead"}, false},
      {U"trail  ", 10, 0, {U"trail"}, false},
      {U"aaa bbb ccc", 3, 2, {U"aaa", U"bbb"}, true},
      {U"aaa bbb", 3, 2, {U"aaa", U"bbb"}, false},
      {U"a\u00A0b c", 3, 0, {U"a\u00A0b", U"c"}, false},  // no break at a no-break space
      {U"x", 0, 0, {U"x"}, false},
      {U"wide", 1, 0, {U"w", U"i", U"d", U"e"}, false},  // at least one character per line
  };
  for (const auto& c : cases) {
    const TextLayout l = f->layoutUncached(c.text, c.widthInChars * cw, c.maxLines);
    EXPECT_EQ(lineTexts(l), c.lines) << tk::toUtf8(c.text);
    EXPECT_EQ(l.truncated, c.truncated);
    // Even empty text yields one line, so the height is always the line count times lineHeight.
    EXPECT_EQ(l.height(), int(c.lines.size()) * f->lineHeight());
    int widest = 0;
    for (const auto& line : l.lines) {
      EXPECT_EQ(line.width, f->textWidth(line.text));
      // The width check skips 0 (no limit) and 1.
      if (c.widthInChars > 1) {
        EXPECT_LE(line.width, c.widthInChars * cw);
      }
      widest = std::max(widest, line.width);
    }
    EXPECT_EQ(l.width, widest);
  }
}

// Layouts are cached by text, width and line limit: the same three give the same handle, and a
// change in any one gives another. A cached layout matches an uncached one.
TEST(TextLayout, CachedPerTextWidthAndLines) {
  const FontRef f = FontManager::instance().font(spec("DejaVu Sans", 13));
  const TextLayoutRef a = f->layout(U"Naprawić błąd w eksporcie", 80);
  EXPECT_EQ(a, f->layout(U"Naprawić błąd w eksporcie", 80));
  EXPECT_NE(a, f->layout(U"Naprawić błąd w eksporcie", 81));
  EXPECT_NE(a, f->layout(U"Naprawić błąd w eksporcie", 80, 1));
  EXPECT_NE(a, f->layout(U"Naprawić błąd w eksporci", 80));
  EXPECT_EQ(lineTexts(*a), lineTexts(f->layoutUncached(U"Naprawić błąd w eksporcie", 80)));
}

}  // namespace
}  // namespace tk
