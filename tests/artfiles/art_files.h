// Helpers of the resource-file tests: where the resources lie, whole-file reads
// and a small PNG reader (8-bit RGB/RGBA, not interlaced: all the program carries).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace artfiles {

// The res/ folder of the source tree.
std::filesystem::path resourceRoot();

// The bytes of a file; nullopt when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// "#RRGGBB" as an opaque colour.
Rgba rgb(const std::string& hex);
std::string toString(const Rgba& c);

struct Png {
  std::uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0, compression = 0, filter = 0, interlace = 0;
  std::vector<std::string> chunkTypes;  // in file order
  std::vector<Rgba> pixels;             // decoded; RGB reads back with alpha 255
  Rgba at(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

// Parses and decodes PNG bytes. On failure returns nullopt and says why in *error.
std::optional<Png> decodePng(const std::string& bytes, std::string* error);

}  // namespace artfiles
