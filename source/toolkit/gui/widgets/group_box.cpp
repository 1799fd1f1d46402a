#include "toolkit/gui/widgets/group_box.h"

#include <algorithm>

#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"

namespace tk {

// ---- group box

GroupBox::GroupBox(std::string id, TrText caption) : VerticalLayout(std::move(id)), caption_(std::move(caption)) {
  setDefaultLayoutWidth(kFill);
}

void GroupBox::setCaption(TrText caption) {
  caption_ = std::move(caption);
  requestLayout();
  repaint();
}

int GroupBox::captionHeight() const { return font().lineHeight() + dipToPixels(4); }

int GroupBox::indent() const { return dipToPixels(6); }

Rect GroupBox::captionRect() const {
  const Rect c = contentRect();
  return {c.x, c.y, c.w, captionHeight()};
}

int GroupBox::contentMinWidth() {
  return std::max(VerticalLayout::contentMinWidth() + 2 * indent(), font().textWidth(caption()) + 4 * indent());
}

int GroupBox::contentWidth(int offered) {
  return std::max(VerticalLayout::contentWidth(offered - 2 * indent()) + 2 * indent(), contentMinWidth());
}

int GroupBox::contentMinHeight(int width) {
  return captionHeight() + VerticalLayout::contentMinHeight(std::max(0, width - 2 * indent())) + indent();
}

int GroupBox::contentHeight(int offered) {
  const int around = captionHeight() + indent();
  return around + VerticalLayout::contentHeight(std::max(0, offered - around));
}

void GroupBox::layoutContent(const Rect& content) {
  VerticalLayout::layoutContent(content.shrunk(Insets(indent(), captionHeight(), indent(), indent())));
}

void GroupBox::draw(Painter& p) {
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Rect c = contentRect();
  const int lh = font().lineHeight();
  const Rect frame(c.x, c.y + lh / 2, c.w, std::max(0, c.h - lh / 2));
  const Color line = currentTheme().color("group_box_frame").value_or(Color::rgb(0xA0, 0xA0, 0xA0));
  p.drawFrame(frame, line);
  const std::u32string text = caption();
  if (text.empty()) return;
  const int w = std::min(font().textWidth(text), std::max(0, c.w - 3 * indent()));
  const Rect label(c.x + indent(), c.y, w + indent(), lh);
  // The caption interrupts the frame's top edge.
  const Color back = s.backgroundColor.isInvisible()
                         ? currentTheme().color("window_background").value_or(Color::rgb(0xF0, 0xF0, 0xF0))
                         : s.backgroundColor;
  p.fillRect(Rect(label.x, frame.y, label.w, 1), back);
  ClipScope clip(p, label);
  p.drawText(*s.fontRef, text, Point(label.x + indent() / 2, label.y), s.textColor);
}

// ---- tab widget

TabWidget::TabWidget(std::string id) : Widget(std::move(id)) {
  setClickable(true);
  setDefaultLayoutWidth(kFill);
  setDefaultLayoutHeight(kFill);
}

void TabWidget::addPage(std::unique_ptr<Widget> page, TrText title) {
  titles_.push_back(std::move(title));
  Widget* p = add(std::move(page));
  if (current_ < 0) {
    current_ = 0;
  } else {
    p->setVisibility(Visibility::Gone);
  }
  requestLayout();
  repaint();
}

std::u32string TabWidget::tabTitle(int i) const {
  return i >= 0 && i < tabCount() ? titles_[std::size_t(i)].resolve() : std::u32string();
}

void TabWidget::setCurrentIndex(int i) {
  if (i < 0 || i >= tabCount() || i >= childCount() || i == current_) return;
  if (Widget* old = child(current_)) old->setVisibility(Visibility::Gone);
  current_ = i;
  child(i)->setVisibility(Visibility::Visible);
  requestLayout();
  repaint();
  currentChanged(this, i);
}

int TabWidget::tabHeight() const { return font().lineHeight() + dipToPixels(8); }

int TabWidget::tabWidth(int i) const { return font().textWidth(tabTitle(i)) + dipToPixels(16); }

Rect TabWidget::tabRect(int i) const {
  if (i < 0 || i >= tabCount()) return {};
  const Rect c = contentRect();
  int x = c.x;
  for (int k = 0; k < i; ++k) x += tabWidth(k);
  return {x, c.y, tabWidth(i), tabHeight()};
}

int TabWidget::contentMinWidth() {
  int tabs = 0;
  for (int i = 0; i < tabCount(); ++i) tabs += tabWidth(i);
  return std::max(tabs, Widget::contentMinWidth());
}

int TabWidget::contentWidth(int offered) { return std::max(contentMinWidth(), Widget::contentWidth(offered)); }

int TabWidget::contentMinHeight(int width) { return tabHeight() + Widget::contentMinHeight(width); }

int TabWidget::contentHeight(int offered) {
  return tabHeight() + Widget::contentHeight(std::max(0, offered - tabHeight()));
}

void TabWidget::layoutContent(const Rect& content) {
  Widget::layoutContent(content.shrunk(Insets(0, tabHeight(), 0, 0)));
}

bool TabWidget::onMouse(const MouseEvent& e) {
  if (e.action != MouseAction::Press || e.button != MouseButton::Left) return false;
  for (int i = 0; i < tabCount(); ++i) {
    if (tabRect(i).contains(e.x, e.y)) {
      setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

void TabWidget::draw(Painter& p) {
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Theme& theme = currentTheme();
  const Rect c = contentRect();
  ClipScope clip(p, boxRect());
  const Color frame = Color::rgb(0xA0, 0xA0, 0xA0);
  p.fillRect(Rect(c.x, c.y + tabHeight() - 1, c.w, 1), frame);
  for (int i = 0; i < tabCount(); ++i) {
    const Rect r = tabRect(i);
    WidgetState st = state();
    if (i == current_) st = st.with(StateFlag::Selected);
    const StyleValuesRef v = theme.style("TAB_UP_BUTTON").values(st);
    if (v && v->background)
      v->background->draw(p, r, st);
    else
      p.fillRect(r, i == current_ ? Color::rgb(0xF0, 0xF0, 0xF0) : Color::rgb(0xDC, 0xDC, 0xDC));
    p.drawFrame(r, frame);
    if (i == current_) p.fillRect(Rect(r.x + 1, r.bottom() - 1, r.w - 2, 1), Color::rgb(0xF0, 0xF0, 0xF0));
    p.drawText(*s.fontRef, tabTitle(i), r, s.textColor, kAlignCenter);
  }
}

}  // namespace tk
