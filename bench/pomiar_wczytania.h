#pragma once

namespace velmora {

// The argument that makes the benchmark program a fresh process that loads
// one project and prints what the load cost (its resident memory before and
// after, its peak, the seconds), for a measurement not skewed by memory an
// earlier benchmark freed.
inline constexpr const char* kArgumentPomiaru = "--velmora-measure-load";

// Loads the project and prints "before after peak seconds" (bytes, seconds);
// returns the exit code.
int zmierzWczytanieWTymProcesie(const char* sciezka);

}  // namespace velmora
