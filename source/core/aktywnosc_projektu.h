#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/aktywnosc.h"

namespace velmora {

// Changes of the project's name or description: no card, no snapshot, and the
// card-type mask never hides them.
class AktywnoscProjektu : public Aktywnosc {
 public:
  const std::u32string& staraWartosc() const { return stara_; }
  const std::u32string& nowaWartosc() const { return nowa_; }

  std::u32string staraWartoscJakoTekst() const override;
  std::u32string nowaWartoscJakoTekst() const override;
  std::string nazwaIkony() const override;
  std::u32string tekstElementu() const override;
  std::u32string tekstPodelementu() const override;
  std::u32string jakoTekst() const override;
  bool pasujeDoFiltra(const std::vector<std::u32string>& slowa, std::uint64_t maskaTypowWpisu,
                      std::uint64_t maskaTypowAktywnosci) const override;
  void zapiszDaneDoJSON(nlohmann::json& item) const override;
  bool wczytajDaneZJSON(const nlohmann::json& item, std::vector<std::u32string>& ostrzezenia,
                        Dokument& dokument) override;

 protected:
  // The member of "old_data" and "new_data", and the default of a missing one.
  AktywnoscProjektu(TypAktywnosci typ, std::string klucz, bool domyslnieNieznany);
  AktywnoscProjektu(TypAktywnosci typ, std::string klucz, bool domyslnieNieznany, std::uint64_t id,
                    const DataCzas& data, const std::u32string& stara, const std::u32string& nowa);

 private:
  std::string klucz_;
  bool domyslnieNieznany_;
  std::u32string stara_;
  std::u32string nowa_;
};

class AktywnoscProjektZmienionoNazwe : public AktywnoscProjektu {
 public:
  AktywnoscProjektZmienionoNazwe();
  AktywnoscProjektZmienionoNazwe(std::uint64_t id, const DataCzas& data, const std::u32string& staraNazwa,
                                 const std::u32string& nowaNazwa);

  std::u32string typJakoTekst() const override;
  std::u32string krotkiOpis() const override;
};

class AktywnoscProjektZmienionoOpis : public AktywnoscProjektu {
 public:
  AktywnoscProjektZmienionoOpis();
  AktywnoscProjektZmienionoOpis(std::uint64_t id, const DataCzas& data, const std::u32string& staryOpis,
                                const std::u32string& nowyOpis);

  std::u32string typJakoTekst() const override;
  std::u32string krotkiOpis() const override;
};

}  // namespace velmora
