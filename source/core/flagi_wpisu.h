#pragma once

#include <cstdint>
#include <string>

#include "core/flagi_wpisu_kody.h"

namespace velmora {

// The three classifications of a card. Each member is one bit; a stored value is
// valid only when it equals exactly one member, sums serve only as masks.
enum class TypWpisu : std::uint64_t {
  BLAD = 1,
  FUNKCJONALNOSC = 2,
  INFRASTRUKTURA = 4,
  WYDANIE = 8,
  INNE = 16,
  KAMIEN_MILOWY = 32,
};

enum class StatusWpisu : std::uint64_t {
  NOWY = STATUS_NOWY,
  DO_OSZACOWANIA = STATUS_DO_OSZACOWANIA,
  NIEROZPOCZETY = STATUS_NIEROZPOCZETY,
  ROZPOCZETY = STATUS_ROZPOCZETY,
  DO_WERYFIKACJI = STATUS_DO_WERYFIKACJI,
  DO_DOSTARCZENIA = STATUS_DO_DOSTARCZENIA,
  ZAKONCZONY = STATUS_ZAKONCZONY,
  USUNIETY = STATUS_USUNIETY,
  ZARCHIWIZOWANY = STATUS_ZARCHIWIZOWANY,
};

enum class OszacowanieWpisu : std::uint64_t {
  DO_OSZACOWANIA = 1,
  PUNKTY_0 = 2,
  PUNKTY_1 = 4,
  PUNKTY_2 = 8,
  PUNKTY_3 = 16,
  PUNKTY_5 = 32,
  PUNKTY_8 = 64,
};

// Mask of every card type, for filters and counts.
inline constexpr std::uint64_t WSZYSTKIE_TYPY_WPISU = 63;

constexpr std::uint64_t wartosc(TypWpisu t) { return static_cast<std::uint64_t>(t); }
constexpr std::uint64_t wartosc(StatusWpisu s) { return static_cast<std::uint64_t>(s); }
constexpr std::uint64_t wartosc(OszacowanieWpisu o) { return static_cast<std::uint64_t>(o); }

// Translation keys (untranslated); the whole 64-bit value takes part.
std::string kluczTypuWpisu(std::uint64_t typ);
std::string kluczStatusuWpisu(std::uint64_t status);
std::string kluczOszacowania(std::uint64_t oszacowanie);

bool czyPoprawnyTypWpisu(std::uint64_t typ);
bool czyPoprawnyStatusWpisu(std::uint64_t status);
bool czyPoprawneOszacowanie(std::uint64_t oszacowanie);

// Story points of an estimate ("to evaluate" counts as 0).
std::int32_t punktyOszacowania(std::uint64_t oszacowanie);

// Icon ids without extension; empty for no icon.
std::string ikonaTypuWpisu(std::uint64_t typ);
std::string ikonaOszacowania(std::uint64_t oszacowanie);

// The state code of the board list that holds a card in this state (New 1,
// Accepted 2, In progress 8, Done 64, Deleted 128, Archive 256), 0 for a state
// that belongs to no list.
std::uint64_t kodListyStatusu(std::uint64_t status);

inline std::string kluczTypuWpisu(TypWpisu t) { return kluczTypuWpisu(wartosc(t)); }
inline std::string kluczStatusuWpisu(StatusWpisu s) { return kluczStatusuWpisu(wartosc(s)); }
inline std::string kluczOszacowania(OszacowanieWpisu o) { return kluczOszacowania(wartosc(o)); }
inline std::int32_t punktyOszacowania(OszacowanieWpisu o) { return punktyOszacowania(wartosc(o)); }
inline std::string ikonaTypuWpisu(TypWpisu t) { return ikonaTypuWpisu(wartosc(t)); }
inline std::string ikonaOszacowania(OszacowanieWpisu o) { return ikonaOszacowania(wartosc(o)); }
inline std::uint64_t kodListyStatusu(StatusWpisu s) { return kodListyStatusu(wartosc(s)); }

}  // namespace velmora
