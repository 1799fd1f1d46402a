#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/base/platform.h"

namespace tk {

// How a run of the opener went wrong: it could not be started, or it ended
// with an error.
struct OpenFailure {
  std::string target;
  // errno of a start that failed; 0 when it started.
  int startError = 0;
  // waitpid() status of a run that ended.
  int status = 0;
  // What it wrote to standard error.
  std::string errorOutput;
};

// The failure as the user reads it, in the current language: the target and
// the last line of the opener's own message (or its exit status when it
// wrote none).
std::u32string openFailureText(const OpenFailure& failure);

// Starts arguments[0], looked up on PATH, with arguments[1...] and no shell.
// It begins with the signals this program sets for itself (SIGXFSZ ignored,
// the termination signals handled) at their defaults and none blocked; other
// ignores this program was started with pass on. A non-negative errorFd
// becomes its standard error.
// 0 and the child's id in pid, or the errno of the failure.
int startProgram(const std::vector<std::string>& arguments, int errorFd, pid_t& pid);

struct OpenerReports;

// The platform services on Linux, over SDL and xdg-open.
class LinuxPlatform final : public PlatformServices {
 public:
  LinuxPlatform();
  ~LinuxPlatform() override;

  std::string userDataFolder(const std::string& organisation, const std::string& application) override;
  // Runs `xdg-open target` directly (no shell). A target that would read as an
  // option (leading '-') or holds a NUL is refused. The child's standard error
  // and exit status are watched on a thread of their own; a run that fails
  // reaches the failure handler on the loop's thread, later than this returns.
  bool openWithDefaultProgram(const std::string& target) override;
  void setClipboardText(const std::string& utf8) override;

  static std::string clipboardText();

  // Called on the loop's thread for every failed open; failures that come
  // after this object is gone are dropped.
  void setOpenFailureHandler(std::function<void(const OpenFailure&)> handler);

 private:
  std::shared_ptr<OpenerReports> reports_;
};

// SIGTERM, SIGINT and SIGHUP, while one of these lives, end the program the
// way the window manager's close does, whatever modal window is up
// (Application::terminate). The handler only writes to a pipe; a thread of
// its own passes that on to the loop's thread.
class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void watch();
  int pipe_[2] = {-1, -1};
  std::thread watcher_;
};

// Xlib's own error handler ends the process on any protocol error, also on a
// harmless one such as an event sent to a window that was just destroyed.
// This one logs the error to standard error and goes on. SDL's temporary
// handlers, set and restored around its own calls, stack on top of it.
// It stays in place until the display is closed. prepareXErrorHandler()
// comes before SDL_Init, installXErrorHandler() after it, removeXErrorHandler()
// after SDL_Quit, and puts back the handler that was there before. Nothing is
// left in place unless SDL's X11 driver is in use.
void prepareXErrorHandler();
void installXErrorHandler();
void removeXErrorHandler();
// Protocol errors passed over since the start.
std::uint64_t xErrorsIgnored();

}  // namespace tk
