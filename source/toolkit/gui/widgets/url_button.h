#pragma once

#include <string>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

// An icon and a text that may wrap over several lines, clickable like a link
// ("BUTTON_LABEL_LINK"). Width fills. The click is the program's to handle.
class UrlButton : public Widget {
 public:
  UrlButton(std::string id, TrText text, std::string url = {}, std::string icon = {});
  const char* defaultStyleId() const override { return "BUTTON_LABEL_LINK"; }

  void setText(TrText text);
  std::u32string text() const { return text_.resolve(); }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& url() const { return url_; }
  void setIcon(std::string icon);
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int) override { return contentMinHeight(lastWidth_); }

 private:
  Size iconSize() const;
  TrText text_;
  std::string url_;
  std::string icon_;
  int lastWidth_ = 0;
};

}  // namespace tk
