/*
 * Runs one top-level window: it owns the SDL window and a backbuffer image, holds the main widget
 * tree and a stack of overlays (tooltips and popup menus), and turns the mouse, key, focus and
 * resize events it is handed into calls on widgets. Widgets are reached through handles, so a
 * handler that destroys a widget or changes the tree is noticed before the next step uses it.
 * Drawing is lazy: changes widen one dirty rectangle, and update() lays out when needed, paints
 * that rectangle into the backbuffer and copies it to the window surface. Content larger than the
 * screen allows is laid out at full size and scrolled by the window's own scroll bars. Size and
 * position are kept on the usable screen area, with the window manager's frame allowed for.
 */
#include "toolkit/gui/app/window.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>

#include "toolkit/base/logger.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/focus_order.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/menu/popup_menu_view.h"
#include "toolkit/gui/theme/drawable.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/scroll_area.h"
#include "toolkit/gui/widgets/tooltip.h"

namespace tk {

namespace {

// Compared against SDL_GetTicks64() values: the pointer's rest before a tooltip opens, and the
// caret's on and off period.
constexpr std::uint64_t kTooltipDelayMs = 700;
constexpr std::uint64_t kCaretBlinkMs = 530;
// One wheel step scrolls the window's own content by this many dips, turned into pixels when used.
constexpr int kWheelStepDip = 40;
// A usual title bar and border, in screen pixels, for a window manager that
// has not told its frame (yet).
constexpr Insets kAssumedFrame{6, 32, 6, 8};

// One SDL cursor per shape, made on first request and reused after; Hand and IBeam get their
// system cursors and any other shape the arrow. The slot is the enum's value.
SDL_Cursor* systemCursor(CursorShape c) {
  static SDL_Cursor* cursors[3] = {nullptr, nullptr, nullptr};
  const int i = static_cast<int>(c);
  if (!cursors[i]) {
    const SDL_SystemCursor id = c == CursorShape::Hand    ? SDL_SYSTEM_CURSOR_HAND
                                : c == CursorShape::IBeam ? SDL_SYSTEM_CURSOR_IBEAM
                                                          : SDL_SYSTEM_CURSOR_ARROW;
    cursors[i] = SDL_CreateSystemCursor(id);
  }
  return cursors[i];
}

}  // namespace

// Shrinks the client so that it and its frame fit the area, then moves it inside. Example: area
// (0, 0, 1920, 1080), frame l 6, t 32, r 6, b 8, client (1800, 10, 800, 600): the size stays, x =
// max(min(1800, 1920 - 6 - 800), 6) = 1114 and y = max(min(10, 1080 - 8 - 600), 32) = 32. An empty
// area leaves the client as it is.
Rect placeOnScreen(const Rect& client, const Insets& frame, const Rect& area) {
  if (area.empty()) return client;
  Rect r = client;
  // At least 1 pixel even when the frame alone is wider than the area.
  r.w = std::max(1, std::min(r.w, area.w - frame.horizontal()));
  r.h = std::max(1, std::min(r.h, area.h - frame.vertical()));
  // The top-left edges win over the others: the title bar stays reachable.
  r.x = std::max(std::min(r.x, area.right() - frame.r - r.w), area.x + frame.l);
  r.y = std::max(std::min(r.y, area.bottom() - frame.b - r.h), area.y + frame.t);
  return r;
}

// The Application takes ownership through adopt(); what comes back is its result.
Window* Window::create(std::u32string caption, Window* parent, unsigned flags, int width, int height) {
  std::unique_ptr<Window> w(new Window(std::move(caption), parent, flags, width, height));
  return Application::instance().adopt(std::move(w));
}

// Width and height come in dips and are kept in pixels, at least 1. The SDL window is made hidden
// and centred; show() maps it after layout and placement. A failure throws, so no Window exists
// without an SDL window.
Window::Window(std::u32string caption, Window* parent, unsigned flags, int width, int height)
    : caption_(std::move(caption)), parent_(parent), flags_(flags) {
  width_ = std::max(1, dipToPixels(width));
  height_ = std::max(1, dipToPixels(height));
  Uint32 sdlFlags = SDL_WINDOW_HIDDEN;
  if (flags & kWindowResizable) sdlFlags |= SDL_WINDOW_RESIZABLE;
  sdl_ = SDL_CreateWindow(toUtf8(caption_).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                          sdlFlags);
  if (!sdl_) throw std::runtime_error(std::string("cannot create a window: ") + SDL_GetError());
  // The id SDL's events carry to tell this window from the others.
  sdlId_ = SDL_GetWindowID(sdl_);
  // A hint to the window manager only; the toolkit itself enforces modality.
  if ((flags & kWindowModal) && parent_ && parent_->sdl_) SDL_SetWindowModalFor(sdl_, parent_->sdl_);
  applyIcon();
  // The backbuffer has the window's pixel size from the start.
  ensureBackbuffer();
}

// A null window leaves the token empty, so the handle never sees a live window.
WindowHandle::WindowHandle(Window* w) : window_(w) {
  if (w) life_ = w->lifeToken();
}

// Made on first request only; handles hold it weakly, so dropping it in the destructor makes every
// handle see the window as gone.
std::weak_ptr<void> Window::lifeToken() const {
  if (!life_) life_ = std::make_shared<char>(0);
  return life_;
}

// Order matters: handles expire first, then overlays go, the root forgets this window before an
// owned root is destroyed, and the SDL window goes last.
Window::~Window() {
  life_.reset();
  overlays_.clear();
  if (Widget* r = root_.get()) r->setWindowRoot(nullptr);
  ownedRoot_.reset();
  if (sdl_) {
    // No other thread posts (and so sends SDL's wake-up to this window) meanwhile.
    std::lock_guard<std::mutex> held(Application::windowLifetimeLock());
    SDL_DestroyWindow(sdl_);
  }
}

// Kept as given (0 allowed), while SDL always gets at least 1; doLayout() may later raise the SDL
// minimum to the content's.
void Window::setMinimumSize(int w, int h) {
  minWidth_ = std::max(0, w);
  minHeight_ = std::max(0, h);
  SDL_SetWindowMinimumSize(sdl_, std::max(1, minWidth_), std::max(1, minHeight_));
}

void Window::setCaption(std::u32string caption) {
  caption_ = std::move(caption);
  SDL_SetWindowTitle(sdl_, toUtf8(caption_).c_str());
}

void Window::setIcon(std::string drawableId) {
  icon_ = std::move(drawableId);
  applyIcon();
}

// The window's own icon, or else the application's default; without either nothing changes. The
// drawable's pixels are copied one by one into a 32-bit ARGB surface (opacity in the top byte)
// that SDL takes as the icon, and the surface is freed after.
void Window::applyIcon() {
  const std::string& id =
      icon_.empty() ? (Application::current() ? Application::current()->defaultWindowIcon() : icon_) : icon_;
  if (id.empty() || !sdl_) return;
  ImageRef img = DrawableCache::instance().image(id);
  if (!img || img->empty()) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img->width(), img->height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  for (int y = 0; y < img->height(); ++y) {
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < img->width(); ++x) {
      const Color c = img->color(x, y);
      dst[x] = (std::uint32_t(c.opacity()) << 24) | (std::uint32_t(c.red()) << 16) | (std::uint32_t(c.green()) << 8) |
               std::uint32_t(c.blue());
    }
  }
  SDL_SetWindowIcon(sdl_, s);
  SDL_FreeSurface(s);
}

// ---- content

void Window::setMainWidget(Widget* w) {
  // The old root is unregistered (accelerators, key trackers, focus, capture, hover) before it
  // forgets the window; only then is an owned old root destroyed.
  if (Widget* old = root_.get()) {
    widgetDetached(old);
    old->setWindowRoot(nullptr);
  }
  // Drops ownership of any root set through the unique_ptr overload; a raw widget stays the
  // caller's.
  ownedRoot_.reset();
  root_ = WidgetHandle<>(w);
  // The registries are rebuilt from the new tree by widgetAttached() below.
  acceleratorHolders_.clear();
  keyTrackers_.clear();
  if (w) {
    w->setWindowRoot(this);
    w->invalidateStyle();
    w->requestLayout();
    widgetAttached(w);
  }
  invalidateAll();
}

// Ownership is taken only after the raw overload ran, because that overload resets ownedRoot_ and
// would otherwise destroy the new root.
void Window::setMainWidget(std::unique_ptr<Widget> w) {
  Widget* raw = w.get();
  setMainWidget(raw);
  ownedRoot_ = std::move(w);
}

// ---- lifetime

void Window::show() {
  // A closing window never shows again. The first call sizes, lays out and places the window
  // before it is mapped, so it never appears at a wrong size; every call raises it and tells the
  // Application.
  if (closing_) return;
  if (!shown_) {
    shown_ = true;
    // The order counts: cap the size to the screen, fit the content, lay out at that size, then
    // place the window before focusing and mapping it.
    capToScreen();
    if (flags_ & kWindowSizeToContent) fitToContent();
    layoutPending_ = true;
    doLayout();
    keepOnScreen();
    focusFirstField();
    SDL_ShowWindow(sdl_);
    // Most window managers have told their frame once the window is mapped.
    keepOnScreen();
    invalidateAll();
    update();
  }
  SDL_RaiseWindow(sdl_);
  Application::instance().windowShown(this);
}

// Only the first text field in Tab order counts; a window without text fields keeps no focus.
void Window::focusFirstField() {
  // A window opened from another starts in its first field, unless it chose
  // a focus of its own.
  if (!parent_ || !root_.get() || focus_.get()) return;
  for (Widget* w : tabChain()) {
    if (w->isTextField()) {
      setFocus(w);
      return;
    }
  }
}

// Follows the measuring order of the widgets: minimum width, width for the window's width, minimum
// height for that width, then height. The result is at least the content's minimum, but no larger
// than the screen allows and at least 1 pixel.
void Window::fitToContent() {
  Widget* root = root_.get();
  if (!root) return;
  root->measureMinWidth();
  int w = std::max(root->measureWidth(width_), root->measuredMinWidth());
  root->measureMinHeight(w);
  int h = std::max(root->measureHeight(height_), root->measuredMinHeight());
  // Never larger than the screen the window opens on, its frame included.
  const Size most = maximumClientSize();
  if (most.w > 0) w = std::min(w, most.w);
  if (most.h > 0) h = std::min(h, most.h);
  w = std::max(1, w);
  h = std::max(1, h);
  // An unchanged size makes no SDL call and keeps the backbuffer.
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  SDL_SetWindowSize(sdl_, width_, height_);
  ensureBackbuffer();
}

// Only shrinks, and only while the program has not chosen a size with setRect().
void Window::capToScreen() {
  if (sizeChosen_) return;
  const Size most = maximumClientSize();
  const int w = most.w > 0 ? std::min(width_, most.w) : width_;
  const int h = most.h > 0 ? std::min(height_, most.h) : height_;
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  SDL_SetWindowSize(sdl_, width_, height_);
  ensureBackbuffer();
}

// SDL's reported borders when any is non-zero; otherwise the assumed frame under X11 or Wayland,
// none under any other driver. Each edge is at least 0.
Insets Window::frameInsets() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (sdl_ && SDL_GetWindowBordersSize(sdl_, &top, &left, &bottom, &right) == 0 &&
      (top > 0 || left > 0 || bottom > 0 || right > 0))
    return {std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom)};
  // A headless driver has no frames; a real window system nearly always has one.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  return name == "x11" || name == "wayland" ? kAssumedFrame : Insets();
}

// {0, 0} when the screen is unknown, which callers take as no limit. Example: a usable area of
// 1920 x 1080 with the assumed frame gives 1908 x 1040.
Size Window::maximumClientSize() const {
  const Rect area = usableScreenArea();
  if (area.empty()) return {0, 0};
  const Insets frame = frameInsets();
  return {std::max(1, area.w - frame.horizontal()), std::max(1, area.h - frame.vertical())};
}

// Does nothing while maximised (by maximise() or by the window manager) or when the screen is
// unknown. Positions are handled as the client area's; SDL's own position is off by shift.
void Window::keepOnScreen() {
  if (!sdl_ || maximised_ || state() == kWindowMaximised) return;
  const Rect area = usableScreenArea();
  if (area.empty()) return;
  const Insets frame = frameInsets();
  // SDL places the client by the frame it knows of; with none known the
  // window manager puts its frame where the client was asked to go.
  int reportedTop = 0, reportedLeft = 0, b = 0, r = 0;
  if (SDL_GetWindowBordersSize(sdl_, &reportedTop, &reportedLeft, &b, &r) != 0) reportedTop = reportedLeft = 0;
  // Example: before the window manager reports borders, reported is 0 and the assumed frame is l
  // 6, t 32, so shift is (6, 32): the client sits that far from where SDL was asked to put it.
  const Point shift{frame.l - std::max(0, reportedLeft), frame.t - std::max(0, reportedTop)};
  Rect client;
  if (!positioned_) {
    // Centred on the usable area the first time.
    client = {area.x + frame.l + (area.w - frame.horizontal() - width_) / 2,
              area.y + frame.t + (area.h - frame.vertical() - height_) / 2, width_, height_};
    positioned_ = true;
  } else {
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl_, &x, &y);
    client = {x + shift.x, y + shift.y, width_, height_};
  }
  // placeOnScreen may also shrink the size; that result is used only without a chosen size, but
  // the position is always used.
  const Rect placed = placeOnScreen(client, frame, area);
  // A size the program set stays (a larger one keeps its top-left corner on the screen).
  if (!sizeChosen_ && (placed.w != width_ || placed.h != height_)) {
    width_ = placed.w;
    height_ = placed.h;
    SDL_SetWindowSize(sdl_, width_, height_);
    ensureBackbuffer();
    relayout();
    invalidateAll();
  }
  // Moved only when it differs, so a window already in place gets no move request.
  int x = 0, y = 0;
  SDL_GetWindowPosition(sdl_, &x, &y);
  if (x != placed.x - shift.x || y != placed.y - shift.y)
    SDL_SetWindowPosition(sdl_, placed.x - shift.x, placed.y - shift.y);
}

// The display the window is on, or display 0 when SDL cannot tell; an empty rectangle when SDL
// fails or reports no size.
Rect Window::usableScreenArea() const {
  SDL_Rect screen;
  const int display = sdl_ ? std::max(0, SDL_GetWindowDisplayIndex(sdl_)) : 0;
  if (SDL_GetDisplayUsableBounds(display, &screen) != 0 || screen.w <= 0 || screen.h <= 0) return {};
  return {screen.x, screen.y, screen.w, screen.h};
}

// Children go through close(), not requestClose(), so their canClose is never asked, and each
// closes its own children first. The list is walked from its end by index.
void Window::close() {
  if (closing_) return;
  // Windows opened from this one go first (their dialogs without handlers).
  auto& all = Application::instance().windows();
  for (std::size_t i = all.size(); i-- > 0;) {
    Window* w = all[i].get();
    if (w->parent_ == this && !w->closing_) w->close();
  }
  closeImmediately();
}

// closing_ guards against re-entry. Capture, overlays and tooltip are ended before closing_ is
// set; the focused widget hears it lost the focus before the Application and the closed listeners
// are told.
void Window::closeImmediately() {
  if (closing_) return;
  cancelCapture();
  closeOverlays();
  hideTooltip();
  closing_ = true;
  Widget::bumpStateEpoch();
  if (sdl_) SDL_HideWindow(sdl_);
  if (Widget* f = focus_.get()) {
    focus_.reset();
    f->onFocusChanged(false);
  }
  if (Application* app = Application::current()) app->windowClosing(this);
  closed(this);
  // Listeners fire once; a second close returns at the guard above.
  closed.clear();
}

// canClose may veto; without it the window always closes.
void Window::requestClose() {
  if (closing_) return;
  if (canClose && !canClose()) return;
  close();
}

// Marks the root and the window; the layout itself runs in the next update().
void Window::relayout() {
  if (Widget* r = root_.get()) r->requestLayout();
  layoutPending_ = true;
}

// A depth-first walk with its own stack. Children are pushed in reverse, so they are visited in
// child order. Each widget bound to an action asks for the action's state and takes its enabled
// and visible flags; accelerators flagged kInAccelerator are asked too.
void Window::updateAllActionStates() {
  std::vector<Widget*> stack;
  if (Widget* r = root_.get()) stack.push_back(r);
  while (!stack.empty()) {
    Widget* w = stack.back();
    stack.pop_back();
    if (const ActionRef& a = w->action()) {
      w->requestActionState(*a);
      w->setEnabled(a->isEnabled());
      w->setVisible(a->isVisible());
    }
    for (const ActionRef& a : w->accelerators()) {
      if (a->flags() & Action::kInAccelerator) w->requestActionState(*a);
    }
    for (int i = w->childCount(); i-- > 0;) stack.push_back(w->child(i));
  }
}

// ---- state and geometry

int Window::state() const {
  // maximise() counts at once, before SDL's flags report it.
  const Uint32 f = SDL_GetWindowFlags(sdl_);
  if ((f & SDL_WINDOW_MAXIMIZED) || maximised_) return kWindowMaximised;
  if (f & SDL_WINDOW_MINIMIZED) return kWindowMinimised;
  return kWindowNormal;
}

void Window::maximise() {
  maximised_ = true;
  SDL_MaximizeWindow(sdl_);
}

namespace {

// The frame's left and top edges beside the client area (0, 0 while the
// window manager has not told them, and without a window manager).
Point reportedFrameOrigin(SDL_Window* w) {
  int top = 0, left = 0, bottom = 0, right = 0;
  // A failing SDL call counts as no frame.
  if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) return {};
  return {std::max(0, left), std::max(0, top)};
}

}  // namespace

// Positions are the frame's, so that a rectangle read here and given back to
// setRect() puts the window where it was.
Rect Window::rect() const {
  // Example: a client at (106, 132) with a reported frame of left 6 and top 32 reads as (100,
  // 100).
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(sdl_, &x, &y);
  SDL_GetWindowSize(sdl_, &w, &h);
  const Point frame = reportedFrameOrigin(sdl_);
  return {x - frame.x, y - frame.y, w, h};
}

// INT32_MIN in x or y leaves the position, in w or h the size (a size needs both positive). A size
// set here counts as chosen: capToScreen() and keepOnScreen() no longer shrink it, and
// layoutRoot() scrolls no content. handleResize() takes the size at once rather than waiting for
// SDL's event.
void Window::setRect(int x, int y, int w, int h) {
  if (x != INT32_MIN && y != INT32_MIN) {
    // SDL places the client area and takes off the frame it knows of; before
    // the frame is known the window manager puts the frame at the point asked.
    const Point frame = reportedFrameOrigin(sdl_);
    SDL_SetWindowPosition(sdl_, x + frame.x, y + frame.y);
    positioned_ = true;
  }
  if (w != INT32_MIN && h != INT32_MIN && w > 0 && h > 0) {
    sizeChosen_ = true;
    SDL_SetWindowSize(sdl_, w, h);
    handleResize(w, h);
  }
  SDL_RaiseWindow(sdl_);
  // Activated only when no modal window blocks it.
  if (shown_ && !closing_ && !Application::instance().isBlocked(this)) Application::instance().setActiveWindow(this);
}

// Always stored; applied to SDL now only while the pointer is over this window or it has input
// focus.
void Window::setCursor(CursorShape c) {
  cursor_ = c;
  if (SDL_GetMouseFocus() == sdl_ || hasInputFocus()) SDL_SetCursor(systemCursor(c));
}

bool Window::hasInputFocus() const {
  Application* app = Application::current();
  return app && app->activeWindow() == this;
}

// ---- focus

void Window::setFocus(Widget* w) {
  // A widget of another window, or one hidden or disabled, is refused and the focus stays. Null
  // clears the focus.
  if (w && (w->window() != this || !w->isShown() || !w->isEnabled())) return;
  Widget* old = focus_.get();
  if (old == w) return;
  focus_ = WidgetHandle<>(w);
  // Both styles are invalidated before any listener runs, so both repaint whatever the listeners
  // do.
  if (old) old->invalidateOwnStyle();
  if (w) w->invalidateOwnStyle();
  if (old) old->onFocusChanged(false);
  // The old widget's listener may have moved the focus again.
  if (w && focus_.get() == w) w->onFocusChanged(true);
  // Brings the new focus into view only when the window's content scrolls.
  if (w && focus_.get() == w) scrollToShow(w);
}

namespace {

// Adds w once; the search is linear.
void enlist(std::vector<WidgetHandle<>>& list, Widget* w) {
  for (auto& h : list) {
    if (h.get() == w) return;
  }
  list.push_back(w->handle());
}

// Walks w's whole subtree, registering accelerator holders and key trackers.
void enlistTree(std::vector<WidgetHandle<>>& holders, std::vector<WidgetHandle<>>& trackers, Widget* w) {
  if (!w->accelerators().empty()) enlist(holders, w);
  if (w->keyTracking()) enlist(trackers, w);
  for (int i = 0; i < w->childCount(); ++i) enlistTree(holders, trackers, w->child(i));
}

}  // namespace

// Only widgets in this window's main tree register; overlays do not. With subtree the whole
// subtree is walked into both lists; otherwise only w itself, and only as an accelerator holder.
void Window::widgetAttached(Widget* w, bool subtree) {
  if (!w || w->root() != root_.get()) return;
  if (subtree)
    enlistTree(acceleratorHolders_, keyTrackers_, w);
  else if (!w->accelerators().empty())
    enlist(acceleratorHolders_, w);
}

void Window::acceleratorsCleared(Widget* w) {
  // Also drops handles whose widgets are gone.
  std::erase_if(acceleratorHolders_, [w](const WidgetHandle<>& h) { return !h.get() || h.get() == w; });
}

// Removes every widget that inside contains, and every handle whose widget is gone.
void Window::forgetRegistered(std::vector<WidgetHandle<>>& list, const Widget* inside) {
  std::erase_if(list, [inside](const WidgetHandle<>& h) { return !h.get() || inside->contains(h.get()); });
}

// Removes the detached subtree from both registries, then clears any state that points into it.
void Window::widgetDetached(Widget* w) {
  if (!w) return;
  forgetRegistered(acceleratorHolders_, w);
  forgetRegistered(keyTrackers_, w);
  widgetHidden(w);
}

// Each piece of state that points into w's subtree is released: capture (its owner gets Cancel),
// focus (with a notification), hover, the tooltip, the caret, and the origin of any popup menu
// opened from it.
void Window::widgetHidden(Widget* w) {
  if (!w) return;
  if (Widget* c = capture_.get(); c && w->contains(c)) cancelCapture();
  if (Widget* f = focus_.get(); f && w->contains(f)) {
    focus_.reset();
    f->invalidateOwnStyle();
    f->onFocusChanged(false);
  }
  if (Widget* h = hoverTarget_.get(); h && w->contains(h)) setHoverChain(nullptr);
  if (Widget* t = tooltipFor_.get(); t && w->contains(t)) hideTooltip();
  if (Widget* c = caretOwner_.get(); c && w->contains(c)) caretOwner_.reset();
  for (auto& o : overlays_) {
    if (auto* menu = dynamic_cast<PopupMenuView*>(o.widget.get())) {
      if (Widget* origin = menu->origin(); origin && w->contains(origin)) menu->forgetOrigin();
    }
  }
}

// Only capture and focus are released; hover and the tooltip stay on a disabled widget.
void Window::widgetDisabled(Widget* w) {
  if (Widget* c = capture_.get(); c && w->contains(c)) cancelCapture();
  if (Widget* f = focus_.get(); f && w->contains(f)) {
    focus_.reset();
    f->invalidateOwnStyle();
    f->onFocusChanged(false);
  }
}

// Cleared before the Cancel is sent, so a handler that re-enters sees no capture. The event
// carries the last known pointer position.
void Window::cancelCapture() {
  Widget* c = capture_.get();
  capture_.reset();
  if (!c) return;
  MouseEvent e;
  e.action = MouseAction::Cancel;
  e.x = mouse_.x;
  e.y = mouse_.y;
  offerMouse(c, e);
}

// ---- mouse

bool Window::offerMouse(Widget* w, const MouseEvent& e) {
  // The widget's mouse listener comes first. When that listener destroyed the widget, the event
  // counts as taken, so nothing touches it after.
  WidgetHandle<> h(w);
  if (!w->mouse.empty() && w->mouse(w, e)) return true;
  if (!h.get()) return true;
  // A widget with a popup menu takes the right button and opens on its release.
  if (w->popupMenu() && e.button == MouseButton::Right && w->isEnabled()) {
    if (e.action == MouseAction::Press) return true;
    if (e.action == MouseAction::Release) {
      if (w->visibleRect().contains(e.x, e.y)) w->showPopupMenu(e.x, e.y);
      return true;
    }
  }
  return w->onMouse(e);
}

// Returns true when some widget in w's subtree took the event and sets taker to it. The point must
// lie within w's box cut by clip; the children near the point are tried first with the clip
// narrowed, so the innermost widget wins. A disabled widget lets children try but never takes the
// event itself.
bool Window::deliverMouse(Widget* w, const MouseEvent& e, const Rect& clip, WidgetHandle<>& taker) {
  if (!w->isVisible()) return false;
  const Rect box = w->boxRect().intersect(clip);
  if (!box.contains(e.x, e.y)) return false;
  const Rect inner = w->childClipRect().intersect(clip);
  WidgetHandle<> self(w);
  int first = 0, last = 0;
  w->childrenNear(Rect(e.x, e.y, 1, 1), first, last);
  // The count is read each time since a child's handler may remove children.
  for (int i = first; i < last && i < w->childCount(); ++i) {
    Widget* c = w->child(i);
    if (deliverMouse(c, e, inner, taker)) return true;
    // A child's handler destroyed w: the event counts as taken.
    if (!self.get()) return true;
  }
  if (!w->isEnabled()) return false;
  WidgetHandle<> h(w);
  if (offerMouse(w, e)) {
    taker = h;
    return true;
  }
  return false;
}

// The newest grabbing overlay; tooltips open without grab and never count.
Widget* Window::topGrabOverlay() const {
  for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
    if (it->grab) return it->widget.get();
  }
  return nullptr;
}

// The order decides who sees the event: a grabbing overlay first (a press outside it closes it and
// goes no further), then the window's scroll bars, then a captured widget, then the tree under the
// pointer.
void Window::handleMouse(const MouseEvent& e) {
  mouse_ = {e.x, e.y};
  // A press or wheel turn hides the tooltip; a move only restarts its timer in updateHover().
  if (e.action == MouseAction::Press || e.action == MouseAction::Wheel) hideTooltip();

  if (Widget* grab = topGrabOverlay()) {
    const bool inside = grab->boxRect().contains(e.x, e.y);
    if (e.action == MouseAction::Press && !inside) {
      closeOverlay(grab);
      return;
    }
    WidgetHandle<> taker;
    deliverMouse(grab, e, grab->rect(), taker);
    return;
  }

  // The window's own scroll bars, while the content is larger than the window.
  if (scrollDrag_ != ScrollDrag::None || (e.action == MouseAction::Press && !capture_.get() &&
                                          !scrolledContent_.empty() && !contentViewport().contains(e.x, e.y))) {
    scrollBarMouse(e);
    return;
  }

  if (Widget* c = capture_.get()) {
    offerMouse(c, e);
    // Capture ends with a release (or wheel or Cancel) that leaves no button held; moves never end
    // it.
    if (e.buttons == 0 && e.action != MouseAction::Move) capture_.reset();
    return;
  }

  if (e.action == MouseAction::Move || e.action == MouseAction::Press) updateHover(e.x, e.y);

  Widget* root = root_.get();
  if (!root) return;
  WidgetHandle<> taker;
  deliverMouse(root, e, contentViewport(), taker);
  // A wheel turn no widget took scrolls the window's content.
  if (e.action == MouseAction::Wheel && !taker.get() && !scrolledContent_.empty()) scrollBarMouse(e);
  if (e.action == MouseAction::Press) {
    Widget* t = taker.get();
    // The taker keeps the mouse while a button stays held, so a drag off it still reaches it.
    if (t && e.buttons != 0) capture_ = taker;
    if (!t) {
      setFocus(nullptr);
    } else if (t->isFocusable()) {
      // Clears focusVisible_, which only moveFocus() sets.
      focusVisible_ = false;
      setFocus(t);
    } else if (!t->isClickable()) {
      setFocus(nullptr);
    }
  }
}

// Hover stays while a widget holds the capture.
void Window::handleMouseLeave() {
  if (!capture_.get()) setHoverChain(nullptr);
  hideTooltip();
}

// The innermost visible widget under the point, or null. The enabled state is ignored, so disabled
// widgets still hover and show tooltips.
Widget* Window::hoverCandidate(Widget* w, int x, int y, const Rect& clip) {
  if (!w->isVisible()) return nullptr;
  const Rect box = w->boxRect().intersect(clip);
  if (!box.contains(x, y)) return nullptr;
  const Rect inner = w->childClipRect().intersect(clip);
  int first = 0, last = 0;
  w->childrenNear(Rect(x, y, 1, 1), first, last);
  for (int i = first; i < last; ++i) {
    if (Widget* found = hoverCandidate(w->child(i), x, y, inner)) return found;
  }
  return w;
}

// The chain runs from target up to the root. Widgets that left it are unhovered first, then every
// widget in it is set hovered.
void Window::setHoverChain(Widget* target) {
  std::vector<WidgetHandle<>> chain;
  for (Widget* w = target; w; w = w->parent()) chain.push_back(WidgetHandle<>(w));
  for (auto& h : hoverChain_) {
    Widget* w = h.get();
    if (w && std::find(chain.begin(), chain.end(), h) == chain.end()) w->setHovered(false);
  }
  for (auto& h : chain) {
    if (Widget* w = h.get()) w->setHovered(true);
  }
  hoverChain_ = std::move(chain);
  hoverTarget_ = WidgetHandle<>(target);
}

void Window::updateHover(int x, int y) {
  Widget* root = root_.get();
  Widget* target = root ? hoverCandidate(root, x, y, contentViewport()) : nullptr;
  if (target != hoverTarget_.get()) setHoverChain(target);
  // The tooltip belongs to the nearest widget under the pointer that has one.
  Widget* tipOwner = target;
  while (tipOwner && tipOwner->tooltip().empty()) tipOwner = tipOwner->parent();
  // The delay restarts only when the owner changes: moving within one owner does not reset the
  // wait.
  if (tipOwner != tooltipFor_.get()) {
    hideTooltip();
    tooltipFor_ = WidgetHandle<>(tipOwner);
    tooltipDeadline_ = tipOwner ? SDL_GetTicks64() + kTooltipDelayMs : 0;
  }
}

// ---- tooltip and caret timers

void Window::hideTooltip() {
  // Also cancels a tooltip still waiting to open.
  if (Widget* t = tooltip_.get()) closeOverlay(t);
  tooltip_.reset();
  tooltipDeadline_ = 0;
}

// Opens as a non-grabbing overlay, so input still reaches the widgets below. Width is measured for
// at most the window's width less 8, and both sides are capped to the window.
void Window::showTooltipNow() {
  Widget* owner = tooltipFor_.get();
  tooltipDeadline_ = 0;
  if (!owner || owner->tooltip().empty() || !isOpen()) return;
  const std::u32string text = owner->tooltip().resolve();
  if (text.empty()) return;
  auto tip = std::make_unique<Tooltip>(text);
  tip->measureMinWidth();
  const int w = std::min(tip->measureWidth(std::max(1, width_ - 8)), width_);
  tip->measureMinHeight(w);
  const int h = std::min(tip->measureHeight(0), height_);
  // Right of and below the pointer; moved left when it would pass the right edge, above the
  // pointer when past the bottom. Example: window width 400, tooltip width 150, pointer x 300: x =
  // 312, and 462 > 400 gives x = 250.
  int x = mouse_.x + 12;
  int y = mouse_.y + 20;
  if (x + w > width_) x = std::max(0, width_ - w);
  if (y + h > height_) y = std::max(0, mouse_.y - h - 4);
  Widget* raw = openOverlay(std::move(tip), Rect(x, y, w, h), false);
  tooltip_ = WidgetHandle<>(raw);
}

// The caret starts visible; its blink timer runs only while the window has input focus.
void Window::setCaretOwner(Widget* w) {
  caretOwner_ = WidgetHandle<>(w);
  caretOn_ = true;
  caretDeadline_ = (w && inputFocus_) ? SDL_GetTicks64() + kCaretBlinkMs : 0;
}

// The earliest pending deadline, 0 when none; a caret whose owner is gone does not count.
std::uint64_t Window::nextDeadline() const {
  std::uint64_t next = 0;
  if (tooltipDeadline_) next = tooltipDeadline_;
  if (caretDeadline_ && caretOwner_.get() && (!next || caretDeadline_ < next)) next = caretDeadline_;
  return next;
}

// A caret whose owner is gone stops its timer; otherwise it toggles, repaints its owner and sets
// the next deadline from now.
void Window::onTimer(std::uint64_t now) {
  if (tooltipDeadline_ && tooltipDeadline_ <= now) showTooltipNow();
  if (caretDeadline_ && caretDeadline_ <= now) {
    if (Widget* c = caretOwner_.get()) {
      caretOn_ = !caretOn_;
      c->repaint();
      caretDeadline_ = now + kCaretBlinkMs;
    } else {
      caretDeadline_ = 0;
    }
  }
}

// ---- keys

bool Window::offerKey(Widget* w, const KeyEvent& e) {
  // As offerMouse(): the listener first, and a widget it destroyed counts as taking the key.
  WidgetHandle<> h(w);
  if (!w->key.empty() && w->key(w, e)) return true;
  if (!h.get()) return true;
  return w->onKey(e);
}

namespace {

// True when a comes before b in a depth-first walk of their tree (an
// ancestor before its descendants, siblings in child order).
bool precedesInTree(const Widget* a, const Widget* b) {
  // Brings both to the same depth, then climbs both together until they are siblings and compares
  // their child indices. Widgets in different trees compare false both ways.
  auto depth = [](const Widget* w) {
    int d = 0;
    for (; w->parent(); w = w->parent()) ++d;
    return d;
  };
  int da = depth(a), db = depth(b);
  const Widget* x = a;
  const Widget* y = b;
  for (; da > db; --da) x = x->parent();
  for (; db > da; --db) y = y->parent();
  // One holds the other: the ancestor comes first.
  if (x == y) return x == a && a != b;
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  const Widget* p = x->parent();
  return p && p->indexOf(x) < p->indexOf(y);
}

// Registered widgets that are shown in the tree of root, in tree order.
std::vector<Widget*> shownInTreeOrder(const std::vector<WidgetHandle<>>& list, const Widget* root) {
  // Widgets gone, in another tree or not shown are left out.
  std::vector<Widget*> out;
  for (const WidgetHandle<>& h : list) {
    Widget* w = h.get();
    if (w && w->root() == root && w->isShown()) out.push_back(w);
  }
  std::sort(out.begin(), out.end(), precedesInTree);
  return out;
}

}  // namespace

// Returns true for any match, even when the action is disabled or hidden and does not run, so the
// key goes no further.
bool Window::fireAccelerator(const KeyEvent& e) {
  Widget* root = root_.get();
  if (!root) return false;
  // The focus path first (nearest holder first), then every shown holder of
  // the tree in tree order.
  Widget* holder = nullptr;
  const ActionRef* found = nullptr;
  for (Widget* w = focus_.get(); w && !found; w = w->parent()) {
    if ((found = w->acceleratorFor(e.key, e.modifiers))) holder = w;
  }
  // Among the other holders, a match replaces the current one only when it comes earlier in tree
  // order, so the earliest matching holder wins.
  if (!found) {
    for (const WidgetHandle<>& h : acceleratorHolders_) {
      Widget* w = h.get();
      if (!w || w->root() != root || !w->isShown()) continue;
      if (holder && !precedesInTree(w, holder)) continue;
      if (const ActionRef* a = w->acceleratorFor(e.key, e.modifiers)) {
        holder = w;
        found = a;
      }
    }
  }
  if (!found) return false;
  // A copy holds the action while it runs, even if dispatching changes the holder's accelerators.
  ActionRef keep = *found;
  Widget* f = focus_.get();
  // Dispatch starts at the focused widget when the holder contains it, otherwise at the holder.
  Widget* start = (f && holder->contains(f)) ? f : holder;
  if (keep->flags() & Action::kInAccelerator) start->requestActionState(*keep);
  if (keep->isEnabled() && keep->isVisible()) start->dispatchAction(*keep);
  return true;
}

// Each widget is offered the key at most once, in three steps; root is read again after each step
// because a handler may replace the main widget.
bool Window::routeKey(const KeyEvent& e) {
  Widget* root = root_.get();
  std::vector<WidgetHandle<>> offered;
  auto wasOffered = [&](Widget* w) {
    return std::find(offered.begin(), offered.end(), WidgetHandle<>(w)) != offered.end();
  };
  // 1-2: the focused widget and its ancestors up to the first focus group.
  std::vector<WidgetHandle<>> path;
  for (Widget* w = focus_.get(); w; w = w->parent()) {
    path.push_back(WidgetHandle<>(w));
    // A focus group ends the path and is itself included.
    if (w->isFocusGroup()) break;
  }
  for (auto& h : path) {
    Widget* w = h.get();
    if (!w || !w->isEnabled()) continue;
    offered.push_back(h);
    if (offerKey(w, e)) return true;
  }
  root = root_.get();
  if (!root) return false;
  // 3: widgets asking for key tracking, depth first, visible ones only.
  if (!keyTrackers_.empty()) {
    // A snapshot of handles, since offering a key may change the registry and the tree.
    std::vector<WidgetHandle<>> trackers;
    for (Widget* w : shownInTreeOrder(keyTrackers_, root)) trackers.push_back(w->handle());
    for (auto& h : trackers) {
      Widget* w = h.get();
      // An earlier handler may have changed the tree.
      if (!w || w->root() != root_.get() || !w->isShown() || wasOffered(w)) continue;
      offered.push_back(h);
      if (offerKey(w, e)) return true;
    }
  }
  // 4: the root itself.
  root = root_.get();
  if (root && !wasOffered(root)) return offerKey(root, e);
  return false;
}

// A grabbing overlay takes every key. Otherwise the tooltip hides, then fresh presses try
// accelerators, then the key is routed; what nobody took may move the focus.
void Window::handleKey(const KeyEvent& e) {
  if (Widget* grab = topGrabOverlay()) {
    offerKey(grab, e);
    // The key-up of a key the menu took must not act below it (Return choosing
    // an item would be Enter for the focused editor).
    if (e.isDown() && !e.repeat) Application::instance().swallowKeyUp(e.key);
    return;
  }
  hideTooltip();
  if (e.isDown() && !e.repeat && fireAccelerator(e)) return;
  if (routeKey(e)) return;
  // Tab and Shift+Tab move the focus when nobody took them.
  if (e.isDown() && e.key == SDLK_TAB && (e.modifiers & ~kModShift) == 0) moveFocus((e.modifiers & kModShift) ? -1 : 1);
}

const std::vector<Widget*>& Window::tabChain() {
  // Sorting a large tree on every press would cost milliseconds; the chain
  // holds until something it was built from changes.
  if (tabChainEpoch_ != Widget::treeEpoch()) {
    // clear() keeps the vector's capacity, which focusChain() takes as its size hint.
    tabChain_.clear();
    // The cached position may point at another widget in the new chain.
    tabChainAt_ = 0;
    if (Widget* root = root_.get()) focusChain(*root, tabChain_);
    tabChainEpoch_ = Widget::treeEpoch();
  }
  return tabChain_;
}

// The current focus is found in the chain through the cached position, else by searching; a focus
// not in the chain starts from the first widget going forward or the last going back. The chain
// wraps. Example: 5 widgets, at 0 and step -1: (0 + 4) % 5 = 4.
void Window::moveFocus(int step) {
  if (!root_.get() || step == 0) return;
  const std::vector<Widget*>& chain = tabChain();
  if (chain.empty()) return;
  const std::size_t n = chain.size();
  Widget* focus = focus_.get();
  std::size_t at = tabChainAt_ < n && chain[tabChainAt_] == focus ? tabChainAt_ : n;
  if (at == n && focus) at = std::size_t(std::find(chain.begin(), chain.end(), focus) - chain.begin());
  const std::size_t i = at == n ? (step > 0 ? 0 : n - 1) : (at + (step > 0 ? 1 : n - 1)) % n;
  tabChainAt_ = i;
  Widget* next = chain[i];
  focusVisible_ = true;
  // A chain of one widget: it stays focused and is repainted so the focus shows.
  if (next == focus) {
    next->repaint();
    return;
  }
  setFocus(next);
  // Tab may lead into a list scrolled away: show the focus in every view,
  // the innermost first, then in the window. A click does not scroll; the
  // user can see what they clicked.
  if (focus_.get() != next) return;
  for (Widget* p = next->parent(); p; p = p->parent()) p->bringIntoView(next->rect());
  scrollToShow(next);
}

// Only changes count. Losing the focus ends capture, overlays and the tooltip.
void Window::handleFocus(bool gained) {
  if (inputFocus_ == gained) return;
  inputFocus_ = gained;
  if (!gained) {
    cancelCapture();
    closeOverlays();
    hideTooltip();
  }
  // The caret blinks only in the active window, so an idle program sleeps.
  if (Widget* c = caretOwner_.get()) {
    caretOn_ = true;
    caretDeadline_ = gained ? SDL_GetTicks64() + kCaretBlinkMs : 0;
    c->repaint();
  }
  // Widget states and the whole window are refreshed for the change of active state.
  Widget::bumpStateEpoch();
  invalidateAll();
}

// Non-positive or unchanged sizes are ignored. Overlays close since they were placed for the old
// size.
void Window::handleResize(int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return;
  if (widthPx == width_ && heightPx == height_) return;
  width_ = widthPx;
  height_ = heightPx;
  ensureBackbuffer();
  closeOverlays();
  relayout();
  invalidateAll();
}

// ---- overlays

Widget* Window::openOverlay(std::unique_ptr<Widget> overlay, const Rect& r, bool grab) {
  // The overlay is owned by overlays_ and drawn above the content, the newest on top; the returned
  // pointer is valid until it closes. A grabbing overlay ends capture and the tooltip first.
  Widget* raw = overlay.get();
  raw->setWindowRoot(this);
  raw->invalidateStyle();
  overlays_.push_back({std::move(overlay), grab});
  if (grab) {
    cancelCapture();
    hideTooltip();
  }
  raw->measureAndLayout(r);
  invalidate(r);
  return raw;
}

void Window::closeOverlay(Widget* overlay) {
  for (auto it = overlays_.begin(); it != overlays_.end(); ++it) {
    if (it->widget.get() == overlay) {
      // Its area is marked for repaint before it leaves the list.
      invalidate(overlay->rect());
      std::unique_ptr<Widget> dead = std::move(it->widget);
      overlays_.erase(it);
      dead->setWindowRoot(nullptr);
      if (tooltip_.get() == dead.get()) tooltip_.reset();
      // It may be closing from inside its own handler.
      Application::destroyLater(std::move(dead));
      // erase() invalidated the iterator: the walk must stop here.
      return;
    }
  }
}

void Window::closeOverlays() {
  while (!overlays_.empty()) closeOverlay(overlays_.back().widget.get());
}

// Null for an index out of range; 0 is the oldest overlay.
Widget* Window::overlay(int i) const {
  if (i < 0 || i >= int(overlays_.size())) return nullptr;
  return overlays_[std::size_t(i)].widget.get();
}

// False without a menu, in a closed window, or for a menu with no items. The view is sized to its
// content but no larger than the window.
bool Window::showPopupMenu(const PopupMenuRef& menu, Widget* origin, int x, int y) {
  if (!menu || !isOpen()) return false;
  auto view = std::make_unique<PopupMenuView>(menu, origin);
  if (view->itemCount() == 0) return false;
  view->measureMinWidth();
  const int w = std::min(view->measureWidth(0), width_);
  view->measureMinHeight(w);
  const int h = std::min(view->measureHeight(0), height_);
  // Clamped to the window.
  const int px = std::max(0, std::min(x, width_ - w));
  const int py = std::max(0, std::min(y, height_ - h));
  openOverlay(std::move(view), Rect(px, py, w, h), true);
  return true;
}

// ---- layout and drawing

void Window::invalidate(const Rect& r) {
  // Parts outside the window are dropped. The dirty area stays one rectangle that holds both the
  // old and the new area.
  const Rect clipped = r.intersect(Rect(0, 0, width_, height_));
  if (clipped.empty()) return;
  dirty_ = dirty_.united(clipped);
}

void Window::invalidateAll() { dirty_ = Rect(0, 0, width_, height_); }

// Every widget of the tree gets a new layout, and overlays close, since their measured sizes may
// no longer hold.
void Window::refreshAll() {
  if (Widget* r = root_.get()) {
    r->invalidateStyle();
    r->requestLayout();
    std::vector<Widget*> stack{r};
    while (!stack.empty()) {
      Widget* w = stack.back();
      stack.pop_back();
      w->requestLayout();
      for (int i = 0; i < w->childCount(); ++i) stack.push_back(w->child(i));
    }
  }
  closeOverlays();
  // The icon's density may have changed with the DPI.
  applyIcon();
  layoutPending_ = true;
  invalidateAll();
}

void Window::ensureBackbuffer() {
  // A new image only when the size changed; the old pixels are dropped and the next draw fills the
  // dirty area.
  if (backbuffer_.width() != width_ || backbuffer_.height() != height_) backbuffer_ = Image(width_, height_);
}

// The flag is cleared first. A grow-to-content window raises its SDL minimum to the content's
// minimum (at most what the screen allows) and grows when smaller, then measures again at the new
// size.
void Window::doLayout() {
  layoutPending_ = false;
  Widget* root = root_.get();
  if (!root) return;
  root->measureMinWidth();
  root->measureWidth(width_);
  root->measureMinHeight(root->measuredWidth());
  root->measureHeight(height_);
  if (flags_ & kWindowGrowToContent) {
    // Grows as far as the screen has room; the rest scrolls.
    const Size most = maximumClientSize();
    int minW = std::max(root->measuredMinWidth(), minWidth_);
    int minH = std::max(root->measuredMinHeight(), minHeight_);
    if (most.w > 0) minW = std::min(minW, most.w);
    if (most.h > 0) minH = std::min(minH, most.h);
    SDL_SetWindowMinimumSize(sdl_, std::max(1, minW), std::max(1, minH));
    if (minW > width_ || minH > height_) {
      // Example: content minimum width 900, screen limit 1908, window 800 wide: the window grows
      // to 900.
      width_ = std::max(width_, minW);
      height_ = std::max(height_, minH);
      SDL_SetWindowSize(sdl_, width_, height_);
      ensureBackbuffer();
      root->measureWidth(width_);
      root->measureMinHeight(root->measuredWidth());
      root->measureHeight(height_);
      invalidateAll();
      // A grown window may reach past the screen's edge.
      if (shown_) keepOnScreen();
    }
  }
  layoutRoot();
}

// doLayout() calls this only with a root. Scrolling starts only when the program chose no size and
// the content's minimum exceeds both the window and the screen's limit; otherwise the root fills
// the window.
void Window::layoutRoot() {
  Widget* root = root_.get();
  // Only a content larger than the screen has room for scrolls inside the
  // window; a window the user made small squeezes its content as before.
  const Size most = maximumClientSize();
  const int minW = root->measuredMinWidth();
  const bool capped = !sizeChosen_;
  const bool wide = capped && most.w > 0 && minW > width_ && minW > most.w;
  const bool tall = capped && most.h > 0 && root->measuredMinHeight() > height_ && root->measuredMinHeight() > most.h;
  if (!wide && !tall) {
    if (!scrolledContent_.empty()) invalidateAll();
    scrolledContent_ = {};
    scroll_ = {};
    root->layout(Rect(0, 0, width_, height_));
    return;
  }
  const int bar = scrollBarSize();
  bool v = tall, h = wide;
  int cw = width_, ch = height_;
  // A vertical bar narrows the view, which may call for a horizontal bar, and that shortens it in
  // turn; at most three passes, stopping once neither bar changes.
  for (int pass = 0; pass < 3; ++pass) {
    const int vw = std::max(1, width_ - (v ? bar : 0));
    const int vh = std::max(1, height_ - (h ? bar : 0));
    // Content is at least the viewport; along a scrolled axis it is as large as its minimum.
    // Example: window 1000 wide, minimum 2000, screen limit 1908: cw = 2000.
    cw = h ? std::max(vw, minW) : vw;
    root->measureWidth(cw);
    const int mh = root->measureMinHeight(cw);
    ch = v ? std::max(vh, mh) : vh;
    const bool needV = v || (mh > vh && most.h > 0 && mh > most.h);
    const bool needH = h || (minW > vw && most.w > 0 && minW > most.w);
    if (needV == v && needH == h) break;
    v = needV;
    h = needH;
  }
  root->measureHeight(ch);
  if (scrolledContent_.empty()) invalidateAll();
  scrolledContent_ = {cw, ch};
  vScroll_ = v;
  hScroll_ = h;
  const Rect vp = contentViewport();
  // The old scroll offset is kept where it still fits the new content.
  scroll_.x = std::clamp(scroll_.x, 0, std::max(0, cw - vp.w));
  scroll_.y = std::clamp(scroll_.y, 0, std::max(0, ch - vp.h));
  // The root is placed at minus the scroll offset, so window coordinates stay those of the screen.
  root->layout(Rect(-scroll_.x, -scroll_.y, cw, ch));
}

// ---- content scrolling (a window smaller than its content)

int Window::scrollBarSize() const {
  // The theme's SCROLLBAR size, or 12 dips when it sets none.
  const std::optional<int> len = currentTheme().style("SCROLLBAR").length("size");
  return len ? *len : dipToPixels(12);
}

// The whole window while nothing scrolls; otherwise the window less the bars shown, at least 1
// pixel each way.
Rect Window::contentViewport() const {
  if (scrolledContent_.empty()) return {0, 0, width_, height_};
  const int bar = scrollBarSize();
  return {0, 0, std::max(1, width_ - (vScroll_ ? bar : 0)), std::max(1, height_ - (hScroll_ ? bar : 0))};
}

// The strip right of the viewport, as tall as the viewport, so the corner between two bars belongs
// to neither track.
Rect Window::verticalScrollTrack() const {
  if (scrolledContent_.empty() || !vScroll_) return {};
  const Rect vp = contentViewport();
  return {vp.right(), 0, width_ - vp.right(), vp.h};
}

Rect Window::horizontalScrollTrack() const {
  if (scrolledContent_.empty() || !hScroll_) return {};
  const Rect vp = contentViewport();
  return {0, vp.bottom(), vp.w, height_ - vp.bottom()};
}

// Empty when there is no track or scrollThumb() gives the thumb no length.
Rect Window::verticalScrollThumb() const {
  const Rect t = verticalScrollTrack();
  if (t.empty()) return {};
  const ScrollThumb th = scrollThumb(t.y, t.h, t.w, contentViewport().h, scrolledContent_.h, scroll_.y);
  return th.length ? Rect{t.x, th.start, t.w, th.length} : Rect{};
}

Rect Window::horizontalScrollThumb() const {
  const Rect t = horizontalScrollTrack();
  if (t.empty()) return {};
  const ScrollThumb th = scrollThumb(t.x, t.w, t.h, contentViewport().w, scrolledContent_.w, scroll_.x);
  return th.length ? Rect{th.start, t.y, th.length, t.h} : Rect{};
}

// Clamped to the content; the root is moved by the difference rather than laid out again. Example:
// scroll y from 0 to 100 moves the root by -100. Overlays and the tooltip close, since they sit at
// window coordinates.
void Window::setContentScroll(Point p) {
  if (scrolledContent_.empty()) return;
  const Rect vp = contentViewport();
  p.x = std::clamp(p.x, 0, std::max(0, scrolledContent_.w - vp.w));
  p.y = std::clamp(p.y, 0, std::max(0, scrolledContent_.h - vp.h));
  if (p == scroll_) return;
  const Point by{scroll_.x - p.x, scroll_.y - p.y};
  scroll_ = p;
  closeOverlays();
  hideTooltip();
  if (Widget* root = root_.get()) root->moveBy(by.x, by.y);
  invalidateAll();
}

// Scrolls by the least amount that brings w fully into the viewport. Example: viewport height 600,
// widget at y 650 with height 40: dy = 690 - 600 = 90. With height 800 dy would be 850, putting
// its top above the view, so dy = 650 shows the top.
void Window::scrollToShow(const Widget* w) {
  if (scrolledContent_.empty() || !w) return;
  const Rect vp = contentViewport();
  const Rect r = w->rect();
  // The widget's top-left corner wins when it is larger than the view.
  int dx = std::max(0, r.right() - vp.right()), dy = std::max(0, r.bottom() - vp.bottom());
  if (r.x - dx < vp.x) dx = r.x - vp.x;
  if (r.y - dy < vp.y) dy = r.y - vp.y;
  setContentScroll({scroll_.x + dx, scroll_.y + dy});
}

// Always reports the event as taken. A left press on a thumb starts a drag and keeps where in the
// thumb it was grabbed; on a track outside the thumb it pages by one viewport towards the click.
// Other buttons do nothing.
bool Window::scrollBarMouse(const MouseEvent& e) {
  const Rect vp = contentViewport();
  switch (e.action) {
    case MouseAction::Press: {
      if (e.button != MouseButton::Left) return true;
      const Rect vt = verticalScrollThumb(), ht = horizontalScrollThumb();
      if (vt.contains(e.x, e.y)) {
        scrollDrag_ = ScrollDrag::Vertical;
        scrollGrab_ = e.y - vt.y;
      } else if (ht.contains(e.x, e.y)) {
        scrollDrag_ = ScrollDrag::Horizontal;
        scrollGrab_ = e.x - ht.x;
      } else if (verticalScrollTrack().contains(e.x, e.y)) {
        setContentScroll({scroll_.x, scroll_.y + (e.y < vt.y ? -vp.h : vp.h)});
      } else if (horizontalScrollTrack().contains(e.x, e.y)) {
        setContentScroll({scroll_.x + (e.x < ht.x ? -vp.w : vp.w), scroll_.y});
      }
      return true;
    }
    case MouseAction::Move: {
      if (scrollDrag_ == ScrollDrag::Vertical) {
        const Rect t = verticalScrollTrack();
        setContentScroll({scroll_.x, scrollOffsetForThumb(e.y, scrollGrab_, t.y, t.h, verticalScrollThumb().h, vp.h,
                                                          scrolledContent_.h)});
      } else if (scrollDrag_ == ScrollDrag::Horizontal) {
        const Rect t = horizontalScrollTrack();
        setContentScroll(
            {scrollOffsetForThumb(e.x, scrollGrab_, t.x, t.w, horizontalScrollThumb().w, vp.w, scrolledContent_.w),
             scroll_.y});
      }
      return true;
    }
    case MouseAction::Release:
    case MouseAction::Cancel:
      // A release ends the drag only once no button remains held.
      if (e.buttons == 0 || e.action == MouseAction::Cancel) scrollDrag_ = ScrollDrag::None;
      return true;
    case MouseAction::Wheel: {
      const int step = dipToPixels(kWheelStepDip);
      // Positive wheelY, away from the user, scrolls towards the top.
      setContentScroll({scroll_.x - e.wheelX * step, scroll_.y - e.wheelY * step});
      return true;
    }
  }
  return true;
}

// Each part takes the theme's drawable, else its colour, else a built-in colour; thumbs are inset
// 2 pixels across the bar.
void Window::drawScrollBars(Painter& p) {
  if (scrolledContent_.empty()) return;
  const Theme& theme = currentTheme();
  const StyleValuesRef track = theme.style("SCROLLBAR").values(WidgetState{});
  const StyleValuesRef thumb = theme.style("SLIDER").values(WidgetState{});
  auto paintPart = [&](const StyleValuesRef& v, const Rect& r, Color fallback) {
    if (r.empty()) return;
    if (v && v->background)
      v->background->draw(p, r, WidgetState{});
    else if (v && !v->backgroundColor.isInvisible())
      p.fillRect(r, v->backgroundColor);
    else
      p.fillRect(r, fallback);
  };
  const Color trackColour = Color::rgb(0xE8, 0xE8, 0xE8), thumbColour = Color::rgb(0xA6, 0xA6, 0xA6);
  paintPart(track, verticalScrollTrack(), trackColour);
  paintPart(thumb, verticalScrollThumb().shrunk(Insets(2, 0, 2, 0)), thumbColour);
  paintPart(track, horizontalScrollTrack(), trackColour);
  paintPart(thumb, horizontalScrollThumb().shrunk(Insets(0, 2, 0, 2)), thumbColour);
  // The corner between two bars.
  if (vScroll_ && hScroll_) {
    const Rect vp = contentViewport();
    paintPart(track, Rect(vp.right(), vp.bottom(), width_ - vp.right(), height_ - vp.bottom()), trackColour);
  }
}

// Layout runs first when pending. The dirty area is cleared before drawing, so what painting
// invalidates waits for the next update.
void Window::update() {
  if (!shown_ || closing_) return;
  Widget* root = root_.get();
  if (layoutPending_ || (root && root->needsLayout())) doLayout();
  if (dirty_.empty()) return;
  const Rect dirty = dirty_;
  dirty_ = Rect();
  draw(dirty);
  present(dirty);
}

// Everything is clipped to the dirty area; the content is also clipped to the viewport, so it
// never paints under the scroll bars. Overlays come last in list order, the newest on top.
void Window::draw(const Rect& dirty) {
  ensureBackbuffer();
  Painter p(backbuffer_);
  ClipScope clip(p, dirty);
  const Theme& theme = currentTheme();
  const std::optional<Color> bg = theme.color(isModal() ? "dialog_background" : "window_background");
  // The theme's colour is made opaque; without one a built-in grey is used.
  p.clear(bg ? bg->withTransparency(0) : Color::rgb(0xF0, 0xF0, 0xF0));
  if (Widget* r = root_.get()) {
    ClipScope content(p, contentViewport());
    r->paint(p);
  }
  drawScrollBars(p);
  for (auto& o : overlays_) o.widget->paint(p);
}

void Window::present(const Rect& dirty) {
  SDL_Surface* s = SDL_GetWindowSurface(sdl_);
  if (!s) return;
  // The surface's pixel pointer tells when SDL made a new surface.
  if (s->pixels != prefaultedSurface_) {
    // A new surface (the first, or after a resize): its pages come in one go.
    prefaultedSurface_ = s->pixels;
    prefaultForWriting(s->pixels, std::size_t(s->pitch) * std::size_t(s->h));
  }
  // The smaller of the backbuffer and the surface bounds the copy, since the two may differ while
  // a resize is on its way.
  const Rect r = dirty.intersect(Rect(0, 0, std::min(width_, s->w), std::min(height_, s->h)));
  if (r.empty()) return;
  SDL_Rect sr{r.x, r.y, r.w, r.h};
  // The window is opaque: premultiplied pixels are the colours themselves.
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = r.y; y < r.bottom(); ++y) {
      auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch) + r.x;
      std::memcpy(dst, backbuffer_.row(y) + r.x, std::size_t(r.w) * 4);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  } else {
    // Any other screen format: SDL converts.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(backbuffer_.pixels(), width_, height_, 32, width_ * 4,
                                                          SDL_PIXELFORMAT_RGB888);
    if (!src) return;
    SDL_Rect dr = sr;
    SDL_BlitSurface(src, &sr, s, &dr);
    SDL_FreeSurface(src);
  }
  SDL_UpdateWindowSurfaceRects(sdl_, &sr, 1);
}

// Lays out and draws the whole window even while hidden; it is presented only when shown and not
// closing. Returns the backbuffer's image.
Image Window::render() {
  layoutPending_ = true;
  doLayout();
  invalidateAll();
  const Rect all = dirty_;
  dirty_ = Rect();
  draw(all);
  if (shown_ && !closing_) present(all);
  return backbuffer_;
}

}  // namespace tk
