#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class GlobalnaListaWpisow;

// Where a card arriving in a board list goes.
enum class PozycjaWstawiania : std::uint64_t {
  POCZATEK = 0,  // top
  KONIEC = 1,    // bottom
};

constexpr std::uint64_t wartosc(PozycjaWstawiania p) { return static_cast<std::uint64_t>(p); }
bool czyPoprawnaPozycjaWstawiania(std::uint64_t pozycja);

// The settings stored in the project file: one insertion position per list.
class UstawieniaProjektu {
 public:
  explicit UstawieniaProjektu(Dokument& dokument) : dokument_(dokument) {}
  virtual ~UstawieniaProjektu() = default;
  UstawieniaProjektu(const UstawieniaProjektu&) = delete;
  UstawieniaProjektu& operator=(const UstawieniaProjektu&) = delete;

  // The position of the document's list that is this very object; top for any other list.
  virtual PozycjaWstawiania pozycjaWstawiania(const GlobalnaListaWpisow& lista) const;
  virtual void ustawDomyslne();
  nlohmann::json doJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  // Invalid or missing values keep what was there; no warning.
  virtual void zJSON(const WezelJson& obiekt, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);

  // Read and written directly by the project window.
  PozycjaWstawiania pozycjaArchiwum = PozycjaWstawiania::POCZATEK;
  PozycjaWstawiania pozycjaZrobionych = PozycjaWstawiania::POCZATEK;
  PozycjaWstawiania pozycjaUsunietych = PozycjaWstawiania::POCZATEK;
  PozycjaWstawiania pozycjaWToku = PozycjaWstawiania::KONIEC;
  PozycjaWstawiania pozycjaZaakceptowanych = PozycjaWstawiania::KONIEC;
  PozycjaWstawiania pozycjaNowych = PozycjaWstawiania::KONIEC;

 private:
  Dokument& dokument_;
};

}  // namespace velmora
