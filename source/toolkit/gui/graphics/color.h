#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tk {

// A colour in the theme's notation: 0xAARRGGBB where AA is the TRANSPARENCY,
// 00 opaque and FF invisible (the inverse of PNG alpha). So Color(0xACACAC)
// is an opaque grey and Color(0xFFFFFFFF) draws nothing.
class Color {
 public:
  constexpr Color() = default;  // opaque black
  constexpr explicit Color(std::uint32_t argb) : argb_(argb) {}
  static constexpr Color rgb(int r, int g, int b) { return Color(pack(0, r, g, b)); }
  // transparency: 0 opaque .. 255 invisible.
  static constexpr Color rgba(int r, int g, int b, int transparency) { return Color(pack(transparency, r, g, b)); }
  static constexpr Color invisible() { return Color(0xFF000000u); }

  // Parses "#RGB", "#ARGB", "#RRGGBB" or "#AARRGGBB" (either case; short forms
  // double each digit). Anything else gives nothing.
  static std::optional<Color> parse(std::string_view text);

  constexpr std::uint32_t argb() const { return argb_; }
  constexpr int red() const { return (argb_ >> 16) & 0xFF; }
  constexpr int green() const { return (argb_ >> 8) & 0xFF; }
  constexpr int blue() const { return argb_ & 0xFF; }
  constexpr int transparency() const { return argb_ >> 24; }
  constexpr int opacity() const { return 255 - transparency(); }
  constexpr bool isOpaque() const { return transparency() == 0; }
  constexpr bool isInvisible() const { return transparency() == 255; }

  constexpr Color withTransparency(int t) const { return Color((argb_ & 0xFFFFFFu) | (std::uint32_t(t & 0xFF) << 24)); }

  // The premultiplied pixel (A = opacity) of this colour.
  constexpr std::uint32_t toPremultiplied() const {
    const std::uint32_t a = opacity();
    return (a << 24) | (mul(red(), a) << 16) | (mul(green(), a) << 8) | mul(blue(), a);
  }
  // The colour of a premultiplied pixel (colour channels of an invisible pixel are 0).
  static constexpr Color fromPremultiplied(std::uint32_t pixel) {
    const std::uint32_t a = pixel >> 24;
    if (a == 0) return invisible();
    auto un = [a](std::uint32_t c) { return std::uint32_t(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
    return Color(((255 - a) << 24) | (un((pixel >> 16) & 0xFF) << 16) | (un((pixel >> 8) & 0xFF) << 8) |
                 un(pixel & 0xFF));
  }

  constexpr bool operator==(const Color&) const = default;

  // x * a / 255, rounded, for x and a in 0..255.
  static constexpr std::uint32_t mul(std::uint32_t x, std::uint32_t a) {
    const std::uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
  }

 private:
  static constexpr std::uint32_t pack(int a, int r, int g, int b) {
    return (std::uint32_t(a & 0xFF) << 24) | (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) |
           std::uint32_t(b & 0xFF);
  }

  std::uint32_t argb_ = 0;
};

// Premultiplied ARGB32 pixels (A = opacity, the layout of SDL's ARGB8888).
namespace pixel {
constexpr std::uint32_t alpha(std::uint32_t p) { return p >> 24; }
constexpr std::uint32_t red(std::uint32_t p) { return (p >> 16) & 0xFF; }
constexpr std::uint32_t green(std::uint32_t p) { return (p >> 8) & 0xFF; }
constexpr std::uint32_t blue(std::uint32_t p) { return p & 0xFF; }
// Straight (not premultiplied) opacity and channels to a premultiplied pixel.
constexpr std::uint32_t fromStraight(int opacity, int r, int g, int b) {
  const std::uint32_t a = opacity & 0xFF;
  return (a << 24) | (Color::mul(r & 0xFF, a) << 16) | (Color::mul(g & 0xFF, a) << 8) | Color::mul(b & 0xFF, a);
}
// Every channel of p scaled by a / 255.
constexpr std::uint32_t scale(std::uint32_t p, std::uint32_t a) {
  // Two channels at a time: 0x00AA00GG and 0x00RR00BB.
  std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  std::uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
  ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  return (ag << 8) | rb;
}
// Source over destination, both premultiplied.
constexpr std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  return src + scale(dst, 255 - a);
}
}  // namespace pixel

}  // namespace tk
