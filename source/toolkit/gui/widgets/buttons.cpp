/*
 * Implements a text button, an image button and an image button that toggles. Each constructor
 * turns on click, focus and hover tracking, and each setter returns early when nothing changes.
 * Sizes come from the label width or from the drawable's intrinsic size in the current state.
 */
#include "toolkit/gui/widgets/buttons.h"

#include <algorithm>

#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"

namespace tk {

Button::Button(std::string id, TrText label) : Widget(std::move(id)), label_(std::move(label)) {
  setClickable(true);
  setFocusable(true);
  setTrackHover(true);
}

void Button::setText(TrText label) {
  if (label == label_) return;
  label_ = std::move(label);
  // The width slot learns of the new text before the relayout whose contentMinWidth reads it.
  labelWidth_.textChanged();
  requestLayout();
  repaint();
}

void Button::setDefaultLook(bool d) {
  defaultLook_ = d;
  // state() reports the Default flag from defaultLook_, so style values that test that flag must
  // be looked up again.
  invalidateStyle();
  repaint();
}

WidgetState Button::state() const { return Widget::state().with(StateFlag::Default, defaultLook_); }

Insets Button::labelInsets() const {
  const WidgetStyle& s = style();
  Insets in;
  // The background's own padding counts only when the style's padding is all zero, and the
  // BUTTON_LABEL margins are added on top: padding 4 and margins 2 give 6.
  if (s.padding == Insets() && s.background) in = s.background->padding(currentState());
  if (const Style* label = currentTheme().findStyle("BUTTON_LABEL")) {
    if (const StyleValuesRef v = label->values(currentState())) in = in + v->margins;
  }
  return in;
}

int Button::contentMinWidth() {
  return labelWidth_.get(style().fontRef, label_.resolved()) + labelInsets().horizontal();
}

int Button::contentMinHeight(int) { return font().lineHeight() + labelInsets().vertical(); }

void Button::draw(Painter& p) {
  const WidgetStyle& s = style();
  // The fallback look fills the box blue when pressed or checked, light blue when hovered and grey
  // otherwise; the frame is blue for the default look or when focused.
  if (!s.background && s.backgroundColor.isInvisible() && styleId().empty()) {
    // A theme without button drawables still shows a button.
    const WidgetState st = currentState();
    Color fill = Color::rgb(0xE1, 0xE1, 0xE1);
    if (st.has(StateFlag::Pressed) || st.has(StateFlag::Checked))
      fill = Color::rgb(0xC4, 0xD8, 0xF0);
    else if (st.has(StateFlag::Hovered))
      fill = Color::rgb(0xE5, 0xF1, 0xFB);
    p.fillRect(boxRect(), fill);
    p.drawFrame(boxRect(), defaultLook_ || hasFocus() ? Color::rgb(0x00, 0x78, 0xD7) : Color::rgb(0xAD, 0xAD, 0xAD));
  } else {
    Widget::draw(p);
  }
  Color c = s.textColor;
  // Without a background drawable, a disabled button's label is painted grey.
  if (!isEnabled() && s.background == nullptr) c = Color::rgb(0xA0, 0xA0, 0xA0);
  ClipScope clip(p, boxRect());
  const std::uint32_t align = s.alignSet ? s.align : std::uint32_t(kAlignCenter);
  // The label's one-line box is aligned inside the content rect less labelInsets, and is centred
  // when the style sets no alignment.
  const Rect line = alignRect(Size(labelWidth_.get(s.fontRef, label_.resolved()), s.fontRef->lineHeight()),
                              contentRect().shrunk(labelInsets()), align);
  p.drawText(*s.fontRef, label_.resolved(), line.origin(), c, s.underline ? kTextUnderline : 0);
}

ImageButton::ImageButton(std::string id, std::string drawableId)
    : Widget(std::move(id)), image_(std::move(drawableId)) {
  setClickable(true);
  setFocusable(true);
  setTrackHover(true);
}

void ImageButton::setImage(std::string drawableId) {
  if (drawableId == image_) return;
  image_ = std::move(drawableId);
  requestLayout();
  repaint();
}

DrawableRef ImageButton::drawable() const {
  if (image_.empty()) return nullptr;
  return DrawableCache::instance().get(image_);
}

int ImageButton::contentMinWidth() {
  DrawableRef d = drawable();
  return d ? d->intrinsicSize(currentState()).w : 0;
}

int ImageButton::contentMinHeight(int) {
  DrawableRef d = drawable();
  return d ? d->intrinsicSize(currentState()).h : 0;
}

void ImageButton::draw(Painter& p) {
  Widget::draw(p);
  DrawableRef d = drawable();
  if (!d) return;
  const Size sz = d->intrinsicSize(currentState());
  const WidgetStyle& s = style();
  const std::uint32_t a = s.alignSet ? s.align : std::uint32_t(kAlignCenter);
  const Rect r = alignRect(sz, contentRect(), a);
  // The fade to alpha 160 lasts only while the drawable is painted.
  if (!isEnabled() && alpha() == 0) {
    // Themes that give the disabled state no alpha of their own.
    AlphaScope fade(p, 160);
    d->draw(p, r, currentState());
  } else {
    d->draw(p, r, currentState());
  }
}

ImageCheckButton::ImageCheckButton(std::string id, std::string drawableId)
    : ImageButton(std::move(id), std::move(drawableId)) {
  setCheckable(true);
  setDefaultLayoutHeight(kFill);
}

bool ImageCheckButton::onClick() {
  // The state is flipped before the base click, so click handlers already see the new checked
  // state.
  setChecked(!isChecked());
  return Widget::onClick();
}

}  // namespace tk
