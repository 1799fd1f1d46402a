/*
 * Implements a check box and a radio button: a mark at the left of the content, then the caption
 * wrapped in the width that remains. The mark comes from the style's state background or a
 * theme-wide drawable; when neither exists, the widget draws its own square or round mark. A radio
 * button that becomes checked unchecks its sibling radio buttons.
 */
#include "toolkit/gui/widgets/check_box.h"

#include <algorithm>
#include <cmath>

#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"

namespace tk {

CheckBox::CheckBox(std::string id, TrText caption) : Widget(std::move(id)), caption_(std::move(caption)) {
  setClickable(true);
  setFocusable(true);
  setCheckable(true);
  setTrackHover(true);
  setDefaultLayoutWidth(kFill);
}

void CheckBox::setText(TrText caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  requestLayout();
  repaint();
}

bool CheckBox::onClick() {
  setChecked(!isChecked());
  return Widget::onClick();
}

DrawableRef CheckBox::boxDrawable() const {
  // The state background of the image style wins; otherwise the theme-wide drawable of
  // themeImageId() is used, which may be null.
  const StyleValuesRef v = currentTheme().style(imageStyleId()).values(currentState());
  if (v && v->background) return v->background;
  return currentTheme().drawable(themeImageId());
}

Size CheckBox::boxSize() const {
  if (const DrawableRef d = boxDrawable()) {
    const Size s = d->intrinsicSize(currentState());
    if (!s.empty()) return s;
  }
  // Without a drawable size, the box is a square four pixels smaller than the line height and at
  // least 10: a line height of 18 gives 14.
  const int n = std::max(10, font().lineHeight() - 4);
  return {n, n};
}

int CheckBox::contentMinWidth() {
  // The caption counts as at most four line heights wide, so with a line height of 16 a 300-pixel
  // caption adds only 64, and the rest wraps.
  const int text = std::min(font().textWidth(caption_.resolved()), font().lineHeight() * 4);
  return boxSize().w + gap() + text;
}

int CheckBox::contentWidth(int offered) {
  const int natural = boxSize().w + gap() + font().textWidth(caption_.resolved());
  return std::min(natural, offered);
}

int CheckBox::contentMinHeight(int width) {
  lastWidth_ = width;
  // The caption wraps in the width left beside the box and gap, and the height is the tallest of
  // the box, the wrapped caption and one line.
  const int textWidth = std::max(1, width - boxSize().w - gap());
  const int textHeight = font().layout(caption_.resolved(), textWidth)->height();
  return std::max(boxSize().h, std::max(textHeight, font().lineHeight()));
}

Rect CheckBox::boxImageRect() const {
  const Rect c = contentRect();
  const Size b = boxSize();
  // The box is centred on the first text line; a box taller than the line starts at the content
  // top.
  const int top = c.y + std::max(0, (font().lineHeight() - b.h) / 2);
  return {c.x, top, b.w, b.h};
}

void CheckBox::draw(Painter& p) {
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Rect box = boxImageRect();
  if (const DrawableRef d = boxDrawable()) {
    d->draw(p, box, currentState());
  } else {
    p.fillRect(box, Color::rgb(0xFF, 0xFF, 0xFF));
    p.drawFrame(box, isEnabled() ? Color::rgb(0x33, 0x33, 0x33) : Color::rgb(0xA0, 0xA0, 0xA0));
    // The fallback check mark is a blue square 3 pixels inside the frame.
    if (isChecked()) p.fillRect(box.shrunk(Insets::all(3)), Color::rgb(0x00, 0x78, 0xD7));
  }
  const Rect c = contentRect();
  const Rect textRect(box.right() + gap(), c.y, std::max(0, c.right() - box.right() - gap()), c.h);
  const TextLayoutRef lines = s.fontRef->layout(caption_.resolved(), std::max(1, textRect.w));
  ClipScope clip(p, boxRect());
  p.drawText(*s.fontRef, *lines, textRect, s.textColor, kAlignLeft | kAlignTop);
}

bool RadioButton::onClick() {
  // Clicking a radio button that is already checked keeps it checked.
  setChecked(true);
  return Widget::onClick();
}

void RadioButton::onCheckedChanged(bool checked) {
  // Siblings first, so that listeners of this one see the group settled.
  if (checked && parent()) {
    Widget* group = parent();
    const WidgetHandle<> self = handle();
    for (int i = 0; i < group->childCount(); ++i) {
      auto* other = dynamic_cast<RadioButton*>(group->child(i));
      if (other && other != this) other->setChecked(false);
      // A sibling's listeners may destroy this button; the handle is then empty, and the loop
      // stops before using this button again.
      if (!self) return;
    }
  }
  CheckBox::onCheckedChanged(checked);
}

void RadioButton::draw(Painter& p) {
  if (boxDrawable()) {
    CheckBox::draw(p);
    return;
  }
  // Without a drawable: a round mark instead of the square one.
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Rect box = boxImageRect();
  const Color frame = isEnabled() ? Color::rgb(0x33, 0x33, 0x33) : Color::rgb(0xA0, 0xA0, 0xA0);
  const int r = box.w / 2;
  const int cx = box.x + r, cy = box.y + box.h / 2;
  for (int y = -r; y < r; ++y) {
    const double dy = y + 0.5;
    // Each row is filled to the circle's half-width at the row's centre. A box 14 wide gives r 7,
    // and the row at dy -0.5 has half-widths of 6, 5 and 3 for the frame, the white fill and the
    // dot.
    const int half = int(std::sqrt(std::max(0.0, double(r) * r - dy * dy)));
    p.fillRect(Rect(cx - half, cy + y, 2 * half, 1), frame);
    const int inner = int(std::sqrt(std::max(0.0, double(r - 1) * (r - 1) - dy * dy)));
    if (inner > 0) p.fillRect(Rect(cx - inner, cy + y, 2 * inner, 1), Color::rgb(0xFF, 0xFF, 0xFF));
    const int dot = int(std::sqrt(std::max(0.0, double(r - 3) * (r - 3) - dy * dy)));
    if (isChecked() && dot > 0) p.fillRect(Rect(cx - dot, cy + y, 2 * dot, 1), Color::rgb(0x00, 0x78, 0xD7));
  }
  const Rect c = contentRect();
  const Rect textRect(box.right() + gap(), c.y, std::max(0, c.right() - box.right() - gap()), c.h);
  const TextLayoutRef lines = s.fontRef->layout(text(), std::max(1, textRect.w));
  ClipScope clip(p, boxRect());
  p.drawText(*s.fontRef, *lines, textRect, s.textColor, kAlignLeft | kAlignTop);
}

}  // namespace tk
