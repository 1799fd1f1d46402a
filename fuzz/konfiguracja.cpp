// The configuration reader on arbitrary bytes: it may refuse them, but never
// crash, and whatever it accepts must be written back in a form it reads again
// to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/konfiguracja.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::Konfiguracja k;
  try {
    k.wczytajZTekstu(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    // A refused file leaves the defaults, which must write and read like any other.
  }
  const std::string tekst = k.doTekstu();
  velmora::Konfiguracja ponownie;
  try {
    ponownie.wczytajZTekstu(tekst);
  } catch (const std::exception&) {
    std::abort();
  }
  if (ponownie.doTekstu() != tekst) std::abort();
  return 0;
}
