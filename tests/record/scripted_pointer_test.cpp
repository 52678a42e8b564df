#include "record/scripted_pointer.h"

#include <gtest/gtest.h>

#include "scene/scene_world.h"
#include "school/school_trace.h"
#include "school/step.h"
#include "school/world.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"
#include "visitors/wild_state.h"

namespace kelvane {
namespace {

TEST(AttentionRests, StayInsideTheRidingWindow) {
  // A 20 s recording after 3 s of warm-up rides from 3 + 6.4 to 3 + 14 scene seconds.
  const auto rests = attention_rests(3.0, 20.0, Attention{1.0f, 0.5f}, 7);
  ASSERT_FALSE(rests.empty());
  EXPECT_GE(rests.front().start, 9.4 + 0.5);  // the first stretch is on the fish
  for (const AwayStretch& rest : rests) {
    EXPECT_LT(rest.start, rest.end);
    EXPECT_LE(rest.end, 17.0);
  }
  EXPECT_EQ(rests, attention_rests(3.0, 20.0, Attention{1.0f, 0.5f}, 7));
}

TEST(AttentionRests, LongStretchesLeaveNone) {
  EXPECT_TRUE(attention_rests(3.0, 10.0, Attention{60.0f, 60.0f}, 7).empty());
}

TEST(TrackPlace, FollowsTheTimeline) {
  const Vec2 tank{1000, 500}, aim{300, 200};
  EXPECT_FALSE(track_place(-0.01, 6, aim, tank));
  const Vec2 start = *track_place(0, 6, aim, tank);
  EXPECT_FLOAT_EQ(start.x, 40);
  EXPECT_FLOAT_EQ(start.y, 200);
  const Vec2 on = *track_place(0.32, 6, aim, tank);  // N = 6: on the fish at p = 0.32
  EXPECT_NEAR(on.x, 302 + 2.5 * std::sin(90 * 0.32), 1e-3);
  const Vec2 rest = *track_place(0.9, 6, aim, tank);
  EXPECT_FLOAT_EQ(rest.x, 920);
  EXPECT_FLOAT_EQ(rest.y, 450);
}

TEST(FigureOfEight, PassesTheCentreEveryFourSeconds) {
  for (double t : {0.0, 4.0, 8.0}) {
    const Vec2 at = figure_of_eight(t, 800, 600);
    EXPECT_NEAR(at.x, 400, 1e-3) << t;
    EXPECT_NEAR(at.y, 300, 1e-3) << t;
  }
}

TEST(StepSlices, CutAtOneSixtieth) {
  struct Case {
    double dt;
    std::size_t slices;
    double last;
  };
  for (const Case& c : {Case{1.0 / 30, 2, 1.0 / 60}, Case{1.0 / 60, 1, 1.0 / 60}, Case{1.0 / 24, 3, 1.0 / 120},
                        Case{0.0, 0, 0.0}}) {
    const auto slices = step_slices(c.dt);
    ASSERT_EQ(slices.size(), c.slices) << c.dt;
    if (!slices.empty()) {
      EXPECT_NEAR(slices.back(), c.last, 1e-9) << c.dt;
    }
  }
}

Options pointer_options() {
  Options o;
  o.warmup = 1.0;
  o.frames = 30;
  o.fps = 30;
  return o;
}

TEST(ScriptPointer, TrackVisitorNeedsAVisitor) {
  Options o = pointer_options();
  o.track = "visitor";
  EXPECT_EQ(script_pointer(o, std::nullopt).error().message, "--track visitor needs --visit SLUG");
  EXPECT_EQ(script_pointer(o, "\x1fwild/koi").value().track_key, "\x1fwild/koi");
  o.visit = "koi";
  o.arrive = 2.0;
  EXPECT_EQ(script_pointer(o, std::nullopt).value().track_key, "");
}

TEST(ScriptPointer, TheLastPassedDwellPlaceWinsInListOrder) {
  Options o = pointer_options();
  o.dwell = {{0, false, 10, 10}, {2, false, 20, 20}, {1, false, 30, 30}};
  ScriptedPointer pointer = script_pointer(o, std::nullopt).value();
  EXPECT_TRUE(pointer.dwell_point.on);  // the place without a time holds from the warm-up's start
  World world = new_world(800, 600, 1);
  const auto step_to = [&](double clock) {
    while (pointer.clock < clock - 1e-9) step_pointer_slice(pointer, world, 1.0 / 60);
  };
  step_to(2.5);  // scene 2.5 s: the 1 s place (scene 2 s) has passed, listed after the 2 s one
  ASSERT_TRUE(world.pointer);
  EXPECT_FLOAT_EQ(world.pointer->x, 30);
  step_to(3.5);  // the 2 s place (scene 3 s) passed, but the later-listed 1 s place still wins
  EXPECT_FLOAT_EQ(world.pointer->x, 30);
}

TEST(ScriptPointer, NoOptionsLeaveTheWorldsPointerAlone) {
  ScriptedPointer pointer = script_pointer(pointer_options(), std::nullopt).value();
  World world = new_world(800, 600, 1);
  world.pointer = Vec2{5, 5};
  step_pointer_slice(pointer, world, 1.0 / 60);
  EXPECT_EQ(world.pointer, (Vec2{5, 5}));
  EXPECT_FALSE(shown_pointer(pointer, 800, 600));
}

TEST(ScriptPointer, AHandKeepsToItsSpeed) {
  Options o = pointer_options();
  o.warmup = 0;
  o.frames = 300;  // 10 s
  o.track = "nobody";
  o.hand = Hand{100, 0};
  ScriptedPointer pointer = script_pointer(o, std::nullopt).value();
  World world = new_world(2000, 600, 1);
  step_pointer_slice(pointer, world, 1.0 / 60);
  const Vec2 first = *world.pointer;
  step_pointer_slice(pointer, world, 1.0 / 60);
  EXPECT_NEAR(world.pointer->x - first.x, 100.0 / 60, 1e-3);  // the sweep alone would move about 20
}

// The world is stirred by the distance the shown pointer moved since the last slice: nothing on
// the slice it appears, nothing while it rests, nothing on the slice it comes back elsewhere.
TEST(ScriptPointer, TheShownPointersTravelStirsTheSchool) {
  Options o = pointer_options();
  o.cursor = true;
  ScriptedPointer cursor = script_pointer(o, std::nullopt).value();
  World world = new_world(800, 600, 1);
  step_pointer_slice(cursor, world, 1.0 / 60);
  EXPECT_EQ(world.excitement, 0.0f);
  const Vec2 from = *world.pointer;
  step_pointer_slice(cursor, world, 1.0 / 60);
  EXPECT_FLOAT_EQ(world.excitement, norm(*world.pointer - from));
  EXPECT_GT(world.excitement, 1.0f);

  o.cursor = false;
  o.dwell = {{0, false, 10, 10}, {2, true, 0, 0}, {3, false, 500, 400}};  // rests, leaves, comes back
  ScriptedPointer dwell = script_pointer(o, std::nullopt).value();
  World still = new_world(800, 600, 1);
  while (dwell.clock < 5.0) {
    step_pointer_slice(dwell, still, 1.0 / 60);
    ASSERT_EQ(still.excitement, 0.0f) << dwell.clock;
  }
  EXPECT_EQ(still.pointer, (Vec2{500, 400}));
}

// How alarmed the fish within 100 points of a pointer sweeping through a school are, per slice,
// over its last six seconds: with the pointer the recording scripts, and with the same pointer set
// without its travel.
struct AlarmNearPointer {
  double stirred = 0.0;
  double unstirred = 0.0;
};

AlarmNearPointer alarm_near_a_sweeping_pointer(std::uint64_t seed) {
  testing_support::FakeTuningHost host;
  LiveTune tuning(host, LiveTuneSetup{});
  Options o = pointer_options();
  o.cursor = true;
  ScriptedPointer pointer = script_pointer(o, std::nullopt).value();
  World stirred = test::seeded_school({.seed = seed, .fish = 150, .width = 800.0f, .height = 600.0f});
  World unstirred = stirred;
  const auto alarm = [](const World& w) {
    double sum = 0.0;
    int n = 0;
    for (const Fish& f : w.fish) {
      if (norm(f.pos - *w.pointer) >= 100.0f) continue;
      sum += f.alert;
      ++n;
    }
    return n > 0 ? sum / n : 0.0;
  };
  AlarmNearPointer out;
  for (int slice = 1; slice <= 60 * 8; ++slice) {
    step_pointer_slice(pointer, stirred, 1.0 / 60);
    unstirred.pointer = stirred.pointer;
    step_simulation(stirred, 1.0f / 60.0f, tuning);
    step_simulation(unstirred, 1.0f / 60.0f, tuning);
    if (slice > 120) {
      out.stirred += alarm(stirred) / 360.0;
      out.unstirred += alarm(unstirred) / 360.0;
    }
  }
  return out;
}

// The recording's sweeping pointer alarms the fish it passes; the same pointer without its travel
// leaves them calm, so the school only shies because the slice step feeds the travel in.
TEST(ScriptPointer, ASweepingCursorAlarmsTheFishItPasses) {
  for (const std::uint64_t seed : {3u, 7u}) {
    const AlarmNearPointer a = alarm_near_a_sweeping_pointer(seed);
    EXPECT_GT(a.stirred, 0.2) << seed;
    EXPECT_GT(a.stirred, 4.0 * a.unstirred) << seed;
  }
}

// The hand that waited for the --arrive visitor rides the newest visitor over what was left of its
// span; a hand already on a fish stays on it.
TEST(ScriptPointer, AHandWaitingForTheVisitorRidesItOnArrival) {
  WildState wild;
  wild.visitors.emplace_back();
  wild.visitors.back().fish.key = "\x1fwild/trout-1";
  ScriptedPointer pointer;
  pointer.track_key = std::string();
  pointer.track_start = 0.5;
  pointer.track_length = 6.0;
  pointer.clock = 2.5 - 1e-9;
  pointer.visitor_arrived(wild);
  EXPECT_EQ(pointer.track_key, "\x1fwild/trout-1");
  EXPECT_DOUBLE_EQ(pointer.track_start, pointer.clock);
  EXPECT_NEAR(pointer.track_length, 4.0, 1e-6);
  wild.visitors.emplace_back();
  wild.visitors.back().fish.key = "\x1fwild/koi-2";
  pointer.visitor_arrived(wild);
  EXPECT_EQ(pointer.track_key, "\x1fwild/trout-1");
}

}  // namespace
}  // namespace kelvane
