#include "toolkit/gui/app/platform_linux.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "toolkit/gui/app/application.h"

#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

extern char** environ;

namespace tk {

std::string LinuxPlatform::userDataFolder(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) return {};
  std::string result(path);
  SDL_free(path);
  return result;
}

struct OpenerReports {
  std::function<void(const OpenFailure&)> handler;
};

LinuxPlatform::LinuxPlatform() : reports_(std::make_shared<OpenerReports>()) {}

LinuxPlatform::~LinuxPlatform() = default;

void LinuxPlatform::setOpenFailureHandler(std::function<void(const OpenFailure&)> handler) {
  reports_->handler = std::move(handler);
}

namespace {

constexpr std::size_t kMaxErrorOutput = 4000;

void keep(std::string& out, const char* data, ssize_t n) {
  if (n > 0 && out.size() < kMaxErrorOutput) out.append(data, std::min(std::size_t(n), kMaxErrorOutput - out.size()));
}

// On the loop's thread, while the platform that started the opener lives.
void report(std::weak_ptr<OpenerReports> reports, OpenFailure failure) {
  Application::callOnUiThread([reports = std::move(reports), failure = std::move(failure)] {
    const std::shared_ptr<OpenerReports> r = reports.lock();
    if (!r) return;
    logWarning("cannot open \"" + failure.target +
               "\": " + (failure.errorOutput.empty() ? toUtf8(openFailureText(failure)) : failure.errorOutput));
    if (r->handler) r->handler(failure);
  });
}

// Runs on a thread of its own: gathers the opener's standard error until it
// has ended, and reports a failed run.
void watchOpener(pid_t pid, int fd, OpenFailure failure, std::weak_ptr<OpenerReports> reports) {
  char buffer[1024];
  bool open = true;
  for (;;) {
    if (open) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
          keep(failure.errorOutput, buffer, n);
        } else if (n == 0 || errno != EINTR) {
          open = false;
        }
      }
    }
    const pid_t r = ::waitpid(pid, &failure.status, open ? WNOHANG : 0);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) {
      failure.status = 0;
      break;
    }
  }
  // What it wrote just before it ended.
  ::fcntl(fd, F_SETFL, O_NONBLOCK);
  for (ssize_t n; open && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno != EINTR) break;
    keep(failure.errorOutput, buffer, n);
  }
  if (!WIFEXITED(failure.status) || WEXITSTATUS(failure.status) != 0) report(std::move(reports), failure);
  // A program the opener started may still hold the pipe: it is drained
  // until that program lets go, so that it never writes into a closed pipe.
  ::fcntl(fd, F_SETFL, 0);
  for (ssize_t n; open && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno != EINTR) break;
  }
  ::close(fd);
}

// The last line with text: the generic opener first reports every browser it
// tried and did not find, and its conclusion comes last.
std::string lastLine(const std::string& text) {
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  if (last == std::string::npos) return {};
  const std::size_t newline = text.find_last_of('\n', last);
  const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
  const std::string line = text.substr(start, last + 1 - start);
  return line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
}

}  // namespace

int startProgram(const std::vector<std::string>& arguments, int errorFd, pid_t& pid) {
  if (arguments.empty()) return EINVAL;
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Ignored signals and the mask survive exec. The signals this program sets
  // for itself go back to their defaults; an ignore it was started with (as
  // under nohup) passes on as it came.
  sigset_t defaults;
  sigset_t none;
  sigemptyset(&defaults);
  sigemptyset(&none);
  for (const int s : {SIGXFSZ, SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, s);
  posix_spawn_file_actions_t actions;
  int rc = posix_spawn_file_actions_init(&actions);
  if (rc != 0) return rc;
  posix_spawnattr_t attributes;
  rc = posix_spawnattr_init(&attributes);
  if (rc != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return rc;
  }
  if (errorFd >= 0) rc = posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
  if (rc == 0) rc = posix_spawnattr_setsigdefault(&attributes, &defaults);
  if (rc == 0) rc = posix_spawnattr_setsigmask(&attributes, &none);
  if (rc == 0) rc = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (rc == 0) rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

std::u32string openFailureText(const OpenFailure& f) {
  std::u32string reason;
  if (f.startError != 0) {
    reason = fill(tr("TK_OPEN_CANNOT_START_%s"), {fromUtf8(std::strerror(f.startError))});
  } else if (const std::string output = lastLine(f.errorOutput); !output.empty()) {
    reason = fromUtf8(output);  // bad bytes show as U+FFFD
  } else if (WIFSIGNALED(f.status)) {
    reason = fill(tr("TK_OPEN_ENDED_BY_SIGNAL_%s"), {fromUtf8(std::to_string(WTERMSIG(f.status)))});
  } else {
    reason = fill(tr("TK_OPEN_ENDED_WITH_STATUS_%s"), {fromUtf8(std::to_string(WEXITSTATUS(f.status)))});
  }
  return fill(tr("TK_OPEN_FAILED_%s"), {fromUtf8(f.target)}) + U"\n\n" + reason;
}

bool LinuxPlatform::openWithDefaultProgram(const std::string& target) {
  if (target.empty() || target.front() == '-' || target.find('\0') != std::string::npos) {
    logWarning("refused to open \"" + target + "\"");
    return false;
  }
  OpenFailure failure;
  failure.target = target;
  int errorPipe[2];
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
    failure.startError = errno;
    report(reports_, std::move(failure));
    return false;
  }
  pid_t pid = 0;
  const int rc = startProgram({"xdg-open", target}, errorPipe[1], pid);
  ::close(errorPipe[1]);
  if (rc != 0) {
    ::close(errorPipe[0]);
    failure.startError = rc;
    report(reports_, std::move(failure));
    return false;
  }
  // xdg-open may wait for the program it starts; the loop never waits for it.
  std::thread(watchOpener, pid, errorPipe[0], std::move(failure), std::weak_ptr<OpenerReports>(reports_)).detach();
  return true;
}

void LinuxPlatform::setClipboardText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

std::string LinuxPlatform::clipboardText() {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string result(text);
  SDL_free(text);
  return result;
}

// ---- termination signals

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<int> signalPipe{-1};
struct sigaction previousActions[3];

void onTerminationSignal(int number) {
  const int saved = errno;
  const int fd = signalPipe.load();
  const unsigned char byte = static_cast<unsigned char>(number);
  if (fd >= 0) (void)!::write(fd, &byte, 1);
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  if (::pipe2(pipe_, O_CLOEXEC) != 0) {
    logWarning(std::string("termination signals not handled: ") + std::strerror(errno));
    return;
  }
  // A full pipe drops the signal; there is one pending already.
  ::fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
  signalPipe = pipe_[1];
  watcher_ = std::thread([this] { watch(); });
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(kTerminationSignals[i], &action, &previousActions[i]);
  }
}

TerminationSignals::~TerminationSignals() {
  if (pipe_[0] < 0) return;
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
    ::sigaction(kTerminationSignals[i], &previousActions[i], nullptr);
  signalPipe = -1;
  const unsigned char stop = 0;
  while (::write(pipe_[1], &stop, 1) < 0 && errno == EINTR) {
  }
  watcher_.join();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void TerminationSignals::watch() {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t n = ::read(pipe_[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == 0) return;
    Application::terminateFromAnyThread();
  }
}

// ---- X protocol errors

namespace {

// Xlib's XErrorEvent, whose layout is part of its ABI; Xlib's header is left
// out for its macros (None, Bool, ...), which clash with the toolkit's names.
struct XErrorEvent {
  int type;
  void* display;
  unsigned long resourceid;
  unsigned long serial;
  unsigned char error_code;
  unsigned char request_code;
  unsigned char minor_code;
};
using XErrorHandlerFn = int (*)(void*, XErrorEvent*);
using XSetErrorHandlerFn = XErrorHandlerFn (*)(XErrorHandlerFn);

std::atomic<std::uint64_t> xErrors{0};
// Our own reference to Xlib, from before SDL_Init until after SDL_Quit: SDL
// may unload the library when it quits, and the handler is put back after.
void* xlib = nullptr;
XSetErrorHandlerFn setErrorHandler = nullptr;
XErrorHandlerFn previousXHandler = nullptr;

// May run on any thread that reads from a connection: no Xlib calls, no logger.
int onXError(void*, XErrorEvent* e) {
  xErrors.fetch_add(1);
  std::fprintf(stderr, "X protocol error ignored: error %d, request %d.%d, resource 0x%lx, serial %lu\n",
               int(e->error_code), int(e->request_code), int(e->minor_code), e->resourceid, e->serial);
  return 0;
}

}  // namespace

void prepareXErrorHandler() {
  if (xlib) return;
  // The copy SDL loads, or has loaded already. SDL keeps the handler it finds
  // and puts it back before it closes the display, which delivers the errors
  // still on their way: that has to be ours.
  xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!xlib) return;
  setErrorHandler = reinterpret_cast<XSetErrorHandlerFn>(::dlsym(xlib, "XSetErrorHandler"));
  if (!setErrorHandler) {
    ::dlclose(xlib);
    xlib = nullptr;
    return;
  }
  previousXHandler = setErrorHandler(&onXError);
}

void installXErrorHandler() {
  if (!xlib) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) {
    removeXErrorHandler();
    return;
  }
  // In place of SDL's, which ends the process as Xlib's does.
  setErrorHandler(&onXError);
}

void removeXErrorHandler() {
  if (!xlib) return;
  setErrorHandler(previousXHandler);
  ::dlclose(xlib);
  xlib = nullptr;
  setErrorHandler = nullptr;
}

std::uint64_t xErrorsIgnored() { return xErrors.load(); }

}  // namespace tk
