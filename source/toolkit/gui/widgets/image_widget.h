#pragma once

#include <string>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A picture by drawable id (with density variants). An empty or unknown id
// draws nothing and takes no room.
class ImageWidget : public Widget {
 public:
  explicit ImageWidget(std::string id = {}, std::string drawableId = {});
  void setImage(std::string drawableId);
  const std::string& image() const { return image_; }
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int) override { return contentMinWidth(); }
  int contentMinHeight(int) override;
  int contentHeight(int) override { return contentMinHeight(0); }

 private:
  DrawableRef drawable() const;
  std::string image_;
};

}  // namespace tk
