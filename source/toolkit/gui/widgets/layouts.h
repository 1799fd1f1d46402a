#pragma once

#include <string>
#include <vector>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

// Children stacked on one another, each filling the frame, drawn in child
// order. A mouse event goes to the children in child order, then to the frame.
class FrameLayout : public Widget {
 public:
  explicit FrameLayout(std::string id = {}) : Widget(std::move(id)) {}

 protected:
  void layoutContent(const Rect& content) override;
};

// A plain widget: draws its style, holds nothing special.
class PlainWidget : public Widget {
 public:
  explicit PlainWidget(std::string id = {}) : Widget(std::move(id)) {}
};

// Children in a row or a column, no gap between them. Children that fill
// along the axis share the free space by weight; the others take their size.
// alignment() places the children across the axis and, when nothing fills,
// the group along it.
class LinearLayout : public Widget {
 public:
  enum class Orientation { Horizontal, Vertical };
  LinearLayout(Orientation o, std::string id = {}) : Widget(std::move(id)), orientation_(o) {}
  Orientation orientation() const { return orientation_; }

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override;
  void layoutContent(const Rect& content) override;

 public:
  void childrenNear(const Rect& r, int& first, int& last) const override;

 private:
  // Shares `inner` along the axis; sizes per child (gone ones 0).
  std::vector<int> share(int inner, bool horizontal);
  Orientation orientation_;
  std::vector<int> sizes_;  // along the axis, from the last measure
  // The children placed by the last layout, in order along the axis without
  // overlapping (their boxes inside their rectangles); valid while
  // childOrderKnown() and inOrder_.
  std::vector<int> placed_;
  bool inOrder_ = false;
};

class VerticalLayout : public LinearLayout {
 public:
  explicit VerticalLayout(std::string id = {}) : LinearLayout(Orientation::Vertical, std::move(id)) {}
};

class HorizontalLayout : public LinearLayout {
 public:
  explicit HorizontalLayout(std::string id = {}) : LinearLayout(Orientation::Horizontal, std::move(id)) {}
};

// N columns filled row by row. Column widths are the widest child of each
// column; free width goes to the last column, missing width comes from the
// columns above their minimum; rows are as high as their tallest child. Each child is aligned in its cell by its own
// alignment.
class TableLayout : public Widget {
 public:
  explicit TableLayout(int columns, std::string id = {}) : Widget(std::move(id)), columns_(std::max(1, columns)) {}
  int columns() const { return columns_; }

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override;
  void layoutContent(const Rect& content) override;

 private:
  std::vector<Widget*> cells() const;
  void shrinkColumns(int excess);
  int columns_;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
};

// Draws its children but never moves them: each is laid out again in its own
// current rectangle (a new child at the group's top-left with its measured
// size). Its own minimum is 0; children are drawn in order. Its mouse signal
// gets the events offered to it.
class WidgetGroup : public Widget {
 public:
  explicit WidgetGroup(std::string id = {}) : Widget(std::move(id)) {}

 protected:
  int contentMinWidth() override;
  int contentWidth(int) override { return 0; }
  int contentMinHeight(int width) override;
  int contentHeight(int) override { return 0; }
  void layoutContent(const Rect& content) override;
};

// Free space along a row ("HSPACER"): fills the width.
class HSpacer : public Widget {
 public:
  explicit HSpacer(std::string id = {}) : Widget(std::move(id)) { setDefaultLayoutWidth(kFill); }
  const char* defaultStyleId() const override { return "HSPACER"; }
};

// Free space along a column ("VSPACER"): fills the height.
class VSpacer : public Widget {
 public:
  explicit VSpacer(std::string id = {}) : Widget(std::move(id)) { setDefaultLayoutHeight(kFill); }
  const char* defaultStyleId() const override { return "VSPACER"; }
};

}  // namespace tk
