#include "school/pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "school/swim_motion.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// A record with `yaws` as its trail, oldest first, each step `step` seconds long.
SwimMotion with_trail(std::initializer_list<float> yaws, float step, float stretch) {
  SwimMotion m = init_swim_motion("koi/1", 0.0f, stretch, false);
  for (const float yaw : yaws) {
    m.trail_head = (m.trail_head + 1) % swim_trail_length;
    m.yaw_trail[m.trail_head] = yaw;
    m.step_trail[m.trail_head] = step;
    ++m.trail_len;
    m.yaw = yaw;
  }
  return m;
}

SwimMotion bending(std::uint32_t kind, float clock) {
  SwimMotion m = init_swim_motion("koi/1", 0.0f, 95.0f, false);
  m.turn_kind = kind;
  m.turn_clock = clock;
  m.turn_size = 0.5f;
  m.turn_sign = -1.0f;
  return m;
}

// A flick rises over 0.06 s, swings through to -0.4 of its peak by 0.08 s and settles by 0.2 s; a
// held bend grows with its level.
TEST(FishPose, BendAtItsSampleTimes) {
  const float s = -0.5f;
  const struct {
    std::uint32_t kind;
    float clock, bend;
  } cases[] = {
      {0, 0.3f, 0.0f},       {2, -0.06f, 0.0f},     {2, -0.03f, 0.5f * s}, {2, 0.0f, s},
      {2, 0.04f, 0.3f * s},  {2, 0.08f, -0.4f * s}, {2, 0.14f, -0.2f * s}, {2, 0.2f, 0.0f},
      {2, 0.5f, 0.0f},       {1, 0.05f, 0.0f},      {1, 0.325f, 0.5f * s}, {1, 0.6f, s},
      {1, 1.0f, s},
  };
  for (const auto& c : cases) {
    const SwimMotion m = bending(c.kind, c.clock);
    EXPECT_NEAR(tail_bend(m), c.bend, 1e-6f) << c.kind << " at " << c.clock;
    // Side on (yaw 0) the bend shows in the pitches, the head not at all, the tail most.
    const BodyPose pose = fish_pose_at(m, 1.0f, false);
    const std::array<float, 5> weights{0.0f, 0.0f, -0.32f, -1.04f, -1.6f};
    for (std::size_t k = 0; k < pose_points; ++k) {
      EXPECT_NEAR(pose.pitches[k], c.bend * weights[k], 1e-6f) << c.kind << " at " << c.clock << " point " << k;
      EXPECT_EQ(pose.yaws[k], 0.0f);
    }
  }
}

// Facing the viewer (yaw pi/2) the same bend turns the body instead of pitching it.
TEST(FishPose, FacingTheViewerTheBendTurnsTheBody) {
  SwimMotion m = bending(2, 0.0f);
  m.yaw = pi / 2.0f;
  const BodyPose pose = fish_pose_at(m, 1.0f, false);
  EXPECT_EQ(pose.yaws[0], pi / 2.0f);
  EXPECT_NEAR(pose.yaws[4], pi / 2.0f + 0.8f, 1e-6f);
  EXPECT_NEAR(pose.pitches[4], 0.0f, 1e-6f);
}

TEST(FishPose, AFreshFishIsStraight) {
  SwimMotion m = init_swim_motion("koi/1", 2.5f, 95.0f, false);
  m.pitch = 0.2f;
  const BodyPose pose = fish_pose_at(m, 1.3f, false);
  for (std::size_t k = 0; k < pose_points; ++k) {
    EXPECT_EQ(pose.yaws[k], m.yaw);
    EXPECT_EQ(pose.pitches[k], 0.0f);
  }
  EXPECT_EQ(pose.pitch, 0.2f);
}

// The body follows the path back in time: 9 art pixels a control point at the fish's speed.
TEST(FishPose, SamplesThePathBehindTheFish) {
  // Newest 0.3, then 0.2, then 0.1, 0.1 s apart; at 90 points a second one control point is 0.1 s.
  const SwimMotion m = with_trail({0.1f, 0.2f, 0.3f}, 0.1f, 90.0f);
  const BodyPose pose = fish_pose_at(m, 1.0f, false);
  const std::array<float, 5> path{0.3f, 0.2f, 0.1f, 0.1f, 0.1f};  // the tail past the trail: its oldest yaw
  for (std::size_t k = 0; k < pose_points; ++k) EXPECT_FLOAT_EQ(pose.yaws[k], path[k]) << k;

  // Half as fast, the same body reaches twice as far back in time.
  const BodyPose slow = fish_pose_at(with_trail({0.1f, 0.2f, 0.3f}, 0.1f, 45.0f), 1.0f, false);
  EXPECT_FLOAT_EQ(slow.yaws[1], 0.1f);
  // Between two entries the yaw is interpolated; a long body or a larger fish reaches further.
  const BodyPose between = fish_pose_at(with_trail({0.1f, 0.2f, 0.3f}, 0.1f, 180.0f), 1.0f, false);
  EXPECT_FLOAT_EQ(between.yaws[1], 0.25f);
  const BodyPose long_body = fish_pose_at(with_trail({0.1f, 0.2f, 0.3f}, 0.1f, 180.0f), 1.0f, true);
  EXPECT_FLOAT_EQ(long_body.yaws[1], 0.2f - 0.1f * (0.5f * long_length_factor - 1.0f));
  EXPECT_FLOAT_EQ(fish_pose_at(with_trail({0.1f, 0.2f, 0.3f}, 0.1f, 180.0f), 2.0f, false).yaws[1], 0.2f);
}

// A step that took no time (a fish stopped by a full look) gives the newer entry, never 0/0.
TEST(FishPose, AStepOfNoTimeTakesTheNewerEntry) {
  const BodyPose pose = fish_pose_at(with_trail({0.1f, 0.2f, 0.3f}, 0.0f, 95.0f), 1.0f, false);
  EXPECT_EQ(pose.yaws[0], 0.3f);
  for (std::size_t k = 1; k < pose_points; ++k) EXPECT_EQ(pose.yaws[k], 0.1f) << k;
}

// The head keeps the fish's own pitch; down the body the path's pitch may lag by at most 0.3 a
// control point.
TEST(FishPose, PitchAlongTheBodyIsHeld) {
  SwimMotion m = with_trail({0.0f, 0.0f, 0.0f, 0.0f}, 0.05f, 10.0f);
  m.pitch_trail.fill(2.0f);
  m.pitch = -0.1f;
  const BodyPose pose = fish_pose_at(m, 1.0f, false);
  const std::array<float, 5> held{0.0f, 0.3f, 0.6f, 0.9f, 1.2f};
  for (std::size_t k = 0; k < pose_points; ++k) EXPECT_FLOAT_EQ(pose.pitches[k], held[k]) << k;
  EXPECT_EQ(pose.pitch, -0.1f);
}

// A walker is never bent along its path; its wave is its gait.
TEST(FishPose, WalkerAndWave) {
  SwimMotion m = with_trail({0.0f, 1.0f, 2.0f}, 0.1f, 30.0f);
  m.still = true;
  m.gait = 1;
  m.gait_clock = 0.25f;
  m.turn_kind = 2;
  m.turn_size = 1.0f;
  m.turn_sign = 1.0f;
  BodyPose pose = fish_pose_at(m, 1.0f, false);
  for (std::size_t k = 0; k < pose_points; ++k) {
    EXPECT_EQ(pose.yaws[k], 2.0f);
    EXPECT_EQ(pose.pitches[k], 0.0f);
  }
  EXPECT_EQ(pose.wave_phase, 0.0f);
  EXPECT_EQ(pose.wave_size, 0.5f);

  // Swimming: the wave grows with the stroke level, the own stroke size and the tail's bend factor.
  m.gait = 0;
  m.tail_phase = 1.25f;
  m.tail_size = {1.1f, 0.5f};
  m.tail_factor = 2.0f;
  pose = fish_pose_at(m, 1.0f, false);
  EXPECT_EQ(pose.wave_phase, 1.25f);
  EXPECT_FLOAT_EQ(pose.wave_size, 0.625f * 1.1f * 0.35f * 2.0f);

  // The stepping gait rocks back, snaps through and eases forward once a cycle.
  m.gait = 2;
  const std::pair<float, float> cycle[] = {{0.0f, 0.0f},       {0.45f, -pi / 2.0f}, {0.5f, std::sin(pi / 4.0f) * pi - pi / 2.0f},
                                           {0.55f, pi / 2.0f}, {1.0f, 0.0f},        {-0.55f, -pi / 2.0f}};
  for (const auto& [clock, phase] : cycle) {
    m.gait_clock = clock;
    pose = fish_pose_at(m, 1.0f, false);
    EXPECT_NEAR(pose.wave_phase, phase, 1e-5f) << clock;
    EXPECT_EQ(pose.wave_size, 0.35f);
  }
}

}  // namespace
}  // namespace kelvane
