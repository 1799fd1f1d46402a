#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

// The project file's exact text form of a JSON value: members in byte order
// of their keys, four blanks per level, "key": value, {} and [] for empties,
// line feeds, no final line end; '"', '\', '/' and C0 controls escaped, every
// other character as UTF-8. Text that is not valid UTF-8 is repaired (U+FFFD)
// rather than written.
std::string zapiszJsonDoTekstu(const nlohmann::json& wartosc);

class PisarzJson;

// The tree of what a writer writes, for callers that want a tree.
nlohmann::json drzewoZapisu(const std::function<void(PisarzJson&)>& zapisz);

// Writes that text form straight from the model into one string, without a
// tree. Members may come in any order: an object whose keys did not come in
// byte order is put in order when it closes (writers that give them in order
// cost nothing more). A key must not repeat within an object.
class PisarzJson {
 public:
  explicit PisarzJson(std::string& wynik) : wynik_(wynik) {}

  void otworzObiekt();
  void zamknijObiekt();
  void otworzTablice();
  void zamknijTablice();
  // Starts a member; its value follows.
  void klucz(std::string_view klucz);

  void tekst(std::string_view tekst);
  void tekst(std::u32string_view tekst);
  void tekst(const char* tekst) { this->tekst(std::string_view(tekst)); }
  void tekst(const std::string& tekst) { this->tekst(std::string_view(tekst)); }
  void tekst(const std::u32string& tekst) { this->tekst(std::u32string_view(tekst)); }
  template <typename T>
    requires std::is_integral_v<T>
  void liczba(T n) {
    if constexpr (std::is_signed_v<T>) {
      liczbaZeZnakiem(static_cast<std::int64_t>(n));
    } else {
      liczbaBezZnaku(static_cast<std::uint64_t>(n));
    }
  }
  // A value already in its text form (a number, null).
  void surowa(std::string_view tekst);

  // A member in one call.
  template <typename T>
  void pole(std::string_view k, const T& wartosc) {
    klucz(k);
    if constexpr (std::is_integral_v<T>) {
      liczba(wartosc);
    } else {
      tekst(wartosc);
    }
  }

 private:
  struct Poziom {
    bool tablica;
    std::size_t poczatek;  // just after the opening bracket
    std::size_t pierwszyCzlonek;
    std::uint32_t liczba;
  };
  struct Czlonek {
    std::size_t klucz;  // the key's bytes, inside its quotes
    std::size_t dlugoscKlucza;
    std::size_t od;  // indentation, key, value
    std::size_t doKonca;
  };

  void przedWartoscia();
  void nowyElement();
  void zamknijCzlonek();
  void liczbaZeZnakiem(std::int64_t n);
  void liczbaBezZnaku(std::uint64_t n);
  void napis(std::string_view poprawny);
  void uporzadkuj(const Poziom& poziom);

  std::string& wynik_;
  std::vector<Poziom> poziomy_;
  std::vector<Czlonek> czlonki_;
  std::string bufor_;
  bool poKluczu_ = false;
};

}  // namespace velmora
