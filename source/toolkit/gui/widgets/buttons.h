#pragma once

#include <string>

#include "toolkit/gui/widgets/text_layout_cache.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A text button ("BUTTON"): a left press and release inside while enabled is
// a click. Checkable buttons keep a checked state (drawn by the state drawable).
class Button : public Widget {
 public:
  explicit Button(std::string id = {}, TrText label = {});
  const char* defaultStyleId() const override { return "BUTTON"; }

  void setText(TrText label);
  std::u32string text() const { return label_.resolve(); }
  // The look of the default button; never acts on Enter by itself.
  void setDefaultLook(bool d);
  bool defaultLook() const { return defaultLook_; }
  WidgetState state() const override;

  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int) override { return contentMinWidth(); }
  int contentMinHeight(int) override;
  int contentHeight(int) override { return contentMinHeight(0); }
  // Room around the label inside the box: the background's own padding when
  // the style sets none, and the margins of "BUTTON_LABEL".
  Insets labelInsets() const;

 private:
  TrText label_;
  TextWidthSlot labelWidth_;
  bool defaultLook_ = false;
};

// A button showing a drawable ("BUTTON_IMAGE"), optionally bound to an action
// whose enabled state it mirrors.
class ImageButton : public Widget {
 public:
  ImageButton(std::string id, std::string drawableId);
  const char* defaultStyleId() const override { return "BUTTON_IMAGE"; }

  void setImage(std::string drawableId);
  const std::string& image() const { return image_; }
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int) override { return contentMinWidth(); }
  int contentMinHeight(int) override;
  int contentHeight(int) override { return contentMinHeight(0); }
  DrawableRef drawable() const;

 private:
  std::string image_;
};

// An image button that toggles: a click flips the checked state first, then
// emits click. Its height fills.
class ImageCheckButton : public ImageButton {
 public:
  ImageCheckButton(std::string id, std::string drawableId);
  const char* defaultStyleId() const override { return "BUTTON_CHECK_TRANSPARENT"; }
  bool onClick() override;
};

}  // namespace tk
