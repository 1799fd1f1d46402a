/*
 * Maps a card's type, status and estimate codes to translation keys, icon names, story points and
 * the list a status belongs to, by a linear search in three constant tables. Each public function
 * looks the code up with znajdz and falls back to a fixed default when no entry matches:
 * "STORY_TYPE_UNKNOWN" for a type key, an empty string for the other keys and for icons, and 0 for
 * points and list codes.
 */
#include "core/flagi_wpisu.h"

namespace velmora {

namespace {

struct OpisTypu {
  std::uint64_t wartosc;
  const char* klucz;
  const char* ikona;
};

// Type codes are single bits, but the lookup compares whole values, so a combined mask such as 3
// matches no entry and is treated as an invalid type.
constexpr OpisTypu kTypy[] = {
    {1, "STORY_TYPE_BUG", "blad_kol"},
    {2, "STORY_TYPE_FEATURE", "funkcjonalnosc_kol"},
    {4, "STORY_TYPE_INFRASTRUCTURE", "infrastruktura_kol"},
    {8, "STORY_TYPE_RELEASE", "wydanie_kol"},
    {16, "CARD_TYPE_OTHER", "inne_kol"},
    {32, "CARD_TYPE_MILESTONE", "milestone_kol"},
};

struct OpisStatusu {
  std::uint64_t wartosc;
  const char* klucz;
  std::uint64_t lista;
};

// Several statuses share one list: to-evaluate and not-started both map to LISTA_ZAAKCEPTOWANE,
// while started, to-verify and to-deliver all map to LISTA_W_TRAKCIE.
constexpr OpisStatusu kStatusy[] = {
    {STATUS_NOWY, "STORY_STATE_NEW", LISTA_NOWE},
    {STATUS_DO_OSZACOWANIA, "STORY_STATE_TO_EVALUATE", LISTA_ZAAKCEPTOWANE},
    {STATUS_NIEROZPOCZETY, "STORY_STATE_NOT_STARTED", LISTA_ZAAKCEPTOWANE},
    {STATUS_ROZPOCZETY, "STORY_STATE_STARTED", LISTA_W_TRAKCIE},
    {STATUS_DO_WERYFIKACJI, "STORY_STATE_TO_VERIFY", LISTA_W_TRAKCIE},
    {STATUS_DO_DOSTARCZENIA, "STORY_STATE_TO_DELIVER", LISTA_W_TRAKCIE},
    {STATUS_ZAKONCZONY, "STORY_STATE_DONE", LISTA_ZROBIONE},
    {STATUS_USUNIETY, "STORY_STATE_DELETED", LISTA_USUNIETE},
    {STATUS_ZARCHIWIZOWANY, "STORY_STATE_ARCHIVED", LISTA_ARCHIWUM},
};

struct OpisOszacowania {
  std::uint64_t wartosc;
  std::int32_t punkty;
  const char* klucz;
  const char* ikona;
};

// Codes 1 and 2 both give 0 points, and only code 1 has an empty icon, so ikonaOszacowania returns
// the same empty string for it as for an unknown code; code 32, for example, gives 5 points.
constexpr OpisOszacowania kOszacowania[] = {
    {1, 0, "STORY_ESTIMATION_TO_EVALUATE", ""},          {2, 0, "STORY_ESTIMATION_0", "oszacowanie_00_kol"},
    {4, 1, "STORY_ESTIMATION_1", "oszacowanie_01_kol"},  {8, 2, "STORY_ESTIMATION_2", "oszacowanie_02_kol"},
    {16, 3, "STORY_ESTIMATION_3", "oszacowanie_03_kol"}, {32, 5, "STORY_ESTIMATION_5", "oszacowanie_05_kol"},
    {64, 8, "STORY_ESTIMATION_8", "oszacowanie_08_kol"},
};

template <typename Tabela>
const auto* znajdz(const Tabela& tabela, std::uint64_t wartosc) {
  for (const auto& opis : tabela) {
    if (opis.wartosc == wartosc) return &opis;
  }
  // The cast gives the null pointer the entry's pointer type, so both return statements deduce the
  // same type for the auto return.
  return static_cast<decltype(&tabela[0])>(nullptr);
}

}  // namespace

std::string kluczTypuWpisu(std::uint64_t typ) {
  const auto* opis = znajdz(kTypy, typ);
  return opis ? opis->klucz : "STORY_TYPE_UNKNOWN";
}

// No caller passes a non-member state or estimate; they get an empty key.
std::string kluczStatusuWpisu(std::uint64_t status) {
  const auto* opis = znajdz(kStatusy, status);
  return opis ? opis->klucz : "";
}

std::string kluczOszacowania(std::uint64_t oszacowanie) {
  const auto* opis = znajdz(kOszacowania, oszacowanie);
  return opis ? opis->klucz : "";
}

bool czyPoprawnyTypWpisu(std::uint64_t typ) { return znajdz(kTypy, typ) != nullptr; }
bool czyPoprawnyStatusWpisu(std::uint64_t status) { return znajdz(kStatusy, status) != nullptr; }
bool czyPoprawneOszacowanie(std::uint64_t oszacowanie) { return znajdz(kOszacowania, oszacowanie) != nullptr; }

std::int32_t punktyOszacowania(std::uint64_t oszacowanie) {
  const auto* opis = znajdz(kOszacowania, oszacowanie);
  return opis ? opis->punkty : 0;
}

std::string ikonaTypuWpisu(std::uint64_t typ) {
  const auto* opis = znajdz(kTypy, typ);
  return opis ? opis->ikona : "";
}

std::string ikonaOszacowania(std::uint64_t oszacowanie) {
  const auto* opis = znajdz(kOszacowania, oszacowanie);
  return opis ? opis->ikona : "";
}

std::uint64_t kodListyStatusu(std::uint64_t status) {
  const auto* opis = znajdz(kStatusy, status);
  return opis ? opis->lista : 0;
}

}  // namespace velmora
