#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/gui/graphics/color.h"
#include "toolkit/gui/graphics/geometry.h"

namespace tk {

// A picture of premultiplied ARGB32 pixels (see pixel:: in color.h), rows top
// to bottom without gaps.
class Image {
 public:
  Image() = default;
  // Fully transparent pixels.
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {width_, height_}; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  std::uint32_t* pixels() { return pixels_.data(); }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * width_; }
  const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * width_; }
  // Premultiplied pixel; 0 outside the image.
  std::uint32_t pixel(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t premultiplied);
  // The colour at (x, y) in the theme's notation (for tests and tools).
  Color color(int x, int y) const { return Color::fromPremultiplied(pixel(x, y)); }

  void fill(std::uint32_t premultiplied);
  // The part inside r (clipped to the image).
  Image copy(const Rect& r) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

using ImageRef = std::shared_ptr<const Image>;

// Makes the memory pages of a large buffer about to be written present in one
// call: much cheaper than a fault per page (a window's pixels are megabytes).
// Small buffers, and kernels that cannot do it, are left alone.
void prefaultForWriting(void* data, std::size_t bytes);

// Decodes a PNG (any bit depth and colour type; interlaced too) into
// premultiplied pixels. Gives an empty image and sets *error on failure.
Image decodePng(const void* data, std::size_t size, std::string* error = nullptr);

// Encodes as an 8-bit RGBA PNG (straight alpha). Returns false on failure.
bool encodePng(const Image& image, std::vector<std::uint8_t>& out);
// Writes the PNG to a file (for tools and tests that look at the result).
bool savePng(const Image& image, const std::string& path);

}  // namespace tk
