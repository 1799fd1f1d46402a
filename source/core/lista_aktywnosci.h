#pragma once

#include <cstdint>
#include <vector>

#include "core/abstrakcyjna_lista_aktywnosci.h"

namespace velmora {

// A plain list of activities it does not own (they belong to the project-wide
// GlobalnaListaAktywnosci): a card's own history, or the rows of the log.
class ListaAktywnosci : public AbstrakcyjnaListaAktywnosci {
 public:
  std::uint32_t liczba() const override;
  Aktywnosc* aktywnosc(std::uint32_t indeks) const override;
  // Removes the entry at the index (below liczba()), keeping the order of the
  // rest, and returns it; the record itself stays alive.
  virtual Aktywnosc* usun(std::uint32_t indeks);
  // Forgets every entry; the records are not touched.
  virtual void wyczysc();
  virtual void dodaj(Aktywnosc* aktywnosc);

  // An allocation hint, no limit.
  void zarezerwuj(std::uint32_t ile) { aktywnosci_.reserve(ile); }

 private:
  std::vector<Aktywnosc*> aktywnosci_;
};

}  // namespace velmora
