#pragma once

#include <algorithm>
#include <cstdint>

namespace tk {

struct Point {
  int x = 0;
  int y = 0;

  constexpr Point() = default;
  constexpr Point(int px, int py) : x(px), y(py) {}
  constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Point&) const = default;
};

struct Size {
  int w = 0;
  int h = 0;

  constexpr Size() = default;
  constexpr Size(int width, int height) : w(width), h(height) {}
  constexpr bool empty() const { return w <= 0 || h <= 0; }
  constexpr bool operator==(const Size&) const = default;
};

// Space around a rectangle, per side.
struct Insets {
  int l = 0;
  int t = 0;
  int r = 0;
  int b = 0;

  constexpr Insets() = default;
  constexpr Insets(int left, int top, int right, int bottom) : l(left), t(top), r(right), b(bottom) {}
  static constexpr Insets all(int n) { return {n, n, n, n}; }

  constexpr int horizontal() const { return l + r; }
  constexpr int vertical() const { return t + b; }
  constexpr Insets operator+(const Insets& o) const { return {l + o.l, t + o.t, r + o.r, b + o.b}; }
  // The larger value of each side.
  constexpr Insets max(const Insets& o) const {
    return {std::max(l, o.l), std::max(t, o.t), std::max(r, o.r), std::max(b, o.b)};
  }
  constexpr bool operator==(const Insets&) const = default;
};

// A half-open rectangle: it holds x <= px < x + w and y <= py < y + h.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  constexpr Rect() = default;
  constexpr Rect(int px, int py, int width, int height) : x(px), y(py), w(width), h(height) {}
  constexpr Rect(Point p, Size s) : x(p.x), y(p.y), w(s.w), h(s.h) {}

  constexpr int left() const { return x; }
  constexpr int top() const { return y; }
  constexpr int right() const { return x + w; }   // first column outside
  constexpr int bottom() const { return y + h; }  // first row outside
  constexpr Point origin() const { return {x, y}; }
  constexpr Size size() const { return {w, h}; }
  constexpr bool empty() const { return w <= 0 || h <= 0; }

  constexpr bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  constexpr bool contains(Point p) const { return contains(p.x, p.y); }
  // True when r lies wholly inside (an empty r is inside when its origin is).
  constexpr bool contains(const Rect& r) const {
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }

  // The common part; an empty rectangle (w or h 0) when they do not overlap.
  constexpr Rect intersect(const Rect& o) const {
    const int l = std::max(x, o.x);
    const int t = std::max(y, o.y);
    const int r = std::min(right(), o.right());
    const int b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  constexpr bool intersects(const Rect& o) const { return !intersect(o).empty(); }
  // The smallest rectangle holding both; an empty side is ignored.
  constexpr Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int l = std::min(x, o.x);
    const int t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }

  constexpr Rect translated(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
  constexpr Rect translated(Point d) const { return translated(d.x, d.y); }
  // Shrunk by the insets; width and height never go below 0.
  constexpr Rect shrunk(const Insets& i) const {
    return {x + i.l, y + i.t, std::max(0, w - i.horizontal()), std::max(0, h - i.vertical())};
  }
  constexpr Rect grown(const Insets& i) const { return {x - i.l, y - i.t, w + i.horizontal(), h + i.vertical()}; }

  constexpr bool operator==(const Rect&) const = default;
};

// Alignment flags, combined with |. No horizontal flag means left, no
// vertical flag means top.
using Align = std::uint32_t;
inline constexpr Align kAlignNone = 0;
inline constexpr Align kAlignLeft = 1;
inline constexpr Align kAlignHCenter = 2;
inline constexpr Align kAlignRight = 4;
inline constexpr Align kAlignTop = 8;
inline constexpr Align kAlignVCenter = 16;
inline constexpr Align kAlignBottom = 32;
inline constexpr Align kAlignCenter = kAlignHCenter | kAlignVCenter;
inline constexpr Align kAlignHorizontalMask = kAlignLeft | kAlignHCenter | kAlignRight;
inline constexpr Align kAlignVerticalMask = kAlignTop | kAlignVCenter | kAlignBottom;

// Places a box of the given size inside `outer` by the alignment. A box larger
// than `outer` keeps its size and sticks out (centred boxes on both sides).
constexpr Rect alignRect(Size box, const Rect& outer, std::uint32_t align) {
  int px = outer.x;
  int py = outer.y;
  if (align & kAlignHCenter)
    px = outer.x + (outer.w - box.w) / 2;
  else if (align & kAlignRight)
    px = outer.right() - box.w;
  if (align & kAlignVCenter)
    py = outer.y + (outer.h - box.h) / 2;
  else if (align & kAlignBottom)
    py = outer.bottom() - box.h;
  return {px, py, box.w, box.h};
}

}  // namespace tk
