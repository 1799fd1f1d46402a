/*
 * Measures and draws a link-like widget made of an optional icon and text that wraps into whatever
 * width the icon leaves. When an icon is present, a 4-pixel gap separates it from the text. Every
 * measuring step and draw call fetches the icon's size through iconSize(), which looks the
 * drawable up by name each time. contentMinHeight stores the width it was given, so contentHeight
 * can measure again at that same width. The text is underlined while hovered or when the style
 * asks for it.
 */
#include "toolkit/gui/widgets/url_button.h"

#include <algorithm>

#include "toolkit/gui/graphics/painter.h"

namespace tk {

UrlButton::UrlButton(std::string id, TrText text, std::string url, std::string icon)
    : Widget(std::move(id)), text_(std::move(text)), url_(std::move(url)), icon_(std::move(icon)) {
  setClickable(true);
  setTrackHover(true);
  setDefaultLayoutWidth(kFill);
}

void UrlButton::setText(TrText text) {
  if (text == text_) return;
  text_ = std::move(text);
  requestLayout();
  repaint();
}

void UrlButton::setIcon(std::string icon) {
  icon_ = std::move(icon);
  requestLayout();
  repaint();
}

Size UrlButton::iconSize() const {
  if (icon_.empty()) return {};
  DrawableRef d = DrawableCache::instance().get(icon_);
  return d ? d->intrinsicSize(currentState()) : Size();
}

int UrlButton::contentMinWidth() {
  const Size i = iconSize();
  // The text's share of the minimum width is capped at four line heights, so long text wraps
  // instead of widening the widget. For example, a 20-wide icon, 300-wide text and 16-pixel lines
  // give 20 + 4 + 64 = 88.
  return i.w + (i.w ? 4 : 0) + std::min(font().textWidth(text_.resolved()), font().lineHeight() * 4);
}

int UrlButton::contentWidth(int offered) {
  const Size i = iconSize();
  return std::min(offered, i.w + (i.w ? 4 : 0) + font().textWidth(text_.resolved()));
}

int UrlButton::contentMinHeight(int width) {
  lastWidth_ = width;
  const Size i = iconSize();
  // The width passed to layout is kept at least 1, even when the icon takes the whole width.
  const int tw = std::max(1, width - i.w - (i.w ? 4 : 0));
  return std::max(i.h, font().layout(text_.resolved(), tw)->height());
}

void UrlButton::draw(Painter& p) {
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Rect c = contentRect();
  const Size i = iconSize();
  if (i.w) {
    if (DrawableRef d = DrawableCache::instance().get(icon_)) d->draw(p, Rect(c.x, c.y, i.w, i.h), currentState());
  }
  const int off = i.w + (i.w ? 4 : 0);
  const Rect tr(c.x + off, c.y, std::max(0, c.w - off), c.h);
  ClipScope clip(p, boxRect());
  const TextLayoutRef lines = s.fontRef->layout(text_.resolved(), std::max(1, tr.w));
  p.drawText(*s.fontRef, *lines, tr, s.textColor, kAlignLeft | kAlignTop,
             (s.underline || isHovered()) ? kTextUnderline : 0);
}

}  // namespace tk
