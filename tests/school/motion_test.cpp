#include "school/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/hash.h"
#include "fish_maker.h"
#include "school/world.h"

namespace kelvane {
namespace {

using test::add_fish;

constexpr std::uint64_t koi = 34;
constexpr float pi = std::numbers::pi_v<float>;

float wrap(float a) { return std::atan2(std::sin(a), std::cos(a)); }

// One motion pass over a world whose fish want nothing, as a step with no crowd hands it on.
class Motion : public testing::Test {
 protected:
  World w = new_world(800.0f, 600.0f, 9);
  StepPlan plan;
  StepScratch scratch;

  void SetUp() override {
    plan.dt = 0.1f;
    plan.return_margin = {48.0f, 36.0f};
    plan.tune.focus.floor = 0.35f;
    plan.tune.landing.hold_for = 3.0f;
    plan.tune.landing.break_for = 0.8f;
  }
  Fish& fish(std::string key = "koi/a", Vec2 pos = {400.0f, 300.0f}, float heading = 0.0f) {
    Fish& f = add_fish(w, std::move(key), koi, pos, heading);
    f.temper.wander = 0.0f;  // no wander twist, so the fish keeps its line
    return f;
  }
  void move(float dt = 0.1f) {
    plan.dt = dt;
    scratch.steers.assign(w.fish.size(), Steer{});
    move_school(w, plan, scratch);
  }
  static Desire arrived() {
    Desire d;
    d.arrived = true;
    return d;
  }
  // The fish's own time in its last step, as its swim motion recorded it.
  static float own_time(const Fish& f) { return f.motion.step_trail[f.motion.trail_head]; }
};

// A fish that wants nothing cruises along its heading at its size times the cruise speed times its
// pace; alarmed, 1.8 times as fast.
TEST_F(Motion, CruisingSpeed) {
  Fish& f = fish();
  f.size = 1.02f;
  move();
  EXPECT_FLOAT_EQ(w.fish[0].speed, 1.02f * 95.0f * w.fish[0].temper.pace);
  EXPECT_FLOAT_EQ(w.fish[0].pos.x, 400.0f + 0.1f * w.fish[0].speed);
  EXPECT_EQ(w.fish[0].pos.y, 300.0f);
  EXPECT_EQ(w.fish[0].motion.trail_len, 1u);

  w.fish[0].alert = 1.0f;
  scratch.steers.assign(1, Steer{{}, {}, 1.0f});
  move_school(w, plan, scratch);
  EXPECT_FLOAT_EQ(w.fish[0].speed, 1.8f * 1.02f * 95.0f * w.fish[0].temper.pace);
}

// The fish's own time runs slower in focus, stops under a full look, and follows the catch for
// the visitor under catch; a settled fish lives at 0.35 of it.
TEST_F(Motion, EachFishHasItsOwnTime) {
  const struct {
    float focus, look;
    bool under_catch, settled;
    float rate;
  } cases[] = {
      {0.0f, 0.0f, false, false, 1.0f},   {1.0f, 0.0f, false, false, 0.35f}, {0.5f, 0.0f, false, false, 0.675f},
      {0.0f, 1.0f, false, false, 0.0f},   {0.0f, 0.5f, false, false, 0.5f}, {1.0f, 0.5f, false, false, 0.175f},
      {0.0f, 0.0f, true, false, 0.3f},    {0.0f, 0.0f, false, true, 0.35f},
  };
  for (const auto& c : cases) {
    w = new_world(800.0f, 600.0f, 9);
    Fish& f = fish("koi/a");
    if (c.focus > 0.0f) {
      w.tracker.entries.push_back(FocusEntry{f.id, f.pos, 10.0f, {}, 0.0f, c.focus, false});
      w.tracker.index[f.id] = 0;
      w.tracker.active = true;
    }
    if (c.look > 0.0f) {
      w.look_key = f.key;
      w.look_blend = c.look;
    }
    plan.course.reset();
    if (c.under_catch) {
      plan.course = CatchCourse{};
      plan.course->key = f.key;
      plan.course->speed_factor = 0.3f;
    }
    scratch = {};
    if (c.settled) {
      f.settle = 1.0f;
      scratch.show_desires.assign(1, arrived());
    }
    move();
    EXPECT_FLOAT_EQ(own_time(w.fish[0]), 0.1f * c.rate) << c.focus << " " << c.look;
  }
}

// Settled on its point a fish does not swim at all; only its bob moves it.
TEST_F(Motion, ASettledFishOnlyBobs) {
  Fish& f = fish();
  f.settle = 1.0f;
  f.jitter = 0.3f;
  scratch.show_desires.assign(1, arrived());
  plan.dt = 0.1f;
  scratch.steers.assign(1, Steer{});
  w.time = 2.0;
  move_school(w, plan, scratch);
  const float bob = static_cast<float>(1.5 * std::sin(2.0 * std::numbers::pi * 0.4 * 2.0 + 5.0 * 0.3f));
  EXPECT_EQ(w.fish[0].speed, 0.0f);
  EXPECT_EQ(w.fish[0].pos.x, 400.0f);
  EXPECT_FLOAT_EQ(w.fish[0].pos.y, 300.0f + bob);
  EXPECT_EQ(w.fish[0].bob, bob);
}

// A fish heading straight into the line one return margin outside the tank stops on it.
TEST_F(Motion, NoFishSwimsPastTheReturnLine) {
  fish("koi/a", {-48.0f, 300.0f}, pi);
  fish("koi/b", {400.0f, 636.0f}, pi / 2.0f);
  fish("koi/c", {-24.0f, 300.0f}, pi);  // halfway: slowed by the brake
  move();
  EXPECT_EQ(w.fish[0].pos.x, -48.0f);
  EXPECT_EQ(w.fish[1].pos.y, 636.0f);
  EXPECT_GT(w.fish[2].pos.x, -48.0f);
  EXPECT_LT(w.fish[2].pos.x, -24.0f);
}

// A leaving fish fades from 1 to 0 in 1.8 s of its own time.
TEST_F(Motion, LeavingFishFadesOut) {
  Fish& f = fish();
  f.leaving = true;
  for (int i = 0; i < 17; ++i) move();
  EXPECT_GT(w.fish[0].presence, 0.0f);
  EXPECT_NEAR(w.fish[0].presence, 1.0f / 18.0f, 1e-5f);
  move();
  EXPECT_NEAR(w.fish[0].presence, 0.0f, 1e-5f);
  move();
  EXPECT_EQ(w.fish[0].presence, 0.0f);
}

// Only a jumpy fish draws from the spook stream; every swimming fish draws its wander.
TEST_F(Motion, SpooksDrawOnlyForJumpyFish) {
  fish("koi/a");
  const std::uint64_t darts = w.rng_darts, wander = w.rng_wander;
  move();
  EXPECT_EQ(w.rng_darts, darts);
  EXPECT_EQ(w.rng_wander, wander + 4 * splitmix_gamma);
  w.fish[0].temper.jumpiness = 0.1f;
  move();
  EXPECT_NE(w.rng_darts, darts);
  w.fish[0].leaving = true;  // a leaving fish is never spooked, nor does it wander
  const std::uint64_t darts2 = w.rng_darts, wander2 = w.rng_wander;
  move();
  EXPECT_EQ(w.rng_darts, darts2);
  EXPECT_EQ(w.rng_wander, wander2);
}

// Free visitors hold still while the caller asks it; everything else moves.
TEST_F(Motion, SkippedVisitorsHoldStill) {
  fish("\x1fwild/tuna");
  fish("koi/a", {200.0f, 200.0f});
  w.skip_visitors = true;
  move();
  EXPECT_EQ(w.fish[0].pos, (Vec2{400.0f, 300.0f}));
  EXPECT_EQ(w.fish[0].motion.trail_len, 0u);
  EXPECT_NE(w.fish[1].pos, (Vec2{200.0f, 200.0f}));
}

// An extra figure fish that rose for a show sinks away and fades over 2.5 s; show depth eases in.
TEST_F(Motion, SinkingExtraAndDepth) {
  Fish& extra = fish("\x1d" "figure/1", {400.0f, 300.0f}, 0.0f);
  extra.rising = true;
  extra.leaving = true;
  Fish& member = fish("koi/a", {200.0f, 200.0f});
  member.depth = 0.0005f;
  move();
  EXPECT_NEAR(w.fish[0].presence, 1.0f - 0.1f / 2.5f, 1e-6f);
  EXPECT_GT(w.fish[0].turn_rate, 0.0f);  // turning down (y grows downward)
  EXPECT_FLOAT_EQ(w.fish[0].depth, -(1.0f - std::exp(-0.1f / 0.3f)));
  EXPECT_EQ(w.fish[1].depth, 0.0f);  // a crumb of depth with no show is cleared
}

// The release swim: one full turn of its circle in the 3 s of the first leg, then 0.48 s of turning
// outward, a shot of 0.4 R1 in the last 0.32 s, and free with a burst, a visitor leaving.
TEST_F(Motion, ReleaseSwim) {
  Fish& f = fish("\x1fwild/tuna", {400.0f, 300.0f}, 0.5f);
  f.phase = first_leg;
  f.path.centre = {400.0f, 300.0f};
  f.path.outer_radius = 60.0f;
  f.path.circle_radius = 20.0f;
  f.path.side = 1.0f;
  f.path.start_angle = 0.5f - pi / 2.0f;
  const float dt = 1.0f / 60.0f;
  int first = 0;
  while (w.fish[0].phase == first_leg) {
    move(dt);
    ++first;
    const float r = norm(w.fish[0].pos - Vec2{400.0f, 300.0f});
    if (first * dt > 0.6f) {
      EXPECT_NEAR(r, 20.0f, 1e-3f);
    }
    ASSERT_LT(first, 400);
  }
  EXPECT_NEAR(first * dt, 3.0f, 1.5f * dt);  // to within one step
  const ReleasePath& path = w.fish[0].path;
  EXPECT_NEAR(wrap(path.end_heading - path.start_angle), 0.0f, 2.0f * pi / 3.0f * dt + 1e-4f);  // a full turn
  EXPECT_TRUE(w.fish[0].motion.turn_kind == 1);  // the held bend starts on the step that sets up the leg
  const Vec2 start = w.fish[0].pos;

  int second = 0;
  while (w.fish[0].phase == second_leg) {
    move(dt);
    ++second;
    const float t = second * dt;
    const float out = norm(w.fish[0].pos - start);
    if (t <= 0.48f - dt) {
      EXPECT_EQ(out, 0.0f) << t;  // turning on the spot
    }
    ASSERT_LT(second, 100);
  }
  EXPECT_NEAR(second * dt, 0.8f, 1.5f * dt);
  EXPECT_NEAR(norm(w.fish[0].pos - start), 0.4f * 60.0f, 1e-3f);
  EXPECT_NEAR(wrap(w.fish[0].heading - path.end_heading), 0.0f, 1e-4f);
  EXPECT_EQ(w.fish[0].phase, swimming_free);
  EXPECT_EQ(w.fish[0].burst, 1.0f);
  EXPECT_TRUE(w.fish[0].leaving);
  EXPECT_EQ(w.fish[0].motion.turn_kind, 2u);  // let go, the bend became a flick
}

// A struggle beat keeps the side it chose for the whole beat, even when the escape swings across.
TEST_F(Motion, StruggleBeatKeepsItsSide) {
  fish("\x1fwild/tuna");
  CatchCourse course;
  course.key = "\x1fwild/tuna";
  course.beat = StruggleBeat{true, 0.0f, 1.0f, 3, 0.5f};
  course.escape_heading = 1.0f;  // to the left of its heading 0: side +1
  course.body_length = 30.0f;
  plan.course = course;
  move();
  EXPECT_TRUE(w.fish[0].beat_state.running);
  EXPECT_EQ(w.fish[0].beat_state.count, 3u);
  EXPECT_EQ(w.fish[0].beat_state.side, 1.0f);
  const float heading = w.fish[0].heading;
  plan.course->escape_heading = -1.0f;
  plan.course->beat.progress = 0.2f;
  move();
  EXPECT_EQ(w.fish[0].beat_state.side, 1.0f);
  EXPECT_GT(wrap(w.fish[0].heading - heading), 0.0f);
  // A new beat chooses again; no beat at all and the state lapses.
  plan.course->beat.count = 4;
  move();
  EXPECT_EQ(w.fish[0].beat_state.side, -1.0f);
  plan.course->beat.on = false;
  move();
  EXPECT_FALSE(w.fish[0].beat_state.running);
}

// A dart loop on the dart's later steps turns a whole extra circle on top of the turn toward the
// dart heading, complete exactly when the dart's progress reaches 1.
TEST_F(Motion, DartLoopTurnsAnExtraCircle) {
  fish("\x1fwild/tuna", {400.0f, 300.0f}, 0.2f);
  CatchCourse course;
  course.key = "\x1fwild/tuna";
  course.dart_step = 1;
  course.dart_duration = 0.5f;
  course.dart_heading = 1.0f;
  course.body_length = 30.0f;
  plan.course = course;
  float turned = 0.0f;
  const float dt = 0.05f;
  for (int i = 0; i < 10; ++i) {
    plan.course->dart_progress = static_cast<float>(i) * dt / 0.5f;
    move(dt);
    turned += w.fish[0].turn_rate * dt;
  }
  EXPECT_NEAR(turned, 0.8f + 2.0f * pi, 1e-4f);
  EXPECT_NEAR(w.fish[0].heading, 1.0f, 1e-4f);
  EXPECT_TRUE(w.fish[0].turn_about.set);
  // The next ordinary step clears the request.
  plan.course->dart_step.reset();
  move(dt);
  EXPECT_FALSE(w.fish[0].turn_about.set);
}

}  // namespace
}  // namespace kelvane
