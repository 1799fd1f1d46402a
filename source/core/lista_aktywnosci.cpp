/*
 * Keeps activity pointers in a vector, so indices follow insertion order and every removal shifts
 * the later entries down by one.
 */
#include "core/lista_aktywnosci.h"

namespace velmora {

std::uint32_t ListaAktywnosci::liczba() const { return static_cast<std::uint32_t>(aktywnosci_.size()); }

// Unchecked indexing: an index at or past liczba() is undefined behaviour.
Aktywnosc* ListaAktywnosci::aktywnosc(std::uint32_t indeks) const { return aktywnosci_[indeks]; }

Aktywnosc* ListaAktywnosci::usun(std::uint32_t indeks) {
  Aktywnosc* usunieta = aktywnosci_[indeks];
  aktywnosci_.erase(aktywnosci_.begin() + indeks);
  return usunieta;
}

void ListaAktywnosci::wyczysc() { aktywnosci_.clear(); }

void ListaAktywnosci::dodaj(Aktywnosc* aktywnosc) { aktywnosci_.push_back(aktywnosc); }

}  // namespace velmora
