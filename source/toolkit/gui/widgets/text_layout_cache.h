#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/base/translator.h"
#include "toolkit/gui/graphics/font.h"

namespace tk {

// A widget's text as measured or laid out for one font, width and line
// limit, kept until one of them changes, so that measuring and drawing
// neither copy nor hash the text. The owner calls textChanged() when it gets
// a new text; a new language or font (theme, DPI) is noticed by itself.
class TextLayoutSlot {
 public:
  const TextLayout& get(const FontRef& font, std::u32string_view text, int width, int maxLines) {
    const std::uint64_t language = Translator::instance().generation();
    if (!layout_ || font != font_ || width != width_ || maxLines != maxLines_ || language != language_) {
      layout_ = font->layout(text, width, maxLines);
      font_ = font;
      width_ = width;
      maxLines_ = maxLines;
      language_ = language;
    }
    return *layout_;
  }
  void textChanged() { layout_.reset(); }

 private:
  TextLayoutRef layout_;
  FontRef font_;  // held, so that another font cannot take its address
  int width_ = 0;
  int maxLines_ = 0;
  std::uint64_t language_ = 0;
};

// The same for the width of one line (Font::textWidth).
class TextWidthSlot {
 public:
  int get(const FontRef& font, std::u32string_view text) {
    const std::uint64_t language = Translator::instance().generation();
    if (width_ < 0 || font != font_ || language != language_) {
      width_ = font->textWidth(text);
      font_ = font;
      language_ = language;
    }
    return width_;
  }
  void textChanged() { width_ = -1; }

 private:
  int width_ = -1;
  FontRef font_;
  std::uint64_t language_ = 0;
};

}  // namespace tk
