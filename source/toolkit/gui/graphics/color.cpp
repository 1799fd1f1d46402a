/*
 * Parses the theme's "#..." colour notation into a Color. The hex digits are first checked and
 * packed into one value. Their count then picks the form: 3 or 4 digits are widened by doubling
 * each digit, 6 or 8 are used as they are, and any other count is rejected.
 */
#include "toolkit/gui/graphics/color.h"

namespace tk {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  const std::string_view digits = text.substr(1);
  std::uint32_t value = 0;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    // More than 8 digits shift bits out of value, but the length switch below rejects such strings
    // anyway.
    value = (value << 4) | std::uint32_t(d);
  }
  switch (digits.size()) {
    // Three digits leave the top byte at 0, so the colour is opaque.
    case 3:
    case 4: {
      // Each digit stands twice: #8CF = #88CCFF, #48CF = #4488CCFF.
      std::uint32_t wide = 0;
      for (char c : digits) wide = (wide << 8) | std::uint32_t(hexDigit(c)) * 0x11u;
      return Color(wide);
    }
    case 6:
    case 8:
      return Color(value);
    default:
      return std::nullopt;
  }
}

}  // namespace tk
