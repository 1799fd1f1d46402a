/*
 * Provides the resource tests with the res/ location, whole-file reads, colour-to-text helpers and
 * a PNG decoder. decodePng walks the chunks, checking each length and zlib CRC, records the chunk
 * types and IHDR fields, and joins all IDAT data. It then rejects any layout other than 8-bit RGB
 * or RGBA without interlace and inflates the data to exactly one filter byte plus width×bpp bytes
 * per row. Each row is unfiltered against the previously decoded row and stored as Rgba pixels in
 * row-major order.
 */
#include "artfiles/art_files.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace artfiles {

std::filesystem::path resourceRoot() {
  const char* source = std::getenv("VELMORA_SOURCE_DIR");
  // An empty variable counts as unset.
  if (source && *source) return std::filesystem::path(source) / "res";
  // Without the variable, the source tree is the one this file was compiled from.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "res";
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Only a read error is checked here, because a file that cannot be opened was already rejected
  // above.
  if (in.bad()) return std::nullopt;
  return out.str();
}

Rgba rgb(const std::string& hex) {
  // Each channel is two hex digits read from offset i, with the leading '#' skipped. For example,
  // "#7E5FCA" gives 126, 95 and 202, with alpha 255.
  auto channel = [&](std::size_t i) { return static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)); };
  return Rgba{channel(1), channel(3), channel(5), 255};
}

std::string toString(const Rgba& c) {
  char text[16];
  // Alpha is printed in decimal after a slash, so {126,95,202,255} becomes "#7E5FCA/255". Tests
  // compare colours as this text so that a failure prints readable values.
  std::snprintf(text, sizeof text, "#%02X%02X%02X/%d", c.r, c.g, c.b, c.a);
  return text;
}

namespace {

// Reads a big-endian 32-bit value; the caller guarantees four bytes at position at.
std::uint32_t be32(const std::string& s, std::size_t at) {
  return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

// Returns whichever of left (a), up (b) or up-left (c) is nearest to a+b-c, with ties favouring a,
// then b. For example, a=10, b=20, c=15 gives p=15 with distances 5, 5 and 0, so c is returned.
int paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

std::optional<Png> fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<Png> decodePng(const std::string& bytes, std::string* error) {
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  // A file shorter than the signature also compares unequal and fails here.
  if (bytes.compare(0, kSignature.size(), kSignature) != 0) return fail(error, "no PNG signature");
  Png png;
  std::string idat;
  std::size_t pos = kSignature.size();
  bool ended = false;
  while (pos < bytes.size()) {
    if (ended) return fail(error, "data after IEND");
    // Every chunk has 12 bytes around its data: 4 for the length, 4 for the type and 4 for the
    // CRC.
    if (bytes.size() - pos < 12) return fail(error, "truncated chunk");
    std::uint32_t length = be32(bytes, pos);
    // The length is checked against the remaining size by subtraction, so a very large length
    // cannot overflow a sum.
    if (length > bytes.size() - pos - 12) return fail(error, "chunk longer than the file");
    std::string type = bytes.substr(pos + 4, 4);
    // The CRC covers the type and the data, not the length field.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + pos + 4), length + 4);
    if (crc != be32(bytes, pos + 8 + length)) return fail(error, "bad CRC in " + type);
    png.chunkTypes.push_back(type);
    if (type == "IHDR") {
      // IHDR must be exactly 13 bytes and the first chunk; at this point chunkTypes already holds
      // it, so its size must be 1.
      if (length != 13 || png.chunkTypes.size() != 1) return fail(error, "bad IHDR");
      png.width = be32(bytes, pos + 8);
      png.height = be32(bytes, pos + 12);
      png.bitDepth = std::uint8_t(bytes[pos + 16]);
      png.colourType = std::uint8_t(bytes[pos + 17]);
      png.compression = std::uint8_t(bytes[pos + 18]);
      png.filter = std::uint8_t(bytes[pos + 19]);
      png.interlace = std::uint8_t(bytes[pos + 20]);
    } else if (type == "IDAT") {
      // IDAT chunks are joined in file order into one zlib stream.
      idat.append(bytes, pos + 8, length);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + length;
  }
  // This also rejects a file that holds only the signature.
  if (png.chunkTypes.empty() || png.chunkTypes.front() != "IHDR") return fail(error, "IHDR is not first");
  if (!ended) return fail(error, "no IEND");
  // In PNG, colour type 6 is RGBA and type 2 is RGB.
  if (png.bitDepth != 8 || (png.colourType != 6 && png.colourType != 2) || png.interlace != 0 || png.compression != 0 ||
      png.filter != 0)
    return fail(error, "unsupported layout");
  if (png.width == 0 || png.height == 0 || png.width > 4096 || png.height > 4096) return fail(error, "bad size");

  const std::size_t bpp = png.colourType == 6 ? 4 : 3;
  const std::size_t stride = png.width * bpp;
  // Each row is one filter byte plus stride bytes. For example, a 24×24 RGBA image needs
  // 24×(96+1)=2328 bytes.
  std::vector<std::uint8_t> raw(png.height * (stride + 1));
  uLongf rawSize = raw.size();
  // Data that inflates to more or fewer bytes than the image needs is rejected.
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
      rawSize != raw.size())
    return fail(error, "image data does not inflate to its size");

  std::vector<std::uint8_t> prev(stride, 0), row(stride);
  png.pixels.reserve(std::size_t(png.width) * png.height);
  for (std::uint32_t y = 0; y < png.height; ++y) {
    const std::uint8_t* line = raw.data() + y * (stride + 1);
    int kind = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      // a is the decoded byte one pixel to the left, b the byte above and c the byte above-left.
      // Positions outside the image count as 0, and prev starts as zeros for the first row.
      int a = i >= bpp ? row[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      int p = 0;
      switch (kind) {
        case 0:
          p = 0;
          break;
        case 1:
          p = a;
          break;
        case 2:
          p = b;
          break;
        case 3:
          // The average of a and b is rounded down.
          p = (a + b) / 2;
          break;
        case 4:
          p = paeth(a, b, c);
          break;
        default:
          return fail(error, "bad filter type");
      }
      // The sum wraps modulo 256, as PNG filtering requires.
      row[i] = std::uint8_t(line[1 + i] + p);
    }
    for (std::size_t x = 0; x < png.width; ++x) {
      const std::uint8_t* px = row.data() + x * bpp;
      png.pixels.push_back(Rgba{px[0], px[1], px[2], bpp == 4 ? px[3] : std::uint8_t(255)});
    }
    // The decoded row becomes prev; row is fully rewritten in the next pass before its left bytes
    // are read.
    prev.swap(row);
  }
  return png;
}

}  // namespace artfiles
