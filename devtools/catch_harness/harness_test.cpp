/*
 * Pins the harness's results under the shipped tuning. One test checks fight lengths within a
 * tolerance and compares the two players; the other checks the text itself, down to exact bytes
 * for the first line. A change to the shipped numbers can therefore fail either test.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catch/fight_numbers.h"
#include "species/species_table.h"

namespace kelvane::catch_harness {
namespace {

FightNumbers shipped_fight(Difficulty difficulty) {
  return evaluate_fight(shipped_tune(), difficulty, CatchLevel::Normal, DartPattern::Dart, false, Phases::Off);
}

TEST(CatchHarness, ShippedFightLengths) {
  const struct {
    Difficulty difficulty;
    double seconds;
    double within;
  } cases[] = {
      {Difficulty::Easy, 6.6, 0.3},    {Difficulty::Medium, 9.8, 0.3}, {Difficulty::Hard, 9.5, 0.3},
      {Difficulty::Epic, 11.7, 0.3},   {Difficulty::Fierce, 28.5, 0.6},
  };
  // The Easy row, for instance, accepts 6.3 to 6.9 s.
  for (const auto& c : cases) {
    SCOPED_TRACE(difficulty_word(c.difficulty));
    const FightNumbers fight = shipped_fight(c.difficulty);
    const FightOutcome steady = run_fight(shipped_tune(), fight, Player::Steady);
    // ASSERT leaves the test at once, so the lines below never read an empty time.
    ASSERT_TRUE(steady.seconds);
    EXPECT_NEAR(*steady.seconds, c.seconds, c.within);
    EXPECT_GE(steady.darts, fight.darts);
    EXPECT_EQ(steady.breakouts, 0u);
    const FightOutcome lagging = run_fight(shipped_tune(), fight, Player::Lagging);
    ASSERT_TRUE(lagging.seconds);
    EXPECT_GT(*lagging.seconds, *steady.seconds);
  }
}

TEST(CatchHarness, LinesAndASpecies) {
  const std::string all = harness_lines(shipped_tune(), HarnessRun{});
  // 1.67 is 100 steps of 1/60 s; a step more would print 1.68.
  EXPECT_TRUE(all.starts_with("first dart steady 1.67 darts=1 breakouts=0  fill 1.5 · darts 1 · drain 5.5 · grace 100\n"))
      << all;
  // Seven difficulties, two players each.
  EXPECT_EQ(std::ranges::count(all, '\n'), 14);
  EXPECT_EQ(harness_lines(shipped_tune(), HarnessRun{}), all);

  // No pattern is given, so the glide expected below comes from the species' own set-up.
  const std::string whale = harness_lines(shipped_tune(), HarnessRun{.species = find_species("whale-shark")});
  EXPECT_TRUE(whale.starts_with("fierce glide steady ")) << whale;
  EXPECT_NE(whale.find("\nfierce glide lagging "), std::string::npos) << whale;
}

}  // namespace
}  // namespace kelvane::catch_harness
