/*
 * Turns a rendered tk::Image into PNG bytes in memory and answers questions about single help
 * picture ids. libpng's settings are fixed, so equal pixels give equal bytes. kodujPng
 * unpremultiplies every pixel into one row buffer and passes the row pointers to zapisz. zapisz
 * drives libpng, and dopisz appends its output to the caller's vector.
 */
#include "help_img/obrazy_pomocy.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <iterator>

#include "toolkit/gui/graphics/color.h"

namespace velmora::obrazy {

const std::vector<OpisObrazu>& opisyObrazow() {
  // Built once, on the first call, from the constexpr table.
  static const std::vector<OpisObrazu> lista(std::begin(kObrazyPomocy), std::end(kObrazyPomocy));
  return lista;
}
bool bezAlfy(const std::string& id) {
  // Only these two ids are encoded as colour type 2 (RGB); every other picture keeps its alpha
  // channel.
  return id == "doc_pl_karta_zwinieta_menu" || id == "doc_pl_lista_kontrolna_menu";
}

// rfind at position 0 tests for a prefix, so both doc_eng_ and doc_int_ ids give "en".
std::string jezykObrazu(const std::string& id) { return id.rfind("doc_pl_", 0) == 0 ? "pl" : "en"; }

namespace {

void dopisz(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// The output goes straight into a vector, so a flush has nothing to do.
void nicNieRob(png_structp) {}

// Only plain values between setjmp and longjmp.
bool zapisz(std::vector<std::uint8_t>* out, png_bytep* wiersze, int w, int h, bool rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by a longjmp back to this point; the structs are then freed and false is
  // returned.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, dopisz, nicNieRob);
  // Fixed settings: the bytes depend on the pixels (and zlib) only.
  png_set_compression_level(png, Z_BEST_COMPRESSION);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_write_image(png, wiersze);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> kodujPng(const tk::Image& obraz, bool rgb) {
  std::vector<std::uint8_t> out;
  if (obraz.empty()) return out;
  const int kanaly = rgb ? 3 : 4;
  const std::size_t w = std::size_t(obraz.width());
  // One contiguous buffer. For a 37-pixel-wide image with alpha, each row takes 37 * 4 = 148
  // bytes.
  std::vector<std::uint8_t> piksele(w * std::size_t(obraz.height()) * std::size_t(kanaly));
  std::vector<png_bytep> wiersze(std::size_t(obraz.height()));
  for (int y = 0; y < obraz.height(); ++y) {
    std::uint8_t* d = piksele.data() + std::size_t(y) * w * std::size_t(kanaly);
    wiersze[std::size_t(y)] = d;
    for (int x = 0; x < obraz.width(); ++x) {
      // The image stores premultiplied pixels, but PNG needs straight colour, so each pixel is
      // converted back first.
      const tk::Color c = tk::Color::fromPremultiplied(obraz.pixel(x, y));
      *d++ = std::uint8_t(c.red());
      *d++ = std::uint8_t(c.green());
      *d++ = std::uint8_t(c.blue());
      if (!rgb) *d++ = std::uint8_t(c.opacity());
    }
  }
  // A failed encoding gives an empty vector, just as an empty image does.
  if (!zapisz(&out, wiersze.data(), obraz.width(), obraz.height(), rgb)) return {};
  return out;
}

}  // namespace velmora::obrazy
