#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ustawienia_projektu.h"
#include "core/wezel_json.h"
#include "core/wpis.h"
#include "core/zapis_json.h"
#include "toolkit/base/signal.h"

namespace velmora {

class Dokument;

// Listener of a list's card count.
using OnZmienionoLiczbeWpisowHandler = std::function<void(std::uint64_t liczba)>;

// The cards of one board list, top first; the list owns them.
class GlobalnaListaWpisow {
 public:
  GlobalnaListaWpisow(Dokument& dokument, std::uint64_t kodStatusu) : dokument_(dokument), kodStatusu_(kodStatusu) {}
  // Clears the list (listeners hear 0), then drops the listeners.
  virtual ~GlobalnaListaWpisow();
  GlobalnaListaWpisow(const GlobalnaListaWpisow&) = delete;
  GlobalnaListaWpisow& operator=(const GlobalnaListaWpisow&) = delete;

  // Takes the card at the top or the bottom and becomes its list.
  virtual void dodaj(std::unique_ptr<Wpis> wpis, PozycjaWstawiania pozycja);
  // Gives the card back to the caller, or null when it is not here. The
  // card's own list stays as it was.
  [[nodiscard]] virtual std::unique_ptr<Wpis> usun(Wpis* wpis);
  virtual void przesunPrzed(Wpis* wpis, Wpis* wzgledem);
  virtual void przesunZa(Wpis* wpis, Wpis* wzgledem);
  // Destroys every card; notifies 0 also for an empty list.
  virtual void wyczysc();
  // Takes every card of the other list (of another document), in order, and
  // becomes their list; the other is left empty. Notifies the new count.
  void przejmij(GlobalnaListaWpisow& inna);
  virtual Dokument& dokument() const { return dokument_; }
  // Inserted at the project's position for this list; the count is notified
  // while the number is still 0.
  virtual Wpis* utworzWpis(std::uint64_t id, std::uint64_t numer);
  virtual std::size_t liczba() const { return wpisy_.size(); }
  virtual Wpis* wpis(std::size_t indeks) const { return wpisy_[indeks].get(); }
  // The top-most card with the id.
  virtual Wpis* znajdz(std::uint64_t id) const;
  nlohmann::json zapiszDoJSON() const;
  virtual void zapisz(PisarzJson& p) const;
  virtual void wczytajZJSON(const WezelJson& tablica, std::vector<std::u32string>& ostrzezenia, Dokument& dokument);
  virtual std::int64_t sumaOszacowan() const;
  virtual std::int64_t sumaAktualnychOszacowan() const;
  virtual std::int64_t sumaMaksymalnychOszacowan() const;
  virtual std::int64_t sumaPozostalychOszacowan() const;
  virtual std::int64_t sumaWykonanychOszacowan() const;
  virtual std::int64_t liczbaWpisowTypu(std::uint64_t maskaTypow) const;
  // Stops at the first non-zero answer and returns it.
  virtual int kazdy(const std::function<int(Wpis&)>& odwiedz) const;

  std::uint64_t kodStatusu() const { return kodStatusu_; }
  // Highest card id and number held (0 for an empty list).
  std::uint64_t najwiekszeId() const;
  std::uint64_t najwiekszyNumer() const;

  // Every card's filter text (Wpis::tekstDoFiltra) in list order, each
  // followed by a line feed, and where each card's text starts. Rebuilt on
  // demand after a card or the list changed; the filter searches it card by
  // card, skipping cards whose byte pairs rule the word out.
  struct TekstDoFiltra {
    std::string tekst;
    std::vector<std::size_t> poczatki;
    // Per card, the byte pairs its text holds, hashed into 256 bits: a word
    // with a pair the card lacks cannot occur in it.
    std::vector<std::array<std::uint64_t, 4>> pary;
  };
  static std::array<std::uint64_t, 4> paryBajtow(const char* tekst, std::size_t dlugosc);
  const TekstDoFiltra& tekstDoFiltra() const;
  void uniewaznijTekstDoFiltra() { tekstDoFiltraAktualny_ = false; }

  tk::Signal<void(std::uint64_t)> zmienionoLiczbeWpisow;

 private:
  std::ptrdiff_t indeks(const Wpis* wpis) const;
  void zmieniono();

  std::vector<std::unique_ptr<Wpis>> wpisy_;
  Dokument& dokument_;
  std::uint64_t kodStatusu_;
  // Lookup by id, rebuilt on demand after the cards changed: loading finds a
  // card for every comment, link and activity.
  mutable std::unordered_map<std::uint64_t, Wpis*> indeksId_;
  mutable bool indeksIdAktualny_ = false;
  mutable TekstDoFiltra tekstDoFiltra_;
  mutable bool tekstDoFiltraAktualny_ = false;
};

}  // namespace velmora
