/*
 * Interposes sync_file_range. While armed, every call on a descriptor whose path matches the
 * final-name fragment fails with the stored code. Otherwise, calls that wait may first sleep for a
 * set delay, and then the real function runs.
 */
#include "zepsute_wysylanie.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "zepsucie.h"

namespace {

velmora::test::Zepsucie zepsucie;
std::atomic<long long> spowolnienieMs{0};

}  // namespace

namespace velmora::test {

void zepsujWysylanie(const std::string& fragment, int kod) {
  // kZawsze keeps every match failing until the pattern is disarmed.
  zepsucie.uzbroj(Wzorzec::naKoncu(fragment), kod, Zepsucie::kZawsze);
}

bool wysylanieZepsute() { return zepsucie.zepsute(); }

void spowolnijWysylanie(std::chrono::milliseconds ile) { spowolnienieMs = ile.count(); }

}  // namespace velmora::test

// Every sync_file_range of a program linked with this passes through here.
extern "C" int sync_file_range(int fd, off64_t od, off64_t ile, unsigned int flagi) {
  // RTLD_NEXT finds the next definition after this one, looked up once.
  static const auto prawdziwe =
      reinterpret_cast<int (*)(int, off64_t, off64_t, unsigned int)>(::dlsym(RTLD_NEXT, "sync_file_range"));
  if (const int kod = zepsucie.zepsujDeskryptor(fd); kod != 0) {
    errno = kod;
    return -1;
  }
  // Only calls that wait after writing are slowed; a failed call returns before any sleep.
  if (const long long ms = spowolnienieMs.load(); ms > 0 && (flagi & SYNC_FILE_RANGE_WAIT_AFTER) != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  return prawdziwe(fd, od, ile, flagi);
}
