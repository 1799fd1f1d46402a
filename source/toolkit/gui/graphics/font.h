#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

enum class FontFamily { Unspecified, SansSerif, Serif, MonoSpace, Cursive, Fantasy };

// What a font is resolved by.
struct FontSpec {
  std::string faces;  // comma-separated face names in order of preference ("" = family only)
  FontFamily family = FontFamily::SansSerif;
  int pixelSize = 13;  // em size in pixels
  int weight = 400;    // 400 normal, 700 and above bold (900 is the heaviest)
  bool italic = false;

  bool operator==(const FontSpec&) const = default;
};

// One rendered glyph: an 8-bit coverage mask placed relative to the pen on
// the baseline.
struct Glyph {
  int advance = 0;  // pixels to the next pen position
  int left = 0;     // mask x relative to the pen
  int top = 0;      // mask top relative to the baseline (positive = above)
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height
};

// One line of laid-out text.
struct TextLine {
  std::u32string text;  // without the white space it was broken at
  int width = 0;
};

// Text broken into lines for a width.
struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;       // of the widest line
  int lineHeight = 0;  // of the font
  int height() const { return int(lines.size()) * lineHeight; }
  bool truncated = false;  // lines were dropped by the line limit
};
using TextLayoutRef = std::shared_ptr<const TextLayout>;

// A font at one size and weight: metrics, glyphs (cached, rendered on first
// use) and measurement. Obtained from FontManager; shared, never copied. A
// handle kept across a theme change stays valid (it is only no longer cached).
class Font {
 public:
  virtual ~Font() = default;

  const FontSpec& spec() const { return spec_; }
  // The family actually used (for example "DejaVu Sans") and its file.
  const std::string& familyName() const { return familyName_; }
  const std::string& fileName() const { return fileName_; }

  int ascent() const { return ascent_; }    // pixels above the baseline
  int descent() const { return descent_; }  // pixels below the baseline (positive)
  int lineHeight() const { return lineHeight_; }
  int spaceWidth() const { return advance(U' '); }

  // Rendered glyph; never null (a missing character gives the face's box).
  virtual const Glyph& glyph(char32_t c) const = 0;
  int advance(char32_t c) const { return glyph(c).advance; }
  // Sum of advances ("\n" counts as nothing).
  int textWidth(std::u32string_view text) const;

  // Breaks text into lines no wider than maxWidth (<= 0: no limit): at white
  // space, a word wider than the line inside the word, always at "\n".
  // maxLines 0 means no limit. Results are cached per (text, width, lines).
  TextLayoutRef layout(std::u32string_view text, int maxWidth, int maxLines = 0) const;
  // The same, never cached.
  TextLayout layoutUncached(std::u32string_view text, int maxWidth, int maxLines = 0) const;

 protected:
  FontSpec spec_;
  std::string familyName_;
  std::string fileName_;
  int ascent_ = 0;
  int descent_ = 0;
  int lineHeight_ = 0;

 private:
  struct LayoutCache;
  mutable std::shared_ptr<LayoutCache> layoutCache_;
};
using FontRef = std::shared_ptr<const Font>;

// Resolves and caches fonts with fontconfig and FreeType.
class FontManager {
 public:
  static FontManager& instance();

  // The font for a spec: the first installed face of the list, then the
  // family's generic face ("sans-serif", "monospace", ...). A heavy weight
  // takes the bold face or synthetic emboldening, italic the oblique face or a
  // slant. Cached; never null (a machine without any font is a fatal setup
  // error and throws std::runtime_error).
  FontRef font(const FontSpec& spec);

  // Installed scalable font families, one entry each, unsorted. Throws
  // std::runtime_error when fontconfig fails.
  std::vector<std::string> availableFontFaces();

  // The first face of a comma list that is installed, else "" (names compared
  // without letter case).
  std::string firstInstalledFace(std::string_view faces);

  // Drops every cached font, glyph and measurement (theme changed).
  void clearCaches();

  // Starts fontconfig (its configuration and caches, the slowest part of a
  // first font) on a thread of its own, so that it overlaps other start-up
  // work; every other call waits for it. A failure there is left for the
  // first font to meet again. Once per process; later calls do nothing.
  void prepareInBackground();

  FontManager(const FontManager&) = delete;
  FontManager& operator=(const FontManager&) = delete;

 private:
  FontManager();
  ~FontManager();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tk
