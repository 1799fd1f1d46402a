#include "toolkit/gui/app/platform_linux.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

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

}  // namespace tk
