/*
 * Table tests for the card flag helpers. Types, statuses and estimates are single-bit codes, and
 * each helper is checked on every valid bit. It is also checked on zero, on two bits together, on
 * the bit after the last defined one, and on a valid bit with an upper-half bit added.
 */
#include "core/flagi_wpisu.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Bit 32: 2 | kGornaPolowa must be rejected even though its low 32 bits are a valid type.
constexpr std::uint64_t kGornaPolowa = std::uint64_t{1} << 32;

TEST(FlagiWpisu, TypKeysAndIcons) {
  struct Przypadek {
    std::uint64_t typ;
    const char* klucz;
    const char* ikona;
    bool poprawny;
  } przypadki[] = {
      {1, "STORY_TYPE_BUG", "blad_kol", true},
      {2, "STORY_TYPE_FEATURE", "funkcjonalnosc_kol", true},
      {4, "STORY_TYPE_INFRASTRUCTURE", "infrastruktura_kol", true},
      {8, "STORY_TYPE_RELEASE", "wydanie_kol", true},
      {16, "CARD_TYPE_OTHER", "inne_kol", true},
      {32, "CARD_TYPE_MILESTONE", "milestone_kol", true},
      {0, "STORY_TYPE_UNKNOWN", "", false},
      {3, "STORY_TYPE_UNKNOWN", "", false},
      {64, "STORY_TYPE_UNKNOWN", "", false},
      {128, "STORY_TYPE_UNKNOWN", "", false},
      {2 | kGornaPolowa, "STORY_TYPE_UNKNOWN", "", false},
      {~std::uint64_t{0}, "STORY_TYPE_UNKNOWN", "", false},
  };
  for (const auto& p : przypadki) {
    // One loop covers every row, so the trace names the code when a check fails.
    SCOPED_TRACE(p.typ);
    EXPECT_EQ(kluczTypuWpisu(p.typ), p.klucz);
    EXPECT_EQ(ikonaTypuWpisu(p.typ), p.ikona);
    EXPECT_EQ(czyPoprawnyTypWpisu(p.typ), p.poprawny);
  }
  // The named value must give the same key as its raw code, 32, does in the table.
  EXPECT_EQ(kluczTypuWpisu(TypWpisu::KAMIEN_MILOWY), "CARD_TYPE_MILESTONE");
}

TEST(FlagiWpisu, StatusKeysValidityAndLists) {
  struct Przypadek {
    std::uint64_t status;
    const char* klucz;
    // The list a status's cards belong to: statuses 2 and 4 both map to list 2, while 8, 16 and 32
    // all map to list 8.
    std::uint64_t lista;
  } przypadki[] = {
      {1, "STORY_STATE_NEW", 1},     {2, "STORY_STATE_TO_EVALUATE", 2}, {4, "STORY_STATE_NOT_STARTED", 2},
      {8, "STORY_STATE_STARTED", 8}, {16, "STORY_STATE_TO_VERIFY", 8},  {32, "STORY_STATE_TO_DELIVER", 8},
      {64, "STORY_STATE_DONE", 64},  {128, "STORY_STATE_DELETED", 128}, {256, "STORY_STATE_ARCHIVED", 256},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.status);
    EXPECT_EQ(kluczStatusuWpisu(p.status), p.klucz);
    EXPECT_TRUE(czyPoprawnyStatusWpisu(p.status));
    EXPECT_EQ(kodListyStatusu(p.status), p.lista);
  }
  // Besides zero and two bits at once, 512 is the bit after the archived status 256.
  for (std::uint64_t zly : {std::uint64_t{0}, std::uint64_t{3}, std::uint64_t{512}, 8 | kGornaPolowa}) {
    SCOPED_TRACE(zly);
    EXPECT_FALSE(czyPoprawnyStatusWpisu(zly));
    // An invalid status belongs to no list, shown by list code 0.
    EXPECT_EQ(kodListyStatusu(zly), 0u);
  }
}

TEST(FlagiWpisu, EstimatePointsKeysAndIcons) {
  struct Przypadek {
    std::uint64_t oszacowanie;
    // Points run 0, 0, 1, 2, 3, 5, 8; code 1 means "to evaluate", with no points and no icon.
    std::int32_t punkty;
    const char* klucz;
    const char* ikona;
  } przypadki[] = {
      {1, 0, "STORY_ESTIMATION_TO_EVALUATE", ""},          {2, 0, "STORY_ESTIMATION_0", "oszacowanie_00_kol"},
      {4, 1, "STORY_ESTIMATION_1", "oszacowanie_01_kol"},  {8, 2, "STORY_ESTIMATION_2", "oszacowanie_02_kol"},
      {16, 3, "STORY_ESTIMATION_3", "oszacowanie_03_kol"}, {32, 5, "STORY_ESTIMATION_5", "oszacowanie_05_kol"},
      {64, 8, "STORY_ESTIMATION_8", "oszacowanie_08_kol"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.oszacowanie);
    EXPECT_TRUE(czyPoprawneOszacowanie(p.oszacowanie));
    EXPECT_EQ(punktyOszacowania(p.oszacowanie), p.punkty);
    EXPECT_EQ(kluczOszacowania(p.oszacowanie), p.klucz);
    EXPECT_EQ(ikonaOszacowania(p.oszacowanie), p.ikona);
  }
  // 6 sets two bits (2 | 4), and 128 is the bit after the last estimate, 64.
  for (std::uint64_t zly : {std::uint64_t{0}, std::uint64_t{128}, std::uint64_t{6}, 4 | kGornaPolowa}) {
    SCOPED_TRACE(zly);
    EXPECT_FALSE(czyPoprawneOszacowanie(zly));
  }
}

}  // namespace
}  // namespace velmora
