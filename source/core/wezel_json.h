#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

// A read-only view of one JSON value: either a node of the JSON library's tree
// or a place on the tape of the fast parser (the project file's reader). The
// model's readers take this view, so one reader serves both. It answers as the
// library's tree would: an object with a repeated key gives the key's last
// value, a non-negative integer is unsigned, and a missing value is of no kind.
class WezelJson {
 public:
  WezelJson() = default;                                           // a missing value
  WezelJson(const nlohmann::json& wartosc) : drzewo_(&wartosc) {}  // NOLINT(google-explicit-constructor)
  // `tasma` and `napisy` are the parsed document's tape and string buffer;
  // the view is valid while they are.
  static WezelJson zTasmy(const std::uint64_t* tasma, const std::uint8_t* napisy, std::size_t indeks) {
    WezelJson w;
    w.tasma_ = tasma;
    w.napisy_ = napisy;
    w.indeks_ = indeks;
    return w;
  }

  bool istnieje() const { return tasma_ != nullptr || drzewo_ != nullptr; }
  bool czyObiekt() const { return tasma_ ? znak() == '{' : drzewo_ && drzewoObiekt(); }
  bool czyTablica() const { return tasma_ ? znak() == '[' : drzewo_ && drzewoTablica(); }
  bool czyTekst() const { return tasma_ ? znak() == '"' : drzewo_ && drzewoTekst(); }
  // Any integer, signed or not (not a fraction).
  bool czyLiczbaCalkowita() const { return tasma_ ? znak() == 'l' || znak() == 'u' : drzewo_ && drzewoCalkowita(); }
  // A non-negative integer.
  bool czyLiczbaBezZnaku() const {
    return tasma_ ? znak() == 'u' || (znak() == 'l' && static_cast<std::int64_t>(tasma_[indeks_ + 1]) >= 0)
                  : drzewo_ && drzewoBezZnaku();
  }
  // The value of a string; empty for any other kind.
  std::string_view tekst() const {
    if (!tasma_) return drzewoNapis();
    if (znak() != '"') return {};
    const std::uint8_t* p = napisy_ + (tasma_[indeks_] & kMaskaWartosci);
    std::uint32_t dlugosc = 0;
    std::memcpy(&dlugosc, p, sizeof dlugosc);
    return {reinterpret_cast<const char*>(p + sizeof dlugosc), dlugosc};
  }
  // The bits of an integer (two's complement for a negative one).
  std::uint64_t bityLiczby() const { return tasma_ ? tasma_[indeks_ + 1] : drzewoBity(); }

  // The member's value, or a missing value when there is none or this is not
  // an object.
  WezelJson znajdz(std::string_view klucz) const {
    if (!tasma_) return drzewoZnajdz(klucz);
    if (znak() != '{') return {};
    const std::size_t koniec = static_cast<std::uint32_t>(tasma_[indeks_]) - 1;
    std::size_t znaleziony = 0;
    for (std::size_t i = indeks_ + 1; i < koniec;) {
      const WezelJson k = zTasmy(tasma_, napisy_, i);
      if (k.tekst() == klucz) znaleziony = i + 1;  // the last one wins
      i = za(i + 1);
    }
    return znaleziony ? zTasmy(tasma_, napisy_, znaleziony) : WezelJson();
  }
  // Elements of an array, members of an object; 0 for other kinds.
  std::size_t rozmiar() const;
  // Raises the JSON library's own error for looking up a member in a value
  // that is not an object.
  [[noreturn]] void bladNieObiekt(const std::string& klucz) const;

  // Walks the elements of an array (nothing for other kinds).
  class Iterator {
   public:
    WezelJson operator*() const {
      return tasma_ ? zTasmy(tasma_, napisy_, indeks_) : WezelJson(*elementDrzewa(drzewo_, indeks_));
    }
    Iterator& operator++() {
      indeks_ = tasma_ ? WezelJson::zTasmy(tasma_, napisy_, 0).za(indeks_) : indeks_ + 1;
      return *this;
    }
    bool operator!=(const Iterator& inny) const { return indeks_ != inny.indeks_; }

   private:
    friend class WezelJson;
    friend class ZwalniaczTasmy;
    const nlohmann::json* drzewo_ = nullptr;
    const std::uint64_t* tasma_ = nullptr;
    const std::uint8_t* napisy_ = nullptr;
    std::size_t indeks_ = 0;
  };
  Iterator begin() const;
  Iterator end() const;

 private:
  friend class ZwalniaczTasmy;

  static constexpr std::uint64_t kMaskaWartosci = 0x00FFFFFFFFFFFFFFull;

  char znak() const { return static_cast<char>(tasma_[indeks_] >> 56); }
  // The tape index after the value at `i`.
  std::size_t za(std::size_t i) const {
    switch (static_cast<char>(tasma_[i] >> 56)) {
      case '{':
      case '[':
        return static_cast<std::uint32_t>(tasma_[i]);
      case 'l':
      case 'u':
      case 'd':
        return i + 2;
      default:
        return i + 1;
    }
  }

  bool drzewoObiekt() const;
  bool drzewoTablica() const;
  bool drzewoTekst() const;
  bool drzewoCalkowita() const;
  bool drzewoBezZnaku() const;
  std::string_view drzewoNapis() const;
  std::uint64_t drzewoBity() const;
  WezelJson drzewoZnajdz(std::string_view klucz) const;
  static const nlohmann::json* elementDrzewa(const nlohmann::json* tablica, std::size_t i);

  const nlohmann::json* drzewo_ = nullptr;
  const std::uint64_t* tasma_ = nullptr;
  const std::uint8_t* napisy_ = nullptr;
  std::size_t indeks_ = 0;
};

// Gives the parsed document's memory back to the system behind a reader that
// walks one large array once, so that the document shrinks while the model
// grows instead of both being held at the peak. Does nothing for the
// library's tree.
class ZwalniaczTasmy {
 public:
  explicit ZwalniaczTasmy(const WezelJson& tablica);
  // The elements before `nastepny` (of the same array) have been read and
  // will not be read again; their memory goes once enough of it has gathered.
  void przed(const WezelJson::Iterator& nastepny);

 private:
  void zwolnij(const void* od, const void* doo, const std::uint8_t*& zwolnioneDo);

  const std::uint64_t* tasma_ = nullptr;
  const std::uint8_t* napisy_ = nullptr;
  std::size_t indeks_ = 0;         // the first tape word not yet walked
  std::size_t koniecNapisow_ = 0;  // the end of the walked elements' strings
  bool saNapisy_ = false;
  const std::uint8_t* tasmaZwolnionaDo_ = nullptr;
  const std::uint8_t* napisyZwolnioneDo_ = nullptr;
};

}  // namespace velmora
