#include "school/swim_motion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "base/hash.h"
#include "base/steady_math.h"
#include "school/world.h"
#include "world_bits.h"
#include "species/facts.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

MotionInput cruising(float dt, double time) {
  MotionInput in;
  in.time = time;
  in.speed = 95.0f;
  in.max_turn = 2.6f;
  in.dt = dt;
  return in;
}

TEST(SwimMotion, DrawsComeFromTheKey) {
  const SwimMotion a = init_swim_motion("koi/7", 0.5f, 95.0f, false);
  const SwimMotion b = init_swim_motion("koi/7", 2.0f, 95.0f, false);
  const SwimMotion c = init_swim_motion("koi/8", 0.5f, 95.0f, false);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.tail_phase, b.tail_phase);
  EXPECT_EQ(a.tail_rate, b.tail_rate);
  EXPECT_EQ(a.tail_size, b.tail_size);
  EXPECT_EQ(a.fin_ripple, b.fin_ripple);
  EXPECT_NE(a.tail_phase, c.tail_phase);
  EXPECT_EQ(temper_grit("koi/7"), temper_grit("koi/7"));

  std::set<float> seen;
  for (std::uint64_t k = 1; k <= 14; ++k) {
    const float d = draw(a.seed, k);
    EXPECT_GE(d, 0.0f);
    EXPECT_LT(d, 1.0f);
    seen.insert(d);
  }
  EXPECT_EQ(seen.size(), 14u);
  EXPECT_GE(a.tail_rate, 0.88f);
  EXPECT_LE(a.tail_rate, 1.12f);
  EXPECT_GE(a.tail_size[0], 0.85f);
  EXPECT_LE(a.tail_size[0], 1.15f);
  EXPECT_EQ(a.tail_size[1], 0.0f);
  EXPECT_EQ(a.fin_ripple[1], 0.5f);
  EXPECT_EQ(a.stretch, 95.0f);
}

TEST(SwimMotion, PoseOfAHeading) {
  struct Case {
    float heading;
    float yaw;
    float pitch;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},
      {pi, pi, 0.0f},
      {pi / 2.0f, pi / 2.0f, -0.98f},     // straight down: steepest pitch, body toward the viewer
      {3.0f * pi / 2.0f, pi / 2.0f, 0.98f},
      {0.5f, 0.0f, -0.5f},
  };
  for (const Case& c : cases) {
    const SwimMotion m = init_swim_motion("koi/1", c.heading, 95.0f, false);
    EXPECT_NEAR(m.yaw, c.yaw, 1e-5f) << c.heading;
    EXPECT_NEAR(m.pitch_aim, c.pitch, 1e-5f) << c.heading;
    EXPECT_NEAR(m.pitch, std::round(c.pitch / (pi / 16.0f)) * (pi / 16.0f), 1e-6f) << c.heading;
  }
  EXPECT_NEAR(init_swim_motion("lobster", pi / 2.0f, 95.0f, true).pitch_aim, -0.4f, 1e-6f);
}

TEST(SwimMotion, AFreshRecordMakesNoSuddenStart) {
  SwimMotion m = init_swim_motion("koi/1", 0.0f, 10.0f, false);
  MotionInput in = cruising(0.01f, 0.0);
  in.speed = 300.0f;
  in.alert = 1.0f;
  step_swim_motion(m, in);
  EXPECT_EQ(m.accel, 0.0f);
  EXPECT_EQ(m.turn_kind, 0u);  // no fright flick
  EXPECT_EQ(m.stretch, 300.0f);
  EXPECT_EQ(m.trail_len, 1u);
  EXPECT_EQ(m.trail_head, 1u);
  EXPECT_EQ(m.step_trail[1], 0.01f);
}

// What the step passes keep rests on these facts: steady_sincos gives the bits of steady_sin and
// steady_cos, and steady_cos gives exactly 1 and -1 for a yaw of 0 and pi.
TEST(HeadingDir, TheSteadyFunctionsAgreeWithThemselves) {
  float (*volatile sin_f)(float) = [](float x) { return steady_sin(x); };
  float (*volatile cos_f)(float) = [](float x) { return steady_cos(x); };
  EXPECT_EQ(cos_f(0.0f), 1.0f);
  EXPECT_EQ(cos_f(-0.0f), 1.0f);
  EXPECT_EQ(cos_f(pi), -1.0f);
  HeadingDir memo;
  std::uint64_t stream = 9;
  float heading = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    // Headings of a whole turn, a few far out, and every third one a repeat the memo answers.
    if (i % 3 != 2) heading = (i % 50 == 0 ? 400.0f : 2.0f * pi) * (2.0f * splitmix_draw(stream) - 1.0f);
    const Vec2 dir = heading_dir(memo, heading);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(dir.x), std::bit_cast<std::uint32_t>(cos_f(heading))) << heading;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(dir.y), std::bit_cast<std::uint32_t>(sin_f(heading))) << heading;
  }
}

// A batch leaves every record as stepping it alone does, across its slices and with the step
// length, the handed direction, reversing, walking, held bends and frights changing from fish to
// fish and from step to step.
TEST(SwimMotion, ABatchStepsEachRecordAsAloneItWould) {
  constexpr std::size_t count = 70;
  std::vector<SwimMotion> alone;
  for (std::size_t i = 0; i < count; ++i)
    alone.push_back(init_swim_motion("koi/" + std::to_string(i), 0.1f * static_cast<float>(i), 95.0f, i % 13 == 0));
  std::vector<SwimMotion> batched = alone;
  std::uint64_t stream = 4;
  std::vector<SwimStep> steps;
  for (int step = 0; step < 240; ++step) {
    steps.clear();
    for (std::size_t i = 0; i < count; ++i) {
      MotionInput in = cruising((i + static_cast<std::size_t>(step)) % 7 == 0 ? 0.013f : 1.0f / 60.0f, step / 60.0);
      in.heading = 2.0f * pi * splitmix_draw(stream);
      in.turn_rate = 6.0f * splitmix_draw(stream) - 3.0f;
      in.speed = 200.0f * splitmix_draw(stream);
      in.alert = splitmix_draw(stream) < 0.1f ? 1.0f : 0.0f;
      in.hold = (static_cast<std::size_t>(step) / 20 + i) % 5 == 0;
      in.hold_target = 0.8f;
      in.hold_sign = i % 2 == 0 ? 1.0f : -1.0f;
      in.hold_size = 0.7f;
      in.reversed = (i + static_cast<std::size_t>(step)) % 11 == 0;
      in.walking = i % 13 == 0;
      step_swim_motion(alone[i], in);
      // Half the batch hands over the heading's direction, which must change nothing.
      if (i % 2 == 0) in.heading_dir = Vec2{steady_cos(in.heading), steady_sin(in.heading)};
      steps.push_back({&batched[i], in});
    }
    step_swim_motions(steps);
  }
  for (std::size_t i = 0; i < count; ++i) {
    test::Bits a, b;
    test::add_motion_bits(a, alone[i]);
    test::add_motion_bits(b, batched[i]);
    EXPECT_EQ(a.bytes(), b.bytes()) << i;
  }
}

// The wobble follows the seed the record holds now, not the one its draws were first made for.
TEST(SwimMotion, ANewSeedWobblesAsItsOwn) {
  SwimMotion moved = init_swim_motion("koi/1", 0.0f, 95.0f, false);
  step_swim_motion(moved, cruising(0.01f, 3.0));
  moved.seed = init_swim_motion("koi/2", 0.0f, 95.0f, false).seed;
  SwimMotion fresh = init_swim_motion("koi/2", 0.0f, 95.0f, false);
  step_swim_motion(moved, cruising(0.01f, 7.5));
  step_swim_motion(fresh, cruising(0.01f, 7.5));
  EXPECT_EQ(moved.wobble, fresh.wobble);
  EXPECT_NE(moved.wobble, 0.0f);
}

TEST(SwimMotion, TrailWrapsAtItsLength) {
  SwimMotion m = init_swim_motion("koi/1", 0.0f, 95.0f, false);
  for (int i = 0; i < 300; ++i) step_swim_motion(m, cruising(0.01f, 0.01 * i));
  EXPECT_EQ(m.trail_len, 256u);
  EXPECT_EQ(m.trail_head, 300u % 256u);
  EXPECT_GE(m.tail_phase, 0.0f);
  EXPECT_LT(m.tail_phase, 2.0f * pi);
  EXPECT_GE(m.fin_ripple[0], 0.0f);
  EXPECT_LT(m.fin_ripple[0], 2.0f * pi);
}

// A fright (the alert jumping up) starts a flick: 0.06 s of wind-up, 0.2 s of burst, and the next
// one no sooner than 0.8 s after the start of this one.
TEST(SwimMotion, FlickTimings) {
  SwimMotion m = init_swim_motion("koi/1", 0.0f, 95.0f, false);
  const float dt = 0.01f;
  double time = 0.0;
  std::vector<double> starts;
  double wind_up = 0.0, burst = 0.0;
  for (int i = 0; i < 300; ++i) {
    MotionInput in = cruising(dt, time);
    in.alert = i % 2 == 1 ? 1.0f : 0.0f;  // a fresh fright every other step
    const std::uint32_t kind_before = m.turn_kind;
    step_swim_motion(m, in);
    if (m.turn_kind == 2 && m.turn_clock < -0.059f) starts.push_back(time);
    if (kind_before == 2 && m.turn_kind == 2 && !starts.empty() && starts.size() == 1) {
      (m.turn_clock < 0.0f ? wind_up : burst) += dt;
      if (m.turn_clock < 0.0f) {
        EXPECT_LT(m.tail_factor, 1.0f);
      }
    }
    time += dt;
  }
  ASSERT_GE(starts.size(), 3u);
  EXPECT_NEAR(starts[0], 0.01, 1e-9);  // the first fright after the first step
  EXPECT_NEAR(wind_up, 0.06, 0.011);
  EXPECT_NEAR(burst, 0.2, 0.011);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 0.8 - 1e-6);
    EXPECT_LE(starts[i] - starts[i - 1], 0.8 + 0.021);
  }
}

TEST(SwimMotion, AWalkerNeitherFlicksNorPitchesSteeply) {
  SwimMotion m = init_swim_motion("lobster", 0.0f, 95.0f, true);
  double time = 0.0;
  for (int i = 0; i < 400; ++i) {
    MotionInput in = cruising(0.01f, time);
    in.walking = true;
    in.gait = 1;
    in.heading = 0.02f * static_cast<float>(i);
    in.turn_rate = 2.0f;
    in.alert = i % 2 == 1 ? 1.0f : 0.0f;
    step_swim_motion(m, in);
    EXPECT_EQ(m.turn_kind, 0u);
    EXPECT_LE(std::fabs(m.pitch_aim), 0.4f);
    EXPECT_TRUE(m.still);
    time += 0.01;
  }
}

// A held bend let go becomes a flick the size of the hold times how far the bend had risen.
TEST(SwimMotion, HeldBendLetGo) {
  struct Case {
    int held_steps;
    float flick_size;
  };
  // 4 rad/s of rise: one step of 0.01 s reaches 0.04 (below 0.05, so no flick); 20 steps reach 0.8.
  const Case cases[] = {{1, 0.0f}, {20, 0.9f}};
  for (const Case& c : cases) {
    SwimMotion m = init_swim_motion("koi/1", 0.0f, 95.0f, false);
    MotionInput in = cruising(0.01f, 0.0);
    in.hold = true;
    in.hold_target = 1.0f;
    in.hold_sign = -1.0f;
    in.hold_size = 0.9f;
    for (int i = 0; i < c.held_steps; ++i) step_swim_motion(m, in);
    EXPECT_EQ(m.turn_kind, 1u);
    EXPECT_EQ(m.turn_sign, -1.0f);
    EXPECT_LT(m.tail_factor, 1.0f + (c.held_steps == 1 ? 1e-6f : -0.1f));
    in.hold = false;
    step_swim_motion(m, in);
    EXPECT_EQ(m.turn_kind, 2u);
    EXPECT_NEAR(m.turn_size, c.flick_size, 1e-5f);
  }
}

Fish heading_fish(float heading, Vec2 dir, float turn_rate) {
  Fish f;
  f.heading = heading;
  f.dir = dir;
  f.turn_rate = turn_rate;
  return f;
}

TEST(SteerHeading, NoPullLetsTheTurnDieDown) {
  Fish f = heading_fish(1.0f, {std::cos(1.0f), std::sin(1.0f)}, 3.0f);
  steer_heading(f, {}, {}, 0.0f, 5.0f, 0.1f);
  EXPECT_FLOAT_EQ(f.turn_rate, 3.0f - 1.4f);
  EXPECT_FLOAT_EQ(f.heading, 1.0f + 0.1f * 1.6f);
  // The steering vector eases toward 1.45 times the heading.
  EXPECT_NEAR(norm(f.dir), 1.0f + 0.45f * (1.0f - std::exp(-0.5f)), 1e-5f);
}

TEST(SteerHeading, ATurnBehindIsLimited) {
  const float most = 2.0f, dt = 0.01f;
  Fish f = heading_fish(0.0f, {-1.0f, 0.0f}, 0.0f);
  for (int i = 0; i < 100; ++i) {
    steer_heading(f, {-1.0f, 0.0f}, {}, 0.0f, most, dt);
    EXPECT_LE(std::fabs(f.turn_rate), most + 1e-6f);
    EXPECT_GE(f.heading, 0.0f);
    EXPECT_LT(f.heading, 2.0f * pi);
    if (i + 1 < static_cast<int>(most / 14.0f / dt)) {
      EXPECT_NEAR(std::fabs(f.turn_rate), 14.0f * dt * (i + 1), 1e-4f);
    }
  }
  EXPECT_NEAR(std::fabs(f.turn_rate), most, 1e-5f);
}

const Fact* fact_with(Temper temper) {
  for (const Fact& fact : facts_table()) {
    if (fact.temper == temper) return &fact;
  }
  return nullptr;
}

TEST(Temper, FactorsByTemperAndGrit) {
  const Fact* skittish = fact_with(Temper::Skittish);
  ASSERT_NE(skittish, nullptr);
  const std::uint64_t s = *find_species(skittish->slug);
  const float g = temper_grit("reef/a");
  EXPECT_GE(g, 0.6f);
  EXPECT_LT(g, 1.4f);
  const TemperFactors t = temper_factors(s, "reef/a");
  EXPECT_FLOAT_EQ(t.pace, 1.0f);
  EXPECT_FLOAT_EQ(t.agility, 1.0f + g * 0.3f);
  EXPECT_FLOAT_EQ(t.shyness, 1.0f + g * 0.8f);
  EXPECT_FLOAT_EQ(t.jumpiness, g * 0.12f);
  EXPECT_FLOAT_EQ(t.darting, 1.1f);  // no grit on darting

  // A visitor, Zazirav: the defaults, whatever the species' temper.
  EXPECT_EQ(temper_factors(s, "\x1fwild/a"), TemperFactors{});
  EXPECT_EQ(temper_factors(zazirav_species, "mascot/Zazirav"), TemperFactors{});
  EXPECT_EQ(TemperFactors{}.jumpiness, 0.0f);

  std::set<float> grits;
  for (int i = 0; i < 200; ++i) {
    const float grit = temper_grit("koi/" + std::to_string(i));
    EXPECT_GE(grit, 0.6f);
    EXPECT_LT(grit, 1.4f);
    grits.insert(grit);
  }
  EXPECT_GT(grits.size(), 190u);
}

}  // namespace
}  // namespace kelvane
