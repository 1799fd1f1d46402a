#pragma once

#include <string>

#include "toolkit/gui/widgets/text_layout_cache.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk {

// One line of text ("TEXT").
class TextLabel : public Widget {
 public:
  explicit TextLabel(std::string id = {}, TrText text = {});
  const char* defaultStyleId() const override { return "TEXT"; }

  void setText(TrText text);
  // The text as shown now (a key resolved in the current language).
  std::u32string text() const { return text_.resolve(); }
  const TrText& textSource() const { return text_; }

  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int) override { return contentMinHeight(0); }
  // Drops what was measured of the old text.
  virtual void onTextChanged() {}

  TrText text_;
  mutable TextWidthSlot width_;
};

// Text wrapped to the width ("MULTILINE_TEXT"); its minimum height for a
// width is lines x line height.
class MultiLineLabel : public TextLabel {
 public:
  explicit MultiLineLabel(std::string id = {}, TrText text = {});
  const char* defaultStyleId() const override { return "MULTILINE_TEXT"; }

  // 0 = no limit.
  void setMaxLines(int n);
  int maxLines() const { return maxLines_ ? maxLines_ : style().maxLines; }
  // The lines as laid out at the last layout.
  int lineCount() const;

  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override;
  void onTextChanged() override;

 private:
  int maxLines_ = 0;
  int lastWidth_ = 0;
  // Unwrapped (natural width) and wrapped at the last width asked.
  mutable TextLayoutSlot natural_;
  mutable TextLayoutSlot wrapped_;
};

}  // namespace tk
