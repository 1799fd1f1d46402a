#include "toolkit/gui/app/focus_order.h"

#include <algorithm>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

namespace {

// A run of the chain sorted as one: a single widget, or the whole ordered
// content of a widget whose children move as one.
struct Stop {
  Rect r;
  std::size_t first, count;
  int row = 0;
};

void order(Widget& top, std::vector<Widget*>& out);

void gather(Widget& w, std::vector<Stop>& stops, std::vector<Widget*>& pool) {
  if (!w.isVisible() || !w.isOwnEnabled()) return;
  if (w.movesChildrenAsOne()) {
    const std::size_t first = pool.size();
    order(w, pool);
    if (pool.size() > first) stops.push_back({w.rect(), first, pool.size() - first, 0});
    return;
  }
  if (w.isFocusable()) {
    stops.push_back({w.rect(), pool.size(), 1, 0});
    pool.push_back(&w);
  }
  for (int i = 0; i < w.childCount(); ++i) gather(*w.child(i), stops, pool);
}

// Appends the chain of top's subtree to out: top itself first, since its
// children may be scrolled above it.
void order(Widget& top, std::vector<Widget*>& out) {
  if (!top.isVisible() || !top.isOwnEnabled()) return;
  if (top.isFocusable()) out.push_back(&top);
  // What out still has room for is the best guess of the size (the window
  // hands in its last chain).
  const std::size_t expected = out.capacity() - out.size();
  std::vector<Stop> stops;
  std::vector<Widget*> pool;
  stops.reserve(expected);
  pool.reserve(expected);
  for (int i = 0; i < top.childCount(); ++i) gather(*top.child(i), stops, pool);
  // Rows by y first (tree order breaks ties, so equal rectangles keep their
  // order), then each row by x: one sort by (row, x) keeps it to one buffer.
  // Laid-out trees are mostly in order already: check before sorting.
  const auto byY = [](const Stop& a, const Stop& b) { return a.r.y < b.r.y; };
  if (!std::is_sorted(stops.begin(), stops.end(), byY)) std::stable_sort(stops.begin(), stops.end(), byY);
  std::size_t begin = 0;
  int row = 0;
  while (begin < stops.size()) {
    const Rect first = stops[begin].r;
    std::size_t end = begin;
    for (; end < stops.size(); ++end) {
      const Rect r = stops[end].r;
      if (end > begin && r.y >= first.y + std::max(1, std::min(first.h, r.h) / 2)) break;
      stops[end].row = row;
    }
    ++row;
    begin = end;
  }
  const auto byRowThenX = [](const Stop& a, const Stop& b) { return a.row != b.row ? a.row < b.row : a.r.x < b.r.x; };
  if (!std::is_sorted(stops.begin(), stops.end(), byRowThenX)) std::stable_sort(stops.begin(), stops.end(), byRowThenX);
  out.reserve(out.size() + pool.size());
  for (const Stop& s : stops) {
    const auto from = pool.begin() + std::ptrdiff_t(s.first);
    out.insert(out.end(), from, from + std::ptrdiff_t(s.count));
  }
}

}  // namespace

void focusChain(Widget& root, std::vector<Widget*>& out) {
  out.clear();
  order(root, out);
}

}  // namespace tk
