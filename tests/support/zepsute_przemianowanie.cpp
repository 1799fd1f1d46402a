#include "zepsute_przemianowanie.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex straz;
std::string fragmentCelu;
int kodBledu = 0;
std::atomic<bool> uzbrojone{false};
std::atomic<bool> zepsute{false};
std::atomic<bool> bezFlag{false};

// Whether this rename is the armed one (which then disarms).
bool zepsuj(const char* cel) {
  if (!uzbrojone.load() || !cel) return false;
  std::lock_guard blokada(straz);
  if (!uzbrojone || std::strstr(cel, fragmentCelu.c_str()) == nullptr) return false;
  uzbrojone = false;
  zepsute = true;
  errno = kodBledu;
  return true;
}

}  // namespace

namespace velmora::test {

void zepsujPrzemianowanie(const std::string& fragment, int kod) {
  std::lock_guard blokada(straz);
  fragmentCelu = fragment;
  kodBledu = kod;
  zepsute = false;
  uzbrojone = !fragment.empty();
}

bool przemianowanieZepsute() { return zepsute; }

void bezFlagPrzemianowania(bool wlaczone) { bezFlag = wlaczone; }

}  // namespace velmora::test

// Every rename of a program linked with this passes through here.
extern "C" int rename(const char* z, const char* na) {
  static const auto prawdziwe = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  if (zepsuj(na)) return -1;
  return prawdziwe(z, na);
}

extern "C" int renameat2(int folderZ, const char* z, int folderNa, const char* na, unsigned int flagi) {
  static const auto prawdziwe =
      reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned int)>(::dlsym(RTLD_NEXT, "renameat2"));
  if (flagi != 0 && bezFlag.load()) {
    errno = EINVAL;
    return -1;
  }
  if (zepsuj(na)) return -1;
  return prawdziwe(folderZ, z, folderNa, na, flagi);
}

// A rename relative to a folder's descriptor is matched by the whole path.
extern "C" int renameat(int folderZ, const char* z, int folderNa, const char* na) {
  static const auto prawdziwe =
      reinterpret_cast<int (*)(int, const char*, int, const char*)>(::dlsym(RTLD_NEXT, "renameat"));
  if (uzbrojone.load() && na) {
    std::string cel = na;
    if (na[0] != '/' && folderNa != AT_FDCWD) {
      char folder[PATH_MAX];
      const std::string link = "/proc/self/fd/" + std::to_string(folderNa);
      const ssize_t n = ::readlink(link.c_str(), folder, sizeof folder);
      if (n > 0) cel = std::string(folder, static_cast<std::size_t>(n)) + "/" + na;
    }
    if (zepsuj(cel.c_str())) return -1;
  }
  return prawdziwe(folderZ, z, folderNa, na);
}
