#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/data_czas.h"
#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class Wpis;

// A comment on one card. GlobalnaListaKomentarzy owns it; the card refers to it.
class Komentarz {
 public:
  // Number 0, created now, a fresh UUID; not attached to the card.
  Komentarz(std::uint64_t id, Wpis* wpis, std::u32string tekst);
  virtual ~Komentarz() = default;
  Komentarz(const Komentarz&) = delete;
  Komentarz& operator=(const Komentarz&) = delete;

  virtual Wpis* wpis() const { return wpis_; }
  virtual std::uint64_t id() const { return id_; }
  virtual std::uint64_t numer() const { return numer_; }
  virtual void ustawNumer(std::uint64_t numer);
  virtual const std::u32string& tekst() const { return tekst_; }
  virtual void ustawTekst(const std::u32string& tekst);
  virtual void ustawDateUtworzenia(const DataCzas& data);
  virtual DataCzas dataUtworzenia() const { return dataUtworzenia_; }
  nlohmann::json zapiszDoJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  // Number, text, uuid and date; adds no warning.
  virtual void wczytajZJSON(const WezelJson& obiekt, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);
  // "#C:" and the number.
  virtual std::u32string numerJakoTekst() const;
  virtual std::u32string dataUtworzeniaJakoTekst() const;
  virtual std::u32string jakoTekst() const;

  const std::string& uuid() const { return uuid_; }

 private:
  void zmieniono();

  Wpis* wpis_;
  std::uint64_t id_;
  std::uint64_t numer_ = 0;
  std::string uuid_;
  std::u32string tekst_;
  DataCzas dataUtworzenia_;
};

}  // namespace velmora
