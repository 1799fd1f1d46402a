#pragma once

#include <memory>
#include <string>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

enum class ScrollBarMode { AsNeeded, Always, Never };

// One axis of a scroll bar, for scroll areas and for windows that scroll
// their content: where the thumb lies along its track (length 0 while the
// content fits the view), and the offset a dragged thumb stands for.
struct ScrollThumb {
  int start = 0;
  int length = 0;
};
ScrollThumb scrollThumb(int trackStart, int trackLength, int minLength, int view, int content, int offset);
// The pointer at `pointer`, `grab` pixels into the thumb.
int scrollOffsetForThumb(int pointer, int grab, int trackStart, int trackLength, int thumbLength, int view,
                         int content);

// One content widget seen through a viewport, with bars (track "SCROLLBAR",
// thumb "SLIDER"). The content is clipped to the viewport and takes no events
// outside it; wheel, thumb dragging and track clicks scroll.
class ScrollArea : public Widget {
 public:
  ScrollArea(std::string id = {}, ScrollBarMode horizontal = ScrollBarMode::AsNeeded,
             ScrollBarMode vertical = ScrollBarMode::AsNeeded);

  Widget* content() const { return child(0); }
  // Replaces the content; hands the old one back.
  std::unique_ptr<Widget> setContent(std::unique_ptr<Widget> w);

  // The size of the whole scrollable content.
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size s) { contentSize_ = s; }
  // Runs when measuring starts (measureMinWidth); the default measures the content.
  virtual void computeScrollArea();

  Point scrollOffset() const { return offset_; }
  void setScrollOffset(Point p);
  // The part of the box the content is seen through (window pixels).
  Rect viewport() const;
  // Width of the vertical bar at the last layout (0 when it was hidden).
  int verticalScrollBarWidth() const { return vbarShown_ ? barSize() : 0; }
  int horizontalScrollBarHeight() const { return hbarShown_ ? barSize() : 0; }
  // The bar width the modes reserve before layout.
  int reservedVerticalBarWidth() const { return vMode_ == ScrollBarMode::Always ? barSize() : 0; }
  // Brings the offsets back within the content and updates the bars.
  void clampAndUpdateScrollBars();
  // Scrolls so that r (window pixels) lies in the viewport.
  void makeRectVisible(const Rect& r);
  // The same for a rectangle in content coordinates (0,0 = the content's
  // top-left corner), along the axes asked; a move requests a new layout.
  void makeContentRectVisible(const Rect& r, bool horizontally = true, bool vertically = true);

  Rect childClipRect() const override { return viewport(); }
  void bringIntoView(const Rect& r) override { makeRectVisible(r); }
  bool onMouse(const MouseEvent& e) override;
  void draw(Painter& p) override;

  Rect verticalThumb() const;
  Rect horizontalThumb() const;

 protected:
  int onMeasureMinWidth() override;
  int onMeasureWidth(int offered) override;
  int onMeasureMinHeight(int width) override;
  int onMeasureHeight(int offered) override;
  void layoutContent(const Rect& content) override;
  int barSize() const;

 private:
  Rect verticalTrack() const;
  Rect horizontalTrack() const;

  ScrollBarMode hMode_, vMode_;
  Size contentSize_;
  Point offset_;
  bool vbarShown_ = false;
  bool hbarShown_ = false;
  enum class Drag { None, Vertical, Horizontal } drag_ = Drag::None;
  int dragGrab_ = 0;
};

}  // namespace tk
