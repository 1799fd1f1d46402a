/*
 * Keeps the screen DPI and an optional override in two file-level values, and turns theme lengths
 * into pixels. dipToPixels and fontSizeToPixels scale by dpi / 96 and round down. Dimension::parse
 * reads a length's text into a value and a unit, which toPixels then converts.
 */
#include "toolkit/gui/theme/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tk {

namespace {
int gScreenDpi = 96;
int gDpiOverride = 0;

// floor(a / b) for b > 0.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

int screenDpi() { return gScreenDpi; }
void setScreenDpi(int dpi) { gScreenDpi = (dpi >= 30 && dpi <= 1000) ? dpi : 96; }
int dpiOverride() { return gDpiOverride; }

bool setDpiOverride(int dpi) {
  if (dpi != 0 && (dpi < 72 || dpi > 500)) return false;
  gDpiOverride = dpi;
  return true;
}

int dpiInUse() { return gDpiOverride != 0 ? gDpiOverride : gScreenDpi; }

// The product is widened to long long so that n * dpi cannot overflow int, and floorDiv also
// rounds negative values down: 10 at 144 dpi gives 15, and -1 at 96 dpi gives -1.
int dipToPixels(int n, int dpi) { return int(floorDiv(static_cast<long long>(n) * dpi, 96)); }

int fontSizeToPixels(std::int32_t size, int dpi) {
  long long px = size;
  // A scaled 12pt size at 120 dpi gives 12 * 120 / 96 = 15 pixels; a plain size is already in
  // pixels, and both are clamped to 1..2000.
  if (isScaledFontSize(size)) px = floorDiv(static_cast<long long>(fontSizeValue(size)) * dpi, 96);
  return int(std::clamp<long long>(px, 1, 2000));
}

std::optional<Dimension> Dimension::parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  Dimension d;
  if (text.ends_with("pt")) {
    d.unit = Unit::Pt;
    text.remove_suffix(2);
  } else if (text.ends_with("%")) {
    d.unit = Unit::Percent;
    text.remove_suffix(1);
  } else if (text.ends_with("px")) {
    text.remove_suffix(2);
  }
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Whole numbers; a fraction ("1.5pt") is cut to its whole part.
  std::string_view whole = text.substr(0, text.find('.'));
  std::string_view fraction = whole.size() < text.size() ? text.substr(whole.size() + 1) : std::string_view();
  for (char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // An empty whole part or a lone minus, as in ".5" or "-.5", gives 0 when digits follow the
  // point; "." or "-" on its own gives nothing.
  if (whole.empty() || whole == "-") {
    if (fraction.empty()) return std::nullopt;
    d.value = 0;
    return d;
  }
  // from_chars reads the minus sign itself and leftovers are rejected, so "12 pt" (space before
  // the unit) or an out-of-range number gives nothing.
  const auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), d.value);
  if (ec != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
  return d;
}

int Dimension::toPixels(int dpi, int inherited) const {
  switch (unit) {
    case Unit::Pt:
      return dipToPixels(value, dpi);
    case Unit::Percent:
      return int(floorDiv(static_cast<long long>(inherited) * value, 100));
    case Unit::Px:
      break;
  }
  return value;
}

}  // namespace tk
