#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tk {

// DPI. The DPI in use is the override when it is not 0, else the screen DPI
// (96 until the application measures the screen).
int screenDpi();
void setScreenDpi(int dpi);  // values outside 30..1000 are taken as 96
int dpiOverride();
// Accepts 0 (no override) or 72..500 and answers true; otherwise keeps the
// value held and answers false. Sends no theme-changed notification.
bool setDpiOverride(int dpi);
int dpiInUse();

// Device-independent units ("pt" of the theme, window sizes): n * dpi / 96,
// rounded down.
int dipToPixels(int n, int dpi);
inline int dipToPixels(int n) { return dipToPixels(n, dpiInUse()); }

// A font size is an int32: with bit 28 set the low bits are a DPI-scaled size
// in points, otherwise pixels.
constexpr std::int32_t kFontSizeScaledFlag = 1 << 28;
constexpr std::int32_t makeScaledFontSize(int points) { return std::int32_t(points) | kFontSizeScaledFlag; }
constexpr bool isScaledFontSize(std::int32_t size) { return (size & kFontSizeScaledFlag) != 0; }
constexpr int fontSizeValue(std::int32_t size) { return size & ~kFontSizeScaledFlag; }
// Pixel size of a font size: a scaled size is points * dpi / 96 (the theme's "pt"), rounded
// down; a plain one is pixels. Never below 1.
int fontSizeToPixels(std::int32_t size, int dpi);
inline int fontSizeToPixels(std::int32_t size) { return fontSizeToPixels(size, dpiInUse()); }

// A length as the theme writes it: "12" pixels, "3pt" device-independent
// units, "120%" of the inherited value.
struct Dimension {
  enum class Unit { Px, Pt, Percent };
  int value = 0;
  Unit unit = Unit::Px;

  // "", junk or a trailing unit other than pt/% give nothing. Signs allowed.
  static std::optional<Dimension> parse(std::string_view text);
  // Pixels; a percentage is of `inherited` (itself in pixels).
  int toPixels(int dpi, int inherited = 0) const;
  bool operator==(const Dimension&) const = default;
};

}  // namespace tk
