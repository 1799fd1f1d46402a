/*
 * Checks the toolkit's text helpers against fixed tables of inputs and expected results. The
 * helpers covered are UTF-8 decoding with replacement, UTF-8 encoding, per code point
 * lower-casing, splitting and trimming at Unicode white space, and the word boundaries used for
 * caret moves and double-click selection. Each table row carries a name, and that name is streamed
 * into the failure message.
 */
#include "toolkit/base/utf.h"

#include <gtest/gtest.h>

namespace {

// One decoding case: the raw bytes, the code points fromUtf8 must give, and whether isValidUtf8
// accepts the bytes.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
  bool valid;
};

TEST(Utf, DecodesAndReplacesFaults) {
  // Each byte that cannot start or continue a well-formed sequence becomes one U+FFFD: the
  // overlong pair gives two, the encoded surrogate three and the sequence above U+10FFFF four.
  // After a cut-off lead byte, the next byte is read anew, so the parenthesis survives. A genuine
  // U+FFFD in the input still counts as valid.
  const DecodeCase cases[] = {
      {"ascii", "abc", U"abc", true},
      {"polish", "\xC5\xBC\xC3\xB3\xC5\x82w", U"\u017C\u00F3\u0142w", true},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600", true},
      {"genuine replacement", "\xEF\xBF\xBD", U"\uFFFD", true},
      {"lone continuation", "a\x80z", U"a\uFFFDz", false},
      {"truncated", "a\xE2\x82", U"a\uFFFD\uFFFD", false},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD", false},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},
      {"above range", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"lead then ascii", "\xC3(", U"\uFFFD(", false},
      {"empty", "", U"", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tk::fromUtf8(c.bytes), c.expected) << c.name;
    EXPECT_EQ(tk::isValidUtf8(c.bytes), c.valid) << c.name;
  }
}

TEST(Utf, EncodesAndNeverEmitsInvalidUtf8) {
  EXPECT_EQ(tk::toUtf8(U"\u017C\U0001F600"), "\xC5\xBC\xF0\x9F\x98\x80");
  // A surrogate and a value past U+10FFFF are each written as a replacement, so the output decodes
  // to two U+FFFD and the x.
  const std::u32string bad{char32_t(0xD800), char32_t(0x110000), U'x'};
  const std::string out = tk::toUtf8(bad);
  EXPECT_TRUE(tk::isValidUtf8(out));
  EXPECT_EQ(tk::fromUtf8(out), U"\uFFFD\uFFFDx");
}

TEST(Utf, LowerCasesPerCodePoint) {
  EXPECT_EQ(tk::toLower(U"\u017B\u00D3\u0141W ABC \u03A3\u03A3"), U"\u017C\u00F3\u0142w abc \u03C3\u03C3");
  // One-to-one: the dotted capital I keeps the length.
  EXPECT_EQ(tk::toLower(U"\u0130").size(), 1u);
  // A lone surrogate has no case mapping and comes back unchanged.
  EXPECT_EQ(tk::toLower(char32_t(0xD800)), char32_t(0xD800));
}

TEST(Utf, SplitsAtUnicodeWhiteSpace) {
  // No-break space, ideographic space, tab, newline and line separator all split. Leading and
  // trailing runs yield no empty words.
  const std::u32string text = U"  ala\u00A0ma\u3000kota\t\n#5 \u2028";
  const std::vector<std::u32string> expected = {U"ala", U"ma", U"kota", U"#5"};
  EXPECT_EQ(tk::splitWords(text), expected);
  EXPECT_TRUE(tk::splitWords(U" \u2003 ").empty());
  EXPECT_FALSE(tk::isWhiteSpace(0x200B));  // zero width space is not White_Space
  EXPECT_EQ(tk::trim(U"\u00A0 a b \t"), U"a b");
}

// Caret stops for Ctrl+Left / Ctrl+Right and the run a double click selects.
TEST(Utf, WordBoundariesFollowUnicodeCategories) {
  // Indices: the first word runs 0 to 6, the hyphen sits at 6, the second word runs 7 to 12, the
  // space is at 12 and the last word runs 13 to 17. From the hyphen, nextWordEnd passes it and
  // stops at 12; from 12, previousWordStart goes back to 7.
  const std::u32string polish = U"za\u017C\u00F3\u0142\u0107-g\u0119\u015Bl\u0105 ja\u017A\u0144";  // zażółć-gęślą jaźń
  const struct {
    const char* name;
    std::u32string text;
    int from;
    int previousStart;
    int nextEnd;
  } cases[] = {
      {"polish from the start", polish, 0, 0, 6},
      {"polish at the hyphen", polish, 6, 0, 12},
      {"polish inside the second word", polish, 9, 7, 12},
      {"polish at the space", polish, 12, 7, 17},
      {"polish at the end", polish, 17, 13, 17},
      {"apostrophe between letters", U"don't stop", 0, 0, 5},
      {"apostrophe at a word end", U"dogs' bowl", 0, 0, 4},
      {"decimal point between digits", U"x 3.14 y", 2, 0, 6},
      {"full stop after a word", U"end. next", 0, 0, 3},
      {"underscore joins", U"a_b c", 0, 0, 3},
      {"combining mark stays inside", U"e\u0301te x", 0, 0, 4},
      {"leading white space", U"  lead", 0, 0, 6},
      {"punctuation only", U"-- ++", 2, 0, 5},
      {"empty", U"", 0, 0, 0},
      {"out of range is clamped", U"ab cd", 99, 3, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tk::previousWordStart(c.text, c.from), c.previousStart) << c.name;
    EXPECT_EQ(tk::nextWordEnd(c.text, c.from), c.nextEnd) << c.name;
  }

  // wordAround gives the half-open run holding the position. At a word's end it takes the word
  // before, so 17 gives 13 to 17. White space and punctuation form runs of their own, as 1 to 4 in
  // "a   b" and 1 to 3 in "a--b".
  const struct {
    std::u32string text;
    int at;
    std::pair<int, int> run;
  } runs[] = {
      {polish, 9, {7, 12}},       {polish, 2, {0, 6}},        {polish, 17, {13, 17}}, {U"a   b", 2, {1, 4}},
      {U"line\nnext", 4, {0, 4}}, {U"line\nnext", 5, {5, 9}}, {U"", 0, {0, 0}},       {U"a--b", 2, {1, 3}},
  };
  for (const auto& r : runs) EXPECT_EQ(tk::wordAround(r.text, r.at), r.run) << tk::toUtf8(r.text) << " at " << r.at;
}

}  // namespace
