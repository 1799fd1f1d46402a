#include "zepsute_zamkniecie.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

#include "zepsucie.h"

namespace {

velmora::test::Zepsucie zepsucie;

int prawdziweZamkniecie(int fd) {
  static const auto prawdziwe = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "close"));
  return prawdziwe(fd);
}

}  // namespace

namespace velmora::test {

void zepsujZamkniecie(const std::string& sciezka) { zepsujZamkniecie(sciezka, ""); }

void zepsujZamkniecie(const std::string& poczatek, const std::string& koniec) {
  zepsucie.uzbroj(koniec.empty() ? Wzorzec::cala(poczatek) : Wzorzec::poczatekIKoniec(poczatek, koniec), EIO);
}

bool zamkniecieZepsute() { return zepsucie.zepsute(); }

}  // namespace velmora::test

// Every close of a program linked with this passes through here.
extern "C" int close(int fd) {
  // Closed for real all the same, as a late write error leaves it.
  if (const int kod = zepsucie.zepsujDeskryptor(fd)) {
    prawdziweZamkniecie(fd);
    errno = kod;
    return -1;
  }
  return prawdziweZamkniecie(fd);
}
