#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/komentarz.h"
#include "core/wezel_json.h"
#include "core/zapis_json.h"

namespace velmora {

class Dokument;
class Wpis;

// Every comment of the project, in creation (or file) order, with the comment
// id and number counters.
class GlobalnaListaKomentarzy {
 public:
  explicit GlobalnaListaKomentarzy(Dokument& dokument) : dokument_(dokument) {}
  virtual ~GlobalnaListaKomentarzy();
  GlobalnaListaKomentarzy(const GlobalnaListaKomentarzy&) = delete;
  GlobalnaListaKomentarzy& operator=(const GlobalnaListaKomentarzy&) = delete;

  // Takes the comment and attaches it to its card.
  virtual void dodaj(std::unique_ptr<Komentarz> komentarz);
  virtual Komentarz* utworzKomentarz(Wpis* wpis, const std::u32string& tekst);
  virtual std::uint32_t liczba() const { return static_cast<std::uint32_t>(komentarze_.size()); }
  virtual Komentarz* znajdz(std::uint64_t id) const;
  // Destroys every comment and sets both counters to 0.
  virtual void wyczysc();
  // Takes every record of the other list (of another document) and its
  // counters; the other is left empty.
  void przejmij(GlobalnaListaKomentarzy& inna);
  // Raise the translated counter error rather than wrap.
  virtual std::uint64_t nastepnyId();
  virtual std::uint64_t nastepnyNumer();
  nlohmann::json zapiszDoJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  virtual void wczytajZJSON(const WezelJson& sekcja, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);
  virtual int kazdy(const std::function<int(Komentarz&)>& odwiedz) const;

  std::uint64_t maxId() const { return maxId_; }
  std::uint64_t maxNumer() const { return maxNumer_; }
  // Raises the counters to at least the given values (after a load).
  void podniesLiczniki(std::uint64_t id, std::uint64_t numer);
  Dokument& dokument() const { return dokument_; }

 private:
  std::vector<std::unique_ptr<Komentarz>> komentarze_;
  Dokument& dokument_;
  std::uint64_t maxId_ = 0;
  std::uint64_t maxNumer_ = 0;
};

}  // namespace velmora
