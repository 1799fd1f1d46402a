#include "toolkit/base/utf.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
  bool valid;
};

TEST(Utf, DecodesAndReplacesFaults) {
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
  const std::u32string bad{char32_t(0xD800), char32_t(0x110000), U'x'};
  const std::string out = tk::toUtf8(bad);
  EXPECT_TRUE(tk::isValidUtf8(out));
  EXPECT_EQ(tk::fromUtf8(out), U"\uFFFD\uFFFDx");
}

TEST(Utf, LowerCasesPerCodePoint) {
  EXPECT_EQ(tk::toLower(U"\u017B\u00D3\u0141W ABC \u03A3\u03A3"), U"\u017C\u00F3\u0142w abc \u03C3\u03C3");
  // One-to-one: the dotted capital I keeps the length.
  EXPECT_EQ(tk::toLower(U"\u0130").size(), 1u);
  EXPECT_EQ(tk::toLower(char32_t(0xD800)), char32_t(0xD800));
}

TEST(Utf, SplitsAtUnicodeWhiteSpace) {
  const std::u32string text = U"  ala\u00A0ma\u3000kota\t\n#5 \u2028";
  const std::vector<std::u32string> expected = {U"ala", U"ma", U"kota", U"#5"};
  EXPECT_EQ(tk::splitWords(text), expected);
  EXPECT_TRUE(tk::splitWords(U" \u2003 ").empty());
  EXPECT_FALSE(tk::isWhiteSpace(0x200B));  // zero width space is not White_Space
  EXPECT_EQ(tk::trim(U"\u00A0 a b \t"), U"a b");
}

}  // namespace
