#pragma once

// The one main-window double of the tests. It needs only the model's
// interface, so the model tests use it without the toolkit.

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "core/flagi_wpisu_kody.h"
#include "core/interfejsy_widokow.h"

namespace velmora::test {

// Starts with no column, which the project reads as a board not built yet. A
// test puts in the columns it has and may hook the card-window reset.
class GlowneOknoTestowe : public InterfejsGlownegoOkna {
 public:
  // The six board lists: New, Accepted, In progress, Done, Deleted, Archive.
  static constexpr std::array<std::uint64_t, 6> kKodyList{LISTA_NOWE,     LISTA_ZAAKCEPTOWANE, LISTA_W_TRAKCIE,
                                                          LISTA_ZROBIONE, LISTA_USUNIETE,      LISTA_ARCHIWUM};

  InterfejsKolumnyWpisow* kolumnaWpisow(std::uint64_t kodListy) override {
    const auto it = kolumny_.find(kodListy);
    return it == kolumny_.end() ? nullptr : it->second;
  }
  void zamknijOknaKart() override {
    if (przyZamknieciuOkienKart) przyZamknieciuOkienKart();
  }

  // A null column takes the list's column away.
  void ustawKolumne(std::uint64_t kodListy, InterfejsKolumnyWpisow* kolumna) {
    if (kolumna) {
      kolumny_[kodListy] = kolumna;
    } else {
      kolumny_.erase(kodListy);
    }
  }
  // Back to no board, e.g. before the columns are destroyed.
  void usunKolumny() { kolumny_.clear(); }

  // Called by zamknijOknaKart.
  std::function<void()> przyZamknieciuOkienKart;

 private:
  std::map<std::uint64_t, InterfejsKolumnyWpisow*> kolumny_;
};

}  // namespace velmora::test
