#pragma once

#include <cstdint>

namespace velmora {

// The id and number counters of cards, comments and links hold the largest
// value handed out. One at the type's largest value raises the translated
// "counter full" error rather than wrap onto an id already in use.

// A new record takes an id and a number: both are checked before either
// moves, so that a refused record changes nothing.
void sprawdzLicznikiRekordu(std::uint64_t id, std::uint64_t numer);

// Moves the counter on by one and gives its new value.
std::uint64_t nastepnyZLicznika(std::uint64_t& licznik);

}  // namespace velmora
