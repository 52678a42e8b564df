/*
 * Runs shows over time: the scheduler with its timers and hourly chimes, the keepers that age a
 * murmuration or an arrangement and let it go, and the desires written for the fish. The tests of
 * single stages pass a plan with just the step length set, and set clocks or elapsed times by hand
 * to land on the moment they need. The last test steps a whole seeded school instead and compares
 * two runs.
 */
#include "school/shows.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "fish_maker.h"
#include "school/step.h"
#include "school_trace.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"
#include "world_bits.h"
#include "school/figures.h"
#include "school/show_starts.h"
#include "school/world.h"

namespace kelvane {
namespace {

constexpr std::uint64_t koi = 34;
const std::string visitor_key = std::string(visitor_prefix) + "marlin";

World school_of(std::size_t fish) {
  World w = new_world(800.0f, 600.0f, 5);
  for (std::size_t i = 0; i < fish; ++i) {
    test::add_fish(w, "g/" + std::to_string(i), koi, {100.0f + 40.0f * (i % 12), 150.0f + 30.0f * (i / 12)});
  }
  return w;
}

StepPlan plan_of(float dt) {
  StepPlan plan;
  plan.dt = dt;
  return plan;
}

// Runs the scheduler until the world time passes `until`, answering when the first show started.
std::optional<double> first_show(World& w, double until) {
  const StepPlan plan = plan_of(0.05f);
  while (w.time < until) {
    // The scheduler runs before the clock moves, so the time answered is that of the very call
    // that started the show.
    schedule_shows(w, plan);
    if (w.murmuration || w.arrangement) return w.time;
    w.time += plan.dt;
  }
  return std::nullopt;
}

TEST(ScheduleShows, TwentySecondCodeMurmuratesFifteenToTwentyFiveSecondsAfterArming) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    World w = school_of(12);
    w.rng_shows = seed;
    w.time = 100.0;
    // Code 6 means every twenty seconds, give or take five: armed at 100, the timer is due between
    // 115 and 125.
    w.every[0] = 6;
    const auto at = first_show(w, 200.0);
    ASSERT_TRUE(at) << seed;
    EXPECT_GE(*at, 115.0 - 1e-9) << seed;
    EXPECT_LE(*at, 125.05) << seed;
    EXPECT_TRUE(w.murmuration);
  }
}

TEST(ScheduleShows, ATimerFiringInACatchIsConsumed) {
  World w = school_of(12);
  w.every[0] = 6;
  w.time = 50.0;
  w.show_timers[0] = {true, 50.0};
  w.catch_ = Catch{};
  schedule_shows(w, plan_of(0.05f));
  EXPECT_FALSE(w.murmuration);
  // The timer is disarmed although no show could start, so the show doesn't wait for the catch to
  // end.
  EXPECT_FALSE(w.show_timers[0].armed);
  w.catch_.reset();
  w.time = 50.05;
  schedule_shows(w, plan_of(0.05f));
  EXPECT_FALSE(w.murmuration);
  // This call arms it afresh, at least 15 s ahead: 50.05 + 15 = 65.05.
  EXPECT_TRUE(w.show_timers[0].armed);
  EXPECT_GE(w.show_timers[0].due, 65.05);
}

// Fires the text timer now and answers the figure it showed; the figure is then cleared away.
std::uint64_t text_show(World& w) {
  w.every[2] = 6;
  w.show_timers[2] = {true, w.time};
  schedule_shows(w, plan_of(0.05f));
  EXPECT_TRUE(w.arrangement);
  // With the figure, its slots and its extras gone, the school is free for the next text;
  // last_show still tells which it was.
  w.arrangement.reset();
  for (Fish& f : w.fish) f.figure_slot.reset();
  send_extras_away(w);
  return w.last_show.figure;
}

TEST(ScheduleShows, HelloAndTimeTakeTurnsOnlyWithAClock) {
  World w = school_of(12);
  // Without clock_minutes the time can't be shown, so hello (0) comes each turn. Once it is set,
  // the time (1) follows the last hello and the two alternate.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(text_show(w), 0u) << i;
  w.clock_minutes = 600;
  EXPECT_EQ(text_show(w), 1u);
  EXPECT_EQ(text_show(w), 0u);
  EXPECT_EQ(text_show(w), 1u);
}

TEST(ScheduleShows, OneChimePerHourValue) {
  World w = school_of(12);
  w.on_the_hour = true;
  struct Case {
    std::uint32_t minutes;
    bool busy;
    bool murmurates;
  };
  // The cases run in order on one world. 60 chimes once and not again, and 61 is no full hour. 120
  // first comes while the centre is kept clear: that chime is lost, not put off, as the second 120
  // shows.
  for (const Case c : {Case{60, false, true}, Case{60, false, false}, Case{61, false, false}, Case{120, true, false},
                       Case{120, false, false}, Case{180, false, true}}) {
    w.clock_minutes = c.minutes;
    w.clear_centre = c.busy;
    schedule_shows(w, plan_of(0.05f));
    EXPECT_EQ(w.murmuration.has_value(), c.murmurates) << c.minutes;
    w.murmuration.reset();
    for (Fish& f : w.fish) f.murmur_member = {};
  }
}

TEST(KeepArrangement, ACaughtAnchorReleasesTheFigureAtItsLastPlace) {
  World w = school_of(12);
  test::add_fish(w, visitor_key, 0, {400, 300});
  FigureRequest ring;
  ring.places = {{60, 0, 0, 1}, {-60, 0, 0, 1}, {0, 60, 0, 1}};
  ring.anchor = visitor_key;
  ASSERT_GT(start_arrangement(w, ring), 0u);
  keep_arrangement(w, plan_of(0.1f));
  EXPECT_FALSE(w.arrangement->released);
  w.catch_ = Catch{};
  w.catch_->key = visitor_key;
  keep_arrangement(w, plan_of(0.1f));
  ASSERT_TRUE(w.arrangement);
  EXPECT_TRUE(w.arrangement->released);
  EXPECT_EQ(w.arrangement->anchor, FigureAnchor(FigureAnchorPoint{400, 300}));
  // Three seconds of fading from the step it was released.
  for (int i = 0; i < 28; ++i) keep_arrangement(w, plan_of(0.1f));
  EXPECT_TRUE(w.arrangement);
  // 28 steps of 0.1 s make 2.8 s and two more make 3.0 s; the step between, where rounding could
  // decide, isn't checked.
  for (int i = 0; i < 2; ++i) keep_arrangement(w, plan_of(0.1f));
  EXPECT_FALSE(w.arrangement);
  for (const Fish& f : w.fish) EXPECT_FALSE(f.figure_slot);
}

TEST(KeepMurmuration, AnEndingMurmurationWritesNoDesiresThatStep) {
  World w = school_of(12);
  ASSERT_TRUE(start_murmuration(w));
  StepScratch scratch;
  scratch.show_desires.assign(w.fish.size(), Desire{});
  w.murmuration->elapsed = 10.0f;
  keep_murmuration(w, plan_of(0.05f), scratch);
  EXPECT_GT(scratch.show_desires[0].weight, 0.0f);
  EXPECT_EQ(scratch.show_desires[0].gain, 0.45f);

  // Cleared so that desires left by the first call can't pass for new ones.
  scratch.show_desires.assign(w.fish.size(), Desire{});
  // One step of 0.05 s brings this to 22.01 s, past the murmuration's end.
  w.murmuration->elapsed = 21.96f;
  keep_murmuration(w, plan_of(0.05f), scratch);
  EXPECT_FALSE(w.murmuration);
  for (std::size_t i = 0; i < w.fish.size(); ++i) {
    EXPECT_FALSE(w.fish[i].murmur_member.member);
    EXPECT_EQ(scratch.show_desires[i].weight, 0.0f);
    EXPECT_EQ(scratch.show_desires[i].gain, 0.0f);
  }
}

TEST(WriteFigureDesires, AFishOnItsStillPlaceFacesRight) {
  World w = school_of(1);
  FigureRequest one;
  one.places = {{0, 0, 0.5f, 1}};
  one.anchor = FigureAnchorPoint{w.fish[0].pos.x + 3.0f, w.fish[0].pos.y};
  one.elapsed = 2.0f;
  w.arrangement = one;
  w.fish[0].figure_slot = 0;
  // A heading of 2 radians points down and to the left, so the rightward direction expected below
  // can't come from it.
  w.fish[0].heading = 2.0f;
  StepScratch scratch;
  scratch.show_desires.assign(1, Desire{});
  write_figure_desires(w, plan_of(0.05f), scratch);
  const Desire& d = scratch.show_desires[0];
  EXPECT_TRUE(d.arrived);
  EXPECT_EQ(d.direction, (Vec2{1, 0}));
  EXPECT_EQ(d.param, 0.5f);
  EXPECT_FLOAT_EQ(d.weight, 1.0f);
}

// A school on the twenty-second murmuration code, stepped for 40 s: the answer is the world's bits
// and whether a murmuration ran and a group formed (showing through) at some step.
struct ShowRun {
  std::string bits;
  bool murmurated = false;
  bool formed = false;
};

ShowRun run_shows(std::uint64_t seed) {
  testing_support::FakeTuningHost host;
  LiveTune tuning(host, LiveTuneSetup{});
  // 120 fish over six kinds make groups of 20, well above the four that formation_rows leaves out.
  World w = test::seeded_school({.seed = seed, .fish = 120});
  w.every = {6, 0, 0};
  ShowRun run;
  for (int i = 0; i < 40 * 30; ++i) {
    step_simulation(w, 1.0f / 30.0f, tuning);
    run.murmurated = run.murmurated || w.murmuration.has_value();
    run.formed = run.formed || !formation_rows(w).empty();
  }
  run.bits = test::world_bits(w);
  return run;
}

TEST(ShowsInTheStep, AMurmurationRunsAndTheSameSeedGivesTheSameSchool) {
  const ShowRun a = run_shows(9);
  EXPECT_TRUE(a.murmurated);
  EXPECT_TRUE(a.formed);
  // The second run builds its school and tuning anew, so equal bits show that nothing carries over
  // between runs.
  EXPECT_EQ(a.bits, run_shows(9).bits);
}

}  // namespace
}  // namespace kelvane
