/*
 * Converts between UTF-8 and UTF-32, validates UTF-8 and classifies characters, with utf8proc
 * supplying lower-case mappings and general categories beyond ASCII. Malformed bytes and
 * non-scalar values become U+FFFD rather than errors. decodeOne is shared by conversion and
 * validation, and charClassAt by the three word functions, so they agree on which positions belong
 * to a word.
 */
#include "toolkit/base/utf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <utf8proc.h>

namespace tk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Surrogates and values above 0x10FFFF are not scalars and are replaced by U+FFFD.
bool isScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Decodes one character at text[i]; advances i past what was consumed.
// A malformed sequence consumes its lead byte alone, so resynchronisation
// happens at the next byte.
char32_t decodeOne(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  // 0xC0, 0xC1 and bytes above 0xF4 fall to the last branch: the first two can only start overlong
  // forms, the rest would exceed 0x10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1F;
    minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0F;
    minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07;
    minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // A sequence cut short by the end of text gives one replacement for its lead byte.
  if (i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Example: E0 80 80 decodes to 0, below the minimum 0x800, so only the lead byte is consumed and
  // each 80 then gives its own U+FFFD.
  if (c < minimum || !isScalar(c)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

void encodeOne(char32_t c, std::string& out) {
  if (!isScalar(c)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // c is at most 0x10FFFF here, so c >> 18 is at most 4 and the lead byte at most F4.
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::u32string fromUtf8(std::string_view text) {
  std::u32string out;
  fromUtf8(text, out);
  return out;
}

void fromUtf8(std::string_view text, std::u32string& out) {
  // Never more characters than bytes; written in place, then cut.
  out.resize(text.size());
  char32_t* o = out.data();
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      *o++ = b;
      ++i;
    } else {
      *o++ = decodeOne(text, i);
    }
  }
  // Example: "aé" is 3 bytes but 2 characters, so the 3-slot buffer is cut to 2.
  out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string toUtf8(std::u32string_view text) {
  std::string out;
  appendUtf8(text, out);
  return out;
}

void appendUtf8(std::u32string_view text, std::string& out) {
  out.reserve(out.size() + text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      encodeOne(c, out);
    }
  }
}

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of ASCII eight bytes at a time.
    while (i + 8 <= text.size()) {
      std::uint64_t blok;
      std::memcpy(&blok, text.data() + i, sizeof blok);
      // A byte with its high bit set ends the fast scan for that block; decodeOne then takes the
      // bytes one at a time.
      if ((blok & 0x8080808080808080ull) != 0) break;
      i += 8;
    }
    if (i >= text.size()) break;
    const std::size_t before = i;
    const char32_t c = decodeOne(text, i);
    // A genuine U+FFFD takes three bytes; a replacement for a fault takes one.
    if (c == kReplacement && i - before != 3) return false;
  }
  return true;
}

char32_t toLower(char32_t c) {
  // Other scalars go to utf8proc's lower-case mapping, one code point to one, so the text's length
  // never changes.
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (!isScalar(c)) return c;
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

std::u32string toLower(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) c = toLower(c);
  return out;
}

// Lists the characters of the Unicode White_Space property.
bool isWhiteSpace(char32_t c) {
  switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2000:
    case 0x2001:
    case 0x2002:
    case 0x2003:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return false;
  }
}

// Runs of white space of any length separate words, so "  a  b " gives {"a", "b"} with no empty
// words.
std::vector<std::u32string> splitWords(std::u32string_view text) {
  std::vector<std::u32string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isWhiteSpace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isWhiteSpace(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::u32string trim(std::u32string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && isWhiteSpace(text[b])) ++b;
  while (e > b && isWhiteSpace(text[e - 1])) --e;
  return std::u32string(text.substr(b, e - b));
}

}  // namespace tk

namespace tk {

namespace {

bool isWordChar(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  if (!isScalar(c)) return false;
  // Letters, marks, numbers and connector punctuation count, matching the ASCII letters, digits
  // and underscore above.
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
    case UTF8PROC_CATEGORY_PC:
      return true;
    default:
      return false;
  }
}

bool isDigit(char32_t c) {
  return isScalar(c) && utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ND;
}

// Only Nd counts as a digit here, so marks, other numbers and '_' count as letters.
bool isLetter(char32_t c) { return isWordChar(c) && !isDigit(c); }

}  // namespace

CharClass charClassAt(std::u32string_view text, int pos) {
  const int n = int(text.size());
  // Outside the text counts as space, so callers may probe past either end.
  if (pos < 0 || pos >= n) return CharClass::Space;
  const char32_t c = text[std::size_t(pos)];
  if (isWordChar(c)) return CharClass::Word;
  if (isWhiteSpace(c)) return CharClass::Space;
  // Inside a word as UAX #29 keeps them: MidLetter between letters, MidNum between digits.
  if (pos > 0 && pos + 1 < n) {
    const char32_t a = text[std::size_t(pos - 1)], b = text[std::size_t(pos + 1)];
    // Example: the apostrophe in "don't" lies between letters and joins the word.
    if ((c == U'\'' || c == U'\u2019') && isLetter(a) && isLetter(b)) return CharClass::Word;
    // Example: the '.' in "3.14" joins the number, while the one in "end." is Other.
    if ((c == U'.' || c == U',') && isDigit(a) && isDigit(b)) return CharClass::Word;
  }
  return CharClass::Other;
}

int previousWordStart(std::u32string_view text, int pos) {
  // Skips back over non-word characters, then over the word before them, landing on its first
  // character.
  pos = std::clamp(pos, 0, int(text.size()));
  while (pos > 0 && charClassAt(text, pos - 1) != CharClass::Word) --pos;
  while (pos > 0 && charClassAt(text, pos - 1) == CharClass::Word) --pos;
  return pos;
}

int nextWordEnd(std::u32string_view text, int pos) {
  const int n = int(text.size());
  // Mirrors previousWordStart: past non-word characters, then past the next word, landing just
  // after it.
  pos = std::clamp(pos, 0, n);
  while (pos < n && charClassAt(text, pos) != CharClass::Word) ++pos;
  while (pos < n && charClassAt(text, pos) == CharClass::Word) ++pos;
  return pos;
}

std::pair<int, int> wordAround(std::u32string_view text, int pos) {
  const int n = int(text.size());
  if (n == 0) return {0, 0};
  pos = std::clamp(pos, 0, n);
  // Past the end, or just after a word, the word on the left is taken: "ab cd" at 2 (the space)
  // gives {0, 2}.
  if (pos == n ||
      (charClassAt(text, pos) != CharClass::Word && pos > 0 && charClassAt(text, pos - 1) == CharClass::Word))
    --pos;
  const CharClass k = charClassAt(text, pos);
  // The range grows over neighbours of the same class, so a run of spaces or punctuation is
  // selected whole.
  int a = pos, b = pos + 1;
  // A line break is a run of its own: a double click never selects across it.
  auto same = [&](int i) { return charClassAt(text, i) == k && text[std::size_t(i)] != U'\n'; };
  // On a newline the range stays that one character.
  if (text[std::size_t(pos)] != U'\n') {
    while (a > 0 && same(a - 1)) --a;
    while (b < n && same(b)) ++b;
  }
  return {a, b};
}

}  // namespace tk
