#include "zepsute_utrwalenie.h"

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
std::atomic<bool> uzbrojone{false};
std::atomic<bool> zepsute{false};

// The path of the open file, as /proc names it; empty where it cannot tell.
std::string sciezkaDeskryptora(int fd) {
  char sciezka[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), sciezka, sizeof sciezka);
  return n > 0 ? std::string(sciezka, static_cast<std::size_t>(n)) : std::string();
}

// Whether this fsync is the armed one (which then disarms). Only the last
// name counts: a folder's fragment is in the paths of its files too.
bool zepsuj(int fd) {
  if (!uzbrojone.load()) return false;
  const std::string sciezka = sciezkaDeskryptora(fd);
  std::lock_guard blokada(straz);
  const std::size_t gdzie = sciezka.rfind(fragmentSciezki);
  if (!uzbrojone || gdzie == std::string::npos ||
      sciezka.find('/', gdzie + fragmentSciezki.size()) != std::string::npos) {
    return false;
  }
  uzbrojone = false;
  zepsute = true;
  errno = kodBledu;
  return true;
}

}  // namespace

namespace velmora::test {

void zepsujUtrwalenie(const std::string& fragment, int kod) {
  std::lock_guard blokada(straz);
  fragmentSciezki = fragment;
  kodBledu = kod;
  zepsute = false;
  uzbrojone = !fragment.empty();
}

bool utrwalenieZepsute() { return zepsute; }

}  // namespace velmora::test

// Every fsync of a program linked with this passes through here.
extern "C" int fsync(int fd) {
  static const auto prawdziwe = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  if (zepsuj(fd)) return -1;
  return prawdziwe(fd);
}
