#include "zepsute_przemianowanie.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "zepsucie.h"

namespace {

velmora::test::Zepsucie zepsucie;
std::atomic<bool> bezFlag{false};

// Whether this rename to `cel` is the armed one; errno is set where it is.
bool zepsuj(const char* cel) {
  const int kod = zepsucie.zepsuj(cel);
  if (kod != 0) errno = kod;
  return kod != 0;
}

}  // namespace

namespace velmora::test {

void zepsujPrzemianowanie(const std::string& fragment, int kod) {
  zepsucie.uzbroj(Wzorzec::gdziekolwiek(fragment), kod);
}

bool przemianowanieZepsute() { return zepsucie.zepsute(); }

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
  if (zepsucie.uzbrojone() && na) {
    std::string cel = na;
    if (na[0] != '/' && folderNa != AT_FDCWD) {
      const std::string folder = velmora::test::sciezkaDeskryptora(folderNa);
      if (!folder.empty()) cel = folder + "/" + na;
    }
    if (zepsuj(cel.c_str())) return -1;
  }
  return prawdziwe(folderZ, z, folderNa, na);
}
