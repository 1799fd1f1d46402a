#include "zepsute_listowanie.h"

#include <dirent.h>
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "zepsucie.h"

namespace {

velmora::test::Zepsucie zepsucie;
// The armed folder's listing once its first entry is read.
std::atomic<DIR*> czytany{nullptr};

// Whether this read of the listing is to fail (which then disarms). The
// fragment names the folder itself, never one below it.
bool zepsuj(DIR* katalog) {
  if (!zepsucie.uzbrojone() || !katalog) return false;
  const int kod = zepsucie.zepsujDeskryptor(::dirfd(katalog), [katalog] {
    if (czytany.load() != katalog) {
      czytany = katalog;
      return false;
    }
    czytany = nullptr;
    return true;
  });
  if (kod != 0) errno = kod;
  return kod != 0;
}

}  // namespace

namespace velmora::test {

void zepsujListowanie(const std::string& fragment, int kod) {
  czytany = nullptr;
  zepsucie.uzbroj(Wzorzec::naKoncu(fragment), kod);
}

bool listowanieZepsute() { return zepsucie.zepsute(); }

}  // namespace velmora::test

// Every readdir of a program linked with this passes through here (the
// program's own and the standard library's directory iterators alike).
extern "C" dirent* readdir(DIR* katalog) {
  static const auto prawdziwe = reinterpret_cast<dirent* (*)(DIR*)>(::dlsym(RTLD_NEXT, "readdir"));
  if (zepsuj(katalog)) return nullptr;
  return prawdziwe(katalog);
}
