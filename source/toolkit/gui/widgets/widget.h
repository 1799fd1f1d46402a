#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/base/signal.h"
#include "toolkit/gui/app/events.h"
#include "toolkit/gui/graphics/color.h"
#include "toolkit/gui/graphics/font.h"
#include "toolkit/gui/graphics/geometry.h"
#include "toolkit/gui/menu/action.h"
#include "toolkit/gui/theme/drawable.h"
#include "toolkit/gui/theme/widget_state.h"
#include "toolkit/gui/widgets/text.h"

namespace tk {

class Window;
class Painter;
class Widget;

enum class Visibility { Visible, Invisible, Gone };

// Layout width or height: fill the parent, wrap the content, or a fixed
// number of pixels (any value >= 0).
inline constexpr int kFill = -1;
inline constexpr int kWrap = -2;

// The look of a widget as its theme style gives it for the widget's current
// state, with the widget's own settings applied on top.
struct WidgetStyle {
  Insets margins;
  Insets padding;
  int minWidth = 0;
  int maxWidth = INT_MAX;
  int minHeight = 0;
  int maxHeight = INT_MAX;
  int layoutWidth = kWrap;
  int layoutHeight = kWrap;
  std::uint32_t align = kAlignLeft | kAlignTop;
  bool alignSet = false;  // given by the style or the widget (else the class decides)
  Color textColor = Color::rgb(0, 0, 0);
  Color backgroundColor = Color::invisible();
  DrawableRef background;
  FontSpec font;
  FontRef fontRef;
  int alpha = 0;  // 0 opaque .. 255 invisible
  std::optional<Color> focusRectColor;
  int maxLines = 0;
  bool underline = false;
};

// A liveness-checked reference to a widget: it reads null once the widget is
// destroyed (from the start of ~Widget on). It holds a weak reference to the
// widget's life token, which the widget makes when the first handle is taken.
template <typename T = Widget>
class WidgetHandle {
 public:
  WidgetHandle() = default;
  WidgetHandle(std::nullptr_t) {}
  WidgetHandle(T* w);
  template <typename U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) WidgetHandle(const WidgetHandle<U>& o)
      : life_(o.life_), widget_(o.widget_) {}

  T* get() const { return life_.expired() ? nullptr : widget_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WidgetHandle(); }
  template <typename U>
  bool operator==(const WidgetHandle<U>& o) const {
    return get() == o.get();
  }

 private:
  template <typename>
  friend class WidgetHandle;
  std::weak_ptr<void> life_;
  T* widget_ = nullptr;
};

// The base of every widget: a node of the widget tree that owns its children,
// measures itself in five passes, draws itself and takes events.
//
// Measuring, in this order: measureMinWidth(), measureWidth(offered),
// measureMinHeight(width just measured), measureHeight(offered), then
// layout(rect). Every result includes the margins. rect() is in window pixels
// and includes the margins too.
class Widget {
 public:
  explicit Widget(std::string id = {});
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // The class default style id ("BUTTON", "TEXT", ...); "" is the root style.
  virtual const char* defaultStyleId() const { return ""; }

  // ---- identity
  const std::string& id() const { return id_; }
  void setId(std::string id) { id_ = std::move(id); }
  // This widget or the first descendant (depth first) with the id.
  Widget* findById(std::string_view id);
  template <typename T>
  T* findById(std::string_view id) {
    return dynamic_cast<T*>(findById(id));
  }
  WidgetHandle<> handle() const { return WidgetHandle<>(const_cast<Widget*>(this)); }
  // What handles watch; made on first use, dropped when destruction starts.
  std::weak_ptr<void> lifeToken() const;

  // ---- tree
  Widget* parent() const { return parent_; }
  Window* window() const;
  Widget* root();
  int childCount() const { return int(children_.size()); }
  // Null when out of range.
  Widget* child(int index) const {
    return index >= 0 && index < childCount() ? children_[std::size_t(index)].get() : nullptr;
  }
  int indexOf(const Widget* w) const;
  // True when w is this widget or lies inside it.
  bool contains(const Widget* w) const;

  template <typename T>
  T* add(std::unique_ptr<T> w) {
    return static_cast<T*>(insertWidget(childCount(), std::move(w)));
  }
  // An index out of range appends (and is logged).
  template <typename T>
  T* insert(int index, std::unique_ptr<T> w) {
    return static_cast<T*>(insertWidget(index, std::move(w)));
  }
  // Detaches a child and hands it back; null when out of range.
  std::unique_ptr<Widget> removeAt(int index);
  std::unique_ptr<Widget> remove(Widget* child);
  // Puts w where old was; hands old back (null when old is not a child, in
  // which case w is appended).
  std::unique_ptr<Widget> replace(Widget* old, std::unique_ptr<Widget> w);
  // Detaches this widget from its parent and destroys it after the current event.
  void destroyLater();

  // ---- visibility, enabled state, focus
  Visibility visibility() const { return visibility_; }
  void setVisibility(Visibility v);
  // Visible, or gone.
  void setVisible(bool visible) { setVisibility(visible ? Visibility::Visible : Visibility::Gone); }
  bool isVisible() const { return visibility_ == Visibility::Visible; }
  // This widget and all its ancestors are visible.
  bool isShown() const;
  void setEnabled(bool enabled);
  // Own setting and that of every ancestor.
  bool isEnabled() const;
  bool isOwnEnabled() const { return enabled_; }

  void setFocusable(bool f) {
    if (f == focusable_) return;
    focusable_ = f;
    ++treeEpoch_;
  }
  bool isFocusable() const { return focusable_; }
  void setFocus();
  bool hasFocus() const;
  // The focus lies on this widget or inside it.
  bool focusInside() const;
  // A field that takes typed text: a window opened from another gives its
  // first one the focus.
  virtual bool isTextField() const { return false; }
  // The widget shows its focus itself (an editor's frame, a list's row);
  // other focusable controls get the toolkit's focus frame.
  virtual bool drawsOwnFocus() const { return false; }
  // The children move as one inside this widget (a scrolled viewport): Tab
  // orders them among themselves and puts them where this widget is.
  bool movesChildrenAsOne() const { return movesChildrenAsOne_; }
  // Scrolls so that r (window pixels), where a descendant lies, can be seen;
  // Tab calls it on the new focus's ancestors. Nothing by default.
  virtual void bringIntoView(const Rect& r) { (void)r; }
  // Changes whenever the tree, a visibility, an enabled state, a focusable
  // flag or a laid-out rectangle changes anywhere, except for moves that keep
  // the reading order (a scrolled viewport or window): what Tab's chain was
  // built from is still true while it stays the same.
  static std::uint64_t treeEpoch() { return treeEpoch_; }
  // Key routing goes up from the focus no further than a focus group.
  void setFocusGroup(bool g) { focusGroup_ = g; }
  bool isFocusGroup() const { return focusGroup_; }

  // ---- behaviour flags
  void setClickable(bool c) { clickable_ = c; }
  bool isClickable() const { return clickable_; }
  void setTrackHover(bool t) { trackHover_ = t; }
  bool tracksHover() const { return trackHover_; }
  void setCheckable(bool c) {
    if (c != checkable_) invalidateOwnStyle();
    checkable_ = c;
  }
  bool isCheckable() const { return checkable_; }
  bool isChecked() const { return checked_; }
  // Answers true when the state changed (onCheckedChanged then ran).
  bool setChecked(bool checked);
  bool isHovered() const;
  bool isPressed() const { return pressed_; }
  // The state that the theme and the drawables see, computed afresh.
  virtual WidgetState state() const;
  // The same as last resolved for the style: cheap, kept until the state changes.
  WidgetState currentState() const {
    style();
    return WidgetState(styleState_);
  }

  // ---- tooltip and popup menu
  void setTooltip(TrText t) { tooltip_ = std::move(t); }
  const TrText& tooltip() const { return tooltip_; }
  void setPopupMenu(PopupMenuRef menu) { popupMenu_ = std::move(menu); }
  const PopupMenuRef& popupMenu() const { return popupMenu_; }
  // Opens the popup menu at window pixels (x, y); false without a menu or window.
  bool showPopupMenu(int x, int y);

  // ---- style. Own settings win over the style, the style over the class default.
  const std::string& styleId() const { return styleId_; }
  // Restyles this widget and its subtree at once.
  void setStyleId(std::string id);
  const WidgetStyle& style() const;
  Insets margins() const { return style().margins; }
  void setMargins(Insets m);
  Insets padding() const { return style().padding; }
  void setPadding(Insets p);
  void setLayoutWidth(int w);
  void setLayoutHeight(int h);
  int layoutWidth() const { return style().layoutWidth; }
  int layoutHeight() const { return style().layoutHeight; }
  void setMinWidth(int w);
  void setMaxWidth(int w);
  void setMinHeight(int h);
  void setMaxHeight(int h);
  void setLayoutWeight(int w);
  int layoutWeight() const { return weight_; }
  // Content alignment; for layouts, the alignment of their children.
  void setAlignment(std::uint32_t align);
  std::uint32_t alignment() const { return style().align; }
  // Transparency of the whole widget when drawn: 0 opaque .. 255 invisible.
  void setAlpha(int transparency);
  int alpha() const { return style().alpha; }
  void setTextColor(Color c);
  Color textColor() const { return style().textColor; }
  void setBackgroundColor(Color c);
  void setBackground(std::string drawableValue);
  void setFontWeight(int weight);
  void setFontSize(std::int32_t size);  // pixels, or points with kFontSizeScaledFlag
  void setFontFace(std::string faces);
  void setItalic(bool italic);
  const Font& font() const;
  // Forgets the resolved style of this subtree (theme change, restyle).
  void invalidateStyle();
  // Forgets this widget's own (its state changed; children do not depend on it).
  void invalidateOwnStyle() const { styleGen_ = -1; }

  // ---- actions
  // The action a click runs when no click listener is connected.
  void setAction(ActionRef a);
  const ActionRef& action() const { return action_; }
  // The default emits actionTriggered and answers what its listener answers.
  virtual bool onAction(const Action& a);
  // The default answers false and leaves the action as it is.
  virtual bool onActionState(Action& a);
  // From this widget up through its parents to the first that handles it.
  bool dispatchAction(const Action& a);
  bool requestActionState(Action& a);
  // Accelerator map (usually on a window's root frame): key-downs that match
  // an action's accelerator fire it before the focused widget sees them.
  void addAccelerator(ActionRef a);
  void clearAccelerators();
  const std::vector<ActionRef>& accelerators() const { return accelerators_; }
  // The first action of the map whose accelerator is this key, or null.
  const ActionRef* acceleratorFor(int key, unsigned modifiers) const;

  // ---- events; each answers true when handled
  virtual bool onMouse(const MouseEvent& e);
  virtual bool onKey(const KeyEvent& e);
  // Emits click when a listener is connected, otherwise runs the bound action.
  virtual bool onClick();
  // Runs on every real change of the checked state: repaints, emits checkChanged.
  virtual void onCheckedChanged(bool checked);
  // Widgets answering true get the keys that the focus path left unhandled.
  // Asked when the widget joins a window; the answer must not change later.
  virtual bool keyTracking() const { return false; }
  // Called when the widget gains or loses the keyboard focus.
  virtual void onFocusChanged(bool focused);
  // Called when the pointer enters or leaves the widget (hover tracking only).
  virtual void onHoverChanged(bool hovered);

  Signal<bool(Widget*)> clicked;
  Signal<void(Widget*, bool)> checkChanged;
  Signal<bool(Widget*, const MouseEvent&)> mouse;
  Signal<bool(Widget*, const KeyEvent&)> key;
  Signal<bool(Widget*, bool)> focusChanged;
  Signal<bool(Widget*, const Action&)> actionTriggered;

  // ---- measuring and layout
  // Each pass stores its result (readable below) and is skipped while nothing
  // in the subtree asked for a new layout. Override the on* hooks to change
  // what a pass computes.
  int measureMinWidth();
  int measureWidth(int offered);
  int measureMinHeight(int width);
  int measureHeight(int offered);
  // Takes r as the widget's rectangle, clears the needs-layout mark and (unless
  // gone) runs onLayout.
  void layout(const Rect& r);
  // Measures for (w, h) and lays the widget out at r.
  void measureAndLayout(const Rect& r);

  int measuredMinWidth() const { return minWidth_; }
  int measuredWidth() const { return width_; }
  int measuredMinHeight() const { return minHeight_; }
  int measuredHeight() const { return height_; }

  Rect rect() const { return shiftedWidgets_ ? rect_.translated(ancestorShift()) : rect_; }
  // Moves the widget and everything inside it by (dx, dy) without measuring
  // or laying out again (a scrolled viewport). The subtree is not visited:
  // the move is kept here and read by the descendants' rect(). The caller
  // repaints.
  void moveBy(int dx, int dy);
  // rect() less the margins: where the widget draws and takes the mouse.
  Rect boxRect() const { return rect().shrunk(margins()); }
  // Less the padding too.
  Rect contentRect() const { return boxRect().shrunk(padding()); }
  // The box as far as it is not clipped away by ancestors (scroll viewports).
  Rect visibleRect() const;
  // Where children are clipped (and hit); the box by default.
  virtual Rect childClipRect() const { return boxRect(); }
  // The children [first, last) that may lie under r (window pixels) - the ones
  // outside it are neither drawn nor hit there. All of them by default; a
  // layout that placed its children one after another narrows it down.
  virtual void childrenNear(const Rect& r, int& first, int& last) const;

  // Marks this widget and its ancestors for measuring and layout.
  void requestLayout();
  bool needsLayout() const { return needsLayout_; }
  // Asks the window to redraw this widget's area.
  void repaint();

  // ---- drawing
  // Draws the widget and its children (nothing when not visible).
  void paint(Painter& p);
  // The widget itself: the background of its style and the focus frame.
  virtual void draw(Painter& p);
  virtual void paintChildren(Painter& p);

  // Toolkit internals.
  void setWindowRoot(Window* w) { window_ = w; }
  void setPressed(bool p);
  void setHovered(bool h);
  static int styleGeneration();
  static void bumpStyleGeneration();
  // The window focus changed somewhere: every widget's state is asked again.
  static void bumpStateEpoch();

 protected:
  // Standard adjustments: a content size plus margins and padding, then the
  // widget's own fixed size and limits. The result includes the margins.
  int adjustMinWidth(int content) const;
  int adjustMinHeight(int content) const;
  // The offered size when the widget fills, else content + padding; limits apply.
  int adjustWidth(int offered, int content) const;
  int adjustHeight(int offered, int content) const;

  // The passes. The defaults run the content hooks below through the
  // standard adjustments; onLayout lays the content out in contentRect().
  virtual int onMeasureMinWidth();
  virtual int onMeasureWidth(int offered);
  virtual int onMeasureMinHeight(int width);
  virtual int onMeasureHeight(int offered);
  virtual void onLayout(const Rect& r);

  // Content hooks used by the default passes (without margins and padding).
  // The defaults stack the children as a frame does.
  virtual int contentMinWidth();
  virtual int contentWidth(int offeredContent);
  virtual int contentMinHeight(int contentWidth);
  virtual int contentHeight(int offeredContent);
  virtual void layoutContent(const Rect& content);

  // The offered content width/height for a measure call.
  int innerWidth(int offered) const;
  int innerHeight(int offered) const;

  // Style resolution, for subclasses that add their own attributes.
  virtual void resolveStyle(WidgetStyle& s) const;

  // Class defaults below the style: used when the style leaves them unset.
  void setDefaultLayoutWidth(int w) { defaultLayoutWidth_ = w; }
  void setDefaultLayoutHeight(int h) { defaultLayoutHeight_ = h; }

  virtual void onChildAdded(Widget*) {}
  virtual void onChildRemoved(Widget*) {}

  // A layout that places the children in an order it keeps (see
  // childrenNear) says so when it starts placing them; the mark holds until
  // the next layout or until a child is laid out or moved from elsewhere.
  void markChildOrderKnown() { childOrderKnown_ = true; }
  bool childOrderKnown() const { return childOrderKnown_ && !needsLayout_; }

  void setMovesChildrenAsOne(bool m) {
    if (m == movesChildrenAsOne_) return;
    movesChildrenAsOne_ = m;
    ++treeEpoch_;
  }

  std::vector<std::unique_ptr<Widget>> children_;

 private:
  // Read by every walk of the tree: kept beside the children.
  Visibility visibility_ = Visibility::Visible;
  bool enabled_ = true;
  bool focusable_ = false;
  bool movesChildrenAsOne_ = false;

  // The sum of the moves kept by the ancestors (see moveBy).
  Point ancestorShift() const;
  void addShift(Point d);
  void keepRectAcrossMove(const Rect& before);

  // rect() less the ancestors' moves.
  Rect rect_;
  // Moves of the whole subtree not yet applied to the descendants' rect_.
  Point shift_;
  mutable Point ancestorShift_;
  mutable std::uint64_t ancestorShiftEpoch_ = 0;
  // Widgets with a move kept; while there are none rect() is rect_.
  static inline int shiftedWidgets_ = 0;
  static std::uint64_t shiftEpoch_;
  static inline std::uint64_t treeEpoch_ = 1;

  bool placingChildren_ = false;  // inside onLayout
  bool childOrderKnown_ = false;

  Widget* insertWidget(int index, std::unique_ptr<Widget> w);
  void detachNotify(Widget* child);
  void markLayoutDown();

  std::string id_;
  Widget* parent_ = nullptr;
  Window* window_ = nullptr;  // set on a window's root only
  mutable std::shared_ptr<void> life_;

  bool focusGroup_ = false;
  bool clickable_ = false;
  bool trackHover_ = false;
  bool checkable_ = false;
  bool checked_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
  bool needsLayout_ = true;

  TrText tooltip_;
  PopupMenuRef popupMenu_;
  ActionRef action_;
  std::vector<ActionRef> accelerators_;
  std::string styleId_;
  int weight_ = 1;
  int defaultLayoutWidth_ = kWrap;
  int defaultLayoutHeight_ = kWrap;

  // Own settings that win over the style.
  struct Overrides {
    std::optional<Insets> margins, padding;
    std::optional<int> layoutWidth, layoutHeight, minWidth, maxWidth, minHeight, maxHeight;
    std::optional<std::uint32_t> align;
    std::optional<int> alpha;
    std::optional<Color> textColor, backgroundColor;
    std::optional<std::string> background;
    std::optional<int> fontWeight;
    std::optional<std::int32_t> fontSize;
    std::optional<std::string> fontFace;
    std::optional<bool> italic;
  };
  Overrides own_;

  // The resolved style, valid for the style generation and the state epoch
  // (window focus) it was resolved in; own state changes clear it.
  mutable WidgetStyle style_;
  mutable int styleGen_ = -1;
  mutable std::uint64_t styleEpoch_ = 0;
  mutable std::uint32_t styleState_ = 0;

  // Measure cache: valid while no layout was requested.
  int minWidth_ = 0, width_ = 0, minHeight_ = 0, height_ = 0;
  int offeredWidth_ = INT_MIN, minHeightFor_ = INT_MIN, offeredHeight_ = INT_MIN;
  bool minWidthValid_ = false;
  bool measuredSinceMark_ = false;
};

template <typename T>
WidgetHandle<T>::WidgetHandle(T* w) : widget_(w) {
  if (w) life_ = static_cast<const Widget*>(w)->lifeToken();
}

}  // namespace tk
