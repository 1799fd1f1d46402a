/*
 * Guards the id and number counters: a counter already at the uint64 maximum throws a translated
 * error before any increment, so nastepnyZLicznika never wraps to 0.
 */
#include "core/licznik.h"

#include <limits>
#include <stdexcept>

#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

void sprawdzLicznik(std::uint64_t licznik) {
  if (licznik == std::numeric_limits<std::uint64_t>::max())
    throw std::runtime_error(tk::toUtf8(tk::tr("DOCUMENT_ERROR_ID_COUNTER_FULL")));
}

}  // namespace

void sprawdzLicznikiRekordu(std::uint64_t id, std::uint64_t numer) {
  sprawdzLicznik(id);
  sprawdzLicznik(numer);
}

std::uint64_t nastepnyZLicznika(std::uint64_t& licznik) {
  sprawdzLicznik(licznik);
  return ++licznik;
}

}  // namespace velmora
