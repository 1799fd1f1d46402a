#include "zepsute_atrybuty.h"

#include <dlfcn.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string>

#include "zepsucie.h"

namespace {

velmora::test::Zepsucie zepsucie;

// Whether this call on `fd` is an armed one; errno is set where it is.
bool zepsuj(int fd) {
  const int kod = zepsucie.zepsujDeskryptor(fd);
  if (kod != 0) errno = kod;
  return kod != 0;
}

}  // namespace

namespace velmora::test {

void zepsujAtrybuty(const std::string& fragment, int kod, int ile) {
  zepsucie.uzbroj(Wzorzec::gdziekolwiek(fragment), kod, ile);
}

bool atrybutyZepsute() { return zepsucie.zepsute(); }

}  // namespace velmora::test

// Every call of these of a program linked with this passes through here.
extern "C" ssize_t fgetxattr(int fd, const char* nazwa, void* wartosc, size_t rozmiar) noexcept {
  static const auto prawdziwe =
      reinterpret_cast<ssize_t (*)(int, const char*, void*, size_t)>(::dlsym(RTLD_NEXT, "fgetxattr"));
  if (zepsuj(fd)) return -1;
  return prawdziwe(fd, nazwa, wartosc, rozmiar);
}

extern "C" int fsetxattr(int fd, const char* nazwa, const void* wartosc, size_t rozmiar, int flagi) noexcept {
  static const auto prawdziwe =
      reinterpret_cast<int (*)(int, const char*, const void*, size_t, int)>(::dlsym(RTLD_NEXT, "fsetxattr"));
  if (zepsuj(fd)) return -1;
  return prawdziwe(fd, nazwa, wartosc, rozmiar, flagi);
}

extern "C" int fremovexattr(int fd, const char* nazwa) noexcept {
  static const auto prawdziwe = reinterpret_cast<int (*)(int, const char*)>(::dlsym(RTLD_NEXT, "fremovexattr"));
  if (zepsuj(fd)) return -1;
  return prawdziwe(fd, nazwa);
}
