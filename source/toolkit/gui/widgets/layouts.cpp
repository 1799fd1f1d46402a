/*
 * Lays out frame, linear, table and free-placement containers through the Widget measure passes:
 * minimum width, width for an offer, minimum height for a width, height for an offer, then
 * layoutContent. LinearLayout::share splits the axis. Children that do not fill take their natural
 * size and, when room is short, shrink toward their minimum. Filling children split what is left
 * by weight in distribute. The per-child sizes land in sizes_, and TableLayout keeps colWidths_
 * and rowHeights_, which layoutContent reads, so a measure must come before each layout.
 */
#include "toolkit/gui/widgets/layouts.h"

#include <algorithm>
#include <numeric>

namespace tk {

namespace {

bool gone(const Widget* w) { return w->visibility() == Visibility::Gone; }

// Gives each filling child its minimum plus a share of `free` by weight; the
// pixels lost to rounding go to the last filling child.
void distribute(std::vector<int>& sizes, const std::vector<int>& weights, const std::vector<bool>& fills, int free) {
  // No free room: every size stays as it is.
  if (free <= 0) return;
  int total = 0;
  int last = -1;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Only filling children with a positive weight share; last remembers the final one for the
    // rounding remainder.
    if (fills[i] && weights[i] > 0) {
      total += weights[i];
      last = int(i);
    }
  }
  // Fillers with weight 0 keep their minimum, even when they are the only fillers.
  if (total == 0) return;
  int given = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (!fills[i] || weights[i] <= 0) continue;
    // Example: free 10 and weights 1,1,1 give 3,3,3 with given 9, and the last child gets the
    // remaining 1. The product is taken in long long.
    const int part = int(static_cast<long long>(free) * weights[i] / total);
    sizes[i] += part;
    given += part;
  }
  // last is set here, because total > 0 means at least one child passed the check.
  sizes[std::size_t(last)] += free - given;
}

}  // namespace

// ---- frame

void FrameLayout::layoutContent(const Rect& content) {
  // Every visible child gets the whole content rectangle.
  for (int i = 0; i < childCount(); ++i) {
    Widget* c = child(i);
    if (!gone(c)) c->layout(content);
  }
}

// ---- linear

int LinearLayout::contentMinWidth() {
  int v = 0;
  for (int i = 0; i < childCount(); ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    const int m = c->measureMinWidth();
    // A row sums its children's minimums; a column takes the widest.
    v = orientation_ == Orientation::Horizontal ? v + m : std::max(v, m);
  }
  return v;
}

std::vector<int> LinearLayout::share(int inner, bool horizontal) {
  const int n = childCount();
  std::vector<int> sizes(std::size_t(n), 0);
  std::vector<int> weights(std::size_t(n), 0);
  std::vector<bool> fills(std::size_t(n), false);
  int used = 0;
  for (int i = 0; i < n; ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    // Fill is judged on the axis only: layoutWidth for a row, layoutHeight for a column.
    const bool fill = (horizontal ? c->layoutWidth() : c->layoutHeight()) == kFill;
    fills[std::size_t(i)] = fill;
    weights[std::size_t(i)] = c->layoutWeight();
    int natural;
    // Fillers start at the minimum stored by the earlier minimum pass and grow only in distribute.
    // Others are measured against the whole inner size.
    if (horizontal)
      natural = fill ? c->measuredMinWidth() : c->measureWidth(inner);
    else
      natural = fill ? c->measuredMinHeight() : c->measureHeight(inner);
    sizes[std::size_t(i)] = natural;
    used += natural;
  }
  const int mode = horizontal ? layoutWidth() : layoutHeight();
  // A wrapping layout's final size is what its children use, so it never has free room for
  // fillers.
  const int final = mode == kWrap ? used : inner;
  if (used > final) {
    // Short of room: children that wrap give up what they have above their
    // minimum, in proportion, before anything spills over the end.
    std::vector<int> slack(std::size_t(n), 0);
    long long totalSlack = 0;
    for (int i = 0; i < n; ++i) {
      Widget* c = child(i);
      // Fillers sit at their minimum and have no slack to give.
      if (gone(c) || fills[std::size_t(i)]) continue;
      const int min = horizontal ? c->measuredMinWidth() : c->measuredMinHeight();
      slack[std::size_t(i)] = std::max(0, sizes[std::size_t(i)] - min);
      totalSlack += slack[std::size_t(i)];
    }
    // Gives at most the total slack, and anything beyond stays as overflow. Example: used 250,
    // final 200, slacks 60 and 40: excess 50, gives 30 and 20.
    const long long excess = std::min<long long>(used - final, totalSlack);
    int lastShrinking = -1;
    long long given = 0;
    std::vector<int> gives(std::size_t(n), 0);
    for (int i = 0; i < n && excess > 0; ++i) {
      if (slack[std::size_t(i)] == 0) continue;
      gives[std::size_t(i)] = int(excess * slack[std::size_t(i)] / totalSlack);
      given += gives[std::size_t(i)];
      lastShrinking = i;
    }
    // What the rounding kept goes from the last one that can give.
    for (int i = lastShrinking; i >= 0 && given < excess; --i) {
      const int more = int(std::min<long long>(excess - given, slack[std::size_t(i)] - gives[std::size_t(i)]));
      gives[std::size_t(i)] += more;
      given += more;
    }
    for (int i = 0; i < n; ++i) {
      const int give = gives[std::size_t(i)];
      if (give == 0) continue;
      Widget* c = child(i);
      const int size = sizes[std::size_t(i)] - give;
      // The child is measured again at the smaller size, and used is summed from what the children
      // report.
      sizes[std::size_t(i)] = horizontal ? c->measureWidth(size) : c->measureHeight(size);
    }
    used = std::accumulate(sizes.begin(), sizes.end(), 0);
  }
  // When still overflowing, final - used is negative and distribute leaves fillers at their
  // minimum.
  distribute(sizes, weights, fills, final - used);
  for (int i = 0; i < n; ++i) {
    Widget* c = child(i);
    // Fillers are measured at their final share, so their measured size matches it.
    if (gone(c) || !fills[std::size_t(i)]) continue;
    sizes[std::size_t(i)] =
        horizontal ? c->measureWidth(sizes[std::size_t(i)]) : c->measureHeight(sizes[std::size_t(i)]);
  }
  return sizes;
}

int LinearLayout::contentWidth(int offered) {
  if (orientation_ == Orientation::Horizontal) {
    // The shared widths are kept in sizes_ for layoutContent.
    sizes_ = share(offered, true);
    return std::accumulate(sizes_.begin(), sizes_.end(), 0);
  }
  int wrap = 0;
  for (int i = 0; i < childCount(); ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    wrap = std::max(wrap, c->layoutWidth() == kFill ? c->measuredMinWidth() : c->measureWidth(offered));
  }
  const int final = layoutWidth() == kWrap ? wrap : offered;
  int result = 0;
  for (int i = 0; i < childCount(); ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    // Fillers are measured at the column's final width. The result is the widest measured child,
    // which may exceed the offer when a fixed child is wider.
    if (c->layoutWidth() == kFill) c->measureWidth(final);
    result = std::max(result, c->measuredWidth());
  }
  return result;
}

int LinearLayout::contentMinHeight(int) {
  int v = 0;
  for (int i = 0; i < childCount(); ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    // Reads each child's measured width from the width pass, so contentWidth must run first.
    const int m = c->measureMinHeight(c->measuredWidth());
    v = orientation_ == Orientation::Vertical ? v + m : std::max(v, m);
  }
  return v;
}

int LinearLayout::contentHeight(int offered) {
  if (orientation_ == Orientation::Vertical) {
    // For a column, sizes_ is set here from heights; this is the array layoutContent reads along
    // the axis.
    sizes_ = share(offered, false);
    return std::accumulate(sizes_.begin(), sizes_.end(), 0);
  }
  // Across a row, children that fill count with their minimum: a row that
  // wraps its height is as high as what it holds, and they stretch to it.
  int wrap = 0;
  for (int i = 0; i < childCount(); ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    wrap = std::max(wrap, c->layoutHeight() == kFill ? c->measuredMinHeight() : c->measureHeight(offered));
  }
  const int final = layoutHeight() == kWrap ? wrap : offered;
  int v = 0;
  for (int i = 0; i < childCount(); ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    if (c->layoutHeight() == kFill) c->measureHeight(final);
    v = std::max(v, c->measuredHeight());
  }
  return v;
}

void LinearLayout::layoutContent(const Rect& content) {
  const int n = childCount();
  // Without a measure since the child count changed, every child gets size 0 rather than a read
  // past the array.
  if (int(sizes_.size()) != n) sizes_.assign(std::size_t(n), 0);
  const bool horizontal = orientation_ == Orientation::Horizontal;
  const std::uint32_t align = alignment();
  int total = 0;
  bool anyFill = false;
  for (int i = 0; i < n; ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    total += sizes_[std::size_t(i)];
    anyFill = anyFill || (horizontal ? c->layoutWidth() : c->layoutHeight()) == kFill;
  }
  int pos = horizontal ? content.x : content.y;
  // Can be negative when children overflow; then the start stays at the content edge.
  const int room = (horizontal ? content.w : content.h) - total;
  placed_.clear();
  // Order is assumed until a child with a negative size or margin could overlap its neighbours.
  inOrder_ = true;
  markChildOrderKnown();
  // Alignment along the axis applies only when no child fills. Example: width 300, children 100 in
  // total, HCenter: the start moves by 100.
  if (!anyFill && room > 0) {
    if (horizontal) {
      if (align & kAlignHCenter) pos += room / 2;
      if (align & kAlignRight) pos += room;
    } else {
      if (align & kAlignVCenter) pos += room / 2;
      if (align & kAlignBottom) pos += room;
    }
  }
  for (int i = 0; i < n; ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    const int along = sizes_[std::size_t(i)];
    if (horizontal) {
      // Across the axis a filler takes the whole height; others are clipped to it and placed by
      // the vertical bits of the alignment.
      const int h = c->layoutHeight() == kFill ? content.h : std::min(c->measuredHeight(), content.h);
      const Rect cell(pos, content.y, along, content.h);
      const Rect r = alignRect({along, h}, cell, align & kAlignVerticalMask);
      c->layout(r);
    } else {
      const int w = c->layoutWidth() == kFill ? content.w : std::min(c->measuredWidth(), content.w);
      const Rect cell(content.x, pos, content.w, along);
      c->layout(alignRect({w, along}, cell, align & kAlignHorizontalMask));
    }
    pos += along;
    placed_.push_back(i);
    const Insets m = c->margins();
    if (along < 0 || m.l < 0 || m.t < 0 || m.r < 0 || m.b < 0) inOrder_ = false;
  }
}

void LinearLayout::childrenNear(const Rect& r, int& first, int& last) const {
  // Falls back to the general search when the last layout's order is not trusted or children were
  // removed since.
  if (!inOrder_ || !childOrderKnown() || placed_.empty() || placed_.back() >= childCount()) {
    Widget::childrenNear(r, first, last);
    return;
  }
  const bool horizontal = orientation_ == Orientation::Horizontal;
  const int from = horizontal ? r.x : r.y;
  const int to = horizontal ? r.right() : r.bottom();
  auto start = [&](int i) {
    const Rect& c = child(i)->rect();
    return horizontal ? c.x : c.y;
  };
  auto end = [&](int i) {
    const Rect& c = child(i)->rect();
    return horizontal ? c.right() : c.bottom();
  };
  // placed_ is sorted along the axis, so two binary searches find the first child ending after
  // `from` and the first one starting at or after `to`.
  const auto a = std::partition_point(placed_.begin(), placed_.end(), [&](int i) { return end(i) <= from; });
  const auto b = std::partition_point(a, placed_.end(), [&](int i) { return start(i) < to; });
  if (a == b) {
    // No child meets r, so the range is empty.
    first = last = 0;
    return;
  }
  first = *a;
  // last is one past the final index, a half-open range.
  last = *(b - 1) + 1;
}

// ---- table

std::vector<Widget*> TableLayout::cells() const {
  std::vector<Widget*> out;
  for (int i = 0; i < childCount(); ++i) {
    // Gone children take no cell, so the cells after them move up one place.
    if (!gone(child(i))) out.push_back(child(i));
  }
  return out;
}

int TableLayout::contentMinWidth() {
  std::vector<int> cols(std::size_t(columns_), 0);
  const auto cs = cells();
  for (std::size_t i = 0; i < cs.size(); ++i) {
    // Cell i sits in column i mod columns.
    auto& c = cols[i % std::size_t(columns_)];
    c = std::max(c, cs[i]->measureMinWidth());
  }
  return std::accumulate(cols.begin(), cols.end(), 0);
}

int TableLayout::contentWidth(int offered) {
  colWidths_.assign(std::size_t(columns_), 0);
  const auto cs = cells();
  for (std::size_t i = 0; i < cs.size(); ++i) {
    Widget* c = cs[i];
    // Fillers count with their minimum, so they never widen a column by themselves.
    const int natural = c->layoutWidth() == kFill ? c->measuredMinWidth() : c->measureWidth(offered);
    auto& col = colWidths_[i % std::size_t(columns_)];
    col = std::max(col, natural);
  }
  const int total = std::accumulate(colWidths_.begin(), colWidths_.end(), 0);
  // Only a table that does not wrap spreads the leftover, all of it to the last column. Example:
  // columns 80 and 100 with an offer of 250 make the last one 170.
  if (layoutWidth() != kWrap && total < offered) colWidths_.back() += offered - total;
  if (total > offered) shrinkColumns(total - offered);
  for (std::size_t i = 0; i < cs.size(); ++i) {
    Widget* c = cs[i];
    const int col = colWidths_[i % std::size_t(columns_)];
    // A cell is measured again at its column width when it fills or came out wider.
    if (c->layoutWidth() == kFill || c->measuredWidth() > col) c->measureWidth(col);
  }
  return std::accumulate(colWidths_.begin(), colWidths_.end(), 0);
}

void TableLayout::shrinkColumns(int excess) {
  // Short of room: each column gives up what it has above its widest
  // child's minimum, in proportion, so that text that wraps wraps rather
  // than running over the next column.
  std::vector<int> slack(colWidths_.size(), 0);
  const auto cs = cells();
  std::vector<int> mins(colWidths_.size(), 0);
  for (std::size_t i = 0; i < cs.size(); ++i) {
    auto& m = mins[i % std::size_t(columns_)];
    m = std::max(m, cs[i]->measuredMinWidth());
  }
  long long totalSlack = 0;
  for (std::size_t c = 0; c < colWidths_.size(); ++c) {
    slack[c] = std::max(0, colWidths_[c] - mins[c]);
    totalSlack += slack[c];
  }
  // With every column at its minimum nothing is taken, and the table stays wider than offered.
  if (totalSlack == 0) return;
  const long long take = std::min<long long>(excess, totalSlack);
  long long taken = 0;
  for (std::size_t c = 0; c < colWidths_.size(); ++c) {
    // Example: take 30 with slacks 20 and 40 gives 10 and 20.
    const int give = int(take * slack[c] / totalSlack);
    colWidths_[c] -= give;
    slack[c] -= give;
    taken += give;
  }
  // What the rounding kept, from the last columns that can give.
  for (std::size_t c = colWidths_.size(); c-- > 0 && taken < take;) {
    const int more = int(std::min<long long>(take - taken, slack[c]));
    colWidths_[c] -= more;
    taken += more;
  }
}

int TableLayout::contentMinHeight(int) {
  rowHeights_.clear();
  const auto cs = cells();
  for (std::size_t i = 0; i < cs.size(); ++i) {
    // A new row starts every `columns` cells. A row is as high as its tallest minimum at the
    // cell's measured width, so contentWidth must run first.
    if (i % std::size_t(columns_) == 0) rowHeights_.push_back(0);
    rowHeights_.back() = std::max(rowHeights_.back(), cs[i]->measureMinHeight(cs[i]->measuredWidth()));
  }
  return std::accumulate(rowHeights_.begin(), rowHeights_.end(), 0);
}

int TableLayout::contentHeight(int) {
  const auto cs = cells();
  // rowHeights_ from the minimum pass is not changed here, so the height is the sum of minimums
  // whatever the offer.
  for (std::size_t i = 0; i < cs.size(); ++i) cs[i]->measureHeight(rowHeights_[i / std::size_t(columns_)]);
  return std::accumulate(rowHeights_.begin(), rowHeights_.end(), 0);
}

void TableLayout::layoutContent(const Rect& content) {
  const auto cs = cells();
  // Without a width pass no cell is laid out.
  if (colWidths_.size() != std::size_t(columns_)) return;
  int y = content.y;
  for (std::size_t row = 0; row * std::size_t(columns_) < cs.size(); ++row) {
    // A row with no stored height gets 0.
    const int h = row < rowHeights_.size() ? rowHeights_[row] : 0;
    int x = content.x;
    for (std::size_t col = 0; col < std::size_t(columns_); ++col) {
      const std::size_t i = row * std::size_t(columns_) + col;
      if (i >= cs.size()) break;
      Widget* c = cs[i];
      const Rect cell(x, y, colWidths_[col], h);
      const int w = c->layoutWidth() == kFill ? cell.w : std::min(c->measuredWidth(), cell.w);
      const int ch = c->layoutHeight() == kFill ? cell.h : std::min(c->measuredHeight(), cell.h);
      // Each cell is aligned by its own alignment, not the table's.
      c->layout(alignRect({w, ch}, cell, c->alignment()));
      x += colWidths_[col];
    }
    y += h;
  }
}

// ---- group

int WidgetGroup::contentMinWidth() { return 0; }

int WidgetGroup::contentMinHeight(int) { return 0; }

void WidgetGroup::layoutContent(const Rect& content) {
  for (int i = 0; i < childCount(); ++i) {
    Widget* c = child(i);
    if (gone(c)) continue;
    Rect r = c->rect();
    // A child with no rectangle yet is measured at its minimum in both directions and placed at
    // the content's top-left.
    if (r.empty()) {
      c->measureMinWidth();
      const int w = c->measureWidth(c->measuredMinWidth());
      c->measureMinHeight(w);
      r = Rect(content.x, content.y, w, c->measureHeight(c->measuredMinHeight()));
    }
    // Every child is laid out in its own rectangle, never in the group's.
    c->measureAndLayout(r);
  }
}

}  // namespace tk
