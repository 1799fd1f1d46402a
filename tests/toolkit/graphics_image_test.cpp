/*
 * Tests the image and PNG layer. A local helper writes PNGs straight through libpng in a chosen
 * colour type, bit depth and interlacing, and the tests feed them to decodePng. Decoded pixels are
 * 32-bit values with alpha in the top byte and colour premultiplied by it. Other tests pass
 * encodePng output back through decodePng and check that broken input gives an empty image with an
 * error message. They also check that out-of-range pixel access and copies are ignored or clipped,
 * and that prefaultForWriting leaves existing bytes unchanged.
 */
#include "toolkit/gui/graphics/image.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tk {
namespace {

// A PNG written by libpng directly, in the given colour type.
std::vector<std::uint8_t> writePng(int w, int h, int colorType, int bitDepth, const std::vector<std::uint8_t>& raw,
                                   bool interlaced = false) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by long-jumping back here, so the caller gets an empty vector instead of
  // a partial file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // The write callback appends each chunk to `out` through the io pointer; no flush callback is
  // given for an in-memory vector.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, w, h, bitDepth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // `raw` must hold h equally sized, tightly packed rows; a 2x2 RGBA image has 16 bytes, so each
  // row is 8.
  const std::size_t rowBytes = raw.size() / h;
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = const_cast<png_bytep>(raw.data() + y * rowBytes);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(Png, DecodesToPremultipliedPixels) {
  // RGBA: opaque red, half-transparent white, invisible green, opaque black.
  const std::vector<std::uint8_t> raw = {255, 0, 0, 255, 255, 255, 255, 128, 0, 255, 0, 0, 0, 0, 0, 255};
  // Both passes must decode to the same pixels, so the interlaced (Adam7) path gets the same
  // checks.
  for (bool interlaced : {false, true}) {
    const auto bytes = writePng(2, 2, PNG_COLOR_TYPE_RGBA, 8, raw, interlaced);
    std::string error;
    const Image img = decodePng(bytes.data(), bytes.size(), &error);
    ASSERT_EQ(img.size(), Size(2, 2)) << error;
    EXPECT_EQ(img.pixel(0, 0), 0xFFFF0000u);
    // Alpha 128 with white premultiplied gives 255 * 128 / 255 = 128 in every channel, hence 0x80
    // four times; the invisible green collapses to 0.
    EXPECT_EQ(img.pixel(1, 0), 0x80808080u);
    EXPECT_EQ(img.pixel(0, 1), 0u);
    EXPECT_EQ(img.pixel(1, 1), 0xFF000000u);
  }
}

TEST(Png, DecodesOtherColourTypes) {
  // Each case is one pixel. Grey 200 is copied into all three channels (0xC8), and for 16-bit
  // samples only the high byte is kept, so 0x1234, 0x5678 and 0x9ABC become 0x12, 0x56 and 0x9A.
  const struct {
    int colorType;
    int depth;
    std::vector<std::uint8_t> raw;  // one pixel
    std::uint32_t expected;
  } cases[] = {
      {PNG_COLOR_TYPE_RGB, 8, {10, 20, 30}, 0xFF0A141Eu},
      {PNG_COLOR_TYPE_GRAY, 8, {200}, 0xFFC8C8C8u},
      {PNG_COLOR_TYPE_GRAY_ALPHA, 8, {255, 0}, 0u},
      {PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, 0xFF12569Au},
  };
  for (const auto& c : cases) {
    const auto bytes = writePng(1, 1, c.colorType, c.depth, c.raw);
    const Image img = decodePng(bytes.data(), bytes.size());
    ASSERT_FALSE(img.empty()) << c.colorType;
    EXPECT_EQ(img.pixel(0, 0), c.expected) << c.colorType;
  }
}

TEST(Png, BrokenDataFailsCleanly) {
  // A valid file to cut down: half of it loses the later chunks, and the first 8 bytes are only
  // the PNG signature.
  const auto good = writePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3});
  const struct {
    std::string name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'n', 'o', 't', ' ', 'p', 'n', 'g'}},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_TRUE(decodePng(c.bytes.data(), c.bytes.size(), &error).empty()) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(Png, EncodeRoundTrip) {
  Image img(3, 2);
  img.setPixel(0, 0, Color::rgb(1, 2, 3).toPremultiplied());
  img.setPixel(2, 1, Color::rgba(255, 0, 0, 127).toPremultiplied());
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(encodePng(img, png));
  const Image back = decodePng(png.data(), png.size());
  ASSERT_EQ(back.size(), img.size());
  EXPECT_EQ(back.pixel(0, 0), img.pixel(0, 0));
  // Pixel (1,0) was never set and a new Image starts fully transparent, so it decodes as 0.
  EXPECT_EQ(back.pixel(1, 0), 0u);
  // The half-transparent red must come back exactly in its premultiplied form.
  EXPECT_EQ(back.pixel(2, 1), img.pixel(2, 1));
  // An empty image has nothing to encode, so encodePng reports failure.
  EXPECT_FALSE(encodePng(Image(), png));
}

TEST(ImageBasics, PixelsOutsideAreIgnored) {
  Image img(2, 2);
  img.setPixel(-1, 0, 1);
  img.setPixel(2, 0, 1);
  EXPECT_EQ(img.pixel(5, 5), 0u);
  img.fill(7);
  EXPECT_EQ(img.pixel(1, 1), 7u);
  // The copy rectangle is clipped to the image: from (1,1) only one column and one row remain in a
  // 2x2 image.
  EXPECT_EQ(img.copy(Rect(1, 1, 5, 5)).size(), Size(1, 1));
  EXPECT_TRUE(Image(0, 5).empty());
  EXPECT_TRUE(Image(-3, 5).empty());
}

TEST(ImageBasics, WindowSizedImagesStartTransparentAndKeepWhatIsWritten) {
  Image img(1950, 900);  // a 1300 x 600 window at 144 DPI
  bool clear = true;
  // Only every seventh row is scanned, which keeps the check cheap on about 1.75 million pixels.
  for (int y = 0; y < img.height() && clear; y += 7) {
    for (int x = 0; x < img.width(); ++x) clear = clear && img.pixel(x, y) == 0u;
  }
  EXPECT_TRUE(clear);
  img.setPixel(1949, 899, 0xFF102030u);
  EXPECT_EQ(img.pixel(1949, 899), 0xFF102030u);
}

TEST(ImageBasics, PrefaultingLeavesTheBytesAlone) {
  // Unaligned, already written, smaller than worth it, none at all.
  std::vector<std::uint8_t> bytes((std::size_t(3) << 20) + 123);
  // A byte pattern that varies with position, so any write by prefaultForWriting would show up in
  // the comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 31 + 7);
  const std::vector<std::uint8_t> before = bytes;
  // Starting one byte in makes the pointer unaligned; the null call must neither crash nor touch
  // the buffer.
  prefaultForWriting(bytes.data() + 1, bytes.size() - 1);
  prefaultForWriting(bytes.data(), 4096);
  prefaultForWriting(nullptr, bytes.size());
  EXPECT_EQ(bytes, before);
}

}  // namespace
}  // namespace tk
