/*
 * Lays out and paints a bar chart widget. contentMinHeight adds up the title, chart and label
 * heights for a width and keeps that width for contentHeight. chartRect and barRect rebuild the
 * geometry from the content rect on each call, and draw paints from them. Every change to the bars
 * asks for a new layout and paint.
 */
#include "toolkit/gui/widgets/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"

namespace tk {

namespace {

// chartHeight multiplies the width by this ratio, so a chart 400 pixels wide gets a value axis 120
// pixels high.
constexpr double kAxisRatio = 0.3;  // value axis / category axis

}  // namespace

SimpleBarChart::SimpleBarChart(std::string id, TrText title) : Widget(std::move(id)), title_(std::move(title)) {
  setDefaultLayoutWidth(kFill);
}

void SimpleBarChart::setTitle(TrText title) {
  title_ = std::move(title);
  requestLayout();
  repaint();
}

void SimpleBarChart::addBar(double value, std::uint32_t colour, std::u32string label) {
  // NaN, infinities and negatives would make no bar anyway; keep the scale sane.
  if (!std::isfinite(value) || value < 0) value = 0;
  // Only the low 24 bits are kept, so any bits above 0xRRGGBB are dropped.
  bars_.push_back({value, Color(colour & 0xFFFFFFu), std::move(label)});
  requestLayout();
  repaint();
}

void SimpleBarChart::clear() {
  bars_.clear();
  requestLayout();
  repaint();
}

// A fixed sample of thirteen letters sets the least width of each slot, and an empty chart still
// claims one slot.
int SimpleBarChart::labelWidth() const { return font().textWidth(U"aaaaaaaaaaaaa"); }

// Integer division: 400 pixels over 3 bars gives slots of 133, and the spare pixel stays empty at
// the right.
int SimpleBarChart::slotWidth(int width) const { return bars_.empty() ? width : width / int(bars_.size()); }

// Each label is laid out at its slot's width, where a long word wraps: the
// row is as tall as the tallest of them, so that none loses its last lines.
int SimpleBarChart::labelHeight(int width) const {
  int height = font().lineHeight();
  const Font& f = font();
  for (const Bar& b : bars_) height = std::max(height, f.layout(b.label, std::max(1, slotWidth(width)))->height());
  return height;
}

int SimpleBarChart::titleHeight(int width) const {
  const std::u32string t = title_.resolved();
  if (t.empty()) return 0;
  return font().layout(t, std::max(1, width))->height() + font().lineHeight() / 2;
}

int SimpleBarChart::chartHeight(int width) const { return int(std::lround(width * kAxisRatio)); }

int SimpleBarChart::contentMinWidth() { return std::max(1, int(bars_.size())) * labelWidth(); }

int SimpleBarChart::contentWidth(int offered) { return std::max(contentMinWidth(), offered); }

int SimpleBarChart::contentMinHeight(int width) {
  lastWidth_ = width;
  return titleHeight(width) + chartHeight(width) + labelHeight(width);
}

Rect SimpleBarChart::chartRect() const {
  const Rect c = contentRect();
  const int top = c.y + titleHeight(c.w);
  // The chart gets its ratio height, but no more than the room left between the title and the
  // label row, and never less than 0.
  return {c.x, top, c.w, std::max(0, std::min(chartHeight(c.w), c.bottom() - labelHeight(c.w) - top))};
}

Rect SimpleBarChart::barRect(int i) const {
  if (i < 0 || i >= int(bars_.size())) return {};
  double largest = 0;
  for (const Bar& b : bars_) largest = std::max(largest, b.value);
  const Rect area = chartRect();
  const int slot = slotWidth(area.w);
  // A slot of 120 gives gaps of 20 and a bar 80 wide; narrow slots still keep 2-pixel gaps, so a
  // slot of 3 leaves a bar of width 0.
  const int gap = std::max(2, slot / 6);
  // All values 0: every bar is of no height (no 0/0).
  const int h = largest > 0 ? int(std::lround(bars_[std::size_t(i)].value / largest * area.h)) : 0;
  // Bars stand on the chart's bottom edge: values 5 and 10 in an area 120 high give heights of 60
  // and 120. Each call scans all the values again for the largest.
  return {area.x + i * slot + gap, area.bottom() - h, std::max(0, slot - 2 * gap), h};
}

void SimpleBarChart::draw(Painter& p) {
  Widget::draw(p);
  const WidgetStyle& s = style();
  const Font& f = *s.fontRef;
  const Rect c = contentRect();
  ClipScope clip(p, boxRect());
  const std::u32string t = title_.resolved();
  if (!t.empty()) {
    const TextLayoutRef l = f.layout(t, std::max(1, c.w));
    p.drawText(f, *l, Rect(c.x, c.y, c.w, l->height()), s.textColor, kAlignHCenter | kAlignTop);
  }
  const Rect area = chartRect();
  // The one-pixel axis line sits at the chart area's bottom and is drawn even when there are no
  // bars.
  p.fillRect(Rect(area.x, area.bottom(), area.w, 1), s.textColor);
  if (bars_.empty()) return;
  const int slot = slotWidth(area.w);
  const int labels = labelHeight(area.w);
  for (int i = 0; i < int(bars_.size()); ++i) {
    const Rect b = barRect(i);
    if (!b.empty()) p.fillRect(b, bars_[std::size_t(i)].colour);
    const TextLayoutRef l = f.layout(bars_[std::size_t(i)].label, std::max(1, slot));
    // Labels start 2 pixels below the axis, at the left of each slot; the clip to the box keeps
    // any overflow inside the widget.
    p.drawText(f, *l, Rect(area.x + i * slot, area.bottom() + 2, slot, labels), s.textColor, kAlignHCenter | kAlignTop);
  }
}

}  // namespace tk
