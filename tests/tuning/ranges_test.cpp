#include "tuning/ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tuning/tune_text.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

TEST(ClampTune, LeavesTheShippedTuningAlone) {
  EXPECT_TRUE(compare_tunes(clamp_tune(shipped_tune()), shipped_tune()));
}

// One row of the range table: a change to the shipped tuning and what must come out.
struct RangeCase {
  std::string name;
  std::function<void(Tune&)> change;
  std::function<void(const Tune&)> check;
};

std::vector<RangeCase> range_cases() {
  return {
      {"zone low", [](Tune& t) { t.zone = 2; }, [](const Tune& t) { EXPECT_EQ(t.zone, 4.0f); }},
      {"zone high", [](Tune& t) { t.zone = 500; }, [](const Tune& t) { EXPECT_EQ(t.zone, 80.0f); }},
      {"zone at top", [](Tune& t) { t.zone = 80; }, [](const Tune& t) { EXPECT_EQ(t.zone, 80.0f); }},
      {"ring_size follows zone", [](Tune& t) { t.zone = 100; t.ring_size = 50; },
       [](const Tune& t) {
         EXPECT_EQ(t.zone, 80.0f);
         EXPECT_EQ(t.ring_size, 80.0f);
       }},
      {"shed lifts first", [](Tune& t) { t.easy.shed = 0.5f; t.easy.first = 0.1f; },
       [](const Tune& t) {
         EXPECT_EQ(t.easy.shed, 0.3f);
         EXPECT_EQ(t.easy.first, 0.3f + 0.02f);
       }},
      {"last under first", [](Tune& t) { t.medium.last = 0.1f; },
       [](const Tune& t) { EXPECT_EQ(t.medium.last, t.medium.first); }},
      {"first and last at one", [](Tune& t) { t.hard.first = 1; t.hard.last = 1; },
       [](const Tune& t) {
         EXPECT_EQ(t.hard.first, 0.95f);
         EXPECT_EQ(t.hard.last, 0.97f);
       }},
      {"tug_for under tug_every", [](Tune& t) { t.epic.tug_every = 0.1f; t.epic.tug_for = 0.4f; },
       [](const Tune& t) {
         EXPECT_EQ(t.epic.tug_every, 0.2f);
         EXPECT_EQ(t.epic.tug_for, 0.2f);
       }},
      {"extra_every negative", [](Tune& t) { t.easy.extra_every = -3; },
       [](const Tune& t) { EXPECT_EQ(t.easy.extra_every, 0.0f); }},
      {"extra_every zero", [](Tune& t) { t.easy.extra_every = 0; },
       [](const Tune& t) { EXPECT_EQ(t.easy.extra_every, 0.0f); }},
      {"extra_every small", [](Tune& t) { t.easy.extra_every = 0.5f; },
       [](const Tune& t) { EXPECT_EQ(t.easy.extra_every, 1.0f); }},
      {"extra_every big", [](Tune& t) { t.easy.extra_every = 500; },
       [](const Tune& t) { EXPECT_EQ(t.easy.extra_every, 120.0f); }},
      {"run_for", [](Tune& t) { t.beginner.run_for = -1; t.easy.run_for = 0.5f; t.medium.run_for = 9; },
       [](const Tune& t) {
         EXPECT_EQ(t.beginner.run_for, 0.0f);
         EXPECT_EQ(t.easy.run_for, 1.0f);
         EXPECT_EQ(t.medium.run_for, 4.0f);
       }},
      {"run_at under last", [](Tune& t) { t.fierce.run_at = 0.95f; t.epic.run_at = 0.05f; },
       [](const Tune& t) {
         EXPECT_EQ(t.fierce.run_at, 0.9f - 0.1f);
         EXPECT_EQ(t.epic.run_at, 0.1f);
       }},
      {"run_at with a low last",
       [](Tune& t) {
         t.beginner.shed = 0; t.beginner.first = 0.1f; t.beginner.last = 0.15f; t.beginner.run_at = 0.5f;
         t.easy.shed = 0; t.easy.first = 0.1f; t.easy.last = 0.2f; t.easy.run_at = 0.5f;
       },
       [](const Tune& t) {
         EXPECT_EQ(t.beginner.run_at, 0.0f);
         EXPECT_EQ(t.easy.run_at, 0.1f);
       }},
      {"counts", [](Tune& t) {
         t.hard.darts = 40; t.effects.bubbles = 0; t.effects.shards = 30; t.effects.rattles = 9; t.profiles = 5;
         t.profiles_calm_trial = 2;
       },
       [](const Tune& t) {
         EXPECT_EQ(t.hard.darts, 12u);
         EXPECT_EQ(t.effects.bubbles, 4u);
         EXPECT_EQ(t.effects.shards, 24u);
         EXPECT_EQ(t.effects.rattles, 6u);
         EXPECT_EQ(t.profiles, 1u);
         EXPECT_EQ(t.profiles_calm_trial, 1u);
       }},
      {"bubbles high", [](Tune& t) { t.effects.bubbles = 100; },
       [](const Tune& t) { EXPECT_EQ(t.effects.bubbles, 32u); }},
      {"phases only in fierce", [](Tune& t) { t.fierce.phases = 3; t.easy.phases = 3; t.easy.phase_at = 7; },
       [](const Tune& t) {
         EXPECT_EQ(t.fierce.phases, 1u);
         EXPECT_EQ(t.easy.phases, 3u);
         EXPECT_EQ(t.easy.phase_at, 7.0f);
       }},
      {"phase2_darts with twelve darts", [](Tune& t) { t.fierce.darts = 12; t.fierce.phase2_darts = 5; },
       [](const Tune& t) { EXPECT_EQ(t.fierce.phase2_darts, 0u); }},
      {"phase2_darts with ten darts", [](Tune& t) { t.fierce.darts = 10; t.fierce.phase2_darts = 5; },
       [](const Tune& t) { EXPECT_EQ(t.fierce.phase2_darts, 2u); }},
      {"hold_for after the card",
       [](Tune& t) { t.landing.form_for = 1.5f; t.landing.pop_delay = 2; t.landing.pop_for = 1; t.landing.hold_for = 3; },
       [](const Tune& t) { EXPECT_EQ(t.landing.hold_for, 4.5f); }},
      {"rearm above the biggest shed", [](Tune& t) { t.rearm = 0.1f; },
       [](const Tune& t) { EXPECT_EQ(t.rearm, 0.25f + 0.01f); }},
      {"rearm high", [](Tune& t) { t.rearm = 0.99f; }, [](const Tune& t) { EXPECT_EQ(t.rearm, 0.95f); }},
      {"rearm above phase 2 shed even with phases off",
       [](Tune& t) { t.fierce.phase2_shed = 0.3f; t.fierce.phases = 0; t.rearm = 0.1f; },
       [](const Tune& t) { EXPECT_EQ(t.rearm, 0.3f + 0.01f); }},
      {"infinities go to their side", [](Tune& t) { t.easy.first = inf; t.easy.extra_every = -inf; t.zone = inf; },
       [](const Tune& t) {
         EXPECT_EQ(t.easy.first, 0.95f);
         EXPECT_EQ(t.easy.extra_every, 0.0f);
         EXPECT_EQ(t.zone, 80.0f);
       }},
      {"last -inf takes first", [](Tune& t) { t.hard.last = -inf; },
       [](const Tune& t) { EXPECT_EQ(t.hard.last, t.hard.first); }},
      {"not-a-number last takes first", [](Tune& t) { t.hard.last = nan; },
       [](const Tune& t) { EXPECT_EQ(t.hard.last, t.hard.first); }},
      {"not-a-number first takes shed + 0.02", [](Tune& t) { t.hard.first = nan; },
       [](const Tune& t) { EXPECT_EQ(t.hard.first, 0.25f + 0.02f); }},
      {"not-a-number ring_size takes zone", [](Tune& t) { t.ring_size = nan; },
       [](const Tune& t) { EXPECT_EQ(t.ring_size, 24.0f); }},
      {"not-a-number shed does not lift rearm", [](Tune& t) { t.hard.shed = nan; t.rearm = 0.1f; },
       [](const Tune& t) {
         EXPECT_EQ(t.hard.shed, 0.0f);
         EXPECT_EQ(t.rearm, 0.2f + 0.01f);
       }},
      // Values that are not numbers are held at their range's lowest, so none reaches the catch.
      {"not-a-number plain ranges", [](Tune& t) { t.near = nan; t.fill = nan; t.focus.ramp = nan; t.far.long_ = nan; },
       [](const Tune& t) {
         EXPECT_EQ(t.near, 0.0f);
         EXPECT_EQ(t.fill, 0.2f);
         EXPECT_EQ(t.focus.ramp, 0.1f);
         EXPECT_EQ(t.far.long_, 1.0f);
       }},
      {"not-a-number off keys are off", [](Tune& t) { t.easy.extra_every = nan; t.easy.run_for = nan; t.fierce.run_at = nan; },
       [](const Tune& t) {
         EXPECT_EQ(t.easy.extra_every, 0.0f);
         EXPECT_EQ(t.easy.run_for, 0.0f);
         EXPECT_EQ(t.fierce.run_at, 0.0f);
       }},
      {"not-a-number bounds of tug_for and hold_for",
       [](Tune& t) { t.easy.tug_every = nan; t.easy.tug_for = 3; t.landing.form_for = nan; t.landing.hold_for = nan; },
       [](const Tune& t) {
         EXPECT_EQ(t.easy.tug_every, 0.2f);
         EXPECT_EQ(t.easy.tug_for, 0.2f);
         EXPECT_EQ(t.landing.form_for, 0.1f);
         EXPECT_EQ(t.landing.hold_for, 0.1f + 0.1f + 0.25f);
       }},
      {"not-a-number zone and rearm", [](Tune& t) { t.zone = nan; t.rearm = nan; },
       [](const Tune& t) {
         EXPECT_EQ(t.zone, 4.0f);
         EXPECT_EQ(t.ring_size, 38.0f);
         EXPECT_EQ(t.rearm, 0.25f + 0.01f);
       }},
      {"non-finite phases outside fierce become zero",
       [](Tune& t) { t.easy.phase_at = nan; t.hard.burst = inf; t.epic.phase2_cool = -inf; },
       [](const Tune& t) {
         EXPECT_EQ(t.easy.phase_at, 0.0f);
         EXPECT_EQ(t.hard.burst, 0.0f);
         EXPECT_EQ(t.epic.phase2_cool, 0.0f);
       }},
  };
}

TEST(ClampTune, HoldsEachNumberByItsRule) {
  for (const RangeCase& c : range_cases()) {
    SCOPED_TRACE(c.name);
    Tune tune = shipped_tune();
    c.change(tune);
    c.check(clamp_tune(tune));
  }
}

TEST(ClampTune, InRangeNumbersComeBackBitForBit) {
  Tune tune = shipped_tune();
  tune.ring = -0.0f;  // -0 lies inside [0, 1]
  tune.fierce.grace = 399.99997f;
  Tune held = clamp_tune(tune);
  EXPECT_TRUE(std::signbit(held.ring));
  EXPECT_EQ(held.fierce.grace, 399.99997f);
}

}  // namespace
}  // namespace kelvane
