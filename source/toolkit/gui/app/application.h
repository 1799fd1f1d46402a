#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/base/signal.h"
#include "toolkit/gui/app/events.h"
#include "toolkit/gui/app/platform_linux.h"

union SDL_Event;

namespace tk {

class Window;
class Widget;

// The one application object: SDL, the windows, the message loop, modality,
// deferred destruction and the global settings (DPI, dialog mode, icon).
// Everything runs on one thread.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& instance();
  static Application* current();

  // Runs until the last shown window has closed (or quit()); then closes the
  // windows left and returns the exit code.
  int run();
  // Ends the run at the next pass of the loop (or the next run at once).
  void quit(int code = 0);
  // A termination signal: every modal window closes as its Cancel would (as
  // its close box does), then every top-level window is asked to close as the
  // window manager asks. Only what that close asks (a question) waits.
  void terminate();
  // From any thread: terminate() on the loop's thread of the application
  // alive now; dropped when that one is gone before it runs.
  static void terminateFromAnyThread();
  // Handles what is pending without waiting, then the deferred work, layout
  // and drawing. For tests and tools.
  void processEvents();
  // processEvents() until no event is pending and nothing is left to draw.
  void runUntilIdle();
  // For a long task on the loop's thread: answers the window system and
  // redraws what is due (windows uncovered or resized), and nothing else
  // runs; input and every other event stay queued, in order, for the loop.
  void repaintWhileBusy();

  // Puts an event in the queue from any thread. SDL 2.26 wakes a waiting loop
  // with an X event sent to one of its windows, and may pick one that is being
  // destroyed; posting and destroying windows therefore never overlap.
  static bool postEvent(const SDL_Event& e);
  // Held while an SDL window is destroyed and while an event is posted.
  static std::mutex& windowLifetimeLock();
  // From any thread: runs the call on the loop's thread after the event in
  // progress (or at the next pass of the loop, which it wakes), in the order
  // given. Calls still waiting when the process ends are dropped.
  static void callOnUiThread(std::function<void()> call);
  // Runs the calls waiting now; the loop does this by itself.
  static void runPendingCalls();

  // Destroys the widget after the current event. Null is ignored.
  static void destroyLater(std::unique_ptr<Widget> w);
  void flushDeferred();

  // ---- settings
  int screenDpi() const;
  // 0 or 72..500; answers false (and keeps the old value) otherwise.
  bool setDpiOverride(int dpi);
  int dpiOverride() const;
  int dpi() const;
  void setDialogMode(int mode) { dialogMode_ = mode; }
  int dialogMode() const { return dialogMode_; }
  void setDefaultWindowIcon(std::string drawableId);
  const std::string& defaultWindowIcon() const { return defaultIcon_; }
  void setLanguage(const std::string& id);
  // Theme id as a resource id; logs and uses the built-in theme on failure.
  bool setTheme(const std::string& id);
  // Drops the caches, then restyles, re-measures and redraws every window.
  void themeChanged();
  // The current theme's root font: a comma list of faces ("" = the theme's
  // own) and a size (bit 28 = DPI-scaled points). Send themeChanged() after.
  std::string themeFontFace() const;
  void setThemeFontFace(const std::string& faces);
  std::int32_t themeFontSize() const;
  void setThemeFontSize(std::int32_t size);
  // Installed font families; throws std::runtime_error when they cannot be listed.
  std::vector<std::string> fontFaces() const;

  // ---- clipboard, opener
  void setClipboardText(const std::u32string& text);
  std::u32string clipboardText() const;
  bool openWithDefaultProgram(const std::string& target);
  // An error box over the active window naming the target and the reason;
  // the platform calls it for every open that failed.
  void showOpenFailure(const OpenFailure& failure);

  // Files dropped on a window: one notification per drop gesture.
  Signal<void(const std::vector<std::string>&, Window*)> filesDropped;

  // ---- windows and modality
  const std::vector<std::unique_ptr<Window>>& windows() const { return windows_; }
  Window* findWindow(std::uint32_t sdlId) const;
  Window* activeWindow() const;
  void setActiveWindow(Window* w);
  // The modal window on top, or null.
  Window* topModal() const;
  // True when a modal window blocks input to w.
  bool isBlocked(const Window* w) const;

  // ---- event routing (SDL events and injected ones take the same path)
  void handleSdlEvent(const SDL_Event& e);
  void deliverMouse(Window* w, const MouseEvent& e);
  void deliverKey(Window* w, const KeyEvent& e);
  void deliverCloseRequest(Window* w);
  void deliverDrop(Window* w, const std::vector<std::string>& paths);
  void deliverFocus(Window* w, bool gained);
  // The next key-up of this key is dropped (its key-down was consumed by
  // something that went away or changed the active window).
  void swallowKeyUp(int key) { swallowKeyUps_.insert(key); }
  // Buttons held as the toolkit saw them.
  unsigned mouseButtons() const { return buttons_; }

  // ---- internals
  Window* adopt(std::unique_ptr<Window> w);
  void windowShown(Window* w);
  void windowClosing(Window* w);
  void refreshAllWindows();
  LinuxPlatform& platformServices() { return platform_; }

 private:
  void destroyDefer(std::unique_ptr<Widget> w);
  bool pumpOne(int timeoutMs);
  void afterEvent();
  void updateWindows();
  void destroyClosedWindows();
  int nextTimeout() const;
  void fireTimers();

  LinuxPlatform platform_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<Window*> modalStack_;
  Window* active_ = nullptr;
  std::vector<std::unique_ptr<Widget>> deferred_;
  std::set<int> swallowKeyUps_;
  // The modifiers held when each key now down went down: a handful at most,
  // kept in a vector so that a key press allocates nothing.
  std::vector<std::pair<int, unsigned>> downModifiers_;
  std::map<std::uint32_t, std::vector<std::string>> drops_;
  unsigned buttons_ = 0;
  int screenDpi_ = 96;
  int dialogMode_ = 0;
  std::string defaultIcon_;
  bool quit_ = false;
  int exitCode_ = 0;
  // Last: they go first, before what their listeners use.
  Connection languageConnection_;
  Connection themeConnection_;
};

}  // namespace tk
