#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "toolkit/gui/graphics/color.h"
#include "toolkit/gui/graphics/font.h"
#include "toolkit/gui/graphics/geometry.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/graphics/nine_patch.h"

namespace tk {

// Text drawing flags.
inline constexpr std::uint32_t kTextUnderline = 1;

// Software drawing into premultiplied ARGB32 pixels (an Image, or the pixels
// of an SDL_Surface in SDL_PIXELFORMAT_ARGB8888). Every operation takes
// coordinates relative to the current origin and is clipped to the current
// clip; colours and images are faded by the current alpha. Pixel-exact and
// the same on every machine.
class Painter {
 public:
  explicit Painter(Image& target);
  // stride in pixels (an SDL surface's pitch / 4). The pixels are not owned.
  Painter(std::uint32_t* pixels, int width, int height, int stride);

  int width() const { return width_; }
  int height() const { return height_; }

  // Origin: where local (0, 0) lies on the target.
  Point origin() const { return origin_; }
  void setOrigin(Point p) { origin_ = p; }
  void translate(int dx, int dy) { origin_ = origin_ + Point(dx, dy); }

  // Clip stack. pushClip intersects with the current clip; popClip restores
  // the previous one. clip() is in local coordinates.
  void pushClip(const Rect& r);
  void popClip();
  Rect clip() const { return clip_.translated(-origin_.x, -origin_.y); }
  // True when nothing of r would be drawn.
  bool clippedOut(const Rect& r) const { return !clip_.intersects(r.translated(origin_)); }

  // Alpha stack in the theme's sense: 0 opaque .. 255 invisible. A pushed
  // alpha combines with the current one (opacities multiply).
  void pushAlpha(int transparency);
  void popAlpha();
  int alpha() const { return 255 - opacity_; }

  // Fills with a colour (the colour's own transparency applies too).
  void fillRect(const Rect& r, Color c);
  // Replaces every pixel of the target inside the clip, ignoring alpha.
  void clear(Color c);
  // A line from a to b inclusive, `width` pixels thick (to the right of a
  // downward line and below a rightward one).
  void drawLine(Point a, Point b, Color c, int width = 1);
  // A frame of the given thickness inside r.
  void drawFrame(const Rect& r, Color c, int width = 1);

  // An image at its own size.
  void drawImage(const Image& image, Point at);
  // The part src of an image scaled into dst (nearest pixel).
  void drawImage(const Image& image, const Rect& src, const Rect& dst);
  // Corners fixed, edges stretched along their side, centre both ways; the
  // fixed parts shrink in proportion when dst is smaller than they are.
  void drawNinePatch(const NinePatch& patch, const Rect& dst);
  // The image repeated from dst's top-left corner.
  void drawTiled(const Image& image, const Rect& dst);

  // One line of text whose line box starts at `at` (the baseline lies at
  // at.y + font.ascent()). "\n" is drawn as nothing. Returns the advance.
  int drawText(const Font& font, std::u32string_view text, Point at, Color c, std::uint32_t flags = 0);
  // One line aligned inside r (not clipped to r).
  void drawText(const Font& font, std::u32string_view text, const Rect& r, Color c, std::uint32_t align,
                std::uint32_t flags = 0);
  // Laid-out lines, each aligned horizontally in r, the block aligned vertically.
  void drawText(const Font& font, const TextLayout& layout, const Rect& r, Color c, std::uint32_t align,
                std::uint32_t flags = 0);

 private:
  // Clipped device rectangle of a local one.
  Rect device(const Rect& r) const { return r.translated(origin_).intersect(clip_); }
  void blendSpan(std::uint32_t* dst, int n, std::uint32_t src);
  void drawGlyph(const Glyph& g, int penX, int baseline, std::uint32_t premultiplied);

  std::uint32_t* pixels_;
  int width_;
  int height_;
  int stride_;
  Point origin_;
  Rect clip_;
  int opacity_ = 255;

  // A stack that allocates only beyond N entries: a frame usually draws
  // without touching the heap.
  template <typename T, std::size_t N>
  class Stack {
   public:
    bool empty() const { return size_ == 0; }
    void push(const T& v) {
      if (size_ < N)
        inline_[size_] = v;
      else
        overflow_.push_back(v);
      ++size_;
    }
    T pop() {
      --size_;
      if (size_ < N) return inline_[size_];
      T v = overflow_.back();
      overflow_.pop_back();
      return v;
    }

   private:
    std::array<T, N> inline_{};
    std::size_t size_ = 0;
    std::vector<T> overflow_;
  };
  Stack<Rect, 32> clipStack_;
  Stack<int, 8> alphaStack_;
};

// Restores the clip when it goes out of scope.
class ClipScope {
 public:
  ClipScope(Painter& p, const Rect& r) : p_(p) { p_.pushClip(r); }
  ~ClipScope() { p_.popClip(); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Painter& p_;
};

// Restores the alpha when it goes out of scope.
class AlphaScope {
 public:
  AlphaScope(Painter& p, int transparency) : p_(p) { p_.pushAlpha(transparency); }
  ~AlphaScope() { p_.popAlpha(); }
  AlphaScope(const AlphaScope&) = delete;
  AlphaScope& operator=(const AlphaScope&) = delete;

 private:
  Painter& p_;
};

// Restores the origin when it goes out of scope.
class TranslateScope {
 public:
  TranslateScope(Painter& p, int dx, int dy) : p_(p), saved_(p.origin()) { p_.translate(dx, dy); }
  ~TranslateScope() { p_.setOrigin(saved_); }
  TranslateScope(const TranslateScope&) = delete;
  TranslateScope& operator=(const TranslateScope&) = delete;

 private:
  Painter& p_;
  Point saved_;
};

}  // namespace tk
