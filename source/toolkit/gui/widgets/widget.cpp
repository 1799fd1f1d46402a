/*
 * Implements the base widget: an owning tree of children, visibility, enabled and focus state,
 * style resolution, action bubbling, default mouse and key handling, and a measure, layout and
 * paint pipeline. Each widget caches its style and checks it against two global counters, the
 * style generation and the state epoch, so bumping either makes every widget re-resolve on its
 * next style() call. Each measure is cached per offered size until requestLayout or markLayoutDown
 * clears the flags. Whole subtrees are moved cheaply by adding a shift to the moved widget, and
 * layout stores rectangles net of the shift its ancestors have accumulated.
 */
#include "toolkit/gui/widgets/widget.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/base/logger.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"

namespace tk {

namespace {

// Shared by every widget; bumpStyleGeneration increments it, and style() compares each widget's
// stamp against it.
int& generation() {
  static int g = 0;
  return g;
}

// Bumped through bumpStateEpoch; style() compares it as a second stamp, so state-dependent styles
// get re-resolved.
std::uint64_t& stateEpoch() {
  static std::uint64_t e = 1;
  return e;
}

// If lo is greater than hi, lo wins: box 50, lo 80, hi 60 gives 80.
int clampBox(int box, int lo, int hi) { return std::max(std::min(box, hi), lo); }

// Converts a theme size into the widget encoding: the kFill or kWrap sentinel, or a pixel count
// with negatives raised to 0. Unset uses the widget's own default.
int fromLayoutSize(const LayoutSize& s, int fallback) {
  switch (s.mode) {
    case LayoutSize::Mode::FillParent:
      return kFill;
    case LayoutSize::Mode::WrapContent:
      return kWrap;
    case LayoutSize::Mode::Fixed:
      return std::max(0, s.pixels);
    case LayoutSize::Mode::Unset:
      break;
  }
  return fallback;
}

}  // namespace

Widget::Widget(std::string id) : id_(std::move(id)) {}

Widget::~Widget() {
  // The life token is released first, so weak pointers from lifeToken() have expired before any
  // teardown runs; the shifted-widget count is also kept consistent.
  life_.reset();
  ++treeEpoch_;
  if (shift_ != Point()) --shiftedWidgets_;
  // Children go first, while this object is still whole.
  while (!children_.empty()) {
    std::unique_ptr<Widget> c = std::move(children_.back());
    children_.pop_back();
    // The parent link is cleared before the child is destroyed at the end of the iteration, so
    // nothing in its destruction can reach this widget through parent_.
    c->parent_ = nullptr;
  }
}

std::weak_ptr<void> Widget::lifeToken() const {
  // The token is created lazily on first request; all the weak pointers handed out share one owner
  // and expire together in the destructor.
  if (!life_) life_ = std::make_shared<char>(0);
  return life_;
}

int Widget::styleGeneration() { return generation(); }
void Widget::bumpStyleGeneration() { ++generation(); }
void Widget::bumpStateEpoch() { ++stateEpoch(); }

// ---- tree

Widget* Widget::findById(std::string_view id) {
  // Depth-first and pre-order, so with duplicate ids the match found first in tree order wins.
  if (id_ == id) return this;
  for (auto& c : children_) {
    if (Widget* w = c->findById(id)) return w;
  }
  return nullptr;
}

Window* Widget::window() const {
  const Widget* w = this;
  while (w->parent_) w = w->parent_;
  // Only a root's window_ is meaningful (insertWidget clears it on every child), so the answer is
  // read from the top of the tree.
  return w->window_;
}

Widget* Widget::root() {
  Widget* w = this;
  while (w->parent_) w = w->parent_;
  return w;
}

int Widget::indexOf(const Widget* w) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == w) return int(i);
  }
  return -1;
}

bool Widget::contains(const Widget* w) const {
  for (; w; w = w->parent_) {
    if (w == this) return true;
  }
  return false;
}

Widget* Widget::insertWidget(int index, std::unique_ptr<Widget> w) {
  if (!w) return nullptr;
  if (w->parent_) {
    logError("widget added while it still has a parent");
    return nullptr;
  }
  // An out-of-range index appends: index -1 or 7 with three children becomes 3.
  if (index < 0 || index > childCount()) {
    logDebug("insert index " + std::to_string(index) + " out of range, appending");
    index = childCount();
  }
  Widget* raw = w.get();
  // rect() depends on ancestor shifts, so it is read before the parent changes; keepRectAcrossMove
  // then keeps the subtree where it was on screen.
  const Rect before = raw->rect();
  raw->parent_ = this;
  raw->window_ = nullptr;
  children_.insert(children_.begin() + index, std::move(w));
  ++treeEpoch_;
  raw->keepRectAcrossMove(before);
  // Under the new parent, the inherited state (enabled, window, focus) and the layout of the whole
  // subtree may differ, so both are invalidated.
  raw->invalidateStyle();
  raw->markLayoutDown();
  if (Window* win = window()) win->widgetAttached(raw);
  onChildAdded(raw);
  requestLayout();
  return raw;
}

void Widget::detachNotify(Widget* child) {
  if (Window* win = window()) win->widgetDetached(child);
}

std::unique_ptr<Widget> Widget::removeAt(int index) {
  if (index < 0 || index >= childCount()) return nullptr;
  Widget* raw = children_[std::size_t(index)].get();
  // The window hears of the removal, and the area is repainted, while the child is still in the
  // tree and its rectangle still counts.
  detachNotify(raw);
  repaint();
  std::unique_ptr<Widget> out = std::move(children_[std::size_t(index)]);
  children_.erase(children_.begin() + index);
  ++treeEpoch_;
  // This is read after the erase but before the parent is cleared, so the kept rectangle is the
  // one seen under the old ancestors.
  const Rect before = out->rect();
  out->parent_ = nullptr;
  out->keepRectAcrossMove(before);
  // Its state no longer depends on this widget's (enabled, window focus).
  out->invalidateStyle();
  onChildRemoved(raw);
  requestLayout();
  return out;
}

std::unique_ptr<Widget> Widget::remove(Widget* child) { return removeAt(indexOf(child)); }

std::unique_ptr<Widget> Widget::replace(Widget* old, std::unique_ptr<Widget> w) {
  const int i = indexOf(old);
  // When old is not a child, w is appended and nothing is returned.
  if (i < 0) {
    insertWidget(childCount(), std::move(w));
    return nullptr;
  }
  std::unique_ptr<Widget> out = removeAt(i);
  insertWidget(i, std::move(w));
  return out;
}

void Widget::destroyLater() {
  // A widget without a parent is left as it is; otherwise the parent hands ownership to the
  // application for deferred destruction.
  if (parent_) {
    Application::destroyLater(parent_->remove(this));
  }
}

// ---- visibility, enabled, focus

void Widget::setVisibility(Visibility v) {
  if (v == visibility_) return;
  const bool wasVisible = isVisible();
  // The old area is invalidated while the widget still counts as visible; the window is told only
  // on a change from visible to hidden.
  if (wasVisible) repaint();
  visibility_ = v;
  ++treeEpoch_;
  if (wasVisible && !isVisible()) {
    if (Window* win = window()) win->widgetHidden(this);
  }
  requestLayout();
  repaint();
}

// A widget counts as shown only when it and every ancestor are visible.
bool Widget::isShown() const {
  for (const Widget* w = this; w; w = w->parent_) {
    if (!w->isVisible()) return false;
  }
  return true;
}

void Widget::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  ++treeEpoch_;
  if (!enabled) {
    if (Window* win = window()) win->widgetDisabled(this);
    // Clearing the pressed state means a later release cannot turn into a click.
    pressed_ = false;
  }
  invalidateStyle();
  repaint();
}

bool Widget::isEnabled() const {
  for (const Widget* w = this; w; w = w->parent_) {
    if (!w->enabled_) return false;
  }
  return true;
}

void Widget::setFocus() {
  if (Window* win = window()) win->setFocus(this);
}

bool Widget::hasFocus() const {
  Window* win = window();
  return win && win->focusedWidget() == this;
}

bool Widget::focusInside() const {
  Window* win = window();
  return win && contains(win->focusedWidget());
}

void Widget::onFocusChanged(bool focused) {
  invalidateOwnStyle();
  repaint();
  focusChanged(this, focused);
}

void Widget::onHoverChanged(bool) {}

// ---- flags and state

bool Widget::setChecked(bool checked) {
  if (checked == checked_) return false;
  checked_ = checked;
  invalidateOwnStyle();
  onCheckedChanged(checked);
  return true;
}

void Widget::onCheckedChanged(bool checked) {
  repaint();
  checkChanged(this, checked);
}

bool Widget::isHovered() const { return hovered_; }

void Widget::setPressed(bool p) {
  if (p == pressed_) return;
  pressed_ = p;
  invalidateOwnStyle();
  repaint();
}

void Widget::setHovered(bool h) {
  if (h == hovered_) return;
  hovered_ = h;
  invalidateOwnStyle();
  repaint();
  if (trackHover_) onHoverChanged(h);
}

WidgetState Widget::state() const {
  // One walk up gives both the enabled state and the window.
  bool enabled = enabled_;
  const Widget* top = this;
  while (top->parent_) {
    top = top->parent_;
    enabled = enabled && top->enabled_;
  }
  // Focused and WindowFocused stay clear for a widget whose tree has no window.
  WidgetState s;
  s.set(StateFlag::Enabled, enabled);
  s.set(StateFlag::Pressed, pressed_);
  s.set(StateFlag::Hovered, hovered_);
  s.set(StateFlag::Checkable, checkable_);
  s.set(StateFlag::Checked, checked_);
  if (Window* win = top->window_) {
    s.set(StateFlag::Focused, win->focusedWidget() == this);
    s.set(StateFlag::WindowFocused, win->hasInputFocus());
  }
  return s;
}

bool Widget::showPopupMenu(int x, int y) {
  Window* win = window();
  // Returns false when the widget has no window or no popup menu.
  if (!win || !popupMenu_) return false;
  return win->showPopupMenu(popupMenu_, this, x, y);
}

// ---- style

void Widget::setStyleId(std::string id) {
  styleId_ = std::move(id);
  invalidateStyle();
  requestLayout();
  repaint();
}

void Widget::invalidateStyle() {
  styleGen_ = -1;
  for (auto& c : children_) c->invalidateStyle();
}

const WidgetStyle& Widget::style() const {
  // Asked many times per pass: the state walks up the tree, so it is asked
  // only when something it depends on changed.
  if (styleGen_ == generation() && styleEpoch_ == stateEpoch()) return style_;
  // Both stamps are set before resolving; styleState_ keeps the state the style was resolved for,
  // and draw uses it for the background.
  styleGen_ = generation();
  styleEpoch_ = stateEpoch();
  styleState_ = state().bits();
  WidgetStyle s;
  resolveStyle(s);
  style_ = std::move(s);
  return style_;
}

// The theme style is chosen by styleId_, then defaultStyleId(), then the root style when both are
// empty. Its values for the snapshot state come first, and the widget's own overrides win over
// them. A negative maximum from the theme means unbounded.
void Widget::resolveStyle(WidgetStyle& s) const {
  const Theme& theme = currentTheme();
  const std::string& sid = styleId_.empty() ? std::string(defaultStyleId()) : styleId_;
  const Style& st = sid.empty() ? theme.root() : theme.style(sid);
  const StyleValuesRef v = st.values(WidgetState(styleState_));
  if (v) {
    s.margins = v->margins;
    s.padding = v->padding;
    s.minWidth = v->minWidth;
    s.maxWidth = v->maxWidth < 0 ? INT_MAX : v->maxWidth;
    s.minHeight = v->minHeight;
    s.maxHeight = v->maxHeight < 0 ? INT_MAX : v->maxHeight;
    s.layoutWidth = fromLayoutSize(v->layoutWidth, defaultLayoutWidth_);
    s.layoutHeight = fromLayoutSize(v->layoutHeight, defaultLayoutHeight_);
    if (v->align != kAlignNone) {
      s.align = v->align;
      s.alignSet = true;
    }
    s.textColor = v->textColor;
    s.backgroundColor = v->backgroundColor;
    s.background = v->background;
    s.font = v->fontSpec;
    s.fontRef = v->font;
    s.alpha = v->alpha;
    s.focusRectColor = v->focusRectColor;
    s.maxLines = v->maxLines;
    s.underline = (v->textFlags & kTextFlagUnderline) != 0;
  } else {
    s.layoutWidth = defaultLayoutWidth_;
    s.layoutHeight = defaultLayoutHeight_;
  }
  const Overrides& o = own_;
  if (o.margins) s.margins = *o.margins;
  if (o.padding) s.padding = *o.padding;
  if (o.layoutWidth) s.layoutWidth = *o.layoutWidth;
  if (o.layoutHeight) s.layoutHeight = *o.layoutHeight;
  if (o.minWidth) s.minWidth = *o.minWidth;
  if (o.maxWidth) s.maxWidth = *o.maxWidth;
  if (o.minHeight) s.minHeight = *o.minHeight;
  if (o.maxHeight) s.maxHeight = *o.maxHeight;
  if (o.align) {
    s.align = *o.align;
    s.alignSet = true;
  }
  if (o.alpha) s.alpha = *o.alpha;
  if (o.textColor) s.textColor = *o.textColor;
  if (o.backgroundColor) s.backgroundColor = *o.backgroundColor;
  if (o.background) s.background = DrawableCache::instance().get(*o.background);
  // A font is fetched anew only if an override changed the spec or the theme gave no font;
  // otherwise the theme's font is kept.
  bool fontChanged = false;
  if (o.fontWeight) s.font.weight = *o.fontWeight, fontChanged = true;
  if (o.fontSize) s.font.pixelSize = fontSizeToPixels(*o.fontSize), fontChanged = true;
  if (o.fontFace) s.font.faces = *o.fontFace, fontChanged = true;
  if (o.italic) s.font.italic = *o.italic, fontChanged = true;
  if (fontChanged || !s.fontRef) s.fontRef = FontManager::instance().font(s.font);
}

const Font& Widget::font() const { return *style().fontRef; }

// Each setter stores an override and invalidates style for the subtree; only fields that change
// size request a relayout, while colours, alpha and background only repaint.
#define TK_OVERRIDE_SETTER(Name, field, Type, relayout) \
  void Widget::Name(Type v) {                           \
    own_.field = v;                                     \
    invalidateStyle();                                  \
    if (relayout) requestLayout();                      \
    repaint();                                          \
  }

TK_OVERRIDE_SETTER(setMargins, margins, Insets, true)
TK_OVERRIDE_SETTER(setPadding, padding, Insets, true)
TK_OVERRIDE_SETTER(setLayoutWidth, layoutWidth, int, true)
TK_OVERRIDE_SETTER(setLayoutHeight, layoutHeight, int, true)
TK_OVERRIDE_SETTER(setMinWidth, minWidth, int, true)
TK_OVERRIDE_SETTER(setMaxWidth, maxWidth, int, true)
TK_OVERRIDE_SETTER(setMinHeight, minHeight, int, true)
TK_OVERRIDE_SETTER(setMaxHeight, maxHeight, int, true)
TK_OVERRIDE_SETTER(setAlignment, align, std::uint32_t, true)
TK_OVERRIDE_SETTER(setAlpha, alpha, int, false)
TK_OVERRIDE_SETTER(setTextColor, textColor, Color, false)
TK_OVERRIDE_SETTER(setBackgroundColor, backgroundColor, Color, false)
TK_OVERRIDE_SETTER(setBackground, background, std::string, false)
TK_OVERRIDE_SETTER(setFontWeight, fontWeight, int, true)
TK_OVERRIDE_SETTER(setFontSize, fontSize, std::int32_t, true)
TK_OVERRIDE_SETTER(setFontFace, fontFace, std::string, true)
TK_OVERRIDE_SETTER(setItalic, italic, bool, true)
#undef TK_OVERRIDE_SETTER

void Widget::setLayoutWeight(int w) {
  // Negative weights are stored as 0.
  weight_ = std::max(0, w);
  requestLayout();
}

// ---- actions

void Widget::setAction(ActionRef a) {
  action_ = std::move(a);
  // Enabled follows the action's state only when the action is assigned.
  if (action_) setEnabled(action_->isEnabled());
}

bool Widget::onAction(const Action& a) { return actionTriggered(this, a); }

bool Widget::onActionState(Action&) { return false; }

void Widget::addAccelerator(ActionRef a) {
  accelerators_.push_back(std::move(a));
  // The window is notified only when the first accelerator arrives.
  if (accelerators_.size() == 1) {
    if (Window* win = window()) win->widgetAttached(this, false);
  }
}

void Widget::clearAccelerators() {
  if (accelerators_.empty()) return;
  accelerators_.clear();
  if (Window* win = window()) win->acceleratorsCleared(this);
}

const ActionRef* Widget::acceleratorFor(int key, unsigned modifiers) const {
  // The key and the modifiers must both match exactly; the first match in insertion order wins.
  for (const ActionRef& a : accelerators_) {
    const auto& acc = a->accelerator();
    if (acc && acc->key == key && acc->modifiers == modifiers) return &a;
  }
  return nullptr;
}

bool Widget::dispatchAction(const Action& a) {
  // A handler may destroy the widget it runs on: hold handles, not pointers.
  std::vector<WidgetHandle<>> chain;
  for (Widget* w = this; w; w = w->parent_) chain.push_back(w->handle());
  // The action bubbles from this widget to the root, and the first handler that returns true stops
  // it. A widget destroyed along the way gives a null handle and is skipped.
  for (auto& h : chain) {
    Widget* w = h.get();
    if (w && w->onAction(a)) return true;
  }
  return false;
}

bool Widget::requestActionState(Action& a) {
  // Same bubbling order for state queries, but with plain pointers.
  for (Widget* w = this; w; w = w->parent_) {
    if (w->onActionState(a)) return true;
  }
  return false;
}

// ---- events

bool Widget::onMouse(const MouseEvent& e) {
  // A left press sets pressed and claims the moves that follow; the release clicks only if the
  // pointer is still inside the box; Cancel always clears pressed.
  if (!isEnabled() || !clickable_) return false;
  switch (e.action) {
    case MouseAction::Press:
      if (e.button == MouseButton::Left) {
        setPressed(true);
        return true;
      }
      return false;
    case MouseAction::Move:
      return pressed_;
    case MouseAction::Release:
      if (e.button == MouseButton::Left && pressed_) {
        setPressed(false);
        if (boxRect().contains(e.x, e.y)) onClick();
        return true;
      }
      return false;
    case MouseAction::Cancel:
      setPressed(false);
      return true;
    case MouseAction::Wheel:
      return false;
  }
  return false;
}

bool Widget::onKey(const KeyEvent& e) {
  // A focused clickable widget clicks on Space.
  if (clickable_ && isEnabled() && hasFocus() && e.isUp() && e.key == SDLK_SPACE && e.modifiers == 0) {
    onClick();
    return true;
  }
  return false;
}

bool Widget::onClick() {
  // Handlers connected to clicked take precedence over the action.
  if (!clicked.empty()) return clicked(this);
  if (action_) {
    // Accelerator-flagged actions get their enabled state refreshed before the check; the extra
    // reference keeps the action alive if a handler replaces action_.
    if (action_->flags() & Action::kInAccelerator) requestActionState(*action_);
    if (!action_->isEnabled()) return false;
    ActionRef keep = action_;
    return dispatchAction(*keep);
  }
  return false;
}

// ---- measuring

int Widget::innerWidth(int offered) const {
  const WidgetStyle& s = style();
  int box = s.layoutWidth >= 0 ? s.layoutWidth : offered - s.margins.horizontal();
  box = std::min(box, s.maxWidth);
  return std::max(0, box - s.padding.horizontal());
}

int Widget::innerHeight(int offered) const {
  const WidgetStyle& s = style();
  int box = s.layoutHeight >= 0 ? s.layoutHeight : offered - s.margins.vertical();
  box = std::min(box, s.maxHeight);
  return std::max(0, box - s.padding.vertical());
}

// A fixed width wins, otherwise content plus padding; the box is clamped to min and max and the
// margins are added. For example, content 50, padding 8 and min 80 give 80 plus margins.
int Widget::adjustMinWidth(int content) const {
  const WidgetStyle& s = style();
  int box = s.layoutWidth >= 0 ? s.layoutWidth : content + s.padding.horizontal();
  return clampBox(box, s.minWidth, s.maxWidth) + s.margins.horizontal();
}

int Widget::adjustMinHeight(int content) const {
  const WidgetStyle& s = style();
  int box = s.layoutHeight >= 0 ? s.layoutHeight : content + s.padding.vertical();
  return clampBox(box, s.minHeight, s.maxHeight) + s.margins.vertical();
}

// kFill takes the offered space minus margins; any other negative value (kWrap) takes content plus
// padding.
int Widget::adjustWidth(int offered, int content) const {
  const WidgetStyle& s = style();
  int box;
  if (s.layoutWidth >= 0)
    box = s.layoutWidth;
  else if (s.layoutWidth == kFill)
    box = offered - s.margins.horizontal();
  else
    box = content + s.padding.horizontal();
  return clampBox(box, s.minWidth, s.maxWidth) + s.margins.horizontal();
}

int Widget::adjustHeight(int offered, int content) const {
  const WidgetStyle& s = style();
  int box;
  if (s.layoutHeight >= 0)
    box = s.layoutHeight;
  else if (s.layoutHeight == kFill)
    box = offered - s.margins.vertical();
  else
    box = content + s.padding.vertical();
  return clampBox(box, s.minHeight, s.maxHeight) + s.margins.vertical();
}

// The default container stacks its children, since layoutContent places each in the whole content
// rect, so every measure is the largest among children that are not Gone.
int Widget::contentMinWidth() {
  int m = 0;
  for (auto& c : children_) {
    if (c->visibility_ != Visibility::Gone) m = std::max(m, c->measureMinWidth());
  }
  return m;
}

int Widget::contentWidth(int offeredContent) {
  int m = 0;
  for (auto& c : children_) {
    if (c->visibility_ != Visibility::Gone) m = std::max(m, c->measureWidth(offeredContent));
  }
  return m;
}

int Widget::contentMinHeight(int) {
  int m = 0;
  for (auto& c : children_) {
    // This relies on each child's measuredWidth, so measureWidth must have run first, as
    // measureAndLayout does.
    if (c->visibility_ != Visibility::Gone) m = std::max(m, c->measureMinHeight(c->measuredWidth()));
  }
  return m;
}

int Widget::contentHeight(int offeredContent) {
  int m = 0;
  for (auto& c : children_) {
    if (c->visibility_ != Visibility::Gone) m = std::max(m, c->measureHeight(offeredContent));
  }
  return m;
}

void Widget::layoutContent(const Rect& content) {
  for (auto& c : children_) {
    if (c->visibility_ == Visibility::Gone) continue;
    // A filling child takes the whole content size; any other child gets its measured size capped
    // by it. Each is then aligned by this widget's alignment.
    const int w = c->layoutWidth() == kFill ? content.w : std::min(c->measuredWidth(), content.w);
    const int h = c->layoutHeight() == kFill ? content.h : std::min(c->measuredHeight(), content.h);
    c->layout(alignRect({w, h}, content, alignment()));
  }
}

int Widget::measureMinWidth() {
  // Min width is cached until invalidated; the other three measures are also keyed by their
  // argument. measuredSinceMark_ tells layout that a measure ran after the last invalidation.
  if (!needsLayout_ && minWidthValid_) return minWidth_;
  minWidth_ = visibility_ == Visibility::Gone ? 0 : onMeasureMinWidth();
  minWidthValid_ = true;
  measuredSinceMark_ = true;
  return minWidth_;
}

int Widget::measureWidth(int offered) {
  if (!needsLayout_ && offered == offeredWidth_) return width_;
  offeredWidth_ = offered;
  width_ = visibility_ == Visibility::Gone ? 0 : onMeasureWidth(offered);
  measuredSinceMark_ = true;
  return width_;
}

int Widget::measureMinHeight(int width) {
  if (!needsLayout_ && width == minHeightFor_) return minHeight_;
  minHeightFor_ = width;
  minHeight_ = visibility_ == Visibility::Gone ? 0 : onMeasureMinHeight(width);
  measuredSinceMark_ = true;
  return minHeight_;
}

int Widget::measureHeight(int offered) {
  if (!needsLayout_ && offered == offeredHeight_) return height_;
  offeredHeight_ = offered;
  height_ = visibility_ == Visibility::Gone ? 0 : onMeasureHeight(offered);
  measuredSinceMark_ = true;
  return height_;
}

int Widget::onMeasureMinWidth() { return adjustMinWidth(contentMinWidth()); }

int Widget::onMeasureWidth(int offered) { return adjustWidth(offered, contentWidth(innerWidth(offered))); }

int Widget::onMeasureMinHeight(int width) {
  const WidgetStyle& s = style();
  const int content = std::max(0, width - s.margins.horizontal() - s.padding.horizontal());
  return adjustMinHeight(contentMinHeight(content));
}

int Widget::onMeasureHeight(int offered) { return adjustHeight(offered, contentHeight(innerHeight(offered))); }

void Widget::layout(const Rect& r) {
  const Rect now = rect();
  // Nothing happens when no layout is pending and the rectangle is unchanged.
  if (!needsLayout_ && r == now) return;
  if (r != now) {
    ++treeEpoch_;
    repaint();
    // The rectangle is stored net of the ancestors' shift, so that adding the shift back gives the
    // requested rectangle.
    rect_ = shiftedWidgets_ ? r.translated(Point() - ancestorShift()) : r;
    // A parent that is placing its children has already cleared this flag itself before calling
    // onLayout.
    if (parent_ && !parent_->placingChildren_) parent_->childOrderKnown_ = false;
  }
  // Laid out before it was measured again (a scroll area placing content
  // that just changed): the stale measures must not pass for valid ones.
  needsLayout_ = !measuredSinceMark_;
  if (visibility_ == Visibility::Gone) return;
  childOrderKnown_ = false;
  // The flag is saved and restored, so a layout running inside another widget's onLayout leaves
  // that widget's flag as it was.
  const bool nested = placingChildren_;
  placingChildren_ = true;
  onLayout(r);
  placingChildren_ = nested;
  repaint();
}

std::uint64_t Widget::shiftEpoch_ = 1;

void Widget::moveBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // The widget's own rectangle moves; for a widget with children, the move is recorded once as a
  // shift instead of touching every descendant.
  rect_ = rect_.translated(dx, dy);
  // A viewport's content or a window's root moves as one: the order holds.
  if (parent_ && !parent_->movesChildrenAsOne()) ++treeEpoch_;
  if (parent_ && !parent_->placingChildren_) parent_->childOrderKnown_ = false;
  if (!children_.empty()) addShift(Point(dx, dy));
}

void Widget::keepRectAcrossMove(const Rect& before) {
  // The moves kept by the old and the new ancestors differ: the subtree keeps
  // its rectangles (in window pixels) until it is laid out again. Without
  // any move kept there is nothing to do.
  if (!shiftedWidgets_) return;
  // Bumping the epoch makes every cached ancestorShift recompute against the new chain of parents.
  // For example, x 100 before and 60 now gives d = (40, 0).
  ++shiftEpoch_;
  const Rect now = rect();
  const Point d(before.x - now.x, before.y - now.y);
  if (d == Point()) return;
  ++treeEpoch_;
  rect_ = rect_.translated(d);
  if (!children_.empty()) addShift(d);
}

void Widget::addShift(Point d) {
  // shiftedWidgets_ counts widgets whose shift is not zero: adding (-5,0) to (5,0) returns to zero
  // and lowers the count by one.
  const bool was = shift_ != Point();
  shift_ = shift_ + d;
  const bool is = shift_ != Point();
  shiftedWidgets_ += int(is) - int(was);
  ++shiftEpoch_;
}

Point Widget::ancestorShift() const {
  if (!parent_) return {};
  // The sum of every ancestor's shift, cached per widget and recomputed recursively only after
  // shiftEpoch_ has changed.
  if (ancestorShiftEpoch_ != shiftEpoch_) {
    ancestorShift_ = parent_->ancestorShift() + parent_->shift_;
    ancestorShiftEpoch_ = shiftEpoch_;
  }
  return ancestorShift_;
}

void Widget::childrenNear(const Rect&, int& first, int& last) const {
  // By default every child is a candidate; first is inclusive and last exclusive.
  first = 0;
  last = childCount();
}

void Widget::onLayout(const Rect&) { layoutContent(contentRect()); }

void Widget::measureAndLayout(const Rect& r) {
  // The order is needed: min width, width, min height at the measured width, height, then layout.
  measureMinWidth();
  measureWidth(r.w);
  measureMinHeight(measuredWidth());
  measureHeight(r.h);
  layout(r);
}

void Widget::markLayoutDown() {
  // Clears the whole subtree downward without asking the window for a layout; requestLayout clears
  // the ancestors and does ask.
  needsLayout_ = true;
  minWidthValid_ = false;
  measuredSinceMark_ = false;
  for (auto& c : children_) c->markLayoutDown();
}

void Widget::requestLayout() {
  for (Widget* w = this; w; w = w->parent_) {
    w->needsLayout_ = true;
    w->minWidthValid_ = false;
    w->measuredSinceMark_ = false;
  }
  if (Window* win = window()) win->scheduleLayout();
}

void Widget::repaint() {
  // Only a shown widget in a window invalidates, and only the part of its box that its ancestors
  // do not clip.
  if (Window* win = window()) {
    if (isShown()) win->invalidate(visibleRect());
  }
}

Rect Widget::visibleRect() const {
  Rect r = boxRect();
  for (const Widget* p = parent_; p; p = p->parent_) r = r.intersect(p->childClipRect());
  return r;
}

// ---- drawing

void Widget::paint(Painter& p) {
  if (!isVisible()) return;
  if (p.clippedOut(rect())) return;
  // An alpha of 255 or more draws nothing; 0 draws without a pushed alpha; values in between are
  // pushed around this widget and its children.
  const int a = alpha();
  if (a >= 255) return;
  if (a > 0) p.pushAlpha(a);
  draw(p);
  paintChildren(p);
  if (a > 0) p.popAlpha();
}

void Widget::draw(Painter& p) {
  const WidgetStyle& s = style();
  const Rect box = boxRect();
  // Draws the background colour, then the background drawable, then a focus frame.
  if (!s.backgroundColor.isInvisible()) p.fillRect(box, s.backgroundColor);
  if (s.background) s.background->draw(p, box, WidgetState(styleState_));
  // A style focus colour frames the widget whenever it has focus; otherwise the frame appears only
  // for a focusable widget while focus is shown and the widget does not draw its own.
  if (s.focusRectColor) {
    if (hasFocus()) p.drawFrame(box, *s.focusRectColor);
  } else if (focusable_ && hasFocus() && !drawsOwnFocus() && window()->focusVisible()) {
    // A control whose style shows no focus still shows where Tab put it, in
    // the colour of the button's focus frame.
    const StyleValuesRef b =
        currentTheme().style("BUTTON").values(WidgetState(StateFlag::Enabled | StateFlag::Focused));
    // A fixed colour is used if the theme's button has no focus colour.
    p.drawFrame(box, b && b->focusRectColor ? *b->focusRectColor : Color::rgb(0x00, 0x78, 0xD7));
  }
}

void Widget::paintChildren(Painter& p) {
  if (children_.empty()) return;
  ClipScope clip(p, childClipRect());
  int first = 0, last = 0;
  // Only the range childrenNear reports for the current clip is painted, clipped to childClipRect.
  childrenNear(p.clip(), first, last);
  for (int i = first; i < last; ++i) children_[std::size_t(i)]->paint(p);
}

}  // namespace tk
