#include "toolkit/gui/app/entry.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "toolkit/base/logger.h"
#include "toolkit/gui/app/application.h"

namespace tk {

namespace {

ProgramEntry& entrySlot() {
  static ProgramEntry entry = nullptr;
  return entry;
}

int& boxSetting() {
  // -1: not decided yet, read the environment on first use.
  static int setting = -1;
  return setting;
}

void reportFatal(const std::string& message) {
  std::fprintf(stderr, "Error: %s\n", message.c_str());
  std::fflush(stderr);
  logError("Exception: " + message);
  if (fatalErrorBoxEnabled()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr);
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
    reportFatal("the program has no entry function");
    return 1;
  }
  try {
    Application app;
    return entry(args);
  } catch (const std::exception& e) {
    reportFatal(e.what());
  } catch (...) {
    reportFatal("unknown error");
  }
  return 1;
}

}  // namespace tk
