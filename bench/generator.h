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
  // The history: comments topped up to this many, links, activity records.
  std::uint32_t liczbaKomentarzy = 20000;
  std::uint32_t liczbaLinkow = 2000;
  std::uint32_t liczbaAktywnosci = 100000;
};

// Resets the document and fills it.
void wygenerujProjekt(Dokument& dokument, const ParametryGeneratora& parametry = {});

// Adds the comments, links and activity records of the parameters to a
// project of cards (the last step of wygenerujProjekt).
void wygenerujHistorie(Dokument& dokument, const ParametryGeneratora& parametry);

// Installs the English string table of the source tree, when it is there, so
// that the names the filter compares are real words.
void zaladujTabeleAngielska();

}  // namespace velmora
