#include "toolkit/gui/app/focus_order.h"

#include <algorithm>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

namespace {

void collect(Widget& w, std::vector<Widget*>& out) {
  if (!w.isVisible() || !w.isOwnEnabled()) return;
  if (w.isFocusable()) out.push_back(&w);
  for (int i = 0; i < w.childCount(); ++i) collect(*w.child(i), out);
}

}  // namespace

std::vector<Widget*> focusChain(Widget& root) {
  std::vector<Widget*> all;
  collect(root, all);
  // Tree order breaks ties, so equal rectangles keep their order.
  std::stable_sort(all.begin(), all.end(), [](const Widget* a, const Widget* b) { return a->rect().y < b->rect().y; });
  std::size_t begin = 0;
  while (begin < all.size()) {
    const Rect first = all[begin]->rect();
    std::size_t end = begin + 1;
    for (; end < all.size(); ++end) {
      const Rect r = all[end]->rect();
      if (r.y >= first.y + std::max(1, std::min(first.h, r.h) / 2)) break;
    }
    std::stable_sort(all.begin() + std::ptrdiff_t(begin), all.begin() + std::ptrdiff_t(end),
                     [](const Widget* a, const Widget* b) { return a->rect().x < b->rect().x; });
    begin = end;
  }
  return all;
}

Widget* firstTextField(Widget& root) {
  for (Widget* w : focusChain(root)) {
    if (w->isTextField()) return w;
  }
  return nullptr;
}

}  // namespace tk
