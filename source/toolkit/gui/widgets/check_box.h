#pragma once

#include <string>

#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A box with a caption wrapped over as many lines as it needs ("CHECKBOX";
// the box is the drawable of "CHECKBOX_IMAGE", else the theme's "btn_check").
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
  // The style whose drawable is the box, and the theme's drawable for it
  // when that style has none.
  virtual const char* imageStyleId() const { return "CHECKBOX_IMAGE"; }
  virtual const char* themeImageId() const { return "btn_check"; }
  DrawableRef boxDrawable() const;

  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int) override { return contentMinHeight(lastWidth_); }

  Size boxSize() const;
  int gap() const { return dipToPixels(4); }

 private:
  TrText caption_;
  int lastWidth_ = 0;
};

// A check box that excludes the radio buttons sharing its parent: checking
// one (by user or program) unchecks the others. Unchecking one in code may
// leave the group with none checked; a click never unchecks.
class RadioButton : public CheckBox {
 public:
  explicit RadioButton(std::string id = {}, TrText caption = {}) : CheckBox(std::move(id), std::move(caption)) {}
  const char* defaultStyleId() const override { return "RADIOBUTTON"; }
  bool onClick() override;
  void onCheckedChanged(bool checked) override;
  void draw(Painter& p) override;

 protected:
  const char* imageStyleId() const override { return "RADIOBUTTON_IMAGE"; }
  const char* themeImageId() const override { return "btn_radio"; }
};

}  // namespace tk
