#pragma once

#include <cstdint>

namespace velmora {

class Aktywnosc;

// Read-only view of a list of activities: the activity log works on it, so it
// can show the whole project's history or one card's.
class AbstrakcyjnaListaAktywnosci {
 public:
  virtual ~AbstrakcyjnaListaAktywnosci() = default;

  virtual std::uint32_t liczba() const = 0;
  // The caller keeps the index below liczba().
  virtual Aktywnosc* aktywnosc(std::uint32_t indeks) const = 0;
};

}  // namespace velmora
