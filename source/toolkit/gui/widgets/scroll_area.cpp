/*
 * Shows one content widget through a clipped viewport and scrolls it with a pixel offset.
 * Measuring calls computeScrollArea to record the content's natural size in contentSize_.
 * layoutContent then settles which bars show, lays the content out and hands off to
 * clampAndUpdateScrollBars. That step keeps offset_ within the content, places the content at the
 * viewport origin minus the offset, and repaints. The wheel, thumb drags and track clicks all go
 * through setScrollOffset, and the free functions scrollThumb and scrollOffsetForThumb convert
 * between offsets and thumb positions for both axes.
 */
#include "toolkit/gui/widgets/scroll_area.h"

#include <algorithm>

#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"

namespace tk {

namespace {
// The wheel scrolls this many device-independent units per notch, scaled by dipToPixels when used.
constexpr int kWheelStepDip = 40;
}

ScrollArea::ScrollArea(std::string id, ScrollBarMode horizontal, ScrollBarMode vertical)
    : Widget(std::move(id)), hMode_(horizontal), vMode_(vertical) {
  // The area fills its parent on both axes by default; its own size, not the content's, sets the
  // viewport.
  setDefaultLayoutWidth(kFill);
  setDefaultLayoutHeight(kFill);
  setMovesChildrenAsOne(true);
}

std::unique_ptr<Widget> ScrollArea::setContent(std::unique_ptr<Widget> w) {
  // The content is always child 0, so the old content is detached before the new one takes its
  // slot; with no children nothing is returned.
  std::unique_ptr<Widget> old = childCount() ? removeAt(0) : nullptr;
  if (w) insert(0, std::move(w));
  // The offset belonged to the old content, so scrolling starts again from the top-left corner.
  offset_ = {};
  return old;
}

int ScrollArea::barSize() const {
  // The "size" length of the "SCROLLBAR" style sets the bar thickness and also the shortest thumb
  // length.
  const std::optional<int> len = currentTheme().style("SCROLLBAR").length("size");
  // Themes without the length get a bar of 12 device-independent units.
  return len ? *len : dipToPixels(12);
}

void ScrollArea::computeScrollArea() {
  Widget* c = content();
  // Missing or Gone content counts as zero size, so no bar is ever needed for it.
  if (!c || c->visibility() == Visibility::Gone) {
    contentSize_ = {};
    return;
  }
  // Measures the content at its compact size: width at its minimum, then height at that width.
  const int mw = c->measureMinWidth();
  const int w = c->measureWidth(mw);
  c->measureMinHeight(w);
  contentSize_ = {w, c->measureHeight(c->measuredMinHeight())};
}

int ScrollArea::onMeasureMinWidth() {
  computeScrollArea();
  const int bars = reservedVerticalBarWidth();
  // With horizontal scrolling allowed, the minimum width is capped at three bar sizes so the area
  // can shrink below its content. With Never, it must hold the whole content width. Only an Always
  // vertical bar is reserved, because AsNeeded bars are decided at layout.
  const int content = hMode_ == ScrollBarMode::Never ? contentSize_.w : std::min(contentSize_.w, 3 * barSize());
  return adjustMinWidth(content + bars);
}

int ScrollArea::onMeasureWidth(int offered) {
  return adjustWidth(offered, contentSize_.w + reservedVerticalBarWidth());
}

int ScrollArea::onMeasureMinHeight(int) {
  // Only an Always horizontal bar is counted here; AsNeeded bars are decided in layoutContent.
  const int bars = hMode_ == ScrollBarMode::Always ? barSize() : 0;
  const int content = vMode_ == ScrollBarMode::Never ? contentSize_.h : std::min(contentSize_.h, 3 * barSize());
  return adjustMinHeight(content + bars);
}

int ScrollArea::onMeasureHeight(int offered) {
  const int bars = hMode_ == ScrollBarMode::Always ? barSize() : 0;
  return adjustHeight(offered, contentSize_.h + bars);
}

Rect ScrollArea::viewport() const {
  Rect c = contentRect();
  c.w = std::max(0, c.w - verticalScrollBarWidth());
  c.h = std::max(0, c.h - horizontalScrollBarHeight());
  return c;
}

void ScrollArea::layoutContent(const Rect& area) {
  Widget* c = content();
  // Bars start from their mode; AsNeeded bars begin hidden and the loop below decides them.
  vbarShown_ = vMode_ == ScrollBarMode::Always;
  hbarShown_ = hMode_ == ScrollBarMode::Always;
  if (!c || c->visibility() == Visibility::Gone) {
    clampAndUpdateScrollBars();
    return;
  }
  // Showing one bar shrinks the viewport, which can change whether the other bar is needed. The
  // loop repeats until the bar decision stops changing, at most three passes.
  for (int pass = 0; pass < 3; ++pass) {
    const Rect vp = viewport();
    // Content that cannot scroll sideways, or that asks to fill, is offered at least the viewport
    // width. Otherwise it keeps its recorded content width.
    const int cw = (hMode_ == ScrollBarMode::Never || c->layoutWidth() == kFill)
                       ? std::max(vp.w, c->measureMinWidth())
                       : std::max(c->measureMinWidth(), std::max(contentSize_.w, 0));
    c->measureMinWidth();
    const int w = c->measureWidth(cw);
    c->measureMinHeight(w);
    // Filling content is stretched to at least the viewport height so it covers the visible area.
    const int h = std::max(c->measureHeight(c->measuredMinHeight()), c->layoutHeight() == kFill ? vp.h : 0);
    contentSize_ = {w, h};
    const bool needV = vMode_ == ScrollBarMode::Always || (vMode_ == ScrollBarMode::AsNeeded && h > area.h);
    const bool needH = hMode_ == ScrollBarMode::Always || (hMode_ == ScrollBarMode::AsNeeded && w > area.w);
    if (needV == vbarShown_ && needH == hbarShown_) break;
    vbarShown_ = needV;
    hbarShown_ = needH;
  }
  clampAndUpdateScrollBars();
}

void ScrollArea::clampAndUpdateScrollBars() {
  const Rect vp = viewport();
  // Each axis offset is kept within 0 and content minus viewport, and is 0 when the content fits.
  // Example: content 1000 high in a 300 viewport allows 0 to 700.
  offset_.x = std::max(0, std::min(offset_.x, contentSize_.w - vp.w));
  offset_.y = std::max(0, std::min(offset_.y, contentSize_.h - vp.h));
  if (Widget* c = content(); c && c->visibility() != Visibility::Gone) {
    // The content is placed so that the point at offset_ sits at the viewport's top-left corner.
    const Rect target(vp.x - offset_.x, vp.y - offset_.y, contentSize_.w, contentSize_.h);
    const Rect& now = c->rect();
    // A scroll only moves the content: laid out again only when it changed.
    if (!c->needsLayout() && now.w == target.w && now.h == target.h)
      c->moveBy(target.x - now.x, target.y - now.y);
    else
      c->layout(target);
  }
  repaint();
}

void ScrollArea::setScrollOffset(Point p) {
  // An unchanged offset skips the clamp, the re-placing and the repaint.
  if (p == offset_) return;
  offset_ = p;
  clampAndUpdateScrollBars();
}

void ScrollArea::makeRectVisible(const Rect& r) {
  const Rect vp = viewport();
  Point o = offset_;
  if (r.y < vp.y)
    o.y -= vp.y - r.y;
  else if (r.bottom() > vp.bottom())
    o.y += std::min(r.bottom() - vp.bottom(), r.y - vp.y);
  if (r.x < vp.x)
    o.x -= vp.x - r.x;
  else if (r.right() > vp.right())
    o.x += std::min(r.right() - vp.right(), r.x - vp.x);
  // setScrollOffset clamps the result, so a target past either end stops at the end.
  setScrollOffset(o);
}

void ScrollArea::makeContentRectVisible(const Rect& r, bool horizontally, bool vertically) {
  const Rect vp = viewport();
  const Point before = offset_;
  Point o = offset_;
  // In content coordinates the view is (offset, viewport size).
  if (vertically) {
    if (r.y < o.y)
      o.y = r.y;
    else if (r.bottom() > o.y + vp.h)
      o.y = std::min(r.bottom() - vp.h, r.y);
  }
  if (horizontally) {
    if (r.x < o.x)
      o.x = r.x;
    else if (r.right() > o.x + vp.w)
      o.x = std::min(r.right() - vp.w, r.x);
  }
  // Only the lower bound is clamped here; the upper bound is applied at the layout requested
  // below, through clampAndUpdateScrollBars.
  o = {std::max(0, o.x), std::max(0, o.y)};
  if (o == before) return;
  offset_ = o;
  requestLayout();
  repaint();
}

Rect ScrollArea::verticalTrack() const {
  if (!vbarShown_) return {};
  const Rect c = contentRect();
  // The vertical track runs along the right edge and stops above the horizontal bar, if one is
  // shown.
  return {c.right() - barSize(), c.y, barSize(), std::max(0, c.h - horizontalScrollBarHeight())};
}

Rect ScrollArea::horizontalTrack() const {
  if (!hbarShown_) return {};
  const Rect c = contentRect();
  return {c.x, c.bottom() - barSize(), std::max(0, c.w - verticalScrollBarWidth()), barSize()};
}

ScrollThumb scrollThumb(int trackStart, int trackLength, int minLength, int view, int content, int offset) {
  // A track with no length, or content that fits the view, gives a zero-length thumb, which
  // callers treat as no thumb.
  if (trackLength <= 0 || content <= view) return {};
  // The thumb length is the track scaled by view over content, never below minLength. The products
  // use long long to avoid int overflow. Example: track 200, view 100, content 400 gives 50; room
  // 150 at offset 150 of 300 puts it 75 into the track.
  const int len = std::max(minLength, int(static_cast<long long>(trackLength) * view / content));
  const int room = trackLength - len;
  return {trackStart + int(static_cast<long long>(room) * offset / (content - view)), len};
}

int scrollOffsetForThumb(int pointer, int grab, int trackStart, int trackLength, int thumbLength, int view,
                         int content) {
  // Room is at least 1 so the division cannot be by zero when the thumb fills the track.
  const int room = std::max(1, trackLength - thumbLength);
  // The grab keeps the thumb's position under the pointer where the drag began. Example: pointer
  // 130, grab 10, track start 20, room 150, content minus view 300 gives pos 100 and offset 200.
  const int pos = std::clamp(pointer - grab - trackStart, 0, room);
  return int(static_cast<long long>(pos) * (content - view) / room);
}

Rect ScrollArea::verticalThumb() const {
  const Rect t = verticalTrack();
  if (t.empty()) return {};
  const ScrollThumb th = scrollThumb(t.y, t.h, barSize(), viewport().h, contentSize_.h, offset_.y);
  // A zero-length thumb becomes an empty Rect, so hit tests and painting skip it.
  return th.length ? Rect{t.x, th.start, t.w, th.length} : Rect{};
}

Rect ScrollArea::horizontalThumb() const {
  const Rect t = horizontalTrack();
  if (t.empty()) return {};
  const ScrollThumb th = scrollThumb(t.x, t.w, barSize(), viewport().w, contentSize_.w, offset_.x);
  return th.length ? Rect{th.start, t.y, th.length, t.h} : Rect{};
}

bool ScrollArea::onMouse(const MouseEvent& e) {
  const Rect vp = viewport();
  switch (e.action) {
    case MouseAction::Wheel: {
      const int step = dipToPixels(kWheelStepDip);
      const Point before = offset_;
      setScrollOffset({offset_.x - e.wheelX * step, offset_.y - e.wheelY * step});
      // The wheel is consumed whenever the offset moved or any bar shows, so an area at its end
      // still keeps the wheel from its parents.
      return offset_ != before || vbarShown_ || hbarShown_;
    }
    case MouseAction::Press: {
      if (e.button != MouseButton::Left) return false;
      const Rect vt = verticalThumb(), ht = horizontalThumb();
      // A press on a thumb starts a drag and records where in the thumb it landed; the thumbs are
      // tested before the tracks.
      if (vt.contains(e.x, e.y)) {
        drag_ = Drag::Vertical;
        dragGrab_ = e.y - vt.y;
        return true;
      }
      if (ht.contains(e.x, e.y)) {
        drag_ = Drag::Horizontal;
        dragGrab_ = e.x - ht.x;
        return true;
      }
      if (verticalTrack().contains(e.x, e.y)) {
        // A press on the track outside the thumb pages by one viewport height toward the side of
        // the click.
        setScrollOffset({offset_.x, offset_.y + (e.y < vt.y ? -vp.h : vp.h)});
        return true;
      }
      if (horizontalTrack().contains(e.x, e.y)) {
        setScrollOffset({offset_.x + (e.x < ht.x ? -vp.w : vp.w), offset_.y});
        return true;
      }
      return false;
    }
    case MouseAction::Move: {
      if (drag_ == Drag::Vertical) {
        const Rect t = verticalTrack();
        setScrollOffset(
            {offset_.x, scrollOffsetForThumb(e.y, dragGrab_, t.y, t.h, verticalThumb().h, vp.h, contentSize_.h)});
        return true;
      }
      if (drag_ == Drag::Horizontal) {
        const Rect t = horizontalTrack();
        setScrollOffset(
            {scrollOffsetForThumb(e.x, dragGrab_, t.x, t.w, horizontalThumb().w, vp.w, contentSize_.w), offset_.y});
        return true;
      }
      return false;
    }
    case MouseAction::Release:
    case MouseAction::Cancel: {
      // Release and Cancel both end a drag; the event is consumed only if a drag was active.
      const bool was = drag_ != Drag::None;
      drag_ = Drag::None;
      return was;
    }
  }
  return false;
}

void ScrollArea::draw(Painter& p) {
  // The base widget is drawn first, so the bars paint over its box and the content.
  Widget::draw(p);
  if (!vbarShown_ && !hbarShown_) return;
  const Theme& theme = currentTheme();
  const WidgetState st = currentState();
  const StyleValuesRef track = theme.style("SCROLLBAR").values(st);
  const StyleValuesRef thumb = theme.style("SLIDER").values(st);
  // Each bar part uses the themed background drawable, then the themed color, then the fixed
  // fallback color.
  auto paintPart = [&](const StyleValuesRef& v, const Rect& r, Color fallback) {
    if (r.empty()) return;
    if (v && v->background)
      v->background->draw(p, r, st);
    else if (v && !v->backgroundColor.isInvisible())
      p.fillRect(r, v->backgroundColor);
    else
      p.fillRect(r, fallback);
  };
  if (vbarShown_) {
    paintPart(track, verticalTrack(), Color::rgb(0xE8, 0xE8, 0xE8));
    // The thumb is drawn slightly inset within its track.
    paintPart(thumb, verticalThumb().shrunk(Insets(2, 0, 2, 0)), Color::rgb(0xA6, 0xA6, 0xA6));
  }
  if (hbarShown_) {
    paintPart(track, horizontalTrack(), Color::rgb(0xE8, 0xE8, 0xE8));
    paintPart(thumb, horizontalThumb().shrunk(Insets(0, 2, 0, 2)), Color::rgb(0xA6, 0xA6, 0xA6));
  }
}

}  // namespace tk
