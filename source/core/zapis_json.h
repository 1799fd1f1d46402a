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
// cost nothing more). A key must not repeat within an object. The string holds
// the text once the outermost value is complete (until then it may hold spare
// room past the text); an expected size given up front saves its regrowth.
class PisarzJson {
 public:
  // Takes the finished text in pieces of about this size, in order.
  using Ujscie = std::function<void(std::string_view)>;
  static constexpr std::size_t kKawalek = std::size_t{1} << 20;

  explicit PisarzJson(std::string& wynik, std::size_t oczekiwanyRozmiar = 0);
  // The text goes out through one buffer that is used again: a piece leaves
  // once no later member can move it, that is up to the outermost open
  // object not promised in key order (see kluczeWKolejnosci), which is held
  // whole however large it grows. The last piece leaves when the outermost
  // value is complete; nothing leaves after an exception. Whatever the
  // receiver raises comes out of the writer's call.
  explicit PisarzJson(Ujscie ujscie);
  ~PisarzJson();
  PisarzJson(const PisarzJson&) = delete;
  PisarzJson& operator=(const PisarzJson&) = delete;

  void otworzObiekt();
  void zamknijObiekt();
  void otworzTablice();
  void zamknijTablice();
  // The object just opened gets its keys in byte order, so it is not held
  // back for sorting; a key out of order then raises std::logic_error.
  void kluczeWKolejnosci();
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
    bool wKolejnosci;      // keys promised in byte order: may leave before it closes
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

  // Room for n more bytes at the end of the text; the caller moves uzyte_.
  char* miejsce(std::size_t n) {
    if (pojemnosc_ - uzyte_ < n) rosnij(n);
    return dane_ + uzyte_;
  }
  void rosnij(std::size_t n);
  void oddaj();
  void sprawdzKolejnosc(std::string_view klucz);
  void zakoncz();
  void dopisz(std::string_view s);
  void poWartosci();
  void przedWartoscia();
  void nowyElement();
  void liczbaZeZnakiem(std::int64_t n);
  void liczbaBezZnaku(std::uint64_t n);
  void napis(std::string_view poprawny);
  void napis(std::u32string_view tekst);
  void uporzadkuj(const Poziom& poziom);

  // The text goes to this: [0, uzyte_) of dane_, the rest is room.
  std::string* napis_ = nullptr;
  char* dane_ = nullptr;
  std::size_t pojemnosc_ = 0;
  std::size_t uzyte_ = 0;
  std::vector<Poziom> poziomy_;
  std::vector<Czlonek> czlonki_;
  std::string bufor_;
  bool poKluczu_ = false;
  bool porzadkuje_ = false;
  Ujscie ujscie_;
  std::string kawalki_;
  // The last key of each pinned level, as the text has it.
  std::vector<std::string> ostatnieKlucze_;
};

}  // namespace velmora
