#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

// What the program does at start when no project is given on the command line.
enum class DzialaniePoUruchomieniu : std::int32_t {
  NOWY_PROJEKT = 0,
  OSTATNI_PROJEKT = 1,
  WYBRANY_PROJEKT = 2,
};

// How card views are coloured.
enum class KoloryWpisow : std::int32_t {
  DOMYSLNE = 0,
  WG_TYPU_STONOWANE = 1,
  WG_TYPU_INTENSYWNE = 2,
};

bool czyPoprawneDzialaniePoUruchomieniu(std::int64_t wartosc);
bool czyPoprawneKoloryWpisow(std::int64_t wartosc);

struct Marginesy {
  std::int32_t lewy;
  std::int32_t gorny;
  std::int32_t prawy;
  std::int32_t dolny;
};

// The program's own settings, kept in velmora.conf in the per-user data folder.
// Values are kept as read: a window size or font size that could not be used is
// clamped where it is applied, so a bad file never keeps the program from starting.
class Konfiguracja {
 public:
  Konfiguracja();
  virtual ~Konfiguracja() = default;

  // The change-log page of the current language.
  virtual std::string adresListyZmian() const;
  // Every setting back to its default (the constants never change).
  virtual void ustawDomyslne();
  // The theme style of a card view of the given type in the current paint mode.
  virtual std::string nazwaStyluWidokuWpisu(std::uint64_t typWpisu) const;
  // Writes the file safely (temporary file, flush, rename); raises on failure,
  // leaving the old file as it was. Without a per-user folder nothing happens.
  virtual void zapisz() const;
  // Defaults first, then the file when there is one; raises on an unreadable or
  // broken file, and then every setting keeps its default.
  virtual void wczytaj();

  // The configuration file's path, or "" when there is no per-user folder.
  static std::string sciezkaPliku();

  // The reader and writer without the file system (also for the fuzzer).
  void wczytajZTekstu(const std::string& tekst);
  nlohmann::json doJSON() const;
  std::string doTekstu() const;

  DzialaniePoUruchomieniu dzialaniePoUruchomieniu;
  std::string plikDoOtwarcia;
  std::int32_t stanOkna;  // 1 normal, 2 maximised
  std::int32_t oknoX;
  std::int32_t oknoY;
  std::int32_t oknoSzerokosc;
  std::int32_t oknoWysokosc;
  bool filtrujTylkoPoKliknieciu;
  bool widoczneNowe;
  bool widoczneZaakceptowane;
  bool widoczneWToku;
  bool widoczneZrobione;
  bool widoczneUsuniete;
  std::string jezyk;
  KoloryWpisow koloryWpisow;
  std::int32_t dpi;        // 0: the system's
  std::string nazwaFonta;  // empty: the theme's own
  std::int32_t rozmiarFonta;
  bool pokazCoPodKursorem;

  // Shared by several windows; never read from the file.
  static constexpr Marginesy marginesyIkon{2, 1, 2, 1};
  static constexpr std::int32_t wysokoscOknaWpisu = 400;
  static constexpr std::int32_t szerokoscOknaWpisu = 650;
  static constexpr std::string_view domyslneFonty =
      "Helvetica Neue,Verdana,Arial,DejaVu Sans,Liberation Sans,Helvetica,Roboto,Droid Sans";
  static constexpr std::u32string_view wersjaProgramu = U"1.2.2";
  static constexpr std::string_view adresStronyTekst = "https://velmora.tusnelvor.org";
  static constexpr std::string_view adresStronyLink = adresStronyTekst;

  static constexpr std::int32_t STAN_OKNA_NORMALNY = 1;
  static constexpr std::int32_t STAN_OKNA_ZMAKSYMALIZOWANY = 2;
  static constexpr std::string_view nazwaPliku = "velmora.conf";

 protected:
  // Each takes the parsed root; the section readers leave a missing or
  // mistyped member at its default.
  void sprawdzSekcjePliku(const nlohmann::json& korzen) const;
  void wczytajStart(const nlohmann::json& korzen);
  void wczytajOkno(const nlohmann::json& korzen);
  void wczytajGui(const nlohmann::json& korzen);
  void wczytajFiltr(const nlohmann::json& korzen);
};

// The process's one configuration; null until the entry function has set it.
Konfiguracja* konfiguracja();
// Not owned; nullptr clears it.
void ustawKonfiguracje(Konfiguracja* k);

}  // namespace velmora
