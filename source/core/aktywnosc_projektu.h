#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/aktywnosc.h"
#include "core/wezel_json.h"

namespace velmora {

// The member of "old_data" and "new_data", and whether a missing one reads as
// "Unknown" (else empty).
struct RodzajProjektu : RodzajAktywnosci {
  const char* klucz;
  bool domyslnieNieznany;
};

// Changes of the project's name or description: no card, no snapshot, and the
// card-type mask never hides them.
class AktywnoscProjektu : public AktywnoscZmianyTekstu<Aktywnosc> {
 public:
  const std::u32string& staraWartosc() const { return stary_; }
  const std::u32string& nowaWartosc() const { return nowy_; }

  std::u32string tekstElementu() const override;
  void zapiszDane(PisarzJson& p) const override;
  bool wczytajDaneZJSON(const WezelJson& item, std::vector<std::u32string>& ostrzezenia, Dokument& dokument) override;

 protected:
  explicit AktywnoscProjektu(const RodzajProjektu& rodzaj) : AktywnoscZmianyTekstu(rodzaj) {}
  AktywnoscProjektu(const RodzajProjektu& rodzaj, std::uint64_t id, const DataCzas& data, const std::u32string& stara,
                    const std::u32string& nowa);

 private:
  const RodzajProjektu& rodzajProjektu() const { return static_cast<const RodzajProjektu&>(rodzaj()); }
};

class AktywnoscProjektZmienionoNazwe : public AktywnoscProjektu {
 public:
  AktywnoscProjektZmienionoNazwe();
  AktywnoscProjektZmienionoNazwe(std::uint64_t id, const DataCzas& data, const std::u32string& staraNazwa,
                                 const std::u32string& nowaNazwa);
};

class AktywnoscProjektZmienionoOpis : public AktywnoscProjektu {
 public:
  AktywnoscProjektZmienionoOpis();
  AktywnoscProjektZmienionoOpis(std::uint64_t id, const DataCzas& data, const std::u32string& staryOpis,
                                const std::u32string& nowyOpis);
};

}  // namespace velmora
