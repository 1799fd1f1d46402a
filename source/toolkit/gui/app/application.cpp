/*
 * Runs the toolkit's single application object on top of SDL. The constructor starts SDL, records
 * itself as the one instance and wires platform, translation and theme signals. run() repeats
 * pumpOne, fireTimers and updateWindows until no window is open or quit() was called.
 * handleSdlEvent turns each SDL event into a toolkit event and passes it to a deliver method,
 * which checks it against the modal stack (isBlocked) and the active window. After every event,
 * afterEvent runs calls posted from other threads, destroys deferred widgets and removes closed
 * windows, so nothing is freed while an event is still being handled.
 */
#include "toolkit/gui/app/application.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/graphics/font.h"
#include "toolkit/gui/theme/drawable.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk {

namespace {

// Set by the constructor and cleared by the destructor; instance() throws while it is null, and
// current() just returns it.
Application* theApp = nullptr;
// Tells the applications of one process apart, for calls posted from other threads.
std::atomic<std::uint64_t> appSerial{0};

// Each KMOD_ mask covers both the left and right key, so either side sets the toolkit bit.
unsigned modifiersOf(std::uint16_t mod) {
  unsigned m = 0;
  if (mod & KMOD_SHIFT) m |= kModShift;
  if (mod & KMOD_CTRL) m |= kModCtrl;
  if (mod & KMOD_ALT) m |= kModAlt;
  if (mod & KMOD_GUI) m |= kModGui;
  return m;
}

// Any other SDL button number maps to None, and its buttonBit then feeds buttons_.
MouseButton buttonOf(std::uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_X1:
      return MouseButton::X1;
    case SDL_BUTTON_X2:
      return MouseButton::X2;
    default:
      return MouseButton::None;
  }
}

int measureScreenDpi() {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) != 0) return 96;
  const float d = hdpi > 0 ? hdpi : ddpi;
  // Headless drivers and some monitors report nonsense.
  if (!(d >= 50.0f && d <= 600.0f)) return 96;
  return int(d + 0.5f);
}

}  // namespace

// The hints must be set before SDL_Init. theApp is assigned only after SDL has started, so a
// constructor that throws leaves no instance behind.
Application::Application() {
  if (theApp) throw std::logic_error("a second tk::Application");
  // Keeps SDL from installing its own SIGINT/SIGTERM handlers, which would turn those signals into
  // SDL_QUIT events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window surface must not start a hidden GL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The X error handler is prepared before SDL_Init and removed again if start-up fails, so a
  // failed construction leaves nothing installed.
  prepareXErrorHandler();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    removeXErrorHandler();
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
  installXErrorHandler();
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_EventState(SDL_DROPTEXT, SDL_ENABLE);
  // SDL begins with text input enabled; it is switched off here so that no SDL_TEXTINPUT events
  // arrive until text input is started again.
  SDL_StopTextInput();
  theApp = this;
  // Bumping the serial makes terminate requests that were posted for an earlier application do
  // nothing.
  ++appSerial;
  screenDpi_ = measureScreenDpi();
  setScreenDpi(screenDpi_);
  setPlatform(&platform_);
  platform_.setOpenFailureHandler([this](const OpenFailure& f) { showOpenFailure(f); });
  installToolkitStrings();
  // A language change runs the full theme refresh, and a theme change then redraws every window;
  // both connections are reset first in the destructor.
  languageConnection_ = Translator::instance().languageChanged.connect([this] { themeChanged(); });
  themeConnection_ = themeChangedSignal().connect([this] { refreshAllWindows(); });
}

// The order matters here. Listeners are disconnected, then closed handlers and canClose are
// removed so no close can be vetoed. Windows are then closed and destroyed, and only after that is
// the platform detached and the serial bumped.
Application::~Application() {
  languageConnection_.reset();
  themeConnection_.reset();
  // Windows still here outlived the program's run: their handlers may point
  // at objects that are gone, so they are destroyed without being called.
  for (auto& w : windows_) w->closed.clear();
  for (auto& w : windows_) {
    w->canClose = nullptr;
    if (!w->isClosing()) w->closeImmediately();
  }
  flushDeferred();
  windows_.clear();
  deferred_.clear();
  setPlatform(nullptr);
  theApp = nullptr;
  ++appSerial;
  // Closing the display delivers the errors still on their way.
  SDL_Quit();
  removeXErrorHandler();
}

Application& Application::instance() {
  if (!theApp) throw std::logic_error("no tk::Application");
  return *theApp;
}

Application* Application::current() { return theApp; }

// A function-local static, so the lock exists before any Application and outlives it.
std::mutex& Application::windowLifetimeLock() {
  static std::mutex lock;
  return lock;
}

namespace {

struct PendingCalls {
  std::mutex lock;
  std::vector<std::function<void()>> calls;
};

PendingCalls& pendingCalls() {
  static PendingCalls* pending = new PendingCalls;  // never destroyed: other threads may post late
  return *pending;
}

}  // namespace

// An empty function is ignored and does not wake the loop. The call is queued before the wake
// event is posted, so when the loop wakes the call is already waiting.
void Application::callOnUiThread(std::function<void()> call) {
  if (!call) return;
  {
    PendingCalls& p = pendingCalls();
    std::lock_guard<std::mutex> held(p.lock);
    p.calls.push_back(std::move(call));
  }
  // Wakes a loop waiting for events; the event itself carries nothing.
  SDL_Event wake{};
  // handleSdlEvent ignores SDL_USEREVENT. The queued calls run in the afterEvent that follows it.
  wake.type = SDL_USEREVENT;
  postEvent(wake);
}

// The queue is swapped out under the lock and run without it, so a call can post more calls
// without deadlocking. Those new calls wait for the next afterEvent, and the order of posting is
// kept.
void Application::runPendingCalls() {
  std::vector<std::function<void()>> calls;
  {
    PendingCalls& p = pendingCalls();
    std::lock_guard<std::mutex> held(p.lock);
    calls.swap(p.calls);
  }
  for (auto& c : calls) c();
}

// The lock is held across the push, as the header requires. SDL_PushEvent returns 1 on success, 0
// when a filter drops the event and a negative value on error, and only 1 counts as true.
bool Application::postEvent(const SDL_Event& e) {
  std::lock_guard<std::mutex> held(windowLifetimeLock());
  SDL_Event copy = e;
  return SDL_PushEvent(&copy) == 1;
}

// ---- loop

int Application::run() {
  updateWindows();
  // quit_ is checked before any wait, so a quit() made before run() ends the run after the first
  // update.
  while (!quit_) {
    bool anyOpen = false;
    for (auto& w : windows_) anyOpen = anyOpen || w->isOpen();
    if (!anyOpen) break;
    pumpOne(nextTimeout());
    fireTimers();
    updateWindows();
  }
  // The end of the run closes what is left (windows never shown, or all of
  // them after quit()) while the program's objects are still alive.
  for (std::size_t i = windows_.size(); i-- > 0;) {
    if (i < windows_.size() && !windows_[i]->isClosing()) windows_[i]->closeImmediately();
  }
  // Destroys the windows just closed and runs what was deferred. The flags are then reset: after
  // quit(3) this run returns 3, and the next run returns 0 unless quit is called again.
  afterEvent();
  const int code = exitCode_;
  quit_ = false;
  exitCode_ = 0;
  return code;
}

void Application::quit(int code) {
  quit_ = true;
  exitCode_ = code;
}

void Application::terminate() {
  // A Cancel may open another modal window; each pass closes what is up.
  for (int pass = 0; pass < 8 && topModal(); ++pass) {
    std::vector<WindowHandle> modals;
    for (Window* m : modalStack_) modals.push_back(m->handle());
    for (auto it = modals.rbegin(); it != modals.rend(); ++it) {
      Window* m = it->get();
      if (!m || !m->isOpen()) continue;
      m->requestClose();
      // One whose close box asks first closes all the same.
      if (m->isOpen()) m->close();
    }
  }
  // Top-level windows only, newest first. A window blocked by a modal that refused to close is not
  // closed; the modal is raised instead.
  for (std::size_t i = windows_.size(); i-- > 0;) {
    if (i < windows_.size() && windows_[i]->parent() == nullptr) deliverCloseRequest(windows_[i].get());
  }
}

// The serial is taken now, so the call does nothing if the application has gone or been replaced.
// For example, with serial 1 captured, destruction makes it 2 and a new application makes it 3, so
// 3 ≠ 1 and the call is skipped.
void Application::terminateFromAnyThread() {
  const std::uint64_t serial = appSerial.load();
  callOnUiThread([serial] {
    if (theApp && appSerial.load() == serial) theApp->terminate();
  });
}

// A negative timeout, which nextTimeout returns when no window has a deadline, waits with no
// limit. After the first event, everything already queued is drained without waiting. Returns
// false on a timeout or an SDL error.
bool Application::pumpOne(int timeoutMs) {
  SDL_Event e;
  const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
  if (!got) return false;
  handleSdlEvent(e);
  afterEvent();
  while (SDL_PollEvent(&e)) {
    handleSdlEvent(e);
    afterEvent();
  }
  return true;
}

void Application::processEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    handleSdlEvent(e);
    afterEvent();
  }
  // Runs even when no event came, so posted calls and deferred widgets are still handled.
  afterEvent();
  fireTimers();
  updateWindows();
}

void Application::runUntilIdle() {
  // Capped at 100 rounds so that code which keeps posting events cannot hold the caller forever.
  for (int i = 0; i < 100; ++i) {
    processEvents();
    // Collects pending window-system events into the queue before it is counted.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0 && deferred_.empty()) break;
  }
}

void Application::repaintWhileBusy() {
  SDL_PumpEvents();
  // The queue is counted with a null buffer and then fetched. The fetch can return fewer events,
  // so the vector is shrunk to the number actually taken, and an error counts as 0.
  std::vector<SDL_Event> queued(
      static_cast<std::size_t>(std::max(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT))));
  const int got = queued.empty() ? 0
                                 : SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_GETEVENT,
                                                  SDL_FIRSTEVENT, SDL_LASTEVENT);
  queued.resize(static_cast<std::size_t>(std::max(0, got)));
  std::vector<SDL_Event> kept;
  kept.reserve(queued.size());
  for (const SDL_Event& e : queued) {
    const bool paints = e.type == SDL_WINDOWEVENT &&
                        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                         e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED);
    if (paints) {
      handleSdlEvent(e);
    } else {
      kept.push_back(e);
    }
  }
  // SDL_ADDEVENT appends to the queue, so the events kept go back in their original order.
  // afterEvent is not called, so posted calls and deferred destruction wait for the loop.
  if (!kept.empty()) SDL_PeepEvents(kept.data(), static_cast<int>(kept.size()), SDL_ADDEVENT, 0, 0);
  updateWindows();
}

// Runs posted calls first, then deferred widgets, then closed windows; a call may close a window
// and still have it removed in the same pass.
void Application::afterEvent() {
  runPendingCalls();
  flushDeferred();
  destroyClosedWindows();
}

// Destroying a batch can defer more widgets. Moving the batch out first sends new entries to
// deferred_, and the loop repeats until a batch adds nothing.
void Application::flushDeferred() {
  while (!deferred_.empty()) {
    auto batch = std::move(deferred_);
    deferred_.clear();
    batch.clear();
  }
}

void Application::destroyDefer(std::unique_ptr<Widget> w) {
  if (w) deferred_.push_back(std::move(w));
}

// With no application, w is destroyed when this function returns.
void Application::destroyLater(std::unique_ptr<Widget> w) {
  if (!w) return;
  if (theApp) theApp->destroyDefer(std::move(w));
  // Without an application there is no event in progress: destroy now.
}

// Searches again from the start after each removal, because destroying a window may close others
// and invalidate iterators. Each window leaves windows_ before its destructor runs.
void Application::destroyClosedWindows() {
  for (;;) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [](auto& w) { return w->isClosing(); });
    if (it == windows_.end()) break;
    std::unique_ptr<Window> dead = std::move(*it);
    windows_.erase(it);
    dead.reset();
  }
}

void Application::updateWindows() {
  // Uses an index because update() may add windows; windows added this way are updated in the same
  // pass.
  for (std::size_t i = 0; i < windows_.size(); ++i) windows_[i]->update();
}

// A deadline of 0 means the window has none; otherwise it is the earliest SDL_GetTicks64 time. For
// example, next 5250 and now 5000 gives 250. An overdue deadline gives 0, and the wait is capped
// at 60000 ms.
int Application::nextTimeout() const {
  std::uint64_t next = 0;
  for (auto& w : windows_) {
    const std::uint64_t d = w->nextDeadline();
    if (d && (!next || d < next)) next = d;
  }
  if (!next) return -1;
  const std::uint64_t now = SDL_GetTicks64();
  return next <= now ? 0 : int(std::min<std::uint64_t>(next - now, 60000));
}

void Application::fireTimers() {
  const std::uint64_t now = SDL_GetTicks64();
  // Every window whose deadline has passed gets onTimer once per pass, all with the same now.
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    const std::uint64_t d = windows_[i]->nextDeadline();
    if (d && d <= now) windows_[i]->onTimer(now);
  }
}

// ---- settings

int Application::screenDpi() const { return screenDpi_; }
bool Application::setDpiOverride(int dpi) { return tk::setDpiOverride(dpi); }
int Application::dpiOverride() const { return tk::dpiOverride(); }
int Application::dpi() const { return dpiInUse(); }

// Only windows without an icon of their own pick up the new default.
void Application::setDefaultWindowIcon(std::string drawableId) {
  defaultIcon_ = std::move(drawableId);
  for (auto& w : windows_) {
    if (w->icon().empty()) w->applyIcon();
  }
}

void Application::setLanguage(const std::string& id) { Translator::instance().setLanguage(id); }

bool Application::setTheme(const std::string& id) { return tk::setTheme(id); }

void Application::themeChanged() { tk::themeChanged(); }

std::string Application::themeFontFace() const { return currentTheme().fontFace(); }
void Application::setThemeFontFace(const std::string& faces) { currentThemeForUpdate().setFontFace(faces); }
std::int32_t Application::themeFontSize() const { return currentTheme().fontSize(); }
void Application::setThemeFontSize(std::int32_t size) { currentThemeForUpdate().setFontSize(size); }
std::vector<std::string> Application::fontFaces() const { return FontManager::instance().availableFontFaces(); }

void Application::refreshAllWindows() {
  Widget::bumpStyleGeneration();
  for (auto& w : windows_) w->refreshAll();
}

// ---- clipboard, opener

void Application::setClipboardText(const std::u32string& text) { platform_.setClipboardText(toUtf8(text)); }

// Bytes that are not valid UTF-8 become U+FFFD.
std::u32string Application::clipboardText() const { return fromUtf8(LinuxPlatform::clipboardText()); }

bool Application::openWithDefaultProgram(const std::string& target) { return platform_.openWithDefaultProgram(target); }

void Application::showOpenFailure(const OpenFailure& failure) {
  Window* owner = activeWindow();
  // If no window is active, the newest open window owns the box; with no open window at all, the
  // failure is not shown.
  for (auto it = windows_.rbegin(); (!owner || !owner->isOpen()) && it != windows_.rend(); ++it) owner = it->get();
  if (!owner || !owner->isOpen()) return;
  messageBox(*owner, TrText::key("TK_OPEN_ERROR_TITLE"), TrText::plain(openFailureText(failure)), {kActionOk});
}

// ---- windows and modality

Window* Application::adopt(std::unique_ptr<Window> w) {
  // The returned pointer stays valid until destroyClosedWindows removes the window after it
  // closes.
  Window* raw = w.get();
  windows_.push_back(std::move(w));
  return raw;
}

Window* Application::findWindow(std::uint32_t sdlId) const {
  for (auto& w : windows_) {
    if (w->sdlId() == sdlId) return w.get();
  }
  return nullptr;
}

Window* Application::activeWindow() const {
  // With a modal up, an active window it does not block, such as one opened from the modal, stays
  // active; otherwise the modal is active.
  if (Window* m = topModal()) {
    // Windows opened from the modal one may be active above it.
    if (active_ && !isBlocked(active_) && !active_->isClosing()) return active_;
    return m;
  }
  return active_;
}

void Application::setActiveWindow(Window* w) {
  if (w == active_) return;
  Window* old = active_;
  active_ = w;
  // Which window reads as focused is part of every widget's state.
  Widget::bumpStateEpoch();
  // The old window loses focus before the new one gains it.
  if (old) old->handleFocus(false);
  if (w) w->handleFocus(true);
}

Window* Application::topModal() const { return modalStack_.empty() ? nullptr : modalStack_.back(); }

bool Application::isBlocked(const Window* w) const {
  const Window* m = topModal();
  if (!m || !w) return false;
  // Only the top modal and the windows whose parent chain reaches it are free. Example: for main →
  // modal dialog → picker, main is blocked and picker is not.
  for (const Window* x = w; x; x = x->parent()) {
    if (x == m) return false;
  }
  return true;
}

void Application::windowShown(Window* w) {
  // A modal window shown again is not pushed a second time.
  if (w->isModal() && std::find(modalStack_.begin(), modalStack_.end(), w) == modalStack_.end()) {
    modalStack_.push_back(w);
    Widget::bumpStateEpoch();
    // Everything below loses its mouse capture and popups.
    for (auto& other : windows_) {
      if (isBlocked(other.get())) {
        other->cancelCapture();
        other->closeOverlays();
      }
    }
  }
  setActiveWindow(w);
}

void Application::windowClosing(Window* w) {
  // Removes w wherever it sits in the stack, not only from the top. Any drop still being collected
  // for its id is discarded.
  modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), w), modalStack_.end());
  Widget::bumpStateEpoch();
  drops_.erase(w->sdlId());
  if (active_ == w) {
    active_ = nullptr;
    // The window it came from, the modal on top, or the last one open.
    Window* next = topModal();
    if (!next && w->parent() && w->parent()->isOpen()) next = w->parent();
    if (!next) {
      for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->isOpen()) {
          next = it->get();
          break;
        }
      }
    }
    if (next) setActiveWindow(next);
  }
}

// ---- routing

void Application::deliverMouse(Window* w, const MouseEvent& e) {
  if (!w || !w->isOpen()) return;
  // A press on a blocked window raises and activates the top modal; every other mouse event to it
  // is dropped.
  if (isBlocked(w)) {
    if (e.action == MouseAction::Press) {
      if (Window* m = topModal()) {
        SDL_RaiseWindow(m->sdlWindow());
        setActiveWindow(m);
      }
    }
    return;
  }
  if (e.action == MouseAction::Press && active_ != w) setActiveWindow(w);
  w->handleMouse(e);
}

void Application::deliverKey(Window* w, const KeyEvent& event) {
  // A chord counts by what was held when its key went down: Ctrl, Enter,
  // Ctrl released, Enter released is still Ctrl+Enter.
  KeyEvent chord;
  const KeyEvent* ep = &event;
  // The modifier bookkeeping runs before the window checks, so it stays correct while windows are
  // blocked.
  const auto held = std::find_if(downModifiers_.begin(), downModifiers_.end(),
                                 [&](const std::pair<int, unsigned>& k) { return k.first == event.key; });
  // A repeat does not record the modifiers again; a fresh press of a key already recorded
  // overwrites them.
  if (event.isDown() && !event.repeat) {
    if (held != downModifiers_.end())
      held->second = event.modifiers;
    else
      downModifiers_.emplace_back(event.key, event.modifiers);
  } else if (event.isUp()) {
    // On release, if the modifiers differ from those recorded, a copy carrying the recorded
    // modifiers is delivered and the record is removed.
    if (auto it = held; it != downModifiers_.end()) {
      if (it->second != event.modifiers) {
        chord = event;
        chord.modifiers = it->second;
        ep = &chord;
      }
      downModifiers_.erase(it);
    }
  }
  const KeyEvent& e = *ep;
  if (!w || !w->isOpen() || isBlocked(w)) return;
  // erase returns 1 when this key-up was marked to be dropped, which both consumes the mark and
  // drops the event.
  if (e.isUp() && swallowKeyUps_.erase(e.key)) return;
  // A fresh press: any key-up still pending to be dropped was lost on the way.
  if (e.isDown() && !e.repeat) swallowKeyUps_.erase(e.key);
  Window* before = activeWindow();
  w->handleKey(e);
  // A key-down that closed or opened a window must not let its key-up act
  // in the window that is now active.
  if (e.isDown() && !e.repeat && (w->isClosing() || activeWindow() != before)) swallowKeyUps_.insert(e.key);
}

void Application::deliverCloseRequest(Window* w) {
  if (!w || !w->isOpen()) return;
  // A blocked window stays open; the modal is raised instead.
  if (isBlocked(w)) {
    if (Window* m = topModal()) SDL_RaiseWindow(m->sdlWindow());
    return;
  }
  w->requestClose();
}

void Application::deliverDrop(Window* w, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  // A window id that matches no window arrives as null and is still reported, unless a modal is
  // up.
  if (w && (!w->isOpen() || isBlocked(w))) return;
  if (!w && topModal()) return;
  filesDropped(paths, w);
}

void Application::deliverFocus(Window* w, bool gained) {
  if (!w) return;
  if (gained) {
    if (isBlocked(w)) return;
    setActiveWindow(w);
  } else if (active_ == w) {
    w->handleFocus(false);
  }
}

void Application::handleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      MouseEvent m;
      m.action = MouseAction::Move;
      m.buttons = buttons_;
      m.x = e.motion.x;
      m.y = e.motion.y;
      m.modifiers = modifiersOf(SDL_GetModState());
      deliverMouse(findWindow(e.motion.windowID), m);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseEvent m;
      m.button = buttonOf(e.button.button);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      m.action = down ? MouseAction::Press : MouseAction::Release;
      // buttons_ tracks the buttons held, so motion and wheel events report them too.
      if (down)
        buttons_ |= buttonBit(m.button);
      else
        buttons_ &= ~buttonBit(m.button);
      m.buttons = buttons_;
      m.x = e.button.x;
      m.y = e.button.y;
      m.clicks = e.button.clicks;
      m.modifiers = modifiersOf(SDL_GetModState());
      deliverMouse(findWindow(e.button.windowID), m);
      break;
    }
    case SDL_MOUSEWHEEL: {
      Window* w = findWindow(e.wheel.windowID);
      MouseEvent m;
      m.action = MouseAction::Wheel;
      m.buttons = buttons_;
      m.wheelX = e.wheel.x;
      // Flipped wheels are negated so that a positive y means the same direction whatever the
      // system setting; for example, y = 1 flipped becomes -1.
      m.wheelY = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      // Wheel events carry no position, so the window's last known mouse position is used.
      if (w) {
        m.x = w->mousePosition().x;
        m.y = w->mousePosition().y;
      }
      m.modifiers = modifiersOf(SDL_GetModState());
      deliverMouse(w, m);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyEvent k;
      k.action = e.type == SDL_KEYDOWN ? KeyAction::Down : KeyAction::Up;
      // Keypad Enter arrives as Return, so both keys trigger the same shortcuts.
      k.key = e.key.keysym.sym == SDLK_KP_ENTER ? SDLK_RETURN : e.key.keysym.sym;
      k.modifiers = modifiersOf(e.key.keysym.mod);
      k.repeat = e.key.repeat != 0;
      Window* w = findWindow(e.key.windowID);
      // A key event for an unknown window id goes to the active window.
      deliverKey(w ? w : activeWindow(), k);
      break;
    }
    case SDL_TEXTINPUT: {
      KeyEvent k;
      k.action = KeyAction::Text;
      k.text = fromUtf8(e.text.text);
      k.modifiers = modifiersOf(SDL_GetModState());
      Window* w = findWindow(e.text.windowID);
      deliverKey(w ? w : activeWindow(), k);
      break;
    }
    case SDL_WINDOWEVENT: {
      Window* w = findWindow(e.window.windowID);
      if (!w) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          deliverCloseRequest(w);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          deliverFocus(w, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          deliverFocus(w, false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          w->handleResize(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          w->invalidateAll();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          w->handleMouseLeave();
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
          w->maximised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          w->maximised_ = false;
          break;
        default:
          break;
      }
      break;
    }
    case SDL_DROPBEGIN:
      // File names are gathered per window id from the begin event to the complete event, giving
      // one filesDropped per gesture. SDL allocates each name and the receiver frees it with
      // SDL_free.
      drops_[e.drop.windowID].clear();
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        drops_[e.drop.windowID].emplace_back(e.drop.file);
        SDL_free(e.drop.file);
      }
      break;
    case SDL_DROPTEXT:
      // Dropped text is freed and ignored.
      if (e.drop.file) SDL_free(e.drop.file);
      break;
    case SDL_DROPCOMPLETE: {
      auto it = drops_.find(e.drop.windowID);
      if (it == drops_.end()) break;
      // The entry is removed before delivery, so a handler that starts another drop begins with an
      // empty list.
      std::vector<std::string> paths = std::move(it->second);
      drops_.erase(it);
      deliverDrop(findWindow(e.drop.windowID), paths);
      break;
    }
    case SDL_QUIT:
      // A quit request asks each top-level window to close, newest first, and each may still ask
      // the user.
      for (std::size_t i = windows_.size(); i-- > 0;) {
        if (windows_[i]->parent() == nullptr) deliverCloseRequest(windows_[i].get());
      }
      break;
    default:
      break;
  }
}

}  // namespace tk
