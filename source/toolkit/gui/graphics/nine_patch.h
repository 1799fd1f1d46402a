#pragma once

#include <string>

#include "toolkit/gui/graphics/geometry.h"
#include "toolkit/gui/graphics/image.h"

namespace tk {

// A nine-patch picture: the image without its one-pixel marker frame, the
// stretch runs and the content insets. Markers are opaque black frame pixels:
// the top row marks the columns that stretch, the left column the rows that
// stretch, the bottom row and right column the content area.
struct NinePatch {
  Image image;
  // Stretch runs in picture coordinates, half-open: columns [stretchX0, stretchX1)
  // and rows [stretchY0, stretchY1). With several runs on a side the span
  // from the first marker to the last is taken.
  int stretchX0 = 0;
  int stretchX1 = 0;
  int stretchY0 = 0;
  int stretchY1 = 0;
  // Where the content lies inside the drawn picture. Without content markers
  // on a side the stretch run serves.
  Insets padding;

  int width() const { return image.width(); }
  int height() const { return image.height(); }
  // The fixed edges: columns/rows outside the stretch runs.
  Insets fixed() const { return {stretchX0, stretchY0, image.width() - stretchX1, image.height() - stretchY1}; }

  // Splits a decoded ".9.png". A side without stretch markers stretches whole.
  // A picture smaller than 3x3 fails (empty image, *error set).
  static NinePatch fromFramed(const Image& framed, std::string* error = nullptr);
};

}  // namespace tk
