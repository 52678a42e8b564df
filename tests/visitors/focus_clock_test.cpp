/*
 * Checks how a focus timer holds visitors back and lets them in during the break. The clock and
 * the wild state change together: a start sets holding and cancels a running burst, and the end of
 * a session clears holding and starts a burst if anyone is held.
 */
#include "visitors/focus_clock.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

WildState with_held(std::size_t n) {
  WildState wild;
  wild.holding = true;
  for (std::size_t i = 0; i < n; ++i) wild.held.push_back(QueuedVisitor{});
  return wild;
}

// The fields are in the order left, length, phase, which differs from the order of these
// arguments.
FocusClock running(FocusLength length, FocusPhase phase, float left) { return FocusClock{left, length, phase}; }

TEST(FocusClock, AStartHoldsVisitorsAndCancelsARelease) {
  WildState wild = with_held(2);
  wild.holding = false;
  // A burst still running from earlier has to be switched off, or it would let visitors in during
  // the new session.
  wild.burst = Burst{true, 100.0f, 50.0f, 10.0f};
  FocusClock clock;
  start_focus(clock, wild, FocusLength::Long);
  EXPECT_EQ(clock, running(FocusLength::Long, FocusPhase::Focus, 3000.0f));
  EXPECT_TRUE(wild.holding);
  EXPECT_FALSE(wild.burst.active);
}

TEST(FocusClock, AStopDuringASessionLetsTheHeldInOverTheBreak) {
  struct Case {
    FocusLength length;
    std::size_t held;
    bool releasing;
    float interval;
    float first;
  };
  // The break is shared out evenly among those held, and the first comes after half an interval:
  // 300 seconds over 3 gives 100 and 50, and 600 over 4 gives 150 and 75. With nobody held no
  // burst starts, so the last row's times are not compared.
  for (const Case c : {Case{FocusLength::Short, 3, true, 100.0f, 50.0f}, Case{FocusLength::Long, 4, true, 150.0f, 75.0f},
                       Case{FocusLength::Short, 0, false, 1.0f, 0.5f}}) {
    WildState wild = with_held(c.held);
    FocusClock clock = running(c.length, FocusPhase::Focus, 12.0f);
    stop_focus(clock, wild);
    EXPECT_EQ(clock.phase, FocusPhase::Idle);
    EXPECT_FALSE(wild.holding);
    EXPECT_EQ(wild.burst.active, c.releasing) << c.held;
    if (!c.releasing) continue;
    EXPECT_FLOAT_EQ(wild.burst.remaining, break_seconds(c.length));
    EXPECT_FLOAT_EQ(wild.burst.interval, c.interval);
    EXPECT_FLOAT_EQ(wild.burst.timer, c.first);
  }
}

TEST(FocusClock, AStopInTheBreakOrWithNoTimerReleasesNothing) {
  for (const FocusPhase phase : {FocusPhase::Break, FocusPhase::Idle}) {
    WildState wild = with_held(3);
    wild.holding = false;
    FocusClock clock = running(FocusLength::Short, phase, 40.0f);
    stop_focus(clock, wild);
    EXPECT_EQ(clock.phase, FocusPhase::Idle);
    EXPECT_FALSE(wild.burst.active);
    // Those still held stay in the queue; stopping here neither drops them nor starts a burst.
    EXPECT_EQ(wild.held.size(), 3u);
  }
}

TEST(FocusClock, ASessionRunsIntoItsBreakThenEnds) {
  WildState wild = with_held(0);
  FocusClock clock;
  start_focus(clock, wild, FocusLength::Short);
  wild.held.push_back(QueuedVisitor{});
  wild.held.push_back(QueuedVisitor{});
  // A short session is 1500 seconds, so 1499 leave it one second short. Two held visitors then
  // share the 300 second break, 150 apart.
  step_focus(clock, wild, 1499.0f);
  EXPECT_EQ(clock.phase, FocusPhase::Focus);
  step_focus(clock, wild, 1.0f);
  EXPECT_EQ(clock, running(FocusLength::Short, FocusPhase::Break, 300.0f));
  EXPECT_FALSE(wild.holding);
  EXPECT_TRUE(wild.burst.active);
  EXPECT_FLOAT_EQ(wild.burst.interval, 150.0f);
  EXPECT_FLOAT_EQ(wild.burst.timer, 75.0f);
  step_focus(clock, wild, 300.0f);
  EXPECT_EQ(clock.phase, FocusPhase::Idle);
  step_focus(clock, wild, 5.0f);
  EXPECT_EQ(clock.phase, FocusPhase::Idle);
}

}  // namespace
}  // namespace kelvane
