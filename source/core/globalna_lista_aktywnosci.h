#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/abstrakcyjna_lista_aktywnosci.h"
#include "core/aktywnosc.h"
#include "core/aktywnosc_projektu.h"
#include "core/aktywnosc_wpisu.h"
#include "core/data_czas.h"
#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class ElementListyKontrolnej;
class Komentarz;
class Link;
class Wpis;

// The project's history: owns every activity record, hands out activity ids
// and numbers from two project-wide counters, records each kind of change
// (into the project history and the card's own one) and reads and writes the
// "activities" section of the project file.
class GlobalnaListaAktywnosci : public AbstrakcyjnaListaAktywnosci {
 public:
  explicit GlobalnaListaAktywnosci(Dokument& dokument);
  ~GlobalnaListaAktywnosci() override;

  GlobalnaListaAktywnosci(const GlobalnaListaAktywnosci&) = delete;
  GlobalnaListaAktywnosci& operator=(const GlobalnaListaAktywnosci&) = delete;

  std::uint32_t liczba() const override;
  Aktywnosc* aktywnosc(std::uint32_t indeks) const override;

  // The record operations take the moment of the change first and, for the
  // kinds with two values, the value before the change first. The card ones
  // return null, and move no counter, when given no card (or no comment,
  // checklist item or link). Recording marks nothing modified.
  virtual AktywnoscWpisDodano* dodajWpisDodano(const DataCzas& data, Wpis* wpis);
  virtual AktywnoscWpisZmienionoTyp* dodajZmienionoTyp(const DataCzas& data, Wpis* wpis, std::uint64_t staryTyp,
                                                       std::uint64_t nowyTyp);
  virtual AktywnoscWpisZmienionoTytul* dodajZmienionoTytul(const DataCzas& data, Wpis* wpis,
                                                           const std::u32string& staryTytul,
                                                           const std::u32string& nowyTytul);
  virtual AktywnoscWpisZmienionoOpis* dodajZmienionoOpis(const DataCzas& data, Wpis* wpis,
                                                         const std::u32string& staryOpis,
                                                         const std::u32string& nowyOpis);
  virtual AktywnoscWpisZmienionoPoczatkoweOszacowanie* dodajZmienionoPoczatkoweOszacowanie(
      const DataCzas& data, Wpis* wpis, std::uint64_t stareOszacowanie, std::uint64_t noweOszacowanie);
  virtual AktywnoscWpisZmienionoAktualneOszacowanie* dodajZmienionoAktualneOszacowanie(const DataCzas& data, Wpis* wpis,
                                                                                       std::uint64_t stareOszacowanie,
                                                                                       std::uint64_t noweOszacowanie);
  virtual AktywnoscWpisZmienionoStatus* dodajZmienionoStatus(const DataCzas& data, Wpis* wpis,
                                                             std::uint64_t staryStatus, std::uint64_t nowyStatus);
  virtual AktywnoscWpisDodanoKomentarz* dodajDodanoKomentarz(const DataCzas& data, Wpis* wpis, Komentarz* komentarz);
  virtual AktywnoscWpisZmienionoZaznaczenieElementListyKontrolnej* dodajZmienionoZaznaczenieElementuListyKontrolnej(
      const DataCzas& data, Wpis* wpis, ElementListyKontrolnej* element, bool stareZaznaczenie, bool noweZaznaczenie);
  virtual AktywnoscWpisUsunietoElementListyKontrolnej* dodajUsunietoElementListyKontrolnej(
      const DataCzas& data, Wpis* wpis, ElementListyKontrolnej* element);
  virtual AktywnoscWpisZmienionoTrescElementListyKontrolnej* dodajZmienionoTrescElementuListyKontrolnej(
      const DataCzas& data, Wpis* wpis, ElementListyKontrolnej* element, const std::u32string& staryTekst,
      const std::u32string& nowyTekst);
  virtual AktywnoscWpisDodanoElementListyKontrolnej* dodajDodanoElementListyKontrolnej(const DataCzas& data, Wpis* wpis,
                                                                                       ElementListyKontrolnej* element);
  virtual AktywnoscWpisDodanoLink* dodajDodanoLink(const DataCzas& data, Wpis* wpis, Link* link);
  virtual AktywnoscWpisUsunietoLink* dodajUsunietoLink(const DataCzas& data, Wpis* wpis, Link* link);
  virtual AktywnoscWpisZmieninoNazweLinku* dodajZmienionoNazweLinku(const DataCzas& data, Wpis* wpis, Link* link,
                                                                    const std::u32string& staraNazwa,
                                                                    const std::u32string& nowaNazwa);
  virtual AktywnoscProjektZmienionoNazwe* dodajProjektZmienionoNazwe(const DataCzas& data,
                                                                     const std::u32string& staraNazwa,
                                                                     const std::u32string& nowaNazwa);
  virtual AktywnoscProjektZmienionoOpis* dodajProjektZmienionoOpis(const DataCzas& data,
                                                                   const std::u32string& staryOpis,
                                                                   const std::u32string& nowyOpis);

  // Destroys every record and sets both counters to 0.
  virtual void wyczysc();
  // Takes every record of the other list (of another document) and its
  // counters; the other is left empty.
  void przejmij(GlobalnaListaAktywnosci& inna);
  // Raise the counter by one and return it.
  virtual std::uint64_t nastepnyId();
  virtual std::uint64_t nastepnyNumer();
  // Replaces the value by the "activities" section.
  void zapiszDoJSON(nlohmann::json& wynik) const;
  virtual void zapisz(PisarzJson& p) const;
  // Reads the section into the empty list; faults become warnings.
  virtual void wczytajZJSON(const WezelJson& sekcja, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);
  // The record of the item's kind, read from it; null when it is unusable.
  virtual std::unique_ptr<Aktywnosc> utworzAktywnoscZJSON(const WezelJson& item,
                                                          std::vector<std::u32string>& ostrzezenia, Dokument& dokument);

  std::uint64_t maxId() const { return maxId_; }
  std::uint64_t maxNumer() const { return maxNumer_; }

  // Lookups the records use while they are read. During wczytajZJSON they go
  // through indexes built once for the load (the same first match as the
  // document's and collections' own searches); otherwise they ask those.
  Wpis* znajdzWpis(std::uint64_t id) const;
  Komentarz* znajdzKomentarz(std::uint64_t id) const;
  Link* znajdzLink(std::uint64_t id) const;

 private:
  // Appends a record, gives it the next number and files it with its card.
  template <typename T>
  T* zarejestruj(std::unique_ptr<T> aktywnosc, Wpis* wpis);

  struct Indeksy;

  Dokument& dokument_;
  std::vector<std::unique_ptr<Aktywnosc>> aktywnosci_;
  std::uint64_t maxId_ = 0;
  std::uint64_t maxNumer_ = 0;
  std::unique_ptr<Indeksy> indeksy_;
};

}  // namespace velmora
