#include "toolkit/gui/app/platform_linux.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "toolkit/gui/app/application.h"

#include "toolkit/base/logger.h"

extern char** environ;

namespace tk {

std::string LinuxPlatform::userDataFolder(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) return {};
  std::string result(path);
  SDL_free(path);
  return result;
}

bool LinuxPlatform::openWithDefaultProgram(const std::string& target) {
  if (target.empty() || target.front() == '-' || target.find('\0') != std::string::npos) {
    logWarning("refused to open \"" + target + "\"");
    return false;
  }
  return spawnDetached("xdg-open", {target});
}

void LinuxPlatform::setClipboardText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

std::string LinuxPlatform::clipboardText() {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string result(text);
  SDL_free(text);
  return result;
}

bool spawnDetached(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(program);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    logWarning("cannot start " + program + ": " + std::strerror(rc));
    return false;
  }
  // xdg-open may wait for the program it starts; reap it without blocking the loop.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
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
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    quit.quit.timestamp = SDL_GetTicks();
    Application::postEvent(quit);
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
XSetErrorHandlerFn setErrorHandler = nullptr;
XErrorHandlerFn previousXHandler = nullptr;
bool xHandlerInstalled = false;

// May run on any thread that reads from a connection: no Xlib calls, no logger.
int onXError(void*, XErrorEvent* e) {
  xErrors.fetch_add(1);
  std::fprintf(stderr, "X protocol error ignored: error %d, request %d.%d, resource 0x%lx, serial %lu\n",
               int(e->error_code), int(e->request_code), int(e->minor_code), e->resourceid, e->serial);
  return 0;
}

}  // namespace

void installXErrorHandler() {
  if (xHandlerInstalled) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // The very library SDL loaded; nothing is loaded that was not there.
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  setErrorHandler = reinterpret_cast<XSetErrorHandlerFn>(::dlsym(xlib, "XSetErrorHandler"));
  ::dlclose(xlib);  // SDL keeps it loaded
  if (!setErrorHandler) return;
  previousXHandler = setErrorHandler(&onXError);
  xHandlerInstalled = true;
}

void removeXErrorHandler() {
  if (!xHandlerInstalled) return;
  setErrorHandler(previousXHandler);
  xHandlerInstalled = false;
}

std::uint64_t xErrorsIgnored() { return xErrors.load(); }

}  // namespace tk
