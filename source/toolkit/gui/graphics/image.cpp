/*
 * Holds premultiplied ARGB pixel buffers and converts them to and from PNG through libpng.
 * Creating an Image goes through prefaultForWriting, so a large buffer gets its pages in one
 * madvise call before it is cleared. decodePng checks the signature, then decodeRgba reads the
 * file through libpng's classic interface into straight RGBA bytes; errors come back through
 * setjmp with their text in a message buffer. decodePng then premultiplies each pixel. encodePng
 * turns the pixels back into straight RGBA and writes them with the simplified interface in two
 * passes, one to size the output and one to fill it; savePng puts those bytes in a file.
 */
#include "toolkit/gui/graphics/image.h"

#include <png.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it
#endif

namespace tk {

void prefaultForWriting(void* data, std::size_t bytes) {
  // Buffers under 256 KiB (256 << 10 bytes), and a null pointer, are left alone.
  constexpr std::size_t kWorthIt = std::size_t(256) << 10;
  if (!data || bytes < kWorthIt) return;
  // The page size is read once; a sysconf failure (-1) or any value below 4096 becomes 4096
  // through max.
  static const std::size_t page = std::size_t(std::max(4096L, ::sysconf(_SC_PAGESIZE)));
  // Whole pages inside the buffer only.
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~std::uintptr_t(page - 1);
  // first rounds the start up and end rounds start + bytes down to a page boundary, so only whole
  // pages inside the buffer are advised: with 4096-byte pages, data at 0x1010 and 8192 bytes give
  // first 0x2000 and end 0x3000, which is one page.
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~std::uintptr_t(page - 1);
  // A buffer that holds no whole page gives end <= first and is not advised; the madvise result is
  // not looked at, so a refusing kernel leaves the pages to fault one by one.
  if (end <= first) return;
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

// A non-positive width or height makes both dimensions 0, so an Image is either 0x0 with no pixels
// or holds exactly width * height pixels.
Image::Image(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0) {
  const std::size_t count = std::size_t(width_) * std::size_t(height_);
  // Allocated untouched, its pages made present at once, then cleared.
  pixels_.reserve(count);
  // data() is usable after reserve even while the size is still 0, so the prefault covers the
  // storage that the following resize zeroes.
  prefaultForWriting(pixels_.data(), count * sizeof(std::uint32_t));
  pixels_.resize(count, 0u);
}

// Reads outside the image give 0, which is fully transparent in premultiplied form.
std::uint32_t Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[std::size_t(y) * width_ + x];
}

// Writes outside the image are dropped.
void Image::setPixel(int x, int y, std::uint32_t premultiplied) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[std::size_t(y) * width_ + x] = premultiplied;
}

void Image::fill(std::uint32_t premultiplied) { std::fill(pixels_.begin(), pixels_.end(), premultiplied); }

// r is clipped to the image first: on a 10x10 image, r (-2, 0, 5, 3) copies columns 0 to 2 into a
// 3x3 result, and an r wholly outside gives an empty image.
Image Image::copy(const Rect& r) const {
  const Rect part = r.intersect(Rect(0, 0, width_, height_));
  Image out(part.w, part.h);
  for (int y = 0; y < out.height(); ++y) {
    // Rows have no gaps, so each row is a single memcpy.
    std::memcpy(out.row(y), row(part.y + y) + part.x, std::size_t(part.w) * sizeof(std::uint32_t));
  }
  return out;
}

namespace {

// Read cursor over the caller's buffer; libpng receives it as its io pointer and hands it back to
// readFromMemory.
struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // offset only grows by amounts already checked against size, so size - offset cannot wrap; a
  // short read raises a libpng error, which ends in the longjmp back to decodeRgba.
  if (n > r->size - r->offset) png_error(png, "PNG data truncated");
  std::memcpy(out, r->data + r->offset, n);
  r->offset += n;
}

// The error pointer is decodePng's 200-byte message array; the text is copied there, cut short if
// needed, and control jumps back to the setjmp in decodeRgba.
void errorToMessage(png_structp png, png_const_charp message) {
  auto* text = static_cast<char*>(png_get_error_ptr(png));
  std::snprintf(text, 200, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped, so they neither print nor stop decoding.
void ignoreWarning(png_structp, png_const_charp) {}

// Decodes into straight RGBA bytes with libpng's classic interface, which
// leaves the samples as stored (the simplified one applies gamma to 16-bit
// files). Only plain locals live across setjmp.
bool decodeRgba(const void* data, std::size_t size, std::vector<std::uint8_t>* rgba, png_uint_32* width,
                png_uint_32* height, char* message) {
  MemoryReader reader{static_cast<const std::uint8_t*>(data), size, 0};
  // message is passed as the error pointer, so the text of any libpng failure ends up in
  // decodePng's buffer.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, message, errorToMessage, ignoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // rows starts as null, so the delete in the error branch does nothing when the failure comes
  // before the table is allocated.
  std::vector<png_bytep>* rows = nullptr;
  // setjmp returns 0 on the first pass and nonzero when errorToMessage jumps back; a failed info
  // allocation and every later libpng error both end in this branch.
  if (!info || setjmp(png_jmpbuf(png))) {
    delete rows;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, readFromMemory);
  // Images wider or taller than 16384 pixels are refused during png_read_info, before any pixel
  // buffer is allocated.
  png_set_user_limits(png, 16384, 16384);
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  png_set_expand(png);  // palette, low-bit gray and tRNS to 8-bit channels with alpha
  // 16-bit samples are cut down to 8 bits.
  png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Colour types without alpha get an opaque 0xFF filler after blue, so every pixel becomes 4
  // bytes.
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Lets png_read_image run every interlace pass and deliver the finished image.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // After the transforms, every colour type should come out as 8-bit RGBA; any other row size is
  // reported as an error instead of being written into rows sized for 4 bytes per pixel.
  if (png_get_rowbytes(png, info) != std::size_t(*width) * 4) png_error(png, "unexpected PNG row layout");
  rgba->assign(std::size_t(*width) * *height * 4, 0);
  rows = new std::vector<png_bytep>(*height);
  // The row pointers point straight into rgba, so libpng writes each decoded row in place.
  for (png_uint_32 y = 0; y < *height; ++y) (*rows)[y] = rgba->data() + std::size_t(y) * *width * 4;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  delete rows;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

Image decodePng(const void* data, std::size_t size, std::string* error) {
  // Fewer than 8 bytes or a wrong signature fails before libpng is started, with a message of its
  // own.
  if (data == nullptr || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) {
    if (error) *error = "not a PNG file";
    return Image();
  }
  std::vector<std::uint8_t> rgba;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  // Default text for failures that never reach the error handler, such as png_create_read_struct
  // returning null.
  char message[200] = "PNG cannot be read";
  // A decoded width or height of 0 also counts as a failure.
  if (!decodeRgba(data, size, &rgba, &width, &height, message) || width == 0 || height == 0) {
    if (error) *error = message;
    return Image();
  }
  Image image{int(width), int(height)};
  std::uint32_t* p = image.pixels();
  for (std::size_t i = 0, n = std::size_t(width) * height; i < n; ++i) {
    const std::uint8_t* s = rgba.data() + i * 4;
    // fromStraight takes alpha first, then red, green and blue, so the RGBA bytes are passed out
    // of their stored order.
    p[i] = pixel::fromStraight(s[3], s[0], s[1], s[2]);
  }
  return image;
}

bool encodePng(const Image& image, std::vector<std::uint8_t>& out) {
  if (image.empty()) return false;
  std::vector<std::uint8_t> rgba(std::size_t(image.width()) * image.height() * 4);
  const std::uint32_t* p = image.pixels();
  for (std::size_t i = 0; i < std::size_t(image.width()) * image.height(); ++i) {
    // PNG stores straight alpha, so each premultiplied pixel is turned back into a straight colour
    // first.
    const Color c = Color::fromPremultiplied(p[i]);
    rgba[i * 4 + 0] = std::uint8_t(c.red());
    rgba[i * 4 + 1] = std::uint8_t(c.green());
    rgba[i * 4 + 2] = std::uint8_t(c.blue());
    rgba[i * 4 + 3] = std::uint8_t(c.opacity());
  }
  // The simplified interface needs its control struct zeroed, with version set, before use.
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width());
  png.height = png_uint_32(image.height());
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call, with a null buffer, only reports the size needed; the second writes into the
  // resized vector and reports the final size, which the last resize keeps.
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
  // fclose runs on every path; success needs both a complete write and a clean close.
  return std::fclose(f) == 0 && ok;
}

}  // namespace tk
