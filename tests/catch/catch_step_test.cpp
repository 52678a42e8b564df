/*
 * Drives one catch at a time through fixed steps of a sixtieth of a second and checks how its
 * frost, break points and phases move. A test builds a Catch from a difficulty row of the tuning,
 * sometimes overwrites its frost, fired marks or dart count to start mid-fight, and then lets
 * run() call step_catch until a condition holds or the time is up. The Catch carries its state
 * from one run to the next, so the order of runs inside a test matters. Expected times have a
 * tolerance of about a step, because a change can only show at the end of one.
 */
#include "catch/catch_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "catch/fight_numbers.h"

namespace kelvane {
namespace {

constexpr float dt = 1.0f / 60.0f;
constexpr DartAim aim{{400.0f, 300.0f}, 0.0f, 1.5707964f, 0.0f};

// The numbers are evaluated once here, for phase one, and `fired` gets one entry per break point.
// An edit of the tuning that should shape that list has to come before this call.
Catch catch_of(const Tune& tune, Difficulty difficulty, DartPattern pattern = DartPattern::Dart,
               Phases phases = Phases::Off) {
  return new_catch("\x1fwild/test",
                   evaluate_fight(tune, difficulty, CatchLevel::Normal, pattern, false, phases));
}

struct Steps {
  // One entry per step taken, in order, so back() is the result of the step that ended the run.
  std::vector<StepResult> results;
  float seconds = 0.0f;  // until `until` held, or the whole run
};

// Steps for up to `seconds`, stopping early once `until` holds after a step.
template <class Until>
Steps run(Catch& c, const Tune& tune, float seconds, PointerRelation relation, float closeness, Until until) {
  // The condition is looked at after a step, so a step is taken even when it holds beforehand. A
  // run that times out returns just like one that stopped early; callers must check the catch or
  // the last result to tell them apart.
  Steps out;
  // Rounds to the nearest whole step, since the division may land just under an integer: 0.3 s has
  // to give 18 steps, and plain truncation could give 17.
  const int steps = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < steps; ++i) {
    out.results.push_back(step_catch(c, tune, dt, relation, closeness, aim));
    out.seconds = static_cast<float>(i + 1) * dt;
    if (until(c)) break;
  }
  return out;
}

// Passes a condition that stays false, so the catch goes through the full time.
Steps run(Catch& c, const Tune& tune, float seconds, PointerRelation relation, float closeness = 0.0f) {
  return run(c, tune, seconds, relation, closeness, [](const Catch&) { return false; });
}

// std::ranges::count returns a signed type; the cast allows comparison with unsigned literals such
// as 1u.
std::size_t count(const Steps& r, StepResult result) { return static_cast<std::size_t>(std::ranges::count(r.results, result)); }

// Flash is entered once the frost is full, so a run that stops here measures the fill time.
bool solid(const Catch& c) { return c.phase.code == PhaseCode::Flash; }

TEST(CatchStep, NewCatchStartsArmedInChase) {
  const Catch c = catch_of(shipped_tune(), Difficulty::Easy);
  EXPECT_EQ(c.key, "\x1fwild/test");
  EXPECT_EQ(c.fired, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(c.phase.code, PhaseCode::Chase);
  EXPECT_EQ(c.frost, 0.0f);
  EXPECT_EQ(c.darts_made, 0u);
}

// With no darts nothing interrupts the fill, so the time is the plain fill of 3.6 s at the edge
// and 3.6 * 0.83 = 2.988 s at the centre.
TEST(CatchStep, SolidAfterFillTimesCloseAtTheCentreAndFillAtTheEdge) {
  Tune tune = shipped_tune();
  tune.easy.darts = 0;
  for (const auto& [closeness, seconds] : {std::pair{1.0f, 3.6f * 0.83f}, std::pair{0.0f, 3.6f}}) {
    Catch c = catch_of(tune, Difficulty::Easy);
    const Steps r = run(c, tune, 10.0f, PointerRelation::OnZone, closeness, solid);
    EXPECT_NEAR(r.seconds, seconds, dt + 1e-3f) << "closeness " << closeness;
    EXPECT_EQ(c.frost, 1.0f);
  }
}

// The exact comparison at the end is meant: with a ring share of zero the frost must neither fill
// nor drain. The assertion on `ring` stops the test if the shipped tuning ever gives the ring a
// share.
TEST(CatchStep, InRingWithNoRingShareHoldsTheFrost) {
  Tune tune = shipped_tune();
  ASSERT_EQ(tune.ring, 0.0f);
  Catch c = catch_of(tune, Difficulty::Easy);
  c.frost = 0.3f;
  run(c, tune, 3.0f, PointerRelation::InRing);
  EXPECT_EQ(c.frost, 0.3f);
}

// The two runs add up to 2 s away. The first second is linger and the second drains at 1 / 5.5 per
// second, which takes the frost from 0.4 to about 0.218.
TEST(CatchStep, LingerDelaysTheDrain) {
  Tune tune = shipped_tune();
  tune.easy.linger = 1.0f;
  Catch c = catch_of(tune, Difficulty::Easy);
  c.frost = 0.4f;
  run(c, tune, 0.95f, PointerRelation::Away);
  EXPECT_EQ(c.frost, 0.4f);
  run(c, tune, 1.05f, PointerRelation::Away);
  EXPECT_NEAR(c.frost, 0.4f - 1.0f / 5.5f, 2.0f * dt / 5.5f);
}

// The share of the drain grows in a straight line from 0.2 to 1 with closeness, so 0.5 gives 0.2 +
// 0.8 * 0.5 = 0.6. Being closer while Near drains faster, the reverse of what closeness does on
// the zone.
TEST(CatchStep, NearDrainsFromTheNearShareUpToTheFullRate) {
  const Tune& tune = shipped_tune();
  for (const auto& [closeness, share] : {std::pair{0.0f, 0.2f}, std::pair{0.5f, 0.6f}, std::pair{1.0f, 1.0f}}) {
    Catch c = catch_of(tune, Difficulty::Easy);
    c.frost = 0.4f;
    run(c, tune, 1.0f, PointerRelation::Near, closeness);
    EXPECT_NEAR(0.4f - c.frost, share / 5.5f, 1e-4f) << "closeness " << closeness;
  }
}

// Walks the first Easy break point through a full cycle. It fires at 0.45, the dart sheds 0.12 and
// leaves about 0.33, and the mark clears only once the frost is under 0.45 - 0.28 = 0.17. That gap
// keeps the shed itself from arming the same point again.
TEST(CatchStep, AFiredBreakPointReArmsOnlyWellBelowIt) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  const Steps built = run(c, tune, 5.0f, PointerRelation::OnZone, 1.0f, [](const Catch& k) { return k.darts_made == 1; });
  ASSERT_EQ(count(built, StepResult::DartStarted), 1u);
  EXPECT_EQ(c.fired[0], 1);
  EXPECT_NEAR(c.frost, 0.45f - 0.12f, 0.01f);
  // Draining, it stays fired down to rearm under its frost...
  run(c, tune, 5.0f, PointerRelation::Away, 0.0f, [](const Catch& k) { return k.frost < 0.45f - 0.28f + 0.005f; });
  EXPECT_EQ(c.fired[0], 1);
  // ...and is armed again just under.
  run(c, tune, 1.0f, PointerRelation::Away, 0.0f, [](const Catch& k) { return k.fired[0] == 0; });
  EXPECT_EQ(c.fired[0], 0);
  EXPECT_LT(c.frost, 0.45f - 0.28f);
  EXPECT_GT(c.frost, 0.45f - 0.28f - 0.01f);
}

TEST(CatchStep, ABreakPointUnderTheReArmDistanceFiresOnce) {
  Tune tune = shipped_tune();
  // The re-arm level would be 0.2 - 0.28 = -0.08. Frost stops at zero, so draining cannot reach it
  // and the mark stays.
  tune.easy.first = 0.2f;
  Catch c = catch_of(tune, Difficulty::Easy);
  run(c, tune, 3.0f, PointerRelation::OnZone, 1.0f, [](const Catch& k) { return k.darts_made == 1; });
  ASSERT_EQ(c.fired[0], 1);
  run(c, tune, 10.0f, PointerRelation::Away);
  EXPECT_EQ(c.frost, 0.0f);
  EXPECT_EQ(c.fired[0], 1);
}

TEST(CatchStep, TheLastBreakPointWaitsForLastAfterOfChase) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  // The marks and the dart count are set together to describe a catch with three darts behind it
  // and only the break point at 0.9 left.
  c.fired = {1, 1, 1, 0};
  c.darts_made = 3;
  c.frost = 0.85f;
  const Steps held = run(c, tune, 0.3f, PointerRelation::OnZone, 1.0f);
  // Filling the missing 0.05 takes about 0.15 s at the centre, so most of this run is spent
  // waiting. The frost is held exactly at the break point meanwhile and does not go on towards
  // solid.
  EXPECT_EQ(c.frost, 0.9f);
  EXPECT_EQ(count(held, StepResult::DartStarted), 0u);
  const Steps fired = run(c, tune, 1.0f, PointerRelation::OnZone, 1.0f,
                        [](const Catch& k) { return k.phase.code == PhaseCode::Dart; });
  EXPECT_EQ(fired.results.back(), StepResult::DartStarted);
  // The second run counts its time from zero, so the 0.3 s already waited is added back to compare
  // with the full wait of 0.4 s.
  EXPECT_NEAR(0.3f + fired.seconds, 0.4f, 1.5f * dt);
  EXPECT_EQ(c.frost_at_dart, 0.9f);
  EXPECT_NEAR(c.frost, 0.9f - 0.3f, dt / 2.0f);  // the last shed from the frost of that step
  EXPECT_EQ(c.fired.back(), 1);
}

// A breakout is reported when the frost runs out after it has passed the attempt level. The flag
// is cleared at that point, so the long rest of the run at zero frost does not report it again.
TEST(CatchStep, OneBreakoutAfterThePassedAttempt) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  c.frost = 0.2f;
  EXPECT_EQ(count(run(c, tune, 10.0f, PointerRelation::Away), StepResult::Breakout), 0u);  // never passed it

  // One second from zero gives about 1 / 2.988 = 0.33, which is past the attempt level but under
  // the first break point at 0.45, so no dart disturbs the test.
  run(c, tune, 1.0f, PointerRelation::OnZone, 1.0f);
  ASSERT_GT(c.frost, tune.attempt);
  ASSERT_TRUE(c.attempt_passed);
  EXPECT_EQ(count(run(c, tune, 20.0f, PointerRelation::Away), StepResult::Breakout), 1u);
  EXPECT_EQ(c.frost, 0.0f);
  EXPECT_FALSE(c.attempt_passed);
}

TEST(CatchStep, ASpentFishNeverFallsUnderWhereItsRunLeftIt) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Fierce);
  run(c, tune, 60.0f, PointerRelation::OnZone, 1.0f, [](const Catch& k) { return k.spent; });
  ASSERT_TRUE(c.spent);
  // Taken before the long drain, so the later comparison is with the floor as the run left it.
  // Since the floor lies above zero, the frost cannot run out and no breakout follows.
  const float floor = c.spent_floor;
  EXPECT_GT(floor, tune.attempt);
  const Steps lost = run(c, tune, 30.0f, PointerRelation::Away);
  EXPECT_EQ(c.frost, floor);
  EXPECT_EQ(count(lost, StepResult::Breakout), 0u);
}

TEST(CatchStep, NoBreakPointsGoesStraightToFlashThenCaught) {
  Tune tune = shipped_tune();
  tune.easy.darts = 0;
  Catch c = catch_of(tune, Difficulty::Easy);
  const Steps built = run(c, tune, 10.0f, PointerRelation::OnZone, 1.0f, solid);
  EXPECT_EQ(count(built, StepResult::DartStarted), 0u);
  const Steps flashed = run(c, tune, 2.0f, PointerRelation::Away, 0.0f,
                          [](const Catch& k) { return k.phase.code == PhaseCode::Caught; });
  EXPECT_EQ(flashed.results.back(), StepResult::Caught);
  // Flash lasts for its own time regardless of the pointer, which is why this run can be Away and
  // still end in Caught.
  EXPECT_NEAR(flashed.seconds, tune.effects.flash_for, dt);
  EXPECT_EQ(c.frost, 1.0f);  // the flash holds while the pointer is away
  EXPECT_EQ(step_catch(c, tune, dt, PointerRelation::OnZone, 1.0f, aim), StepResult::None);  // Caught is final
}

TEST(CatchStep, TheCalmDefaultNeverDarts) {
  const Tune& tune = shipped_tune();
  Catch c = new_catch("\x1fwild/calm", calm_fight_numbers());
  // The calm record has no break points, so there are no marks to keep and nothing that could
  // start a dart.
  EXPECT_TRUE(c.fired.empty());
  const Steps r = run(c, tune, 10.0f, PointerRelation::OnZone, 1.0f,
                    [](const Catch& k) { return k.phase.code == PhaseCode::Caught; });
  EXPECT_EQ(count(r, StepResult::DartStarted), 0u);
  EXPECT_EQ(r.results.back(), StepResult::Caught);
  // The fill is 1.5 s, cut to 1.245 s at the centre, and the flash follows. Each of the two stages
  // may end up to a step late, hence the tolerance of two steps.
  EXPECT_NEAR(r.seconds, 1.5f * 0.83f + tune.effects.flash_for, 2.0f * dt);
}

TEST(CatchStep, FiveSecondsLostForgiveADart) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  c.fired = {1, 1, 1, 1};
  c.darts_made = 2;
  // 4.9 s and the next 0.2 s lie on either side of the five-second limit, which shows that time
  // away adds up across runs as long as the pointer stays away.
  run(c, tune, 4.9f, PointerRelation::Away);
  EXPECT_EQ(c.darts_made, 2u);
  run(c, tune, 0.2f, PointerRelation::Away);
  EXPECT_EQ(c.darts_made, 1u);
  run(c, tune, 4.0f, PointerRelation::Away);
  run(c, tune, 0.5f, PointerRelation::InRing);  // found again: the count starts over
  run(c, tune, 4.0f, PointerRelation::Away);
  EXPECT_EQ(c.darts_made, 1u);
  // The frost has been zero all along, far under 0.9 - 0.28 = 0.62, yet the mark of the last break
  // point stands. Unlike the first one, it is not cleared by draining but by the dart count
  // reaching zero.
  EXPECT_EQ(c.fired.back(), 1);
  run(c, tune, 1.1f, PointerRelation::Away);
  EXPECT_EQ(c.darts_made, 0u);
  EXPECT_EQ(c.fired.back(), 0);  // nothing left to forgive: the last dart is armed again
}

TEST(CatchStep, BracesBeforeADartWhenItHasATell) {
  Tune tune = shipped_tune();
  const struct {
    float tell;
    BraceMode mode;
  } cases[] = {{0.3f, BraceMode::Turn}, {0.6f, BraceMode::Coil}};
  for (const auto& k : cases) {
    tune.easy.tell = k.tell;
    Catch c = catch_of(tune, Difficulty::Easy);
    // Just under the first break point at 0.45, so the brace begins after a step or two.
    c.frost = 0.44f;
    run(c, tune, 1.0f, PointerRelation::OnZone, 1.0f, [](const Catch& x) { return x.phase.code == PhaseCode::Brace; });
    // run() also returns when its time is up, so this makes sure the brace was really reached
    // before its fields are read.
    ASSERT_EQ(c.phase.code, PhaseCode::Brace);
    EXPECT_EQ(c.phase.brace.mode, k.mode);
    const Steps braced = run(c, tune, 2.0f, PointerRelation::OnZone, 1.0f,
                           [](const Catch& x) { return x.phase.code == PhaseCode::Dart; });
    // DartStarted comes with the step that leaves the brace, one tell after the break point was
    // reached.
    EXPECT_EQ(braced.results.back(), StepResult::DartStarted);
    EXPECT_NEAR(braced.seconds, k.tell, 1.5f * dt);
    EXPECT_EQ(c.phase.ordinal, 1u);
  }
  // The final run loops first, for its own tell.
  Catch legend = catch_of(tune, Difficulty::Fierce);
  legend.fired.assign(10, 1);
  legend.fired.back() = 0;
  legend.darts_made = 9;
  legend.run_made = true;
  // The frost is already at the last break point and since_dart is long enough, so a single step
  // is enough to begin the brace.
  legend.frost = 0.9f;
  legend.since_dart = 1.0f;
  step_catch(legend, tune, dt, PointerRelation::OnZone, 1.0f, aim);
  ASSERT_EQ(legend.phase.code, PhaseCode::Brace);
  EXPECT_EQ(legend.phase.brace.mode, BraceMode::Loop);
  run(legend, tune, 2.0f, PointerRelation::OnZone, 1.0f, [](const Catch& x) { return x.phase.code == PhaseCode::FinalRun; });
  EXPECT_EQ(legend.phase.code, PhaseCode::FinalRun);
  EXPECT_FLOAT_EQ(dart_length(legend), 0.8f * 2.2f);
}

TEST(CatchStep, SkipToTheNextBreakStartsItsDart) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  step_catch(c, tune, dt, PointerRelation::OnZone, 1.0f, aim);
  // The jump puts the frost on the break point stored in the catch, which is why frost_at_dart can
  // be compared exactly.
  EXPECT_TRUE(skip_to_next_break(c, aim));
  EXPECT_EQ(c.fired[0], 1);
  EXPECT_EQ(c.frost_at_dart, c.fight.breaks[0]);
  // The first call has moved the catch into Dart, so the second is refused.
  EXPECT_FALSE(skip_to_next_break(c, aim));  // only in Chase
}

TEST(CatchStep, PhaseTwoBolts) {
  Tune tune = shipped_tune();
  // Both this entry and Phases::FromTable are given, so the catch gets its phases from the row.
  tune.fierce.phases = 1;
  Catch c = catch_of(tune, Difficulty::Fierce, DartPattern::Dart, Phases::FromTable);
  ASSERT_TRUE(c.fight.phases_on);
  // Filling up in phase one does not lead to Caught. The step switches the catch to phase two and
  // starts it afresh: ten darts become eleven, the marks are resized to match, and frost and dart
  // count go back to zero.
  run(c, tune, 60.0f, PointerRelation::OnZone, 1.0f, [](const Catch& k) { return k.fight.phase2; });
  ASSERT_TRUE(c.fight.phase2);
  EXPECT_EQ(c.fight.break_count, 11u);
  EXPECT_EQ(c.fired, std::vector<std::uint8_t>(11, 0));
  EXPECT_EQ(c.frost, 0.0f);
  EXPECT_EQ(c.darts_made, 0u);
  EXPECT_EQ(c.phase.code, PhaseCode::Dart);
  EXPECT_TRUE(c.burst_on);
  EXPECT_EQ(c.burst_at, aim.position);
  const Steps rest = run(c, tune, 120.0f, PointerRelation::OnZone, 1.0f,
                       [](const Catch& k) { return k.phase.code == PhaseCode::Caught; });
  EXPECT_EQ(rest.results.back(), StepResult::Caught);
}

// A live edit of `darts` leaves `fired` the old length. However the lists disagree, the frost
// stays within solid and the step never marks a break point it has no entry for.
TEST(CatchStep, FrostStaysInRangeWhenTheDartsChangeMidFight) {
  const struct {
    std::vector<std::uint8_t> fired;
    std::uint64_t darts_made;
    std::uint64_t live_darts;
  } cases[] = {
      {{1, 1, 1, 0, 0, 1}, 6, 4},  // fewer: the last entry of `fired` is no longer the last break point
      {{1, 0, 0, 0}, 6, 6},        // more: the last break point has no entry
      {{1, 1, 1, 1}, 4, 6},
  };
  for (const auto& k : cases) {
    Tune tune = shipped_tune();
    // The catch is made with a matching number of darts, and only the later edit makes the list
    // and the table disagree, as a live change would.
    tune.easy.darts = k.fired.size();
    Catch c = catch_of(tune, Difficulty::Easy);
    c.fired = k.fired;
    c.darts_made = k.darts_made;
    c.frost = 0.95f;
    tune.easy.darts = k.live_darts;
    for (int i = 0; i < 600 && c.phase.code != PhaseCode::Caught; ++i) {
      step_catch(c, tune, dt, PointerRelation::OnZone, 1.0f, aim);
      // Checked after each step, because a frost that left the range for a moment could be back
      // inside by the end.
      ASSERT_GE(c.frost, 0.0f);
      ASSERT_LE(c.frost, 1.0f) << "step " << i;
      // The step must cope with the mismatch as it is: it neither grows nor shrinks `fired` to fit
      // the new count.
      ASSERT_EQ(c.fired.size(), k.fired.size());
    }
    EXPECT_EQ(c.phase.code, PhaseCode::Caught);
  }
}

TEST(CatchStep, NextBreakPointAndFinalRun) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Fierce);
  // An optional holding 0 is the first break point, while an empty one means none is left. Testing
  // it as a bool and comparing it with 0 are therefore different questions.
  EXPECT_EQ(next_break_point(c), 0u);
  EXPECT_FALSE(final_run_next(c, DartKind::Break));
  EXPECT_TRUE(final_run_next(c, DartKind::Run));
  EXPECT_FALSE(final_run_next(c, DartKind::Extra));
  c.darts_made = 10;  // all regular darts made: only the last is left
  // No entry of `fired` is marked here, so the answer follows from the dart count and not from the
  // first unmarked entry.
  EXPECT_EQ(next_break_point(c), 9u);
  // This local hides the helper run() for the rest of the test.
  const std::optional<FinalRunNumbers> run = final_run_next(c, DartKind::Break);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->run_for, 2.2f);
  EXPECT_EQ(run->spent_pace, 0.22f);
  c.fired.back() = 1;
  EXPECT_FALSE(next_break_point(c));
  EXPECT_FALSE(in_last_struggle(c));  // no frost yet
  c.frost = 0.9f;
  EXPECT_TRUE(in_last_struggle(c));
}

}  // namespace
}  // namespace kelvane
