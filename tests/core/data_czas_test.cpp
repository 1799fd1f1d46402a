/*
 * Checks DataCzas: round trips through Unix seconds at and beyond its limits, truncation of ticks
 * toward zero, clamping to 32 bits, local calendar fields including leap days, and the ordering of
 * successive clock readings.
 */
#include "core/data_czas.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

TEST(DataCzas, UnixSecondsRoundTripAndTruncation) {
  // The set includes zero, a negative value and both limits, and each must come back exactly.
  for (std::int64_t s : {std::int64_t{0}, std::int64_t{1700000000}, std::int64_t{-5}, DataCzas::MAKS_SEKUNDY_UNIX,
                         DataCzas::MIN_SEKUNDY_UNIX}) {
    auto d = DataCzas::zSekundUnix(s);
    ASSERT_TRUE(d) << s;
    EXPECT_EQ(d->sekundyUnix(), s);
  }
  // Toward zero on both sides of the epoch.
  EXPECT_EQ(DataCzas::zTikow(DataCzas::TIKI_EPOKI_UNIX + 15'000'000).sekundyUnix(), 1);
  EXPECT_EQ(DataCzas::zTikow(DataCzas::TIKI_EPOKI_UNIX - 15'000'000).sekundyUnix(), -1);
}

TEST(DataCzas, OutOfRangeSecondsAreRefused) {
  EXPECT_FALSE(DataCzas::zSekundUnix(DataCzas::MAKS_SEKUNDY_UNIX + 1));
  EXPECT_FALSE(DataCzas::zSekundUnix(DataCzas::MIN_SEKUNDY_UNIX - 1));
  EXPECT_FALSE(DataCzas::zSekundUnix(std::numeric_limits<std::int64_t>::max()));
  // The unsigned entry point refuses the largest 64-bit value but takes an ordinary in-range date.
  EXPECT_FALSE(DataCzas::zSekundUnixBezZnaku(std::numeric_limits<std::uint64_t>::max()));
  EXPECT_TRUE(DataCzas::zSekundUnixBezZnaku(4102444800u));
}

TEST(DataCzas, ClampedTo32Bits) {
  // Values above the 32-bit range clamp to its maximum and values below it to its minimum; a
  // default-constructed DataCzas also reads as the minimum.
  EXPECT_EQ(DataCzas::zSekundUnix(4102444800)->sekundyUnix32(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(DataCzas::zSekundUnix(-4102444800)->sekundyUnix32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(DataCzas().sekundyUnix32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(DataCzas::zSekundUnix(2147483647)->sekundyUnix32(), 2147483647);
}

TEST(DataCzas, LocalFieldsRoundTrip) {
  // 29 February of the leap year 2024, with a fraction that must survive the trip to local fields.
  auto d = DataCzas::zCzasuLokalnego(2024, 2, 29, 13, 14, 15, 2'500'000);
  ASSERT_TRUE(d);
  const CzasLokalny c = d->lokalnie();
  EXPECT_EQ(c.rok, 2024);
  EXPECT_EQ(c.miesiac, 2);
  EXPECT_EQ(c.dzien, 29);
  EXPECT_EQ(c.godzina, 13);
  EXPECT_EQ(c.minuta, 14);
  EXPECT_EQ(c.sekunda, 15);
  EXPECT_EQ(c.ulamek, 2'500'000);
  EXPECT_EQ(c.dniWMiesiacu, 29);
  // 2023 has no 29 February and year 10000 is out of range, so both are refused.
  EXPECT_FALSE(DataCzas::zCzasuLokalnego(2023, 2, 29, 0, 0, 0));
  EXPECT_FALSE(DataCzas::zCzasuLokalnego(10000, 1, 1, 0, 0, 0));
}

TEST(DataCzas, NowIsOrdered) {
  const DataCzas a = DataCzas::teraz();
  const DataCzas b = DataCzas::teraz();
  EXPECT_LE(a, b);
  // A reading of the clock is later than a default-constructed value.
  EXPECT_GT(a, DataCzas());
}

}  // namespace
}  // namespace velmora
