/*
 * Splits a framed nine-patch picture into the inner image, its stretch runs and its content
 * padding. fromFramed uses scan to look along each of the four frame edges for opaque black
 * markers and copies the picture without its frame. The runs then become the stretch bounds, or
 * the whole side when a side has no markers, and the content padding, which falls back to the
 * stretch run.
 */
#include "toolkit/gui/graphics/nine_patch.h"

namespace tk {

namespace {

// A frame pixel must match this value exactly; a translucent or non-black pixel counts as no
// marker.
constexpr std::uint32_t kMarker = 0xFF000000u;  // opaque black, premultiplied

// First and one-past-last marker along a frame line, or nothing.
struct Run {
  int first = -1;
  int last = -1;
  bool found() const { return first >= 0; }
};

// Every index is visited, so last ends one past the final marker and spans any gaps: markers at 2,
// 3 and 7 give first 2 and last 8.
template <typename PixelAt>
Run scan(int count, PixelAt at) {
  Run run;
  for (int i = 0; i < count; ++i) {
    if (at(i) == kMarker) {
      if (run.first < 0) run.first = i;
      run.last = i + 1;
    }
  }
  return run;
}

}  // namespace

NinePatch NinePatch::fromFramed(const Image& framed, std::string* error) {
  NinePatch patch;
  if (framed.width() < 3 || framed.height() < 3) {
    if (error) *error = "nine-patch image smaller than 3x3";
    return patch;
  }
  const int w = framed.width() - 2;
  const int h = framed.height() - 2;
  const int lastRow = framed.height() - 1;
  const int lastCol = framed.width() - 1;
  // Runs in picture coordinates (the frame's pixel i + 1 lies over picture column i).
  const Run top = scan(w, [&](int i) { return framed.pixel(i + 1, 0); });
  const Run left = scan(h, [&](int i) { return framed.pixel(0, i + 1); });
  const Run bottom = scan(w, [&](int i) { return framed.pixel(i + 1, lastRow); });
  const Run right = scan(h, [&](int i) { return framed.pixel(lastCol, i + 1); });

  patch.image = framed.copy(Rect(1, 1, w, h));
  patch.stretchX0 = top.found() ? top.first : 0;
  patch.stretchX1 = top.found() ? top.last : w;
  patch.stretchY0 = left.found() ? left.first : 0;
  patch.stretchY1 = left.found() ? left.last : h;
  const int contentX0 = bottom.found() ? bottom.first : patch.stretchX0;
  const int contentX1 = bottom.found() ? bottom.last : patch.stretchX1;
  const int contentY0 = right.found() ? right.first : patch.stretchY0;
  const int contentY1 = right.found() ? right.last : patch.stretchY1;
  // Padding is measured from the picture's edges: with w 20 and content markers at columns 4 to
  // 15, left is 4 and right is 20 - 16 = 4.
  patch.padding = Insets(contentX0, contentY0, w - contentX1, h - contentY1);
  return patch;
}

}  // namespace tk
