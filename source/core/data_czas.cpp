/*
 * Converts a DataCzas instant, counted in 100 ns ticks from year 1, to and from Unix seconds, the
 * system clock and local calendar fields. Conversions from Unix seconds reject values outside
 * years 1 to 9999. Local calendar fields are checked before mktime sees them. Both local
 * conversions call ustawStrefe first, so tzset has run before mktime or localtime_r reads the
 * zone.
 */
#include "core/data_czas.h"

#include <time.h>

#include <limits>

namespace velmora {

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool czyPrzestepny(std::int64_t rok) { return (rok % 4 == 0 && rok % 100 != 0) || rok % 400 == 0; }

int dniMiesiaca(std::int64_t rok, int miesiac) {
  static constexpr int kDni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (miesiac == 2 && czyPrzestepny(rok)) return 29;
  // Months 1 to 12 index entries 0 to 11. February takes 28 from the table only when the leap test
  // above has failed.
  return kDni[(miesiac - 1) % 12];
}

void ustawStrefe() {
  // The static's initializer runs once, on the first call, and C++ makes that first run
  // thread-safe, so tzset is not repeated on later calls.
  static const bool ustawiona = [] {
    tzset();
    return true;
  }();
  (void)ustawiona;
}

}  // namespace

DataCzas DataCzas::teraz() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // Nanoseconds become ticks by dividing by 100. One second and 500 ns past 1970 gives
  // TIKI_EPOKI_UNIX + 10,000,000 + 5.
  return DataCzas(TIKI_EPOKI_UNIX + static_cast<std::int64_t>(ts.tv_sec) * TIKI_NA_SEKUNDE + ts.tv_nsec / 100);
}

std::optional<DataCzas> DataCzas::zSekundUnix(std::int64_t sekundy) {
  if (sekundy < MIN_SEKUNDY_UNIX || sekundy > MAKS_SEKUNDY_UNIX) return std::nullopt;
  return DataCzas(TIKI_EPOKI_UNIX + sekundy * TIKI_NA_SEKUNDE);
}

std::optional<DataCzas> DataCzas::zSekundUnixBezZnaku(std::uint64_t sekundy) {
  if (sekundy > static_cast<std::uint64_t>(MAKS_SEKUNDY_UNIX)) return std::nullopt;
  return zSekundUnix(static_cast<std::int64_t>(sekundy));
}

std::optional<DataCzas> DataCzas::zCzasuLokalnego(int rok, int miesiac, int dzien, int godzina, int minuta, int sekunda,
                                                  std::int64_t ulamek) {
  if (rok < 1 || rok > 9999 || miesiac < 1 || miesiac > 12 || dzien < 1 || dzien > dniMiesiaca(rok, miesiac) ||
      godzina < 0 || godzina > 23 || minuta < 0 || minuta > 59 || sekunda < 0 || sekunda > 59 || ulamek < 0 ||
      ulamek >= TIKI_NA_SEKUNDE) {
    return std::nullopt;
  }
  ustawStrefe();
  tm t{};
  t.tm_year = rok - 1900;
  t.tm_mon = miesiac - 1;
  t.tm_mday = dzien;
  t.tm_hour = godzina;
  t.tm_min = minuta;
  t.tm_sec = sekunda;
  // A value of -1 asks mktime to decide from the zone's rules whether daylight saving applies.
  t.tm_isdst = -1;
  const time_t s = mktime(&t);
  auto wynik = zSekundUnix(static_cast<std::int64_t>(s));
  if (!wynik) return std::nullopt;
  // mktime works only in whole seconds, so the fraction is added after the range check.
  return DataCzas(wynik->tiki_ + ulamek);
}

std::int64_t DataCzas::sekundyUnix() const { return (tiki_ - TIKI_EPOKI_UNIX) / TIKI_NA_SEKUNDE; }

std::int32_t DataCzas::sekundyUnix32() const {
  const std::int64_t s = sekundyUnix();
  // Clamped rather than wrapped: an instant in 2040 is stored as INT32_MAX.
  if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(s);
}

CzasLokalny DataCzas::lokalnie() const {
  ustawStrefe();
  // Calendar fields come from the whole second at or before the instant.
  std::int64_t tiki = tiki_ < 0 ? 0 : (tiki_ > MAKS_TIKI ? MAKS_TIKI : tiki_);
  const std::int64_t odEpoki = tiki - TIKI_EPOKI_UNIX;
  std::int64_t sekundy = odEpoki / TIKI_NA_SEKUNDE;
  std::int64_t ulamek = odEpoki % TIKI_NA_SEKUNDE;
  // Division truncates toward zero, so instants before 1970 need a floor. One tick before the
  // epoch gives 0 and -1, which becomes -1 s and 9,999,999 ticks.
  if (ulamek < 0) {
    ulamek += TIKI_NA_SEKUNDE;
    --sekundy;
  }
  const time_t s = static_cast<time_t>(sekundy);
  tm t{};
  CzasLokalny wynik;
  // If localtime_r fails, the default fields are returned: year 1, January 1, midnight.
  if (localtime_r(&s, &t) == nullptr) return wynik;
  wynik.rok = static_cast<std::int64_t>(t.tm_year) + 1900;
  wynik.miesiac = t.tm_mon + 1;
  wynik.dzien = t.tm_mday;
  wynik.godzina = t.tm_hour;
  wynik.minuta = t.tm_min;
  // A leap second of 60 is reported as 59, so the field stays within 0 to 59.
  wynik.sekunda = t.tm_sec > 59 ? 59 : t.tm_sec;
  wynik.ulamek = ulamek;
  wynik.dniWMiesiacu = dniMiesiaca(wynik.rok, wynik.miesiac);
  return wynik;
}

}  // namespace velmora
