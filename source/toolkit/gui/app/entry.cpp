#include "toolkit/gui/app/entry.h"

#include <SDL.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "toolkit/base/logger.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/platform_linux.h"
#include "toolkit/gui/graphics/font.h"

namespace {

// The stacks of the last exceptions thrown on this thread, taken where they
// were thrown: by the time the start-up catches one the stack has been
// unwound, and destructors on the way may have thrown and caught others.
constexpr int kMaxFrames = 64;
struct ThrowRecord {
  const void* object = nullptr;
  int count = 0;
  void* frames[kMaxFrames];
};
constexpr int kRecords = 8;
thread_local ThrowRecord throwRecords[kRecords];
thread_local int nextRecord = 0;

using CxaThrow = void (*)(void*, void*, void (*)(void*));

}  // namespace

// Every throw passes here on its way to the C++ runtime's own __cxa_throw.
extern "C" [[noreturn]] void __cxa_throw(void* thrown, void* type, void (*destroy)(void*)) {
  static const CxaThrow next = reinterpret_cast<CxaThrow>(::dlsym(RTLD_NEXT, "__cxa_throw"));
  ThrowRecord& r = throwRecords[nextRecord];
  nextRecord = (nextRecord + 1) % kRecords;
  r.object = thrown;
  r.count = ::backtrace(r.frames, kMaxFrames);
  if (!next) std::abort();
  next(thrown, type, destroy);
  std::abort();  // never reached: the runtime does not return
}

namespace tk {

namespace {

// "module(mangled+0x1f) [0x...]" with the name demangled where it can be.
std::string frameText(const char* symbol) {
  std::string line(symbol);
  const auto open = line.find('(');
  const auto plus = line.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  const std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  if (status == 0 && plain) line = line.substr(0, open + 1) + plain + line.substr(plus);
  std::free(plain);
  return line;
}

// The stack of the throw of this exception object; of the last throw when the
// object is not known (null, or not among the recent ones).
std::string stackText(const void* object) {
  const ThrowRecord* record = &throwRecords[(nextRecord + kRecords - 1) % kRecords];
  for (const ThrowRecord& r : throwRecords) {
    if (object && r.object == object) record = &r;
  }
  std::string text;
  char** symbols = ::backtrace_symbols(record->frames, record->count);
  if (!symbols) return text;
  for (int i = 1; i < record->count; ++i) {  // from the thrower, past this hook
    text += frameText(symbols[i]);
    text += '\n';
  }
  std::free(symbols);
  return text;
}

ProgramEntry& entrySlot() {
  static ProgramEntry entry = nullptr;
  return entry;
}

int& boxSetting() {
  // -1: not decided yet, read the environment on first use.
  static int setting = -1;
  return setting;
}

// The message, then "Stack trace:" on a line of its own, then the stack of
// the throw (empty when nothing was thrown).
void reportFatal(const std::string& message, bool withStack, const void* object = nullptr) {
  std::string text = message + "\nStack trace:\n";
  if (withStack) text += stackText(object);
  std::fprintf(stderr, "Error: %s", text.c_str());
  std::fflush(stderr);
  logError("Exception: " + message);
  if (fatalErrorBoxEnabled()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr);
}

}  // namespace

bool registerProgramEntry(ProgramEntry entry) {
  entrySlot() = entry;
  return true;
}

ProgramEntry registeredProgramEntry() { return entrySlot(); }

void setFatalErrorBoxEnabled(bool enabled) { boxSetting() = enabled ? 1 : 0; }

bool fatalErrorBoxEnabled() {
  if (boxSetting() < 0) {
    const char* env = std::getenv("TK_FATAL_ERROR_BOX");
    boxSetting() = (env && std::strcmp(env, "0") == 0) ? 0 : 1;
  }
  return boxSetting() == 1;
}

int runProgram(int argc, char** argv, ProgramEntry entry) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  if (!entry) {
    reportFatal("the program has no entry function", false);
    return 1;
  }
  // A write past the file-size limit (ulimit -f) fails with EFBIG like any
  // other failed write, rather than ending the program with what it holds.
  // The caller's action comes back whole: handler, flags and mask.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct RestoreSizeSignal {
    struct sigaction previous {};
    bool saved = false;
    ~RestoreSizeSignal() {
      if (saved) ::sigaction(SIGXFSZ, &previous, nullptr);
    }
  } restoreSizeSignal;
  restoreSizeSignal.saved = ::sigaction(SIGXFSZ, &ignore, &restoreSizeSignal.previous) == 0;
  try {
    Application app;
    // Fontconfig reads its configuration while the program sets itself up. Not
    // before SDL: a second thread makes every stdio call take a lock, and Xlib
    // reads its compose table a character at a time while SDL starts.
    FontManager::instance().prepareInBackground();
    TerminationSignals signals;
    return entry(args);
  } catch (const std::exception& e) {
    // The exception object's own address is what its throw recorded.
    reportFatal(e.what(), true, dynamic_cast<const void*>(&e));
  } catch (...) {
    reportFatal("unknown error", true);
  }
  return 1;
}

}  // namespace tk
