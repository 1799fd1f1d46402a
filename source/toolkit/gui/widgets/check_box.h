#pragma once

#include <string>

#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A box with a caption wrapped over as many lines as it needs ("CHECKBOX";
// the box is the drawable of "CHECKBOX_IMAGE", the text "CHECKBOX_LABEL").
// Width fills. checkChanged fires on every real change, by user or program.
class CheckBox : public Widget {
 public:
  explicit CheckBox(std::string id = {}, TrText caption = {});
  const char* defaultStyleId() const override { return "CHECKBOX"; }

  void setText(TrText caption);
  std::u32string text() const { return caption_.resolve(); }
  bool onClick() override;
  void draw(Painter& p) override;
  // Where the box is drawn (window pixels).
  Rect boxImageRect() const;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int) override { return contentMinHeight(lastWidth_); }

 private:
  Size boxSize() const;
  int gap() const { return dipToPixels(4); }
  TrText caption_;
  int lastWidth_ = 0;
};

}  // namespace tk
