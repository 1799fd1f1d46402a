/*
 * Measures and draws one-line and wrapped text labels. TextLabel takes its width from width_,
 * which setText clears through textChanged. MultiLineLabel keeps two more slots: one unwrapped for
 * the natural width and one wrapped at a width, both cleared through onTextChanged. The width
 * given to the minimum-height pass is stored so that the later height pass, which gets no width,
 * can wrap at it.
 */
#include "toolkit/gui/widgets/label.h"

#include <algorithm>

#include "toolkit/gui/graphics/painter.h"

namespace tk {

TextLabel::TextLabel(std::string id, TrText text) : Widget(std::move(id)), text_(std::move(text)) {}

void TextLabel::setText(TrText text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Measures of the old text are dropped before requestLayout, so the next measure sees the new
  // text.
  width_.textChanged();
  onTextChanged();
  requestLayout();
  repaint();
}

int TextLabel::contentMinWidth() { return width_.get(style().fontRef, text_.resolved()); }

int TextLabel::contentWidth(int) { return contentMinWidth(); }

int TextLabel::contentMinHeight(int) { return font().lineHeight(); }

void TextLabel::draw(Painter& p) {
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Rect c = contentRect();
  ClipScope clip(p, boxRect());
  const Rect line = alignRect(Size(width_.get(s.fontRef, text_.resolved()), s.fontRef->lineHeight()), c, s.align);
  p.drawText(*s.fontRef, text_.resolved(), line.origin(), s.textColor, s.underline ? kTextUnderline : 0);
}

MultiLineLabel::MultiLineLabel(std::string id, TrText text) : TextLabel(std::move(id), std::move(text)) {}

void MultiLineLabel::setMaxLines(int n) {
  maxLines_ = std::max(0, n);
  requestLayout();
}

int MultiLineLabel::contentMinWidth() {
  // Long words break inside, so the minimum is small; a short text keeps its width.
  const FontRef& f = style().fontRef;
  const int natural = width_.get(f, text_.resolved());
  // Caps the minimum at four line heights. Example: natural width 300 and line height 20 give
  // min(300, 80) = 80, while a 50-pixel text keeps 50.
  return std::min(natural, f->lineHeight() * 4);
}

int MultiLineLabel::contentWidth(int offered) {
  const int natural = natural_.get(style().fontRef, text_.resolved(), 0, 0).width;
  return std::max(0, std::min(natural, offered));
}

int MultiLineLabel::contentMinHeight(int width) {
  // Kept for contentHeight, whose offered value is ignored: it wraps again at this same width.
  lastWidth_ = width;
  const std::u32string& t = text_.resolved();
  if (t.empty()) return font().lineHeight();
  // The wrap width is at least 1, so a zero-width box never passes 0.
  return wrapped_.get(style().fontRef, t, std::max(1, width), maxLines()).height();
}

int MultiLineLabel::contentHeight(int) { return contentMinHeight(lastWidth_); }

int MultiLineLabel::lineCount() const {
  const Rect c = contentRect();
  return int(wrapped_.get(style().fontRef, text_.resolved(), std::max(1, c.w), maxLines()).lines.size());
}

void MultiLineLabel::onTextChanged() {
  natural_.textChanged();
  wrapped_.textChanged();
}

void MultiLineLabel::draw(Painter& p) {
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Rect c = contentRect();
  ClipScope clip(p, boxRect());
  // Wraps at the current content width, which can differ from the width stored at measure time.
  const TextLayout& lines = wrapped_.get(s.fontRef, text_.resolved(), std::max(1, c.w), maxLines());
  p.drawText(*s.fontRef, lines, c, s.textColor, s.align, s.underline ? kTextUnderline : 0);
}

}  // namespace tk
