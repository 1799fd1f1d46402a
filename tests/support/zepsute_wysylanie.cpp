#include "zepsute_wysylanie.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::mutex straz;
std::string fragmentSciezki;
int kodBledu = 0;
std::atomic<bool> uzbrojone{false};
std::atomic<int> zepsute{0};
std::atomic<long long> spowolnienieMs{0};

std::string sciezkaDeskryptora(int fd) {
  char sciezka[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), sciezka, sizeof sciezka);
  return n > 0 ? std::string(sciezka, static_cast<std::size_t>(n)) : std::string();
}

bool zepsuj(int fd) {
  if (!uzbrojone.load()) return false;
  const std::string sciezka = sciezkaDeskryptora(fd);
  std::lock_guard blokada(straz);
  const std::size_t gdzie = sciezka.rfind(fragmentSciezki);
  if (!uzbrojone || gdzie == std::string::npos ||
      sciezka.find('/', gdzie + fragmentSciezki.size()) != std::string::npos) {
    return false;
  }
  ++zepsute;
  errno = kodBledu;
  return true;
}

}  // namespace

namespace velmora::test {

void zepsujWysylanie(const std::string& fragment, int kod) {
  std::lock_guard blokada(straz);
  fragmentSciezki = fragment;
  kodBledu = kod;
  zepsute = 0;
  uzbrojone = !fragment.empty();
}

int zepsuteWysylania() { return zepsute; }

void spowolnijWysylanie(std::chrono::milliseconds ile) { spowolnienieMs = ile.count(); }

}  // namespace velmora::test

// Every sync_file_range of a program linked with this passes through here.
extern "C" int sync_file_range(int fd, off64_t od, off64_t ile, unsigned int flagi) {
  static const auto prawdziwe =
      reinterpret_cast<int (*)(int, off64_t, off64_t, unsigned int)>(::dlsym(RTLD_NEXT, "sync_file_range"));
  if (zepsuj(fd)) return -1;
  if (const long long ms = spowolnienieMs.load(); ms > 0 && (flagi & SYNC_FILE_RANGE_WAIT_AFTER) != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  return prawdziwe(fd, od, ile, flagi);
}
