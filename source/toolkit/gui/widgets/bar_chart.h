#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A simple bar chart ("SIMPLE_BAR_CHART"): a title over vertical bars scaled to the
// largest value, each with its label below (which may hold "\n", and wraps at
// its slot's width). The value axis is 0.3 of the category axis long. Values
// of 0 (or all of them) give bars of no height; negative values count as 0.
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
  // The bar's value as kept (0 for a bad one) and its label; 0 and empty past the end.
  double barValue(int i) const { return i >= 0 && i < barCount() ? bars_[std::size_t(i)].value : 0.0; }
  std::u32string barLabel(int i) const {
    return i >= 0 && i < barCount() ? bars_[std::size_t(i)].label : std::u32string();
  }

  // Geometry of the last layout (window pixels).
  Rect barRect(int i) const;
  Rect chartRect() const;

  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  // Its own height: one that fills takes the offered height from the layout
  // anyway, and one that wraps must not claim it all (charts stacked in a
  // column would each take the whole column).
  int contentHeight(int) override { return contentMinHeight(lastWidth_); }

 private:
  struct Bar {
    double value;
    Color colour;
    std::u32string label;
  };
  int labelWidth() const;
  // For a chart `width` wide.
  int slotWidth(int width) const;
  int labelHeight(int width) const;
  int titleHeight(int width) const;
  int chartHeight(int width) const;

  TrText title_;
  std::vector<Bar> bars_;
  int lastWidth_ = 0;
};

}  // namespace tk
