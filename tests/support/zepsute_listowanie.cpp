#include "zepsute_listowanie.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <string>

namespace {

std::mutex straz;
std::string fragmentSciezki;
int kodBledu = 0;
// The armed folder's listing once its first entry is read.
DIR* czytany = nullptr;
std::atomic<bool> uzbrojone{false};
std::atomic<bool> zepsute{false};

std::string sciezkaFolderu(DIR* katalog) {
  char sciezka[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(::dirfd(katalog));
  const ssize_t n = ::readlink(link.c_str(), sciezka, sizeof sciezka);
  return n > 0 ? std::string(sciezka, static_cast<std::size_t>(n)) : std::string();
}

// Whether this read of the listing is to fail (which then disarms). The
// fragment names the folder itself, never one below it.
bool zepsuj(DIR* katalog) {
  if (!uzbrojone.load() || !katalog) return false;
  const std::string sciezka = sciezkaFolderu(katalog);
  std::lock_guard blokada(straz);
  const std::size_t gdzie = sciezka.rfind(fragmentSciezki);
  if (!uzbrojone || gdzie == std::string::npos ||
      sciezka.find('/', gdzie + fragmentSciezki.size()) != std::string::npos) {
    return false;
  }
  if (czytany != katalog) {
    czytany = katalog;
    return false;
  }
  uzbrojone = false;
  zepsute = true;
  czytany = nullptr;
  errno = kodBledu;
  return true;
}

}  // namespace

namespace velmora::test {

void zepsujListowanie(const std::string& fragment, int kod) {
  std::lock_guard blokada(straz);
  fragmentSciezki = fragment;
  kodBledu = kod;
  czytany = nullptr;
  zepsute = false;
  uzbrojone = !fragment.empty();
}

bool listowanieZepsute() { return zepsute; }

}  // namespace velmora::test

// Every readdir of a program linked with this passes through here (the
// program's own and the standard library's directory iterators alike).
extern "C" dirent* readdir(DIR* katalog) {
  static const auto prawdziwe = reinterpret_cast<dirent* (*)(DIR*)>(::dlsym(RTLD_NEXT, "readdir"));
  if (zepsuj(katalog)) return nullptr;
  return prawdziwe(katalog);
}
