/*
 * Checks how a row of the tuning is turned into the numbers a catch fights with. evaluate_fight
 * combines difficulty, catch level, dart pattern and phase into a record; apply_profile and
 * apply_far then change such a record in place, and refresh_fight works out a new one from the
 * choices stored in an old one. The tests edit a copy of the shipped tuning and compare the result
 * with figures worked out by hand. Those figures rest on the shipped values, so retuning them
 * means updating the expectations here.
 */
#include "catch/fight_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvane {
namespace {

FightNumbers fight_of(const Tune& tune, Difficulty difficulty, DartPattern pattern = DartPattern::Dart,
                      bool phase2 = false, Phases phases = Phases::Off) {
  return evaluate_fight(tune, difficulty, CatchLevel::Normal, pattern, phase2, phases);
}

// `breaks` has a fixed size, and only its first break_count entries count. The cast is needed
// because iterator offsets are signed.
std::vector<float> break_points(const FightNumbers& fight) {
  return {fight.breaks.begin(), fight.breaks.begin() + static_cast<std::ptrdiff_t>(fight.break_count)};
}

// The unused tail has to be zero as well, so entries of a longer list cannot linger. A failed
// ASSERT here leaves only this helper; the calling test goes on.
void expect_break_points(const FightNumbers& fight, const std::vector<float>& expected) {
  const std::vector<float> got = break_points(fight);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4f) << "break point " << i;
  for (std::size_t i = got.size(); i < max_break_points; ++i) EXPECT_EQ(fight.breaks[i], 0.0f);
}

// The first and last points come from the row, and the gaps between them grow by a constant
// factor. For Easy the gaps are 0.1296, 0.1490 and 0.1714, each 1.15 times the one before, and
// they add up to 0.9 - 0.45.
TEST(FightNumbers, ShippedBreakPoints) {
  const Tune& tune = shipped_tune();
  const struct {
    Difficulty difficulty;
    std::vector<float> breaks;
  } cases[] = {
      {Difficulty::Easy, {0.45f, 0.5796f, 0.7286f, 0.9f}},
      {Difficulty::Medium, {0.35f, 0.4316f, 0.5254f, 0.6333f, 0.7573f, 0.9f}},
      {Difficulty::Hard, {0.4f, 0.4742f, 0.5594f, 0.6575f, 0.7703f, 0.9f}},
      {Difficulty::Fierce, {0.4f, 0.4368f, 0.4773f, 0.5219f, 0.5709f, 0.6248f, 0.6841f, 0.7493f, 0.8211f, 0.9f}},
      {Difficulty::Beginner, {0.6f}},
  };
  for (const auto& c : cases) {
    // Adds the difficulty to failure messages, including those from the helper, which could not
    // tell the rows apart.
    SCOPED_TRACE(difficulty_word(c.difficulty));
    const FightNumbers fight = fight_of(tune, c.difficulty);
    expect_break_points(fight, c.breaks);
    EXPECT_EQ(fight.darts, fight.break_count);
    EXPECT_EQ(fight.difficulty, c.difficulty);
  }
}

TEST(FightNumbers, DartCountsShapeTheBreakPoints) {
  Tune tune = shipped_tune();
  tune.easy.darts = 0;
  EXPECT_EQ(fight_of(tune, Difficulty::Easy).break_count, 0u);
  tune.easy.darts = 1;
  expect_break_points(fight_of(tune, Difficulty::Easy), {0.9f});  // at `last`, not `first`
  tune.easy.darts = 4;
  tune.easy.tire = 1.0f;
  // A `tire` of 1 makes the gaps equal: (0.9 - 0.45) / 3 = 0.15.
  expect_break_points(fight_of(tune, Difficulty::Easy), {0.45f, 0.6f, 0.75f, 0.9f});
}

// Ten darts and one extra make 11; ten and five would make 15 and are held to 12. The first and
// last points stay in place, so more darts sit closer together between them.
TEST(FightNumbers, PhaseTwoAddsDartsUpToTwelve) {
  Tune tune = shipped_tune();
  tune.fierce.darts = 10;
  for (const auto& [extra, count] : {std::pair{1u, 11u}, std::pair{5u, 12u}}) {
    tune.fierce.phase2_darts = extra;
    const FightNumbers fight = fight_of(tune, Difficulty::Fierce, DartPattern::Dart, true, Phases::On);
    EXPECT_TRUE(fight.phase2);
    EXPECT_EQ(fight.break_count, count);
    EXPECT_EQ(fight.darts, count);
    EXPECT_FLOAT_EQ(fight.breaks[0], tune.fierce.first);
    EXPECT_FLOAT_EQ(fight.breaks[count - 1], tune.fierce.last);
    EXPECT_EQ(fight.cool, tune.fierce.phase2_cool);
    EXPECT_EQ(fight.shed, tune.fierce.phase2_shed);
    EXPECT_EQ(fight.speed, tune.fierce.phase2_speed);
  }
}

TEST(FightNumbers, OnlyALegendHasPhasesAndOnlyInTestMode) {
  Tune tune = shipped_tune();
  tune.fierce.phases = 1;
  // Set so that the Epic check below fails on the difficulty and not for want of a table entry.
  tune.epic.phases = 1;
  EXPECT_FALSE(fight_of(tune, Difficulty::Fierce, DartPattern::Dart, false, decide_phases(false)).phases_on);
  EXPECT_TRUE(fight_of(tune, Difficulty::Fierce, DartPattern::Dart, false, decide_phases(true)).phases_on);
  EXPECT_FALSE(fight_of(tune, Difficulty::Epic, DartPattern::Dart, false, Phases::On).phases_on);
  // The phase-two flag means nothing without phases.
  const FightNumbers off = fight_of(tune, Difficulty::Fierce, DartPattern::Dart, true, Phases::Off);
  EXPECT_FALSE(off.phase2);
  EXPECT_EQ(off.darts, tune.fierce.darts);
  EXPECT_EQ(off.speed, 1.0f);
}

// The First fight mixes sources: its own fill of 1.5 s, Easy's drain, and the Beginner's break
// point at 0.6. The loop runs two patterns to show that the pattern's drain factor is left out.
TEST(FightNumbers, FirstBuildsOverTheTopLevelFillAndEasyDrain) {
  const Tune& tune = shipped_tune();
  for (DartPattern pattern : {DartPattern::Dart, DartPattern::Glide}) {
    const FightNumbers first = fight_of(tune, Difficulty::First, pattern);
    EXPECT_EQ(first.difficulty, Difficulty::First);
    EXPECT_FLOAT_EQ(first.fill, 1.5f);
    EXPECT_FLOAT_EQ(first.drain, 5.5f);  // glide's drain factor 1.15 does not apply
    EXPECT_FLOAT_EQ(first.grace, 100.0f);
    expect_break_points(first, {0.6f});  // the beginner's single dart
  }
  // The difficulty picks the row, while the catch level scales the fill time: 1.5 * 0.4 = 0.6 s at
  // Easy level. The two Easy names are separate settings.
  const FightNumbers easy_level = evaluate_fight(tune, Difficulty::First, CatchLevel::Easy, DartPattern::Dart,
                                                 false, Phases::Off);
  EXPECT_FLOAT_EQ(easy_level.fill, 0.6f);
  const FightNumbers hard_level = evaluate_fight(tune, Difficulty::Easy, CatchLevel::Hard, DartPattern::Dart,
                                                 false, Phases::Off);
  EXPECT_FLOAT_EQ(hard_level.fill, 3.6f * 1.5f);
}

TEST(FightNumbers, PatternScalesTopAndDrain) {
  Tune tune = shipped_tune();
  const FightNumbers glide = fight_of(tune, Difficulty::Easy, DartPattern::Glide);
  EXPECT_FLOAT_EQ(glide.top, 4.0f * 0.85f);
  // Drain is a time in seconds, so the larger 6.325 means that frost is lost more slowly.
  EXPECT_FLOAT_EQ(glide.drain, 5.5f * 1.15f);
  EXPECT_FLOAT_EQ(glide.keep, 0.45f);
  tune.dart.top = 0.1f;
  // 4.0 * 0.1 would be 0.4, which is raised to 1.
  EXPECT_EQ(fight_of(tune, Difficulty::Easy).top, 1.0f);  // never under the cruise speed
}

// Builds a row by hand instead of taking one from the table. `at` must fit into the fixed-size
// array of the row, since the copy does not check its length.
DartProfile personality(std::vector<float> at, bool calm = false) {
  DartProfile row;
  row.slug = "trout";
  row.darts = at.size();
  std::copy(at.begin(), at.end(), row.at.begin());
  row.calm = calm;
  return row;
}

// The Medium row has six darts and this personality three, so each dart has to do twice the work:
// the shed doubles to 0.36 and the top speed grows by the square root of 2.
TEST(FightNumbers, PersonalitySpreadsShedAndTopOverItsDarts) {
  Tune tune = shipped_tune();
  tune.rearm = 0.9f;  // out of the way of the shed
  FightNumbers fight = fight_of(tune, Difficulty::Medium);
  fight.profile = personality({0.4f, 0.72f, 0.86f});
  apply_profile(fight, tune);
  expect_break_points(fight, {0.4f, 0.72f, 0.86f});
  EXPECT_EQ(fight.darts, 3u);
  EXPECT_FLOAT_EQ(fight.shed, 0.18f * 2.0f);
  EXPECT_FLOAT_EQ(fight.top, 4.5f * std::sqrt(2.0f));

  tune.rearm = 0.28f;
  // apply_profile has already changed `fight`, so it is evaluated anew; otherwise the scaling
  // would be applied twice.
  fight = fight_of(tune, Difficulty::Medium);
  fight.profile = personality({0.4f, 0.72f, 0.86f});
  apply_profile(fight, tune);
  // The doubled shed of 0.36 is cut to 0.28 - 0.01. A shed as large as the re-arm distance could
  // arm the break point that has just fired.
  EXPECT_FLOAT_EQ(fight.shed, 0.27f);  // held under the re-arm distance

  fight = fight_of(tune, Difficulty::Beginner);
  // A calm personality takes fixed gentle numbers, whatever the number of darts would have scaled
  // them to.
  fight.profile = personality({0.5f, 0.7f}, true);
  apply_profile(fight, tune);
  EXPECT_EQ(fight.break_count, 2u);
  EXPECT_EQ(fight.shed, 0.03f);
  EXPECT_EQ(fight.top, 2.0f);
  EXPECT_EQ(fight.cool, 0.3f);
}

TEST(FightNumbers, FarNumbers) {
  Tune tune = shipped_tune();
  // Tell and linger act as minimums, so a longer value in the row wins. Shed, drain and grace are
  // factors on the row's own numbers.
  tune.far = Far{.tell = 0.6f, .long_ = 2.0f, .shed = 0.5f, .drain = 2.0f, .grace = 1.5f, .linger = 0.8f};
  FightNumbers fight = fight_of(tune, Difficulty::Fierce);
  apply_far(fight, tune.far);
  EXPECT_EQ(fight.tell, 0.6f);
  EXPECT_EQ(fight.run_tell, 0.7f);  // already longer
  EXPECT_EQ(fight.linger, 1.0f);    // already longer
  EXPECT_FLOAT_EQ(fight.shed, 0.1f);
  EXPECT_FLOAT_EQ(fight.last_shed, 0.125f);
  EXPECT_FLOAT_EQ(fight.drain, 10.0f);
  EXPECT_FLOAT_EQ(fight.grace, 180.0f);
  EXPECT_EQ(fight.long_, 2.0f);
}

TEST(FightNumbers, RefreshFollowsTheLiveTuningAndKeepsTheMarks) {
  Tune tune = shipped_tune();
  FightNumbers fight = fight_of(tune, Difficulty::Easy);
  fight.albino = true;
  fight.far = true;
  tune.easy.darts = 6;
  tune.easy.first = 0.3f;
  tune.dart.top = 2.0f;
  tune.far.long_ = 3.0f;
  // The new numbers come back in a separate record and `fight` keeps its old ones, which lets it
  // be used again below.
  const FightNumbers fresh = refresh_fight(tune, fight);
  EXPECT_EQ(fresh.break_count, 6u);
  EXPECT_FLOAT_EQ(fresh.breaks[0], 0.3f);
  EXPECT_FLOAT_EQ(fresh.top, 8.0f);
  EXPECT_TRUE(fresh.albino && fresh.far);
  EXPECT_EQ(fresh.long_, 3.0f);

  const FightNumbers zigzag = refight_with_pattern(tune, fight, DartPattern::Zigzag);
  EXPECT_EQ(zigzag.pattern, DartPattern::Zigzag);
  // The doubled dart.top plays no part here, because Zigzag brings its own factor of 0.8.
  EXPECT_FLOAT_EQ(zigzag.top, 4.0f * 0.8f);
  EXPECT_TRUE(zigzag.albino);
}

// With phases on, the personality is carried along but set aside in phase one, where the ten darts
// of the table apply. In phase two its three darts replace the table's.
TEST(FightNumbers, ALegendInItsFirstPhaseFightsByItsTable) {
  Tune tune = shipped_tune();
  FightNumbers legend = fight_of(tune, Difficulty::Fierce, DartPattern::Dart, false, Phases::On);
  legend.profile = personality({0.4f, 0.6f, 0.8f});
  const FightNumbers first_phase = refresh_fight(tune, legend);
  EXPECT_EQ(first_phase.break_count, 10u);
  ASSERT_TRUE(first_phase.profile);
  legend.phase2 = true;
  const FightNumbers second_phase = refresh_fight(tune, legend);
  EXPECT_EQ(second_phase.break_count, 3u);
  EXPECT_TRUE(second_phase.phase2);
  // Without phases the personality applies from the start.
  legend.phases_on = false;
  legend.phase2 = false;
  EXPECT_EQ(refresh_fight(tune, legend).break_count, 3u);
}

TEST(FightNumbers, CalmDefaultRecord) {
  const FightNumbers calm = calm_fight_numbers();
  EXPECT_EQ(calm.difficulty, Difficulty::First);
  EXPECT_EQ(calm.level, CatchLevel::Normal);
  EXPECT_EQ(calm.pattern, DartPattern::Glide);
  // An evaluated First fight has a break point at 0.6, so this record is not the same as
  // evaluating that difficulty.
  EXPECT_EQ(calm.break_count, 0u);
  EXPECT_FALSE(calm.profile || calm.phases_on || calm.phase2 || calm.albino || calm.far);
  const FightNumbers fresh = refresh_fight(shipped_tune(), calm);
  EXPECT_FLOAT_EQ(fresh.fill, 1.5f);
  EXPECT_EQ(fresh.pattern, DartPattern::Glide);
}

}  // namespace
}  // namespace kelvane
