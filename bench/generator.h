#pragma once

#include <cstdint>

namespace velmora {

class Dokument;

// Builds large projects in code for the benchmarks. Deterministic for a seed.
struct ParametryGeneratora {
  std::uint32_t liczbaWpisow = 10000;    // spread over the six lists
  std::uint32_t maksElementowListy = 6;  // checklist items per card: 0..max
  std::uint32_t maksKomentarzy = 4;      // comments per card: 0..max
  std::uint32_t slowaTytulu = 5;
  std::uint32_t slowaOpisu = 30;
  std::uint64_t ziarno = 2024;
};

// Resets the document and fills it.
void wygenerujProjekt(Dokument& dokument, const ParametryGeneratora& parametry = {});

// Installs the English string table of the source tree, when it is there, so
// that the names the filter compares are real words.
void zaladujTabeleAngielska();

}  // namespace velmora
