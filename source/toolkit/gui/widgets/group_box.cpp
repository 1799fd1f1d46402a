/*
 * Two containers. GroupBox is a vertical layout drawn inside a frame with its caption set into the
 * top edge. It reserves a caption-height band above its children and an indent on the other three
 * sides, and applies those to each measurement it passes to VerticalLayout. TabWidget holds one
 * child page per title and shows only the current one, marking the rest Gone. The tab strip above
 * the pages scrolls from first_ when it is wider than the widget, and then gains a "more" button
 * that pages forward and wraps back to the start.
 */
#include "toolkit/gui/widgets/group_box.h"

#include <algorithm>

#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/drawable.h"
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
  // At least the children plus an indent on each side, and at least the caption plus two indents
  // on each side.
  return std::max(VerticalLayout::contentMinWidth() + 2 * indent(), font().textWidth(caption()) + 4 * indent());
}

int GroupBox::contentWidth(int offered) {
  // The children are measured in the offered width less both indents, then the indents are added
  // back.
  return std::max(VerticalLayout::contentWidth(offered - 2 * indent()) + 2 * indent(), contentMinWidth());
}

int GroupBox::contentMinHeight(int width) {
  return captionHeight() + VerticalLayout::contentMinHeight(std::max(0, width - 2 * indent())) + indent();
}

int GroupBox::contentHeight(int offered) {
  const int around = captionHeight() + indent();
  // The caption band and the bottom indent wrap the children's height.
  return around + VerticalLayout::contentHeight(std::max(0, offered - around));
}

void GroupBox::layoutContent(const Rect& content) {
  // Children get the content less the caption band on top and one indent on the left, right and
  // bottom.
  VerticalLayout::layoutContent(content.shrunk(Insets(indent(), captionHeight(), indent(), indent())));
}

void GroupBox::draw(Painter& p) {
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Rect c = contentRect();
  const int lh = font().lineHeight();
  // The frame starts half a line down, so its top edge runs through the middle of the caption.
  const Rect frame(c.x, c.y + lh / 2, c.w, std::max(0, c.h - lh / 2));
  const Color line = currentTheme().color("group_box_frame").value_or(Color::rgb(0xA0, 0xA0, 0xA0));
  p.drawFrame(frame, line);
  const std::u32string text = caption();
  if (text.empty()) return;
  // The caption is capped so it leaves room at the right. The label is one indent wider than the
  // text, which is drawn half an indent in.
  const int w = std::min(font().textWidth(text), std::max(0, c.w - 3 * indent()));
  const Rect label(c.x + indent(), c.y, w + indent(), lh);
  // The caption interrupts the frame's top edge.
  const Color back = s.backgroundColor.isInvisible()
                         ? currentTheme().color("window_background").value_or(Color::rgb(0xF0, 0xF0, 0xF0))
                         : s.backgroundColor;
  // The frame's top edge is painted over under the label, using the style's background or else the
  // theme's window background, so the caption breaks the line.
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
  // The first page added becomes current; later pages start hidden.
  if (current_ < 0) {
    current_ = 0;
  } else {
    p->setVisibility(Visibility::Gone);
  }
  requestLayout();
  repaint();
}

std::u32string TabWidget::tabTitle(int i) const {
  return i >= 0 && i < tabCount() ? titles_[std::size_t(i)].resolved() : std::u32string();
}

void TabWidget::setCurrentIndex(int i) {
  // Out-of-range indices, an index without a child, and the current index are all ignored, so
  // currentChanged fires only on a real change.
  if (i < 0 || i >= tabCount() || i >= childCount() || i == current_) return;
  if (Widget* old = child(current_)) old->setVisibility(Visibility::Gone);
  current_ = i;
  child(i)->setVisibility(Visibility::Visible);
  scrollToCurrent();
  requestLayout();
  repaint();
  currentChanged(this, i);
}

namespace {

Insets tabTextPadding() {
  if (const StyleValuesRef v = currentTheme().style("TAB_UP_BUTTON_TEXT").values(WidgetState())) return v->padding;
  return Insets();
}

}  // namespace

int TabWidget::tabHeight() const {
  const Insets pad = tabTextPadding();
  // One line plus the themed text padding and 6 dips, at least 8 dips over the line.
  return font().lineHeight() + std::max(dipToPixels(8), pad.vertical() + dipToPixels(6));
}

int TabWidget::tabWidth(int i) const {
  const Insets pad = tabTextPadding();
  // The title's width plus the themed padding and 10 dips, at least 16 dips over the title.
  return font().textWidth(tabTitle(i)) + std::max(dipToPixels(16), pad.horizontal() + dipToPixels(10));
}

int TabWidget::tabsWidth() const {
  int w = 0;
  for (int i = 0; i < tabCount(); ++i) w += tabWidth(i);
  return w;
}

bool TabWidget::overflows() const { return tabsWidth() > contentRect().w; }

Rect TabWidget::moreButtonRect() const {
  if (!overflows()) return {};
  const Rect c = contentRect();
  // A square of tab height at the strip's right end, no wider than the widget.
  const int w = std::min(c.w, tabHeight());
  return {c.right() - w, c.y, w, tabHeight()};
}

int TabWidget::stripRight() const {
  const Rect c = contentRect();
  return overflows() ? moreButtonRect().x : c.right();
}

// Returns the last tab that fits before stripRight when the strip starts at first; e.g. widths 50,
// 60 and 70 with 120 of room give 1.
int TabWidget::lastVisibleFrom(int first) const {
  const int right = stripRight();
  int x = contentRect().x;
  int last = first;
  for (int i = first; i < tabCount(); ++i) {
    x += tabWidth(i);
    // The first tab in view is shown even when it alone is too wide.
    if (x > right && i > first) break;
    last = i;
  }
  return last;
}

void TabWidget::scrollToCurrent() {
  if (!overflows()) {
    first_ = 0;
    return;
  }
  // first_ is kept within range, moved back to the current tab if that tab lies left of it, and
  // else moved forward one tab at a time until the current tab fits.
  first_ = std::clamp(first_, 0, std::max(0, tabCount() - 1));
  if (current_ < 0) return;
  if (current_ < first_) first_ = current_;
  while (first_ < current_ && lastVisibleFrom(first_) < current_) ++first_;
}

void TabWidget::showMoreTabs() {
  if (!overflows()) return;
  const int last = lastVisibleFrom(first_);
  // Pages to the tab after the last one in view; after the last page it wraps to the first.
  first_ = last + 1 >= tabCount() ? 0 : last + 1;
  repaint();
}

Rect TabWidget::tabRect(int i) const {
  if (i < first_ || i >= tabCount()) return {};
  // Only tabs in view have a rect; the others get an empty one, which hit testing and drawing
  // skip.
  if (i > lastVisibleFrom(first_)) return {};
  const Rect c = contentRect();
  int x = c.x;
  for (int k = first_; k < i; ++k) x += tabWidth(k);
  // The last tab in view is cut short where the more button begins.
  const int w = std::min(tabWidth(i), std::max(0, stripRight() - x));
  return {x, c.y, w, tabHeight()};
}

int TabWidget::contentMinWidth() {
  // The widest tab and the "more" button; the rest of the strip scrolls.
  int widest = 0;
  for (int i = 0; i < tabCount(); ++i) widest = std::max(widest, tabWidth(i));
  // With more than one tab, room for the widest tab and the square more button.
  const int strip = tabCount() > 1 ? widest + tabHeight() : widest;
  return std::max(strip, Widget::contentMinWidth());
}

int TabWidget::contentWidth(int offered) {
  // The largest of the minimum, the full strip (up to the offered width) and the pages' own width.
  return std::max({contentMinWidth(), std::min(tabsWidth(), offered), Widget::contentWidth(offered)});
}

int TabWidget::contentMinHeight(int width) { return tabHeight() + Widget::contentMinHeight(width); }

int TabWidget::contentHeight(int offered) {
  // The pages get the offered height less the tab strip.
  return tabHeight() + Widget::contentHeight(std::max(0, offered - tabHeight()));
}

void TabWidget::layoutContent(const Rect& content) {
  // The strip is scrolled first, so the current tab is in view at the new width.
  scrollToCurrent();
  Widget::layoutContent(content.shrunk(Insets(0, tabHeight(), 0, 0)));
}

bool TabWidget::onMouse(const MouseEvent& e) {
  if (e.action != MouseAction::Press || e.button != MouseButton::Left) return false;
  // The more button is tested first; a click on it pages the strip instead of picking a tab.
  if (moreButtonRect().contains(e.x, e.y)) {
    showMoreTabs();
    return true;
  }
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
  const Rect strip(c.x, c.y, c.w, tabHeight());
  const StyleValuesRef stripStyle = theme.style("TAB_UP").values(currentState());
  const bool themed = stripStyle && stripStyle->background;
  const Color frame = Color::rgb(0xA0, 0xA0, 0xA0);
  // The themed strip background, or else a one-pixel line under the tabs.
  if (themed)
    stripStyle->background->draw(p, strip, currentState());
  else
    p.fillRect(Rect(c.x, strip.bottom() - 1, c.w, 1), frame);
  for (int i = first_; i < tabCount(); ++i) {
    const Rect r = tabRect(i);
    // The first tab out of view ends the loop.
    if (r.empty()) break;
    WidgetState st = currentState();
    if (i == current_) st = st.with(StateFlag::Selected);
    const StyleValuesRef v = theme.style("TAB_UP_BUTTON").values(st);
    const StyleValuesRef t = theme.style("TAB_UP_BUTTON_TEXT").values(st);
    if (v && v->background) {
      v->background->draw(p, r, st);
    } else {
      p.fillRect(r, i == current_ ? Color::rgb(0xF0, 0xF0, 0xF0) : Color::rgb(0xDC, 0xDC, 0xDC));
      p.drawFrame(r, frame);
      // The current tab's bottom edge is painted over so it joins the page below.
      if (i == current_) p.fillRect(Rect(r.x + 1, r.bottom() - 1, r.w - 2, 1), Color::rgb(0xF0, 0xF0, 0xF0));
    }
    const Color text = t ? t->textColor : s.textColor;
    ClipScope inTab(p, r);
    p.drawText(*s.fontRef, tabTitle(i), r, text, kAlignCenter);
  }
  const Rect more = moreButtonRect();
  if (!more.empty()) {
    // The "tab_more" drawable is centred in the button at its own size; without it, two lines draw
    // a chevron pointing right.
    if (const DrawableRef d = DrawableCache::instance().get("tab_more")) {
      const Size own = d->intrinsicSize(currentState());
      d->draw(p, alignRect(own, more, kAlignCenter), currentState());
    } else {
      // Without the picture: a chevron.
      const int cx = more.x + more.w / 2, cy = more.y + more.h / 2, k = std::max(2, more.h / 6);
      p.drawLine(Point(cx - k / 2, cy - k), Point(cx + k / 2, cy), s.textColor);
      p.drawLine(Point(cx + k / 2, cy), Point(cx - k / 2, cy + k), s.textColor);
    }
  }
}

}  // namespace tk
