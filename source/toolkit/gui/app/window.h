#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/base/signal.h"
#include "toolkit/gui/app/events.h"
#include "toolkit/gui/graphics/geometry.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/menu/action.h"
#include "toolkit/gui/widgets/widget.h"

struct SDL_Window;

namespace tk {
class Painter;
}

namespace tk {

enum WindowFlag : unsigned {
  kWindowResizable = 1,
  // Grows when the content's minimum size exceeds the window; never shrinks.
  kWindowGrowToContent = 32,
  // Application-modal: every window not opened from it takes no input.
  kWindowModal = 64,
  // At its first show the window takes the size its content measures (a root
  // that wraps its height gives the height; one that fills keeps the window's).
  kWindowSizeToContent = 128,
};

enum class CursorShape { Arrow, Hand, IBeam };

// Window state numbers as stored in the configuration.
enum WindowStateValue : int { kWindowNormal = 0, kWindowMinimised = 1, kWindowMaximised = 2 };

class Window;

// The rule that keeps every window on the screen: the frame (the client area
// plus the window manager's borders around it) lies wholly inside `area`.
// The client size is capped to what the area leaves for it, then the frame
// is moved in by as little as it takes. Gives the client rectangle; without
// an area (the system does not tell) the rectangle stays as asked.
Rect placeOnScreen(const Rect& client, const Insets& frame, const Rect& area);

// A liveness-checked reference to a window: it reads null once the window is
// destroyed (after its close, or when the application goes away first).
class WindowHandle {
 public:
  WindowHandle() = default;
  WindowHandle(std::nullptr_t) {}
  WindowHandle(Window* w);
  Window* get() const { return life_.expired() ? nullptr : window_; }
  Window* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WindowHandle(); }
  bool operator==(const WindowHandle& o) const { return get() == o.get(); }

 private:
  std::weak_ptr<void> life_;
  Window* window_ = nullptr;
};

// A top-level window: one SDL window, one widget tree, its own focus, mouse
// capture, hover and popup overlays. Windows are owned by the application:
// create() hands back a pointer that stays valid until the close handler has
// run and the current event is over.
class Window {
 public:
  // Width and height are device-independent units (scaled by DPI / 96).
  static Window* create(std::u32string caption, Window* parent, unsigned flags, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void setCaption(std::u32string caption);
  const std::u32string& caption() const { return caption_; }
  // A drawable id with density variants; without one the default icon serves.
  void setIcon(std::string drawableId);
  const std::string& icon() const { return icon_; }

  // The root widget, not owned (it must outlive the window or be removed first).
  void setMainWidget(Widget* w);
  // The root widget, owned.
  void setMainWidget(std::unique_ptr<Widget> w);
  Widget* mainWidget() const { return root_.get(); }

  // Shows the window (laid out and drawn) and raises it; on a shown window only raises.
  void show();
  // Closes from the program: never asks can-close; calls the close handler
  // once; the window is destroyed after the current event. Windows opened from
  // this one close first.
  void close();
  // A close asked for by the user (close box, window manager): asks can-close.
  void requestClose();
  bool isOpen() const { return shown_ && !closing_; }
  bool isClosing() const { return closing_; }

  // Runs once, when the window really closes.
  Signal<void(Window*)> closed;
  // Asked before a user close; answering false keeps the window open.
  std::function<bool()> canClose;

  void requestRedraw() { invalidateAll(); }
  void relayout();
  // Re-asks the state of every action bound to a widget of the window and of
  // the accelerator maps, and applies it to the bound widgets.
  void updateAllActionStates();

  int state() const;
  void maximise();
  // The frame's top-left corner and the client size, in screen pixels.
  Rect rect() const;
  // Activates the window; the position applies only when x and y are both
  // set, the size only when w and h both are (INT32_MIN = unset). A size set
  // here is the program's choice: the screen does not cap it (a position set
  // before the first show is still brought onto the screen there).
  void setRect(int x, int y, int w, int h);
  Size size() const { return {width_, height_}; }
  // The usable part (without panels) of the display the window is on, in
  // screen pixels; empty when the system does not tell.
  Rect usableScreenArea() const;
  // The window manager's borders around the client area: as the system
  // reports them, else (not mapped yet, or never told) a usual title bar and
  // border under a real window system, none under a headless one.
  Insets frameInsets() const;
  // The largest client size whose frame fits the usable screen area (0 on an
  // axis the system does not tell).
  Size maximumClientSize() const;
  // The content's scroll offset while the window is smaller than its
  // content's minimum (0, 0 otherwise).
  Point contentScroll() const { return scroll_; }
  void setContentScroll(Point p);
  // The smallest client size, in screen pixels, the window system lets the
  // user give the window (a grow-to-content window takes its content's when larger).
  void setMinimumSize(int w, int h);
  Size minimumSize() const { return {minWidth_, minHeight_}; }
  void setCursor(CursorShape c);
  CursorShape cursor() const { return cursor_; }

  Widget* focusedWidget() const { return focus_.get(); }
  void setFocus(Widget* w);
  // To the next (step > 0) or previous (< 0) focusable widget in reading
  // order (see focusChain).
  void moveFocus(int step);
  // False after a click put the focus on a control, true again after Tab:
  // the toolkit's focus frame follows the keyboard only.
  bool focusVisible() const { return focusVisible_; }

  Window* parent() const { return parent_; }
  WindowHandle handle() const { return WindowHandle(const_cast<Window*>(this)); }
  // What handles watch; made on first use, dropped when destruction starts.
  std::weak_ptr<void> lifeToken() const;
  unsigned flags() const { return flags_; }
  bool isModal() const { return (flags_ & kWindowModal) != 0; }
  std::uint32_t sdlId() const { return sdlId_; }
  SDL_Window* sdlWindow() const { return sdl_; }
  bool hasInputFocus() const;

  // The window's pixels as last drawn.
  const Image& pixels() const { return backbuffer_; }
  // Lays out and draws what is pending now.
  void update();
  // Everything laid out and drawn again; a copy of the pixels.
  Image render();

  // ---- event entry points (the application routes SDL and test events here
  // after the modality check)
  void handleMouse(const MouseEvent& e);
  void handleKey(const KeyEvent& e);
  void handleFocus(bool gained);
  void focusFirstField();
  void handleResize(int widthPx, int heightPx);
  void handleMouseLeave();
  Point mousePosition() const { return mouse_; }

  // ---- overlays: popup menus, drop-down lists, tooltips, drawn above the content
  // A grabbing overlay takes all input; a press outside it closes it.
  Widget* openOverlay(std::unique_ptr<Widget> overlay, const Rect& r, bool grab);
  void closeOverlay(Widget* overlay);
  void closeOverlays();
  int overlayCount() const { return int(overlays_.size()); }
  Widget* overlay(int i) const;
  // Shows a popup menu of actions at window pixels; states are asked from
  // `origin` first; a choice is dispatched from it.
  bool showPopupMenu(const PopupMenuRef& menu, Widget* origin, int x, int y);

  // ---- toolkit internals
  // w (with its subtree, or alone) joined the window: its accelerators and
  // key tracking are registered.
  void widgetAttached(Widget* w, bool subtree = true);
  void acceleratorsCleared(Widget* w);
  // w left the window: every reference to it or inside it is dropped.
  void widgetDetached(Widget* w);
  void widgetHidden(Widget* w);
  void widgetDisabled(Widget* w);
  void scheduleLayout() { layoutPending_ = true; }
  void invalidate(const Rect& r);
  void invalidateAll();
  void cancelCapture();
  Widget* captureWidget() const { return capture_.get(); }
  Widget* hoveredWidget() const { return hoverTarget_.get(); }
  // Restyles, re-measures and redraws everything (theme or language changed).
  void refreshAll();
  // Milliseconds (SDL ticks) of the next timer, or 0 for none.
  std::uint64_t nextDeadline() const;
  void onTimer(std::uint64_t now);
  // The tooltip shown, if any (for tests).
  Widget* tooltipOverlay() const { return tooltip_.get(); }
  // Shows the tooltip of the hovered widget now.
  void showTooltipNow();
  // A widget that blinks a caret asks for ticks.
  void setCaretOwner(Widget* w);
  bool caretVisible() const { return caretOn_; }
  void closeImmediately();

 private:
  Window(std::u32string caption, Window* parent, unsigned flags, int width, int height);
  friend class Application;

  bool deliverMouse(Widget* w, const MouseEvent& e, const Rect& clip, WidgetHandle<>& taker);
  bool offerMouse(Widget* w, const MouseEvent& e);
  bool offerKey(Widget* w, const KeyEvent& e);
  bool fireAccelerator(const KeyEvent& e);
  void forgetRegistered(std::vector<WidgetHandle<>>& list, const Widget* inside);
  bool routeKey(const KeyEvent& e);
  void updateHover(int x, int y);
  Widget* hoverCandidate(Widget* w, int x, int y, const Rect& clip);
  void setHoverChain(Widget* target);
  void doLayout();
  void layoutRoot();
  void fitToContent();
  void capToScreen();
  void keepOnScreen();
  Rect contentViewport() const;
  Rect verticalScrollTrack() const;
  Rect horizontalScrollTrack() const;
  Rect verticalScrollThumb() const;
  Rect horizontalScrollThumb() const;
  bool scrollBarMouse(const MouseEvent& e);
  void drawScrollBars(Painter& p);
  int scrollBarSize() const;
  void scrollToShow(const Widget* w);
  void draw(const Rect& dirty);
  void present(const Rect& dirty);
  void applyIcon();
  void hideTooltip();
  void ensureBackbuffer();
  Widget* topGrabOverlay() const;

  mutable std::shared_ptr<void> life_;
  std::u32string caption_;
  std::string icon_;
  Window* parent_;
  unsigned flags_;
  SDL_Window* sdl_ = nullptr;
  std::uint32_t sdlId_ = 0;
  int width_ = 0;
  int height_ = 0;
  int minWidth_ = 0;
  int minHeight_ = 0;

  WidgetHandle<> root_;
  std::unique_ptr<Widget> ownedRoot_;

  bool shown_ = false;
  bool closing_ = false;
  bool maximised_ = false;
  bool positioned_ = false;
  // The program set the size in pixels (setRect): the screen does not cap it.
  bool sizeChosen_ = false;
  // Set while the content, larger than the window, scrolls inside it.
  Size scrolledContent_;
  Point scroll_;
  bool vScroll_ = false;
  bool hScroll_ = false;
  enum class ScrollDrag { None, Vertical, Horizontal } scrollDrag_ = ScrollDrag::None;
  int scrollGrab_ = 0;
  bool layoutPending_ = true;
  Rect dirty_;
  Image backbuffer_;
  const void* prefaultedSurface_ = nullptr;  // the screen surface whose pages were made present
  CursorShape cursor_ = CursorShape::Arrow;

  // Widgets of the root's tree with accelerators, and those asking for key
  // tracking, in no order: a key press looks at these instead of the tree.
  std::vector<WidgetHandle<>> acceleratorHolders_;
  std::vector<WidgetHandle<>> keyTrackers_;

  WidgetHandle<> focus_;
  // Tab's chain (focusChain of the root) as of Widget::treeEpoch(), and where
  // the focus was found in it last.
  std::vector<Widget*> tabChain_;
  std::uint64_t tabChainEpoch_ = 0;
  std::size_t tabChainAt_ = 0;
  const std::vector<Widget*>& tabChain();
  WidgetHandle<> capture_;
  WidgetHandle<> hoverTarget_;
  std::vector<WidgetHandle<>> hoverChain_;
  Point mouse_;
  bool inputFocus_ = false;
  bool focusVisible_ = true;

  struct OverlaySlot {
    std::unique_ptr<Widget> widget;
    bool grab;
  };
  std::vector<OverlaySlot> overlays_;
  WidgetHandle<> tooltip_;
  WidgetHandle<> tooltipFor_;
  std::uint64_t tooltipDeadline_ = 0;
  WidgetHandle<> caretOwner_;
  std::uint64_t caretDeadline_ = 0;
  bool caretOn_ = true;
};

}  // namespace tk
