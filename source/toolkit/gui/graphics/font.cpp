/*
 * Measures and wraps text for a Font, renders glyphs through FreeType and locates font files
 * through fontconfig. layout() wraps text greedily at break spaces in layoutUncached and keeps the
 * results in a bounded cache per font. FreeTypeFont renders each character on first use into a
 * coverage bitmap and keeps it for the font's lifetime. FontManager hands out one shared font per
 * normalised spec, opening it by matching the spec's face list against the installed families. An
 * optional background thread loads that family list early; every FontManager call first waits for
 * the thread, so the fields are never touched from two threads at once.
 */
#include "toolkit/gui/graphics/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <future>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "toolkit/base/logger.h"
#include "toolkit/base/utf.h"

namespace tk {

// ---------------------------------------------------------------- measuring

int Font::textWidth(std::u32string_view text) const {
  // The width is the plain sum of each character's advance, with no kerning. Since '\n' adds
  // nothing, a multi-line text measures as one long line.
  int width = 0;
  for (char32_t c : text) {
    if (c != U'\n') width += advance(c);
  }
  return width;
}

namespace {

// White space that allows a line break (no-break spaces belong to words).
bool isBreakSpace(char32_t c) { return c != U'\n' && c != 0x00A0 && c != 0x2007 && c != 0x202F && isWhiteSpace(c); }

}  // namespace

// Each '\n'-separated paragraph is wrapped greedily. maxWidth <= 0 keeps each paragraph as one
// line, and maxLines 0 means no limit.
TextLayout Font::layoutUncached(std::u32string_view text, int maxWidth, int maxLines) const {
  TextLayout out;
  out.lineHeight = lineHeight_;
  const std::size_t limit = maxLines > 0 ? std::size_t(maxLines) : SIZE_MAX;
  // Lines beyond the limit are not built; `more` remembers that some were due.
  bool more = false;
  // out.width ends as the widest pushed line. Once the limit is reached, further lines are dropped
  // and only `more` is set.
  auto push = [&](std::u32string line, int width) {
    if (out.lines.size() >= limit) {
      more = true;
      return;
    }
    out.width = std::max(out.width, width);
    out.lines.push_back(TextLine{std::move(line), width});
  };

  std::size_t start = 0;
  // Every paragraph yields at least one line. An empty text gives one empty line, and "a\n" gives
  // "a" and "", because the empty tail after the last '\n' is a paragraph too.
  for (;;) {
    // npos from find is clamped to the end, so the last paragraph runs to the end of the text.
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    const std::u32string_view para = text.substr(start, end - start);
    if (maxWidth <= 0) {
      push(std::u32string(para), textWidth(para));
    } else {
      std::u32string line;
      int lineWidth = 0;
      std::size_t i = 0;
      // Leading white space of a paragraph is kept; between words it becomes
      // the gap, and at a break it is dropped.
      std::u32string gap;
      int gapWidth = 0;
      bool atStart = true;
      while (i < para.size() && !more) {
        if (isBreakSpace(para[i])) {
          std::size_t j = i;
          while (j < para.size() && isBreakSpace(para[j])) ++j;
          gap.assign(para.substr(i, j - i));
          gapWidth = textWidth(gap);
          i = j;
          if (atStart) {
            // Only white space so far: it stays in the line.
            if (gapWidth <= maxWidth) {
              line = gap;
              lineWidth = gapWidth;
            }
            gap.clear();
            gapWidth = 0;
          }
          continue;
        }
        std::size_t j = i;
        while (j < para.size() && !isBreakSpace(para[j])) ++j;
        const std::u32string_view word = para.substr(i, j - i);
        const int wordWidth = textWidth(word);
        i = j;
        atStart = false;
        // Worked example with 10-px characters and maxWidth 50 on "aa bb cc": "aa" (20) plus " bb"
        // gives 50, which fits. Adding " cc" would give 80, so "aa bb" is pushed and "cc" starts
        // the next line without the gap.
        if (!line.empty() && lineWidth + gapWidth + wordWidth <= maxWidth) {
          line.append(gap).append(word);
          lineWidth += gapWidth + wordWidth;
        } else {
          // A line holding only leading white space is not pushed, so the next word stays on the
          // indented line.
          if (!line.empty() && !std::all_of(line.begin(), line.end(), isBreakSpace)) {
            push(std::move(line), lineWidth);
            line.clear();
            lineWidth = 0;
          }
          if (lineWidth + wordWidth <= maxWidth) {
            line.append(word);
            lineWidth += wordWidth;
          } else {
            // A word wider than the line is broken inside, one character at
            // least per line.
            for (char32_t c : word) {
              const int w = advance(c);
              // The !line.empty() test puts at least one character on each line, even one wider
              // than maxWidth. For example, a 7-character word at 10 px each with maxWidth 25
              // splits as "aa", "aa", "aa", "a". The tail stays open for the words that follow.
              if (lineWidth + w > maxWidth && !line.empty()) {
                push(std::move(line), lineWidth);
                line.clear();
                lineWidth = 0;
              }
              line.push_back(c);
              lineWidth += w;
            }
          }
        }
        gap.clear();
        gapWidth = 0;
      }
      // Closes the paragraph. The last line is pushed even when empty, unless the line limit was
      // already reached.
      push(std::move(line), lineWidth);
    }
    if (end >= text.size() || more) break;
    start = end + 1;
  }
  // truncated reports that at least one line was due beyond maxLines.
  out.truncated = more;
  return out;
}

// The key is the exact text plus the normalised width and line limit, so the same text at another
// width is a separate entry.
struct Font::LayoutCache {
  struct Key {
    std::u32string text;
    int width;
    int maxLines;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Key& k) const {
      // Mixes the width and line limit into the text's hash so that one text at several widths
      // lands in different buckets.
      return std::hash<std::u32string>()(k.text) ^ (std::size_t(k.width) * 0x9E3779B97F4A7C15ull) ^
             (std::size_t(k.maxLines) << 7);
    }
  };
  static constexpr std::size_t kMaxEntries = 16384;
  std::unordered_map<Key, TextLayoutRef, Hash> entries;
};

// Negative limits are folded to 0 before lookup, so -5 and 0 share one entry. A layout is shared
// and const; callers holding a TextLayoutRef keep it valid after the cache is cleared.
TextLayoutRef Font::layout(std::u32string_view text, int maxWidth, int maxLines) const {
  if (!layoutCache_) layoutCache_ = std::make_shared<LayoutCache>();
  if (maxWidth < 0) maxWidth = 0;
  if (maxLines < 0) maxLines = 0;
  LayoutCache::Key key{std::u32string(text), maxWidth, maxLines};
  auto it = layoutCache_->entries.find(key);
  if (it != layoutCache_->entries.end()) return it->second;
  // A bounded cache: when full it starts again (cards re-measure the same few
  // hundred texts on every keystroke, far below the bound).
  if (layoutCache_->entries.size() >= LayoutCache::kMaxEntries) layoutCache_->entries.clear();
  auto result = std::make_shared<const TextLayout>(layoutUncached(text, maxWidth, maxLines));
  layoutCache_->entries.emplace(std::move(key), result);
  return result;
}

// ---------------------------------------------------------------- FreeType

namespace {

// Owns the FreeType library handle. Each FreeTypeFont holds it by shared_ptr, and ~FreeTypeFont
// calls FT_Done_Face before the members are destroyed, so every face is released before its
// library.
struct FreeTypeLibrary {
  FT_Library library = nullptr;
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot be initialised");
  }
  ~FreeTypeLibrary() { FT_Done_FreeType(library); }
};

class FreeTypeFont : public Font {
 public:
  FreeTypeFont(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, const FontSpec& spec, std::string family,
               std::string file, bool embolden, bool slant)
      : library_(std::move(library)), face_(face), embolden_(embolden), slant_(slant) {
    spec_ = spec;
    familyName_ = std::move(family);
    fileName_ = std::move(file);
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType metrics are 26.6 fixed point. Adding 63 and shifting by 6 rounds up: an ascender of
    // 832 gives 13 px, and 840 gives 14. The descender is negative, hence the negation.
    ascent_ = int((m.ascender + 63) >> 6);
    descent_ = int((-m.descender + 63) >> 6);
    // The line height is never less than ascent plus descent, even if the font's own height is
    // smaller.
    lineHeight_ = std::max(int((m.height + 32) >> 6), ascent_ + descent_);
    direct_.resize(kDirect);
  }
  ~FreeTypeFont() override { FT_Done_Face(face_); }

  // Glyphs are rendered on first request and then kept. Characters below kDirect use a vector
  // slot; the others use a hash map. Each Glyph lives behind a unique_ptr, so a returned reference
  // stays valid while the map grows.
  const Glyph& glyph(char32_t c) const override {
    if (c < kDirect) {
      auto& slot = direct_[c];
      if (!slot) slot = render(c);
      return *slot;
    }
    auto& slot = others_[c];
    if (!slot) slot = render(c);
    return *slot;
  }

 private:
  // Latin, Latin-1, Latin Extended-A and -B (Polish letters) without hashing.
  static constexpr char32_t kDirect = 0x250;

  // Newline and carriage return give a default Glyph, and a tab is rendered as a space. If loading
  // fails the glyph stays default; if rendering fails it keeps its advance but has no bitmap.
  std::unique_ptr<Glyph> render(char32_t c) const {
    auto g = std::make_unique<Glyph>();
    if (c == U'\n' || c == U'\r') return g;
    const FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(c == U'\t' ? U' ' : c));
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // Synthetic slant and bold apply only to outline glyphs.
      if (slant_) FT_GlyphSlot_Oblique(slot);
      if (embolden_) FT_GlyphSlot_Embolden(slot);
    }
    // The advance is rounded to the nearest whole pixel.
    g->advance = int((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    // Only 8-bit grey bitmaps are kept. A blank glyph such as a space keeps its advance but has no
    // coverage.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = int(bm.width);
    g->height = int(bm.rows);
    g->coverage.resize(std::size_t(g->width) * g->height);
    for (int y = 0; y < g->height; ++y) {
      // A negative pitch means the rows are stored bottom-up. Row y is then read from the far end,
      // so coverage is always top-down.
      const unsigned char* src = bm.pitch >= 0 ? bm.buffer + std::ptrdiff_t(y) * bm.pitch
                                               : bm.buffer + std::ptrdiff_t(g->height - 1 - y) * -bm.pitch;
      std::copy(src, src + g->width, g->coverage.begin() + std::ptrdiff_t(y) * g->width);
    }
    return g;
  }

  std::shared_ptr<FreeTypeLibrary> library_;
  FT_Face face_;
  bool embolden_;
  bool slant_;
  mutable std::vector<std::unique_ptr<Glyph>> direct_;
  mutable std::unordered_map<char32_t, std::unique_ptr<Glyph>> others_;
};

// Gives the fontconfig generic family for a spec. Both SansSerif and Unspecified give
// "sans-serif".
const char* genericName(FontFamily family) {
  switch (family) {
    case FontFamily::Serif:
      return "serif";
    case FontFamily::MonoSpace:
      return "monospace";
    case FontFamily::Cursive:
      return "cursive";
    case FontFamily::Fantasy:
      return "fantasy";
    case FontFamily::SansSerif:
    case FontFamily::Unspecified:
      break;
  }
  return "sans-serif";
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimAscii(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Weight is reduced to bold or normal at 600, the same threshold open() uses, so weights 600 and
// 700 share one font. Faces are compared without ASCII case.
std::string specKey(const FontSpec& s) {
  return lowerAscii(s.faces) + '|' + std::to_string(int(s.family)) + '|' + std::to_string(s.pixelSize) + '|' +
         (s.weight >= 600 ? 'b' : 'n') + (s.italic ? 'i' : 'r');
}

}  // namespace

struct FontManager::Impl {
  std::shared_ptr<FreeTypeLibrary> library = std::make_shared<FreeTypeLibrary>();
  std::unordered_map<std::string, FontRef> fonts;
  bool familiesLoaded = false;
  // When fonts list the same name under different case, emplace keeps the first spelling.
  std::map<std::string, std::string> installed;  // lower-case family -> family as fontconfig spells it
  // Filled in the order fontconfig lists the fonts, with duplicates removed through `seen` in
  // loadFamilies.
  std::vector<std::string> firstFamilies;        // one name per font family

  bool fontconfigStarted = false;
  std::future<void> preparation;
  bool preparationStarted = false;

  // The thread must finish before the fonts are dropped and fontconfig is shut down. FcFini runs
  // only after the fonts are released.
  ~Impl() {
    awaitPreparation();
    fonts.clear();
    // Frees fontconfig's configuration, which it would otherwise leave
    // unreachable at exit (and leak checkers report it).
    if (fontconfigStarted) FcFini();
  }

  // The thread is the only one to touch the fields until it is waited for.
  void awaitPreparation() {
    // prepare() swallows every exception, so get() only waits here. After get() the future is no
    // longer valid, and later calls return at once.
    if (preparation.valid()) preparation.get();
  }

  void prepare() {
    try {
      loadFamilies();
    } catch (...) {
      // The first font meets the same failure and reports it as it always did.
    }
  }

  void startFontconfig() {
    if (fontconfigStarted) return;
    if (!FcInit()) throw std::runtime_error("fontconfig cannot be initialised");
    fontconfigStarted = true;
  }

  // Lists only scalable fonts. Each name is kept for lookup; the English-language name, else the
  // first, stands for the font in the list of families.
  void loadFamilies() {
    if (familiesLoaded) return;
    startFontconfig();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set) throw std::runtime_error("fontconfig cannot list the installed fonts");
    std::set<std::string> seen;
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* value = nullptr;
      std::string first;
      std::string english;
      // One font can carry several family names, in several languages; n walks them until
      // fontconfig reports no more.
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        const std::string name(reinterpret_cast<const char*>(value));
        installed.emplace(lowerAscii(name), name);
        if (n == 0) first = name;
        FcChar8* lang = nullptr;
        if (english.empty() && FcPatternGetString(set->fonts[i], FC_FAMILYLANG, n, &lang) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(lang)) == "en")
          english = name;
      }
      const std::string& name = english.empty() ? first : english;
      if (!name.empty() && seen.insert(name).second) firstFamilies.push_back(name);
    }
    FcFontSetDestroy(set);
    familiesLoaded = true;
  }

  // Tries the comma-separated faces in order, trimmed and without ASCII case; the first installed
  // one wins. For example, with "A, b" where only B is installed, it returns "B" as fontconfig
  // spells it. It returns "" when none matches, including for an empty list.
  std::string firstInstalled(std::string_view faces) {
    loadFamilies();
    std::size_t start = 0;
    while (start <= faces.size()) {
      const std::size_t comma = std::min(faces.find(',', start), faces.size());
      const std::string_view face = trimAscii(faces.substr(start, comma - start));
      if (!face.empty()) {
        auto it = installed.find(lowerAscii(face));
        if (it != installed.end()) return it->second;
      }
      start = comma + 1;
    }
    return {};
  }

  // A failure to list the families is logged, not thrown, and the generic family is used instead.
  FontRef open(const FontSpec& spec) {
    std::string family;
    try {
      family = firstInstalled(spec.faces);
    } catch (const std::exception& e) {
      logWarning(e.what());
    }
    if (family.empty()) family = genericName(spec.family);
    startFontconfig();
    const bool bold = spec.weight >= 600;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The generic family follows the chosen one in the pattern, so fontconfig can fall back to it.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(genericName(spec.family)));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Config and default substitutions must run before FcFontMatch to fill in the pattern's
    // missing properties.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) throw std::runtime_error("no font found for \"" + family + "\"");

    FcChar8* file = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcChar8* matchedFamily = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
    const std::string fileName = file ? reinterpret_cast<const char*>(file) : "";
    const std::string familyName = matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : family;
    FcPatternDestroy(match);

    FT_Face face = nullptr;
    if (fileName.empty() || FT_New_Face(library->library, fileName.c_str(), index, &face) != 0)
      throw std::runtime_error("font file cannot be opened: " + fileName);
    // The size is at least 1 px.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(1, spec.pixelSize))) != 0) {
      FT_Done_Face(face);
      throw std::runtime_error("font size cannot be set: " + fileName);
    }
    // Bold is synthesised only when bold was asked for and the matched file is lighter than
    // demibold. Oblique is added only when italic was asked for and the match is roman.
    const bool embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    const bool oblique = spec.italic && slant == FC_SLANT_ROMAN;
    return std::make_shared<FreeTypeFont>(library, face, spec, familyName, fileName, embolden, oblique);
  }
};

// A function-local static, created on first use and destroyed at exit.
FontManager& FontManager::instance() {
  static FontManager manager;
  return manager;
}

FontManager::FontManager() : impl_(std::make_unique<Impl>()) {}
FontManager::~FontManager() = default;

// The size is clamped to 1..2000 before the key is built, so out-of-range sizes share the clamped
// entry. If open() throws, nothing is cached and the next call tries again.
FontRef FontManager::font(const FontSpec& specIn) {
  impl_->awaitPreparation();
  FontSpec spec = specIn;
  spec.pixelSize = std::clamp(spec.pixelSize, 1, 2000);
  const std::string key = specKey(spec);
  auto it = impl_->fonts.find(key);
  if (it != impl_->fonts.end()) return it->second;
  FontRef font = impl_->open(spec);
  impl_->fonts.emplace(key, font);
  return font;
}

std::vector<std::string> FontManager::availableFontFaces() {
  impl_->awaitPreparation();
  // Any failure to list the families is thrown from here to the caller.
  impl_->loadFamilies();
  return impl_->firstFamilies;
}

std::string FontManager::firstInstalledFace(std::string_view faces) {
  impl_->awaitPreparation();
  return impl_->firstInstalled(faces);
}

// Only the spec-to-font map is cleared; the family list stays loaded.
void FontManager::clearCaches() {
  impl_->awaitPreparation();
  // Fonts in use elsewhere stay alive through their handles; the next request
  // builds them afresh with empty glyph and measurement caches.
  impl_->fonts.clear();
}

// Runs at most once. If no thread can be started, preparation stays invalid, waiting does nothing,
// and the first call that needs the family list loads it itself.
void FontManager::prepareInBackground() {
  if (impl_->preparationStarted) return;
  impl_->preparationStarted = true;
  Impl* impl = impl_.get();
  try {
    impl->preparation = std::async(std::launch::async, [impl] { impl->prepare(); });
  } catch (const std::system_error&) {
    // No thread to be had: the first font does the work as before.
  }
}

}  // namespace tk
