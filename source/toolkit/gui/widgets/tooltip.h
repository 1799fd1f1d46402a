#pragma once

#include "toolkit/gui/widgets/label.h"

namespace tk {

// The hover text shown as an overlay ("TOOLTIP").
class Tooltip : public MultiLineLabel {
 public:
  explicit Tooltip(std::u32string text) : MultiLineLabel("_tooltip", TrText(std::move(text))) {}
  const char* defaultStyleId() const override { return "TOOLTIP"; }
  void draw(Painter& p) override;
};

}  // namespace tk
