#include "window/world_clock.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

WildState holding(std::size_t held) {
  WildState visitors;
  visitors.holding = true;
  visitors.held.resize(held);
  return visitors;
}

TEST(FocusTimer, AFocusEndingWithThreeHeldStartsABreakThatLetsThemInOneAtATime) {
  FocusTimer timer{FocusPhase::Focus, 25.0f * 60.0f, false};
  WildState visitors = holding(3);
  step_focus_timer(timer, 25.0f * 60.0f - 1.0f, visitors);
  EXPECT_EQ(timer.phase, FocusPhase::Focus);
  EXPECT_FALSE(visitors.burst.active);
  step_focus_timer(timer, 1.0f, visitors);
  EXPECT_EQ(timer.phase, FocusPhase::Break);
  EXPECT_FLOAT_EQ(timer.left, 300.0f);
  EXPECT_FALSE(visitors.holding);
  EXPECT_TRUE(visitors.burst.active);
  EXPECT_FLOAT_EQ(visitors.burst.remaining, 300.0f);
  EXPECT_FLOAT_EQ(visitors.burst.interval, 100.0f);
  EXPECT_FLOAT_EQ(visitors.burst.timer, 50.0f);
  step_focus_timer(timer, 300.0f, visitors);
  EXPECT_EQ(timer.phase, FocusPhase::Idle);
}

TEST(FocusTimer, TheLongCycleBreaksTenMinutesAndNoneHeldReleasesNothing) {
  FocusTimer timer{FocusPhase::Focus, 1.0f, true};
  WildState visitors = holding(0);
  step_focus_timer(timer, 2.0f, visitors);
  EXPECT_EQ(timer.phase, FocusPhase::Break);
  EXPECT_FLOAT_EQ(timer.left, 600.0f);
  EXPECT_FALSE(visitors.burst.active);
  FocusTimer idle;
  step_focus_timer(idle, 5.0f, visitors);
  EXPECT_EQ(idle.phase, FocusPhase::Idle);
}

TEST(FocusTimer, EdgesAndTheMenuCopy) {
  FocusTimer focus{FocusPhase::Focus, 12.0f, false};
  FocusTimer rest{FocusPhase::Break, 3.0f, false};
  EXPECT_TRUE(keep_to_edges(focus, false));
  EXPECT_FALSE(keep_to_edges(rest, false));
  EXPECT_TRUE(keep_to_edges(rest, true));
  MenuState menu;
  show_focus_timer(focus, menu);
  EXPECT_EQ(menu.focus_phase, FocusPhase::Focus);
  EXPECT_FLOAT_EQ(menu.focus_left, 12.0f);
}

TEST(LocalMinute, MidnightIsZeroAndAMinuteBeforeIs1439) {
  constexpr std::int64_t day = 86'400;
  const std::int64_t midnight_utc = 20'000 * day;
  EXPECT_EQ(local_minute_of_day(midnight_utc, 0), 0u);
  EXPECT_EQ(local_minute_of_day(midnight_utc - 60, 0), 1439u);
  // Local midnight two hours east of UTC.
  EXPECT_EQ(local_minute_of_day(midnight_utc - 7200, 7200), 0u);
  EXPECT_EQ(local_minute_of_day(midnight_utc - 7260, 7200), 1439u);
  EXPECT_EQ(local_minute_of_day(30, -3600), 1380u);  // before 1970 locally
}

TEST(LocalMinute, TheZoneIsAskedOnceAMinute) {
  MinuteClock clock;
  int asked = 0;
  const auto zone = [&](std::int64_t) {
    ++asked;
    return std::int64_t{3600};
  };
  EXPECT_EQ(tick_local_minute(clock, 120, zone), 62u);
  EXPECT_EQ(tick_local_minute(clock, 179, zone), 62u);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(tick_local_minute(clock, 180, zone), 63u);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(tick_local_minute(clock, std::nullopt, zone), std::nullopt);
}

}  // namespace
}  // namespace kelvane
