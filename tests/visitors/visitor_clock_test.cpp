/*
 * Runs the visitor clock through simulated time and checks who arrives, when, and what happens to
 * those who cannot swim yet. A WildState from fresh holds all that changes: the countdown, the
 * visitor in the tank, and the bank, released and held lists. visitor_tick moves it on, and the
 * waiting lists give up their next visitor when the tank is free. The tests therefore empty the
 * tank themselves between arrivals, and a fixed seed makes each run repeatable.
 */
#include "visitors/visitor_clock.h"

#include <gtest/gtest.h>

#include "species/species_table.h"
#include "tuning/tune.h"
#include "visitors/visitor_life.h"

namespace kelvane {
namespace {

const Tune& tune() { return shipped_tune(); }

// An early count of 3 puts the first three visitors in the past, so the state starts with regular
// ones. The banked keys stand for what an earlier session saved.
WildState fresh(std::uint64_t seed, std::uint32_t early = 0, bool bank = false,
                std::vector<std::string> banked = {}) {
  WildStart start;
  start.seed = seed;
  start.saved_early_count = early;
  start.bank_mode = bank;
  start.banked = std::move(banked);
  return new_wild_state(builtin_wild_pool(), start, tune());
}

// Ticks until a visitor swims (or the limit); the seconds it took.
float until_arrival(WildState& state, float dt, float limit) {
  float t = 0.0f;
  while (state.visitors.empty() && t < limit) {
    visitor_tick(state, tune(), dt);
    t += dt;
  }
  return t;
}

// The default step of 0.5 is exact in binary, so sums of it do not drift and tests may compare
// times with ==.
void run_for(WildState& state, float seconds, float dt = 0.5f) {
  for (float t = 0.0f; t < seconds; t += dt) visitor_tick(state, tune(), dt);
}

// The slug has to be in the species table, since the result is dereferenced unchecked.
std::uint64_t slug_index(std::string_view slug) { return *find_species(slug); }

TEST(VisitorClock, TheFirstThreeComeSoonAndNeverLeaveOnTheirOwn) {
  for (std::uint64_t seed : {1u, 7u, 42u, 1234u, 99999u}) {
    WildState state = fresh(seed);
    const ArrivalClass classes[] = {ArrivalClass::First, ArrivalClass::Early, ArrivalClass::Early};
    for (ArrivalClass expected : classes) {
      const float waited = until_arrival(state, 0.1f, 200.0f);
      // The wait runs from 20 to 70 seconds, with 0.1 of slack for the step size and for rounding
      // in its sum. It is met again after each catch although 2000 seconds have just passed, so
      // the wait for an early visitor does not run down while another swims.
      EXPECT_GE(waited, 19.9f) << seed;
      EXPECT_LE(waited, 70.1f) << seed;
      ASSERT_EQ(state.visitors.size(), 1u);
      EXPECT_EQ(state.visitors[0].arrival, expected);
      run_for(state, 2000.0f);
      ASSERT_EQ(state.visitors.size(), 1u) << "an early visitor left on its own";
      ASSERT_TRUE(take_caught_visitor(state, state.visitors[0].fish.name));
    }
  }
}

TEST(VisitorClock, TheFourthComesTheFrameTheThirdLeaves) {
  WildState state = fresh(5);
  // Two arrivals are dropped, and the third is left swimming while the regular countdown runs out
  // behind it. That is why a single tick after it leaves is enough.
  for (int i = 0; i < 2; ++i) {
    until_arrival(state, 0.5f, 200.0f);
    drop_all_visitors(state);
  }
  until_arrival(state, 0.5f, 200.0f);
  run_for(state, 1600.0f);  // past the longest regular wait
  ASSERT_EQ(state.visitors.size(), 1u);
  drop_all_visitors(state);
  EXPECT_TRUE(visitor_tick(state, tune(), 0.1f));
  ASSERT_EQ(state.visitors.size(), 1u);
  EXPECT_EQ(state.visitors[0].arrival, ArrivalClass::Regular);
}

TEST(VisitorClock, FixedModeCountsEmptyTank) {
  WildState state = fresh(11, 3);
  // In fixed mode the wait is counted on an empty tank, so the 600 seconds of the stay do not
  // shorten the next one.
  set_visitor_clock(state, ClockMode::Fixed, 15);
  EXPECT_EQ(until_arrival(state, 0.5f, 100.0f), 15.0f);
  ASSERT_EQ(state.visitors.size(), 1u);
  EXPECT_EQ(state.visitors[0].stay, 600.0f);
  run_for(state, 599.0f);
  ASSERT_EQ(state.visitors.size(), 1u);
  run_for(state, 1.0f);
  EXPECT_TRUE(state.visitors.empty());
  // The frame it left already counted half a second of the wait.
  EXPECT_EQ(until_arrival(state, 0.5f, 100.0f), 14.5f);
}

TEST(VisitorClock, FullBankStopsTheClockAndReleaseKeepsEarlyClasses) {
  WildState state = fresh(3, 0, true);
  set_visitor_clock(state, ClockMode::Fixed, 15);
  // Eight waits of 15 seconds make 120, just enough to fill the bank. The fixed pace replaces the
  // longer waits of the early visitors, but their classes are still recorded in order.
  run_for(state, 120.0f);
  ASSERT_EQ(state.bank->size(), most_banked);
  EXPECT_TRUE(state.visitors.empty());
  EXPECT_EQ(state.early_classes,
            (std::vector<ArrivalClass>{ArrivalClass::First, ArrivalClass::Early, ArrivalClass::Early}));
  const float stopped = state.countdown;
  run_for(state, 300.0f);
  EXPECT_EQ(state.bank->size(), most_banked);
  // The countdown must stand still, not merely bring nobody, or time spent with a full bank would
  // shorten a later wait.
  EXPECT_EQ(state.countdown, stopped);

  release_bank(state, tune());
  ASSERT_EQ(state.visitors.size(), 1u);
  EXPECT_EQ(state.visitors[0].arrival, ArrivalClass::First);
  // One of the eight goes straight into the tank and seven queue in order, so the three early
  // classes fall on the swimmer and the first two in the queue. Bank mode itself stays on, with an
  // empty bank.
  ASSERT_EQ(state.released.size(), 7u);
  EXPECT_EQ(state.released[0].arrival, ArrivalClass::Early);
  EXPECT_EQ(state.released[1].arrival, ArrivalClass::Early);
  EXPECT_EQ(state.released[2].arrival, ArrivalClass::Regular);
  EXPECT_TRUE(state.bank && state.bank->empty());

  visitor_tick(state, tune(), 0.5f);
  EXPECT_EQ(state.visitors.size(), 1u) << "the next waits for a free tank";
  drop_all_visitors(state);
  visitor_tick(state, tune(), 0.5f);
  ASSERT_EQ(state.visitors.size(), 1u);
  EXPECT_EQ(state.visitors[0].arrival, ArrivalClass::Early);
}

TEST(VisitorClock, BankSwitch) {
  WildState state = fresh(4, 3);
  release_bank(state, tune());
  EXPECT_FALSE(state.bank) << "a release with bank mode off leaves it off";
  set_bank_mode(state, tune(), true);
  ASSERT_TRUE(state.bank);
  state.bank->push_back({slug_index("koi"), Variant::Normal});
  state.bank->push_back({slug_index("trout"), Variant::Normal});
  // Turning the mode off releases what was banked: of the two fish one swims and the other waits.
  set_bank_mode(state, tune(), false);
  EXPECT_FALSE(state.bank);
  EXPECT_EQ(state.visitors.size(), 1u);
  EXPECT_EQ(state.released.size(), 1u);
}

TEST(VisitorClock, HeldArrivalsComeSpreadOverTheBreak) {
  WildState state = fresh(21, 3);
  hold_arrivals(state);
  // Held arrivals gather in a list and leave the tank empty. The 6000 second limit ends the loop
  // if fewer than three come.
  for (float t = 0.0f; state.held.size() < 3 && t < 6000.0f; t += 0.5f) visitor_tick(state, tune(), 0.5f);
  ASSERT_EQ(state.held.size(), 3u);
  EXPECT_TRUE(state.visitors.empty());

  // The break of 300 seconds is cut into three parts of 100, with an arrival in the middle of
  // each: 50, 150 and 250.
  end_hold(state, 300.0f);
  std::vector<float> arrivals;
  // 700 frames are 350 seconds, past the end of the break, so an extra arrival in that time would
  // show up in the list. The tank is emptied each time to let the next one in.
  for (int frame = 1; frame <= 700; ++frame) {
    visitor_tick(state, tune(), 0.5f);
    if (!state.visitors.empty()) {
      arrivals.push_back(0.5f * static_cast<float>(frame));
      drop_all_visitors(state);
    }
  }
  EXPECT_EQ(arrivals, (std::vector<float>{50.0f, 150.0f, 250.0f}));
  EXPECT_FALSE(state.burst.active);
}

TEST(VisitorClock, AWormBringsTheHeldVisitorFirst) {
  WildState state = fresh(2, 3);
  const VisitorEntry waiting{slug_index("trout"), Variant::Normal};
  state.held.push_back({waiting, ArrivalClass::Regular});
  // The default request names no wish of its own here, and the visitor already held is used up
  // before a new one would be drawn.
  ASSERT_TRUE(visitor_from_bait(state, tune(), VisitorRequest{}));
  ASSERT_EQ(state.visitors.size(), 1u);
  EXPECT_EQ(state.visitors[0].entry, waiting);
  EXPECT_FALSE(visitor_from_bait(state, tune(), VisitorRequest{})) << "not while a visitor swims";
}

// Ten keys that can be read, two more than the bank holds, then an unknown species and a known
// species with an unknown variant.
std::vector<std::string> ten_known_and_strangers() {
  return {"kingfish", "trout--alb", "lionfish", "koi", "betta", "opah", "guppy", "tailor", "cobia", "wahoo",
          "dodo", "trout--zzz"};
}

TEST(VisitorClock, RestoreKeepsEightAndWritesUnknownKeysBack) {
  WildState banked = fresh(1, 3, true, ten_known_and_strangers());
  ASSERT_TRUE(banked.bank);
  EXPECT_EQ(banked.bank->size(), 8u);
  EXPECT_EQ(banked.bank->at(1), (VisitorEntry{slug_index("trout"), Variant::Albino}));
  EXPECT_EQ(banked.kept_keys, (std::vector<std::string>{"dodo", "trout--zzz"}));
  // cobia and wahoo, the ninth and tenth, are dropped. The two unreadable keys do not count
  // towards the eight and are written back as they came, after the bank's own.
  EXPECT_EQ(banked_keys(banked), (std::vector<std::string>{"kingfish", "trout--alb", "lionfish", "koi", "betta",
                                                           "opah", "guppy", "tailor", "dodo", "trout--zzz"}));

  // With bank mode off the same eight are split, one swimming and seven queued, and are not logged
  // as new arrivals. The unreadable keys now come first when written back.
  WildState open = fresh(1, 3, false, ten_known_and_strangers());
  EXPECT_FALSE(open.bank);
  EXPECT_EQ(open.visitors.size(), 1u);
  EXPECT_EQ(open.released.size(), 7u);
  EXPECT_TRUE(open.arrival_log.empty());
  EXPECT_EQ(banked_keys(open), (std::vector<std::string>{"dodo", "trout--zzz", "kingfish", "trout--alb", "lionfish",
                                                         "koi", "betta", "opah", "guppy", "tailor"}));
}

TEST(VisitorClock, RestoredEarlyArrivalsKeepTheirClass) {
  WildState state = fresh(1, 2, true, {"kingfish", "trout", "koi"});
  // A saved count of 2 with three restored fish gives two early classes, not three.
  EXPECT_EQ(state.early_classes, (std::vector<ArrivalClass>{ArrivalClass::First, ArrivalClass::Early}));
}

TEST(VisitorClock, PaceRowSteps) {
  struct Case {
    ClockSetting from;
    bool forward;
    ClockSetting to;
  };
  // A value between stops moves to the nearest stop in the chosen direction: 14 goes up to 15, 59
  // up to 60, and 16 down to 15. Going forward from 90 changes nothing. Stepping back from 15
  // returns to real time but keeps the 15 seconds in the setting.
  const Case cases[] = {
      {{ClockMode::Real, 0}, true, {ClockMode::Fixed, 15}},   {{ClockMode::Fixed, 14}, true, {ClockMode::Fixed, 15}},
      {{ClockMode::Fixed, 15}, true, {ClockMode::Fixed, 60}}, {{ClockMode::Fixed, 59}, true, {ClockMode::Fixed, 60}},
      {{ClockMode::Fixed, 90}, true, {ClockMode::Fixed, 90}}, {{ClockMode::Fixed, 90}, false, {ClockMode::Fixed, 60}},
      {{ClockMode::Fixed, 60}, false, {ClockMode::Fixed, 15}}, {{ClockMode::Fixed, 16}, false, {ClockMode::Fixed, 15}},
      {{ClockMode::Fixed, 15}, false, {ClockMode::Real, 15}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(step_visitor_clock(c.from, c.forward), c.to) << c.from.seconds << " " << c.forward;
  }
}

TEST(VisitorClock, SameSeedSameVisitors) {
  WildState a = fresh(77, 3);
  WildState b = fresh(77, 3);
  set_visitor_clock(a, ClockMode::Fixed, 15);
  set_visitor_clock(b, ClockMode::Fixed, 15);
  std::vector<std::string> names_a;
  std::vector<std::string> names_b;
  // Both states get the same calls in the same order, so their random draws stay in step for
  // twenty visitors.
  for (int i = 0; i < 20; ++i) {
    until_arrival(a, 0.5f, 100.0f);
    until_arrival(b, 0.5f, 100.0f);
    names_a.push_back(a.visitors.at(0).fish.name);
    names_b.push_back(b.visitors.at(0).fish.name);
    drop_all_visitors(a);
    drop_all_visitors(b);
  }
  EXPECT_EQ(names_a, names_b);
}

TEST(VisitorClock, StartOverBeginsTheEarlyVisitorsAgain) {
  WildState state = fresh(9, 3);
  state.catch_count = 12;
  state.draw.legends_seen = {slug_index("sailfish")};
  start_over_visitors(state);
  EXPECT_EQ(state.early_count, 0u);
  EXPECT_EQ(state.catch_count, 0u);
  EXPECT_TRUE(state.draw.legends_seen.empty());
  // The countdown is drawn afresh from the 20 to 70 seconds of an early visitor, instead of
  // keeping the regular wait that was running.
  EXPECT_GE(state.countdown, 20.0f);
  EXPECT_LE(state.countdown, 70.0f);
}

}  // namespace
}  // namespace kelvane
