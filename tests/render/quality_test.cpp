#include "render/quality.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The player's dials capping nothing: the display's rate, no most-fish cap, full shows, full detail.
PlayerCaps open_dials() { return PlayerCaps{}; }

constexpr std::uint8_t saver = 1;
constexpr std::uint8_t high = 3;

constexpr double frame = 1.0 / 60.0;

// Steps with the same reading until the rung moves (or the time runs out); answers the seconds taken.
double step_until_moved(AutoRung& s, const QualitySample& sample, const PlayerCaps& player, double limit) {
  const std::uint64_t start = s.rung;
  double t = 0.0;
  while (s.rung == start && t < limit) {
    s = step_quality(s, sample, player, 60.0f);
    t += sample.interval;
  }
  return t;
}

TEST(Quality, SteadyGpuLoadStepsFromRungZeroStraightToTwo) {
  // 5 ms at T = 60 aims at a load of 1.2; rungs 0 and 1 both run at 60 here.
  AutoRung s;
  const double took = step_until_moved(s, QualitySample{5.0f, frame}, open_dials(), 30.0);
  EXPECT_EQ(s.rung, 2u);
  EXPECT_GT(took, 2.0);  // two seconds of overload after the load first passes 1.0
  EXPECT_EQ(s.over, 0.0f);
}

TEST(Quality, AHundredFishCapJumpsOverRungsThatLookTheSame) {
  PlayerCaps capped = open_dials();
  capped.most_fish = 2;  // 100
  AutoRung s;
  s.rung = 6;
  step_until_moved(s, QualitySample{50.0f, frame}, capped, 30.0);
  EXPECT_EQ(s.rung, 10u);
  step_until_moved(s, QualitySample{0.0f, frame}, capped, 60.0);
  EXPECT_EQ(s.rung, 6u);
  EXPECT_EQ(s.since, 0.0f);
}

TEST(Quality, StepDownSoonAfterStepUpDoublesUpWaitUpTo320) {
  struct Case {
    float since;
    float up_wait;
    float want;
  };
  for (const Case c : {Case{20, 10, 20}, Case{25, 20, 40}, Case{1, 200, 320}, Case{31, 10, 10}}) {
    AutoRung s;
    s.rung = 2;
    s.load = 2.0f;
    s.over = 2.0f;
    s.since = c.since;
    s.up_wait = c.up_wait;
    s = step_quality(s, QualitySample{50.0f, frame}, open_dials(), 60.0f);
    EXPECT_EQ(s.rung, 3u);
    EXPECT_EQ(s.up_wait, c.want) << "since " << c.since;
  }
}

TEST(Quality, FewerFishBlockFurtherStepsDownForEightSeconds) {
  AutoRung s;
  s.rung = 6;
  s.load = 2.0f;
  s.over = 2.0f;
  s = step_quality(s, QualitySample{50.0f, frame}, open_dials(), 60.0f);
  ASSERT_EQ(s.rung, 7u);  // 800 fish to 400
  EXPECT_EQ(s.cooldown, 8.0f);
  const double took = step_until_moved(s, QualitySample{50.0f, frame}, open_dials(), 30.0);
  EXPECT_EQ(s.rung, 8u);
  EXPECT_GE(took, 8.0 - 1e-3);
}

TEST(Quality, GatesLeaveTheLadderAlone) {
  AutoRung loaded;
  loaded.load = 2.0f;
  loaded.over = 5.0f;
  // A GPU reading of a long frame changes nothing at all.
  EXPECT_EQ(step_quality(loaded, QualitySample{50.0f, 0.12}, open_dials(), 60.0f), loaded);

  struct Case {
    double interval;
    std::uint8_t level;
    bool watched;
    std::optional<double> since_focus;
  };
  for (const Case c : {Case{0.3, auto_level, true, {}}, Case{frame, high, true, {}},
                       Case{frame, auto_level, false, {}}, Case{frame, auto_level, true, 1.5}}) {
    QualityState state;
    state.level = c.level;
    state.rung = loaded;
    state.watched = c.watched;
    state.since_focus_change = c.since_focus;
    const QualityStep step = govern_quality(state, QualitySample{50.0f, c.interval}, c.interval);
    EXPECT_EQ(state.rung, loaded) << c.interval;
    EXPECT_FALSE(step.new_rung);
  }
  // Without a sample there is nothing to step on either.
  QualityState state;
  state.rung = loaded;
  govern_quality(state, std::nullopt, frame);
  EXPECT_EQ(state.rung, loaded);
}

TEST(Quality, GovernStepsAndKeepsTheEffectiveDials) {
  QualityState state;
  state.rung.rung = 6;
  state.rung.load = 2.0f;
  state.rung.over = 2.0f;
  const QualityStep step = govern_quality(state, QualitySample{50.0f, frame}, frame);
  EXPECT_EQ(step.new_rung, 7u);
  EXPECT_EQ(step.rung_fps, 30);
  EXPECT_EQ(state.effective.most_fish, 400u);
  EXPECT_EQ(state.effective.show_size, 0);
  EXPECT_FALSE(state.effective.full_detail);

  // At rung 10 a high load changes nothing and records nothing.
  state.rung = AutoRung{};
  state.rung.rung = 10;
  state.rung.load = 5.0f;
  state.rung.over = 10.0f;
  const QualityStep top = govern_quality(state, QualitySample{50.0f, frame}, frame);
  EXPECT_EQ(state.rung.rung, 10u);
  EXPECT_FALSE(top.new_rung);
}

TEST(Quality, DialTextsAndEffectiveDials) {
  const PlayerCaps player = open_dials();
  EXPECT_EQ(display_rate_text(effective_dials(auto_level, 10, player)), "30 fps, off shows, 50 fish, big fish simplified.");
  EXPECT_EQ(display_rate_text(effective_dials(auto_level, 0, player)), "Display rate, full shows, 800 fish.");
  EXPECT_EQ(effective_dials(auto_level, 99, player), effective_dials(auto_level, 10, player));

  PlayerCaps four_hundred = player;
  four_hundred.most_fish = 4;  // 400
  EXPECT_EQ(effective_dials(saver, 0, four_hundred).most_fish, 100u);
  PlayerCaps thirty = player;
  thirty.frame_rate = 0;
  EXPECT_EQ(effective_dials(high, 0, thirty).frame_rate, 0);

  EXPECT_EQ(frames_per_second(2, 144.0f), 144.0f);
  EXPECT_EQ(frames_per_second(1, 50.0f), 50.0f);
  EXPECT_EQ(show_budget(3), 777.6f);
  EXPECT_EQ(level_word(saver), "battery saver");
  EXPECT_EQ(level_word(9), "auto");  // a level past the list reads as auto
}

}  // namespace
}  // namespace kelvane
