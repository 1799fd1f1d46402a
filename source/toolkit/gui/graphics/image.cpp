#include "toolkit/gui/graphics/image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace tk {

Image::Image(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      pixels_(std::size_t(width_) * std::size_t(height_), 0u) {}

std::uint32_t Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[std::size_t(y) * width_ + x];
}

void Image::setPixel(int x, int y, std::uint32_t premultiplied) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[std::size_t(y) * width_ + x] = premultiplied;
}

void Image::fill(std::uint32_t premultiplied) { std::fill(pixels_.begin(), pixels_.end(), premultiplied); }

Image Image::copy(const Rect& r) const {
  const Rect part = r.intersect(Rect(0, 0, width_, height_));
  Image out(part.w, part.h);
  for (int y = 0; y < out.height(); ++y) {
    std::memcpy(out.row(y), row(part.y + y) + part.x, std::size_t(part.w) * sizeof(std::uint32_t));
  }
  return out;
}

Image decodePng(const void* data, std::size_t size, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  auto fail = [&](const char* what) {
    if (error) *error = what;
    png_image_free(&png);
    return Image();
  };
  if (data == nullptr || size == 0) return fail("empty PNG data");
  if (!png_image_begin_read_from_memory(&png, data, size)) return fail(png.message);
  // Refuse absurd sizes before allocating (a broken header must not exhaust memory).
  if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384)
    return fail("PNG size out of range");
  png.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A = a little-endian 0xAARRGGBB
  Image image(int(png.width), int(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels(), int(png.width * 4), nullptr)) return fail(png.message);
  std::uint32_t* p = image.pixels();
  const std::size_t n = std::size_t(image.width()) * image.height();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &p[i], 4);
    p[i] = pixel::fromStraight(bytes[3], bytes[2], bytes[1], bytes[0]);
  }
  return image;
}

bool encodePng(const Image& image, std::vector<std::uint8_t>& out) {
  if (image.empty()) return false;
  std::vector<std::uint8_t> rgba(std::size_t(image.width()) * image.height() * 4);
  const std::uint32_t* p = image.pixels();
  for (std::size_t i = 0; i < std::size_t(image.width()) * image.height(); ++i) {
    const Color c = Color::fromPremultiplied(p[i]);
    rgba[i * 4 + 0] = std::uint8_t(c.red());
    rgba[i * 4 + 1] = std::uint8_t(c.green());
    rgba[i * 4 + 2] = std::uint8_t(c.blue());
    rgba[i * 4 + 3] = std::uint8_t(c.opacity());
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width());
  png.height = png_uint_32(image.height());
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) return false;
  out.resize(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr)) return false;
  out.resize(size);
  return true;
}

bool savePng(const Image& image, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!encodePng(image, bytes)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace tk
