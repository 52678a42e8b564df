/*
 * Checks the minute of the local day worked out from UTC seconds and a zone offset in seconds, and
 * that the ticking clock looks the offset up again only when the minute changes.
 */
#include "window/world_clock.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(LocalMinute, MidnightIsZeroAndAMinuteBeforeIs1439) {
  constexpr std::int64_t day = 86'400;
  const std::int64_t midnight_utc = 20'000 * day;
  EXPECT_EQ(local_minute_of_day(midnight_utc, 0), 0u);
  EXPECT_EQ(local_minute_of_day(midnight_utc - 60, 0), 1439u);
  // Local midnight two hours east of UTC.
  EXPECT_EQ(local_minute_of_day(midnight_utc - 7200, 7200), 0u);
  EXPECT_EQ(local_minute_of_day(midnight_utc - 7260, 7200), 1439u);
  // 30 - 3600 = -3570 seconds rounds down to minute -60, which wraps to 1440 - 60.
  EXPECT_EQ(local_minute_of_day(30, -3600), 1380u);  // before 1970 locally
}

TEST(LocalMinute, TheZoneIsAskedOnceAMinute) {
  MinuteClock clock;
  int asked = 0;
  const auto zone = [&](std::int64_t) {
    ++asked;
    return std::int64_t{3600};
  };
  // 120 + 3600 = 3720 seconds, minute 62.
  EXPECT_EQ(tick_local_minute(clock, 120, zone), 62u);
  EXPECT_EQ(tick_local_minute(clock, 179, zone), 62u);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(tick_local_minute(clock, 180, zone), 63u);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(tick_local_minute(clock, std::nullopt, zone), std::nullopt);
}

}  // namespace
}  // namespace kelvane
