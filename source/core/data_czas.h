#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace velmora {

// Calendar fields of an instant in the local time zone.
struct CzasLokalny {
  std::int64_t rok = 1;
  int miesiac = 1;  // 1..12
  int dzien = 1;    // 1..31
  int godzina = 0;
  int minuta = 0;
  int sekunda = 0;
  std::int64_t ulamek = 0;  // fraction of the second in 100 ns units, 0..9999999
  int dniWMiesiacu = 31;    // days of this month in this year
};

// An instant counted in 100 ns units since 0001-01-01 00:00 UTC, shown in the
// local time zone (TZ is honoured). The zero value is the program's "zero
// date-time". Dates the program reads must lie in years 1 to 9999.
class DataCzas {
 public:
  static constexpr std::int64_t TIKI_NA_SEKUNDE = 10'000'000;
  static constexpr std::int64_t TIKI_EPOKI_UNIX = 621'355'968'000'000'000;
  static constexpr std::int64_t MAKS_TIKI = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t MIN_SEKUNDY_UNIX = -62'135'596'800;
  static constexpr std::int64_t MAKS_SEKUNDY_UNIX = 253'402'300'799;

  constexpr DataCzas() = default;

  static DataCzas teraz();
  static constexpr DataCzas zTikow(std::int64_t tiki) { return DataCzas(tiki); }
  // Nothing when the seconds lie outside years 1 to 9999.
  static std::optional<DataCzas> zSekundUnix(std::int64_t sekundy);
  static std::optional<DataCzas> zSekundUnixBezZnaku(std::uint64_t sekundy);
  // The local calendar time given (the zone's rules decide daylight saving);
  // nothing when the fields are out of range.
  static std::optional<DataCzas> zCzasuLokalnego(int rok, int miesiac, int dzien, int godzina, int minuta, int sekunda,
                                                 std::int64_t ulamek = 0);

  constexpr std::int64_t tiki() const { return tiki_; }
  // Whole Unix seconds, truncated toward zero.
  std::int64_t sekundyUnix() const;
  // The same, limited to the signed 32-bit range, as the files store it.
  std::int32_t sekundyUnix32() const;
  CzasLokalny lokalnie() const;

  friend constexpr auto operator<=>(const DataCzas&, const DataCzas&) = default;

 private:
  constexpr explicit DataCzas(std::int64_t tiki) : tiki_(tiki) {}
  std::int64_t tiki_ = 0;
};

}  // namespace velmora
