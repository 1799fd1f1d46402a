#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A simple bar chart ("SIMPLE_BAR_CHART"): a title over vertical bars scaled to the
// largest value, each with its label (which may hold "\n") below. The value
// axis is 0.3 of the category axis long. Values of 0 (or all of them) give
// bars of no height; negative values count as 0.
class SimpleBarChart : public Widget {
 public:
  explicit SimpleBarChart(std::string id = {}, TrText title = {});
  const char* defaultStyleId() const override { return "SIMPLE_BAR_CHART"; }

  void setTitle(TrText title);
  std::u32string title() const { return title_.resolve(); }
  // colour is 0xRRGGBB.
  void addBar(double value, std::uint32_t colour, std::u32string label);
  void clear();
  int barCount() const { return int(bars_.size()); }

  // Geometry of the last layout (window pixels).
  Rect barRect(int i) const;
  Rect chartRect() const;

  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override { return std::max(contentMinHeight(lastWidth_), offered); }

 private:
  struct Bar {
    double value;
    Color colour;
    std::u32string label;
  };
  int labelWidth() const;
  int labelHeight() const;
  int titleHeight(int width) const;
  int chartHeight(int width) const;

  TrText title_;
  std::vector<Bar> bars_;
  int lastWidth_ = 0;
};

}  // namespace tk
