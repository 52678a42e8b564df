#include "school/step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fish_maker.h"
#include "school/focus.h"
#include "school/world.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"
#include "world_bits.h"

namespace kelvane {
namespace {

using test::add_fish;
using test::world_bits;

constexpr std::uint64_t koi = 34;

// A tank with a few fish of every kind, a pointer and two groups whose moods switch.
World busy_world(std::uint64_t seed) {
  World w = new_world(800.0f, 600.0f, seed);
  w.crowd_count = 30;
  w.pointer = Vec2{300.0f, 200.0f};
  w.excitement = 45.0f;
  w.groups = {"koi", "tuna"};
  w.group_moves.resize(2);
  for (int i = 0; i < 6; ++i) {
    add_fish(w, "koi/" + std::to_string(i), koi, {100.0f + 40.0f * i, 150.0f + 25.0f * i}, 0.3f * i).group = i % 2;
  }
  add_fish(w, "mascot/Zazirav", zazirav_species, {400.0f, 300.0f});
  add_fish(w, "\x1fwild/tuna", 0, {305.0f, 200.0f}, 1.0f);
  Fish& leaving = add_fish(w, "koi/gone", koi, {700.0f, 500.0f});
  leaving.leaving = true;
  leaving.presence = 0.6f;
  return w;
}

class Step : public testing::Test {
 protected:
  testing_support::FakeTuningHost host;
  LiveTune tuning{host, LiveTuneSetup{}};  // the shipped tuning
  void run(World& w, int steps, float dt = 0.1f) {
    for (int i = 0; i < steps; ++i) step_simulation(w, dt, tuning);
  }
};

TEST_F(Step, AStepThatIsNotForwardChangesNothing) {
  for (float dt : {0.0f, -0.0f, -0.1f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    World w = busy_world(3);
    run(w, 5);
    const std::string before = world_bits(w);
    step_simulation(w, dt, tuning);
    EXPECT_EQ(world_bits(w), before) << dt;
  }
}

TEST_F(Step, ALongStepIsCutToATenthOfASecond) {
  World a = busy_world(3), b = busy_world(3);
  step_simulation(a, 1.0f, tuning);
  step_simulation(b, 0.1f, tuning);
  EXPECT_EQ(a.time, static_cast<double>(0.1f));
  EXPECT_EQ(world_bits(a), world_bits(b));
}

TEST_F(Step, SameSeedSameSchool) {
  const auto run_for = [&](std::uint64_t seed) {
    World w = busy_world(seed);
    for (int i = 0; i < 1000; ++i) {
      // A pointer that sweeps the tank, leaves it now and then, and stirs the school up.
      const float t = 0.05f * static_cast<float>(i);
      w.pointer = i % 200 < 150 ? std::optional<Vec2>(Vec2{400.0f + 300.0f * std::sin(t), 300.0f + 200.0f * std::cos(0.7f * t)})
                                : std::nullopt;
      w.excitement += 4.0f;
      step_simulation(w, i % 7 == 0 ? 0.033f : 0.016f, tuning);
    }
    return w;
  };
  const World a = run_for(11), b = run_for(11);
  EXPECT_EQ(world_bits(a), world_bits(b));
  EXPECT_NE(world_bits(run_for(12)), world_bits(a));
  EXPECT_NE(a.rng_shows, busy_world(11).rng_shows);  // the group moods drew from the show stream
}

TEST_F(Step, CrowdTarget) {
  World w = new_world(800.0f, 600.0f, 1);
  const std::pair<std::uint64_t, float> cases[] = {{0, 0.0f}, {8, 0.0f}, {24, 0.5f}, {40, 1.0f}, {500, 1.0f}};
  for (const auto& [count, target] : cases) {
    w.crowd_count = count;
    EXPECT_FLOAT_EQ(crowd_target(w), target) << count;
  }
  w.crowd_override = 0.3f;
  EXPECT_EQ(crowd_target(w), 0.3f);
}

TEST_F(Step, CrowdEasesOneEFoldInThreeSeconds) {
  World w = new_world(800.0f, 600.0f, 1);
  w.crowd_count = 40;
  run(w, 30);
  EXPECT_NEAR(w.crowd, 1.0f - std::exp(-1.0f), 1e-4f);
  w.crowd_count = 8;
  w.crowd = 1.0f;
  run(w, 30);
  EXPECT_NEAR(w.crowd, std::exp(-1.0f), 1e-4f);
}

TEST_F(Step, PointerShyness) {
  World w = new_world(800.0f, 600.0f, 1);
  const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {30.0f, 0.5f}, {60.0f, 1.0f}, {200.0f, 1.0f}};
  w.pointer = Vec2{10.0f, 10.0f};
  for (const auto& [excitement, level] : cases) {
    w.excitement = excitement;
    EXPECT_FLOAT_EQ(pointer_shy_level(w), level) << excitement;
  }
  w.pointer.reset();
  EXPECT_EQ(pointer_shy_level(w), 0.0f);

  w.excitement = 30.0f;
  run(w, 1);
  EXPECT_FLOAT_EQ(w.excitement, 30.0f * std::exp(-0.2f));
}

// The pointer's travel while it stays on the tank stirs the school up; appearing, resting or
// leaving stirs nothing.
TEST_F(Step, MovingThePointerStirsTheSchool) {
  World w = new_world(800.0f, 600.0f, 1);
  struct Move {
    std::optional<Vec2> to;
    float excitement;
  };
  const Move moves[] = {{Vec2{100.0f, 100.0f}, 0.0f}, {Vec2{130.0f, 140.0f}, 50.0f}, {Vec2{130.0f, 140.0f}, 50.0f},
                        {std::nullopt, 50.0f},         {Vec2{700.0f, 500.0f}, 50.0f}, {Vec2{700.0f, 488.0f}, 62.0f}};
  for (const Move& m : moves) {
    move_world_pointer(w, m.to);
    EXPECT_EQ(w.pointer, m.to);
    EXPECT_FLOAT_EQ(w.excitement, m.excitement);
  }
}

// With slow-motion focus off a pointer resting on a fish neither focuses nor slows it.
TEST_F(Step, SlowMotionOffFocusesNoFish) {
  World on = new_world(800.0f, 600.0f, 1);
  const std::uint32_t id = add_fish(on, "koi/a", koi, {100.0f, 100.0f}).id;
  on.fish[0].size = 0.0f;  // holds its place under the pointer
  on.pointer = Vec2{100.0f, 100.0f};
  World off = on;
  off.slow_motion = false;
  run(on, 10);
  run(off, 10);
  EXPECT_EQ(held_fish_key(on), "koi/a");
  EXPECT_LT(focus_time_scale(on.tracker, id), 1.0f);
  EXPECT_FALSE(off.tracker.has_focus);
  EXPECT_FALSE(held_fish_key(off));
  EXPECT_EQ(focus_time_scale(off.tracker, id), 1.0f);
}

TEST_F(Step, ClearLevelTakesTwoSeconds) {
  World w = new_world(800.0f, 600.0f, 1);
  w.clear_centre = true;
  run(w, 19);
  EXPECT_LT(w.clear_level, 1.0f);
  run(w, 1);
  EXPECT_EQ(w.clear_level, 1.0f);
  w.clear_centre = false;
  run(w, 19);
  EXPECT_GT(w.clear_level, 0.0f);
  run(w, 1);
  EXPECT_EQ(w.clear_level, 0.0f);
}

TEST_F(Step, GoneFishAreDropped) {
  struct Case {
    Vec2 pos;
    float presence;
    bool leaving;
    bool stays;
  };
  const Case cases[] = {
      {{400.0f + 119.0f, 100.0f}, 0.5f, true, true},  {{400.0f + 120.0f, 100.0f}, 0.5f, true, false},
      {{-119.0f, 100.0f}, 0.5f, true, true},          {{-120.0f, 100.0f}, 0.5f, true, false},
      {{50.0f, 300.0f + 120.0f}, 0.5f, true, false},  {{50.0f, -120.0f}, 0.5f, true, false},
      {{50.0f, 50.0f}, 0.0f, true, false},            {{50.0f, 50.0f}, 0.01f, true, true},
      {{400.0f + 500.0f, 100.0f}, 0.0f, false, true},
  };
  for (const Case& c : cases) {
    World w = new_world(400.0f, 300.0f, 1);
    add_fish(w, "koi/a", koi, {100.0f, 100.0f});
    Fish& f = add_fish(w, "koi/b", koi, c.pos);
    f.presence = c.presence;
    f.leaving = c.leaving;
    f.size = 0.0f;  // holds its place: only the drop is under test
    add_fish(w, "koi/c", koi, {200.0f, 100.0f});
    run(w, 1, 0.001f);
    ASSERT_EQ(w.fish.size(), c.stays ? 3u : 2u) << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(w.fish.front().key, "koi/a");
    EXPECT_EQ(w.fish.back().key, "koi/c");
  }
}

TEST_F(Step, DrawnPositionTrails) {
  World w = new_world(400.0f, 300.0f, 1);
  Fish& f = add_fish(w, "koi/a", koi, {100.0f, 100.0f});
  f.drawn = {0.0f, 100.0f};
  f.size = 0.0f;  // holds its place
  run(w, 1);
  EXPECT_FLOAT_EQ(w.fish[0].drawn.x, 100.0f * (1.0f - std::exp(-0.1f / 0.15f)));
  EXPECT_EQ(w.fish[0].drawn.y, 100.0f);
}

// The look: a held fish gets a full look in 1 s; Zazirav in 1.5 s of full focus, when he is called.
TEST_F(Step, HeldFishLook) {
  World w = new_world(800.0f, 600.0f, 1);
  add_fish(w, "koi/a", koi, {100.0f, 100.0f});
  add_fish(w, "mascot/Zazirav", zazirav_species, {400.0f, 300.0f});
  run(w, 3);
  EXPECT_FALSE(w.look_key);  // no held fish, Zazirav not in focus
  w.held_key = "koi/a";
  run(w, 9);
  EXPECT_EQ(w.look_key, "koi/a");
  EXPECT_LT(w.look_blend, 1.0f);
  run(w, 1);
  EXPECT_EQ(w.look_blend, 1.0f);
  EXPECT_FALSE(w.guide_called);
  // The held fish let go: the look fades out over 0.6 s and is dropped.
  w.held_key.reset();
  run(w, 5);
  EXPECT_EQ(w.look_key, "koi/a");
  run(w, 2);
  EXPECT_FALSE(w.look_key);
  EXPECT_EQ(w.look_blend, 0.0f);
}

TEST_F(Step, ZaziravIsCalledOnceWhenTheLookIsFull) {
  World w = new_world(800.0f, 600.0f, 1);
  add_fish(w, "koi/a", koi, {100.0f, 100.0f});
  Fish& zazirav = add_fish(w, "mascot/Zazirav", zazirav_species, {400.0f, 300.0f});
  zazirav.size = 0.0f;  // holds still under the pointer
  const std::uint32_t guide = zazirav.id;
  w.pointer = Vec2{400.0f, 300.0f};
  std::optional<double> full_at, called_at;
  int calls = 0;
  for (int i = 0; i < 50; ++i) {
    run(w, 1);
    if (!full_at && focus_share(w.tracker, guide) >= 1.0f) full_at = w.time;
    if (w.guide_called) {
      ++calls;
      called_at = w.time;
      w.guide_called = false;  // as the caller does
    }
  }
  ASSERT_TRUE(full_at && called_at);
  EXPECT_NEAR(*full_at, 0.25 + 1.2, 0.11);
  EXPECT_NEAR(*called_at - *full_at, 1.5, 0.11);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.look_key, "mascot/Zazirav");

  // Held fish or not, the look stays on Zazirav until it has faded out.
  w.pointer = Vec2{700.0f, 500.0f};
  w.held_key = "koi/a";
  int fading = 0;
  while (w.look_key == "mascot/Zazirav") {
    run(w, 1);
    ++fading;
  }
  EXPECT_NEAR(fading * 0.1, 0.6, 0.11);
  EXPECT_FALSE(w.look_key);
  run(w, 1);
  EXPECT_EQ(w.look_key, "koi/a");
  EXPECT_EQ(calls, 1);
}

// Every step takes the focus numbers of the tuning in force; the file is looked at only by the
// driver between steps, so a step never sees a changed file on its own.
TEST_F(Step, TheTrackerFollowsTheLiveTuning) {
  host.put("tune.toml", "[focus]\nwindow = 0.5\nramp = 2.0\nfloor = 0.2\n");
  LiveTune live(host, LiveTuneSetup{"tune.toml", false});
  World w = new_world(800.0f, 600.0f, 1);
  step_simulation(w, 0.1f, live);
  EXPECT_EQ(w.tracker.window, 0.5f);
  EXPECT_EQ(w.tracker.ramp, 2.0f);
  EXPECT_EQ(w.tracker.floor, 0.2f);

  host.put("tune.toml", "[focus]\nwindow = 0.3\n");
  for (int i = 0; i < 30; ++i) step_simulation(w, 0.1f, live);
  EXPECT_EQ(w.tracker.window, 0.5f);
  live.poll(1.0f);
  step_simulation(w, 0.1f, live);
  EXPECT_EQ(w.tracker.window, 0.3f);
  EXPECT_EQ(w.tracker.ramp, shipped_tune().focus.ramp);
}

}  // namespace
}  // namespace kelvane
