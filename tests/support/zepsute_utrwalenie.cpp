#include "zepsute_utrwalenie.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "zepsucie.h"

namespace {

velmora::test::Zepsucie zepsucie;

}  // namespace

namespace velmora::test {

void zepsujUtrwalenie(const std::string& fragment, int kod) { zepsucie.uzbroj(Wzorzec::naKoncu(fragment), kod); }

bool utrwalenieZepsute() { return zepsucie.zepsute(); }

}  // namespace velmora::test

// Every fsync of a program linked with this passes through here.
extern "C" int fsync(int fd) {
  static const auto prawdziwe = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  if (const int kod = zepsucie.zepsujDeskryptor(fd)) {
    errno = kod;
    return -1;
  }
  return prawdziwe(fd);
}
