/*
 * Shows one drawable, looked up by id in the shared DrawableCache. The widget's size is the
 * drawable's intrinsic size in the current state. Drawing aligns that size inside the content
 * rectangle, and an empty id skips the lookup.
 */
#include "toolkit/gui/widgets/image_widget.h"

#include "toolkit/gui/graphics/painter.h"

namespace tk {

ImageWidget::ImageWidget(std::string id, std::string drawableId)
    : Widget(std::move(id)), image_(std::move(drawableId)) {}

void ImageWidget::setImage(std::string drawableId) {
  // An unchanged id returns before any layout or repaint is asked for.
  if (drawableId == image_) return;
  image_ = std::move(drawableId);
  requestLayout();
  repaint();
}

DrawableRef ImageWidget::drawable() const { return image_.empty() ? nullptr : DrawableCache::instance().get(image_); }

int ImageWidget::contentMinWidth() {
  DrawableRef d = drawable();
  return d ? d->intrinsicSize(currentState()).w : 0;
}

int ImageWidget::contentMinHeight(int) {
  DrawableRef d = drawable();
  return d ? d->intrinsicSize(currentState()).h : 0;
}

void ImageWidget::draw(Painter& p) {
  Widget::draw(p);
  if (DrawableRef d = drawable())
    d->draw(p, alignRect(d->intrinsicSize(currentState()), contentRect(), alignment()), currentState());
}

}  // namespace tk
