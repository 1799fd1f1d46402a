/*
 * Software renderer that draws into a premultiplied ARGB32 buffer with a row stride. Positions are
 * shifted by origin_ and clipped to clip_; pushClip narrows the clip and popClip restores it from
 * a stack. pushAlpha and popAlpha keep an opacity the same way, and it scales fill, image and text
 * colours. Fills and glyphs blend over the target with pixel:: helpers, and images are drawn
 * either unscaled or with nearest-pixel scaling. Nine-patches and tiles are built from those image
 * draws. Text is drawn glyph by glyph along a pen on a baseline one ascent below the top, and the
 * box and TextLayout variants align it with alignRect.
 */
#include "toolkit/gui/graphics/painter.h"

#include <algorithm>
#include <cstdlib>

namespace tk {

// An Image keeps its rows without gaps, so the stride equals the width.
Painter::Painter(Image& target) : Painter(target.pixels(), target.width(), target.height(), target.width()) {}

// A null buffer gives a 0x0 painter whose clip is empty; negative sizes are clamped to 0.
Painter::Painter(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels),
      width_(pixels ? std::max(0, width) : 0),
      height_(pixels ? std::max(0, height) : 0),
      stride_(stride),
      clip_(0, 0, width_, height_) {}

// r is moved by the current origin and intersected with the old clip, so nested clips can only
// shrink.
void Painter::pushClip(const Rect& r) {
  clipStack_.push(clip_);
  clip_ = clip_.intersect(r.translated(origin_));
}

// A pop without a matching push is ignored and leaves the clip unchanged.
void Painter::popClip() {
  if (clipStack_.empty()) return;
  clip_ = clipStack_.pop();
}

void Painter::pushAlpha(int transparency) {
  alphaStack_.push(opacity_);
  // Color::mul combines the current opacity with 255 minus the transparency clamped to 0..255, so
  // each push builds on the ones before it.
  opacity_ = int(Color::mul(std::uint32_t(opacity_), std::uint32_t(255 - std::clamp(transparency, 0, 255))));
}

void Painter::popAlpha() {
  if (alphaStack_.empty()) return;
  opacity_ = alphaStack_.pop();
}

// src is premultiplied, so an opaque colour just overwrites, alpha 0 leaves dst as it is, and any
// other alpha scales dst by 255 - alpha and adds src.
void Painter::blendSpan(std::uint32_t* dst, int n, std::uint32_t src) {
  const std::uint32_t a = pixel::alpha(src);
  if (a == 255) {
    std::fill(dst, dst + n, src);
  } else if (a != 0) {
    const std::uint32_t inv = 255 - a;
    for (int i = 0; i < n; ++i) dst[i] = src + pixel::scale(dst[i], inv);
  }
}

void Painter::fillRect(const Rect& r, Color c) {
  const Rect d = device(r);
  if (d.empty()) return;
  // The colour is scaled by the pushed opacity first; if the result is fully transparent, nothing
  // is drawn.
  const std::uint32_t src = pixel::scale(c.toPremultiplied(), std::uint32_t(opacity_));
  if (pixel::alpha(src) == 0) return;
  for (int y = d.y; y < d.bottom(); ++y) blendSpan(pixels_ + std::size_t(y) * stride_ + d.x, d.w, src);
}

// Stores the colour as it is across the whole clip, replacing pixels without blending and without
// the pushed opacity; clip_ is already in buffer coordinates.
void Painter::clear(Color c) {
  const std::uint32_t src = c.toPremultiplied();
  for (int y = clip_.y; y < clip_.bottom(); ++y) {
    std::uint32_t* row = pixels_ + std::size_t(y) * stride_;
    std::fill(row + clip_.x, row + clip_.right(), src);
  }
}

void Painter::drawLine(Point a, Point b, Color c, int width) {
  if (width <= 0) return;
  // Horizontal and vertical lines become a single rectangle that covers both endpoints and is
  // thickened downward or to the right by width.
  if (a.y == b.y) {
    fillRect(Rect(std::min(a.x, b.x), a.y, std::abs(b.x - a.x) + 1, width), c);
    return;
  }
  if (a.x == b.x) {
    fillRect(Rect(a.x, std::min(a.y, b.y), width, std::abs(b.y - a.y) + 1), c);
    return;
  }
  // Bresenham; each step paints a width x width square. Overlapping squares
  // would blend twice with a translucent colour, so the line is drawn opaque
  // into the pixels it covers once only when it is thin.
  const int dx = std::abs(b.x - a.x);
  // dy is kept negative so that err = dx + dy follows the signed Bresenham error; e2 >= dy takes
  // an x step and e2 <= dx a y step, and a diagonal move takes both.
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  Point p = a;
  for (;;) {
    fillRect(Rect(p.x, p.y, width, width), c);
    if (p == b) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      p.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      p.y += sy;
    }
  }
}

void Painter::drawFrame(const Rect& r, Color c, int width) {
  if (r.empty() || width <= 0) return;
  // t is capped at half the width and half the height, rounded up: r 10x6 with width 4 gives t 3,
  // and the side bands are then 0 rows high.
  const int t = std::min({width, (r.w + 1) / 2, (r.h + 1) / 2});
  fillRect(Rect(r.x, r.y, r.w, t), c);
  fillRect(Rect(r.x, r.bottom() - t, r.w, t), c);
  fillRect(Rect(r.x, r.y + t, t, r.h - 2 * t), c);
  fillRect(Rect(r.right() - t, r.y + t, t, r.h - 2 * t), c);
}

void Painter::drawImage(const Image& image, Point at) {
  // The image's place in buffer coordinates; d is its visible part, and d's offset within target
  // selects the source row and column.
  const Rect target = Rect(at, image.size()).translated(origin_);
  const Rect d = target.intersect(clip_);
  if (d.empty()) return;
  const std::uint32_t opacity = std::uint32_t(opacity_);
  for (int y = d.y; y < d.bottom(); ++y) {
    const std::uint32_t* src = image.row(y - target.y) + (d.x - target.x);
    std::uint32_t* dst = pixels_ + std::size_t(y) * stride_ + d.x;
    // At full opacity the extra scaling of each source pixel is skipped.
    if (opacity == 255) {
      for (int i = 0; i < d.w; ++i) dst[i] = pixel::over(src[i], dst[i]);
    } else {
      for (int i = 0; i < d.w; ++i) dst[i] = pixel::over(pixel::scale(src[i], opacity), dst[i]);
    }
  }
}

void Painter::drawImage(const Image& image, const Rect& srcIn, const Rect& dst) {
  const Rect src = srcIn.intersect(Rect(0, 0, image.width(), image.height()));
  if (src.empty() || dst.empty()) return;
  // A request for the whole image at its own size takes the unscaled path.
  if (src.size() == dst.size() && src.origin() == Point() && src.size() == image.size()) {
    drawImage(image, dst.origin());
    return;
  }
  const Rect target = dst.translated(origin_);
  const Rect d = target.intersect(clip_);
  if (d.empty()) return;
  // Nearest pixel, sampled at the centre of each target pixel.
  thread_local std::vector<int> columns;
  columns.resize(std::size_t(d.w));
  for (int i = 0; i < d.w; ++i) {
    const long long tx = d.x + i - target.x;
    // The source column is src.x + (2*tx + 1) * src.w / (2 * target.w), the pixel under the target
    // pixel's centre: 4 source columns drawn into 8 map tx 0..7 to 0,0,1,1,2,2,3,3.
    columns[std::size_t(i)] = src.x + int((2 * tx + 1) * src.w / (2LL * target.w));
  }
  const std::uint32_t opacity = std::uint32_t(opacity_);
  for (int y = d.y; y < d.bottom(); ++y) {
    const long long ty = y - target.y;
    const int sy = src.y + int((2 * ty + 1) * src.h / (2LL * target.h));
    const std::uint32_t* srow = image.row(sy);
    std::uint32_t* out = pixels_ + std::size_t(y) * stride_ + d.x;
    if (opacity == 255) {
      for (int i = 0; i < d.w; ++i) out[i] = pixel::over(srow[columns[std::size_t(i)]], out[i]);
    } else {
      for (int i = 0; i < d.w; ++i) out[i] = pixel::over(pixel::scale(srow[columns[std::size_t(i)]], opacity), out[i]);
    }
  }
}

namespace {

// Target sizes of the three parts (fixed, stretched, fixed) along one axis.
struct Split {
  int first;
  int middle;
  int last;
};

// When the target fits both fixed parts, the middle takes the rest: target 10 with fixed parts 4
// and 3 gives 4, 3, 3.
Split split(int target, int fixedFirst, int fixedLast) {
  if (target >= fixedFirst + fixedLast) return {fixedFirst, target - fixedFirst - fixedLast, fixedLast};
  // Too small for the fixed parts: they shrink in proportion, nothing stretches.
  const int sum = fixedFirst + fixedLast;
  // target 5 with fixed parts 4 and 4 gives first 5 * 4 / 8 = 2 and last 3.
  const int first = sum > 0 ? target * fixedFirst / sum : 0;
  return {first, 0, target - first};
}

}  // namespace

void Painter::drawNinePatch(const NinePatch& patch, const Rect& dst) {
  if (patch.image.empty() || dst.empty() || clippedOut(dst)) return;
  const Insets f = patch.fixed();
  const Split sx = split(dst.w, f.l, f.r);
  const Split sy = split(dst.h, f.t, f.b);
  // Edges of the three source columns and rows; the middle pair is the stretch run.
  const int srcX[4] = {0, patch.stretchX0, patch.stretchX1, patch.width()};
  const int srcY[4] = {0, patch.stretchY0, patch.stretchY1, patch.height()};
  const int dstX[4] = {dst.x, dst.x + sx.first, dst.x + sx.first + sx.middle, dst.right()};
  const int dstY[4] = {dst.y, dst.y + sy.first, dst.y + sy.first + sy.middle, dst.bottom()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect s(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
      const Rect d(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
      // Each of the nine cells is scaled with nearest-pixel sampling; empty cells, such as a fixed
      // edge of width 0, are skipped.
      if (!s.empty() && !d.empty()) drawImage(patch.image, s, d);
    }
  }
}

void Painter::drawTiled(const Image& image, const Rect& dst) {
  if (image.empty() || dst.empty()) return;
  ClipScope scope(*this, dst);
  const Rect visible = clip();
  if (visible.empty()) return;
  // Start at the first tile that reaches the visible part.
  const int x0 = dst.x + std::max(0, (visible.x - dst.x) / image.width()) * image.width();
  const int y0 = dst.y + std::max(0, (visible.y - dst.y) / image.height()) * image.height();
  for (int y = y0; y < std::min(dst.bottom(), visible.bottom()); y += image.height()) {
    for (int x = x0; x < std::min(dst.right(), visible.right()); x += image.width()) drawImage(image, Point(x, y));
  }
}

// color is premultiplied; each coverage value m scales it and the result is laid over the pixel,
// and full coverage of an opaque colour is stored directly.
void Painter::drawGlyph(const Glyph& g, int penX, int baseline, std::uint32_t color) {
  if (g.width <= 0 || g.height <= 0) return;
  // The mask's top lies g.top above the baseline, so its first row is baseline - top.
  const Rect target(origin_.x + penX + g.left, origin_.y + baseline - g.top, g.width, g.height);
  const Rect d = target.intersect(clip_);
  if (d.empty()) return;
  const bool opaque = pixel::alpha(color) == 255;
  for (int y = d.y; y < d.bottom(); ++y) {
    const std::uint8_t* mask = g.coverage.data() + std::size_t(y - target.y) * g.width + (d.x - target.x);
    std::uint32_t* out = pixels_ + std::size_t(y) * stride_ + d.x;
    for (int i = 0; i < d.w; ++i) {
      const std::uint32_t m = mask[i];
      if (m == 0) continue;
      if (m == 255 && opaque)
        out[i] = color;
      else
        out[i] = pixel::over(pixel::scale(color, m), out[i]);
    }
  }
}

// Returns the pen advance even when nothing is drawn, so the same call also measures.
int Painter::drawText(const Font& font, std::u32string_view text, Point at, Color c, std::uint32_t flags) {
  const std::uint32_t color = pixel::scale(c.toPremultiplied(), std::uint32_t(opacity_));
  // at is the top of the line box; the baseline lies one ascent below it.
  const int baseline = at.y + font.ascent();
  // Glyphs may reach a little beyond the line box; a line wholly above or
  // below the clip renders nothing but still measures.
  const int top = origin_.y + at.y - font.lineHeight();
  const int bottom = origin_.y + at.y + 2 * font.lineHeight();
  const bool visible = pixel::alpha(color) != 0 && !clip_.empty() && bottom > clip_.y && top < clip_.bottom();
  int pen = at.x;
  for (char32_t ch : text) {
    // A newline neither draws nor moves the pen, so the text stays on one line.
    if (ch == U'\n') continue;
    const Glyph& g = font.glyph(ch);
    if (visible) drawGlyph(g, pen, baseline, color);
    pen += g.advance;
  }
  if (visible && (flags & kTextUnderline) && pen > at.x) {
    // The underline is pixelSize / 14 thick with a minimum of 1 (2 for size 28) and lies a third
    // of the descent below the baseline, at least 1 pixel.
    const int thickness = std::max(1, font.spec().pixelSize / 14);
    fillRect(Rect(at.x, baseline + std::max(1, font.descent() / 3), pen - at.x, thickness), c);
  }
  return pen - at.x;
}

void Painter::drawText(const Font& font, std::u32string_view text, const Rect& r, Color c, std::uint32_t align,
                       std::uint32_t flags) {
  // A box of the text width by the line height is aligned inside r, and the text is drawn from its
  // top-left corner.
  const Rect box = alignRect(Size(font.textWidth(text), font.lineHeight()), r, align);
  drawText(font, text, box.origin(), c, flags);
}

void Painter::drawText(const Font& font, const TextLayout& layout, const Rect& r, Color c, std::uint32_t align,
                       std::uint32_t flags) {
  // Vertical alignment places the whole block of lines; each line is then aligned horizontally
  // within r's width.
  const Rect block = alignRect(Size(r.w, layout.height()), r, align & kAlignVerticalMask);
  int y = block.y;
  for (const TextLine& line : layout.lines) {
    const Rect box = alignRect(Size(line.width, font.lineHeight()), Rect(r.x, y, r.w, font.lineHeight()),
                               align & kAlignHorizontalMask);
    // A line whose box, grown by a line height on every side, misses the clip is skipped.
    if (!clippedOut(box.grown(Insets::all(font.lineHeight())))) drawText(font, line.text, box.origin(), c, flags);
    y += font.lineHeight();
  }
}

}  // namespace tk
