#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/base/platform.h"

namespace tk {

// The platform services on Linux, over SDL and xdg-open.
class LinuxPlatform final : public PlatformServices {
 public:
  std::string userDataFolder(const std::string& organisation, const std::string& application) override;
  // Runs `xdg-open target` directly (no shell). A target that would read as an
  // option (leading '-') or holds a NUL is refused. The child is reaped.
  bool openWithDefaultProgram(const std::string& target) override;
  void setClipboardText(const std::string& utf8) override;

  static std::string clipboardText();
};

// Starts `program` with the given arguments (argv[0] is added) through
// posix_spawnp and reaps it in the background. Returns false when it could
// not be started.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args);

// SIGTERM, SIGINT and SIGHUP, while one of these lives, end the program the
// way the window manager's close does: each becomes an SDL_QUIT event, which
// asks every top-level window to close. The handler only writes to a pipe; a
// thread of its own turns that into the event.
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
// Does nothing unless SDL's X11 driver is in use; removeXErrorHandler() puts
// back the handler that was there before.
void installXErrorHandler();
void removeXErrorHandler();
// Protocol errors passed over since the start.
std::uint64_t xErrorsIgnored();

}  // namespace tk
