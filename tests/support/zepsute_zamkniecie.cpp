#include "zepsute_zamkniecie.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>

namespace {

std::mutex straz;
std::string zepsuta;
std::string koncowka;  // with zepsuta as the start; empty: zepsuta is the whole path
std::atomic<bool> uzbrojone{false};
std::atomic<bool> zepsute{false};

int prawdziweZamkniecie(int fd) {
  static const auto prawdziwe = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "close"));
  return prawdziwe(fd);
}

}  // namespace

namespace velmora::test {

void zepsujZamkniecie(const std::string& sciezka) { zepsujZamkniecie(sciezka, ""); }

void zepsujZamkniecie(const std::string& poczatek, const std::string& koniec) {
  std::lock_guard blokada(straz);
  zepsuta = poczatek;
  koncowka = koniec;
  zepsute = false;
  uzbrojone = !poczatek.empty();
}

bool zamkniecieZepsute() { return zepsute; }

}  // namespace velmora::test

// Every close of a program linked with this passes through here.
extern "C" int close(int fd) {
  if (uzbrojone.load()) {
    char nazwa[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), nazwa, sizeof nazwa);
    std::unique_lock blokada(straz);
    const std::string sciezka(nazwa, n > 0 ? static_cast<std::size_t>(n) : 0);
    const bool pasuje = koncowka.empty() ? sciezka == zepsuta
                                         : sciezka.size() >= zepsuta.size() + koncowka.size() &&
                                               sciezka.starts_with(zepsuta) && sciezka.ends_with(koncowka);
    if (n > 0 && uzbrojone && pasuje) {
      uzbrojone = false;
      zepsute = true;
      blokada.unlock();
      prawdziweZamkniecie(fd);
      errno = EIO;
      return -1;
    }
  }
  return prawdziweZamkniecie(fd);
}
