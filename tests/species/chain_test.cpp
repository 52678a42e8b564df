#include "species/chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "species/species_tables.h"

namespace kelvane {
namespace {

constexpr float no_limit = std::numeric_limits<float>::quiet_NaN();
constexpr SwimWave common_wave{-17.0f, 6.0f, 0.8f, 1.0f, 0.0f, 0.0f};

PoseInputs straight(bool long_body, float yaw = 0.0f, float pitch = 0.0f) {
  PoseInputs in;
  in.long_body = long_body;
  in.base_pitch = pitch;
  in.yaws.fill(yaw);
  in.wave = common_wave;
  in.head_limit = no_limit;
  return in;
}

float offset_of(std::uint32_t k, bool long_body) {
  return static_cast<float>(chain::column(k, long_body)) + 0.5f - static_cast<float>(chain::middle(long_body));
}

// A straight fish lies along its own length: every slab at its column, half an art pixel either
// side of the middle for the two middle slabs.
TEST(Chain, StraightFishGivesAStraightChain) {
  for (const bool long_body : {false, true}) {
    const Chain c = chain::chain(straight(long_body));
    EXPECT_EQ(c.long_body, long_body);
    for (std::uint32_t k = 0; k < chain::slab_count(long_body); ++k) {
      EXPECT_EQ(c.slabs[k][0], offset_of(k, long_body)) << k;
      EXPECT_EQ(c.slabs[k][1], 0.0f) << k;
      EXPECT_EQ(c.slabs[k][2], 0.0f) << k;
      EXPECT_EQ(c.slabs[k][3], 0.0f) << k;
      EXPECT_EQ(c.slab_pitches[k], 0.0f) << k;
    }
    EXPECT_EQ(c.slabs[0][0], 0.5f);
    EXPECT_EQ(c.slabs[chain::nose_slabs(long_body)][0], -0.5f);
  }
}

// Facing left the chain runs the other way; climbing it rises toward the nose (y is down).
TEST(Chain, TurnedAndPitchedStraightFish) {
  const Chain left = chain::chain(straight(false, std::numbers::pi_v<float>));
  const Chain climbing = chain::chain(straight(false, 0.0f, 0.3f));
  for (std::uint32_t k = 0; k < chain::slab_count(false); ++k) {
    const float x = offset_of(k, false);
    EXPECT_NEAR(left.slabs[k][0], -x, 1e-5f) << k;
    EXPECT_NEAR(left.slabs[k][2], 0.0f, 1e-5f) << k;
    EXPECT_NEAR(climbing.slabs[k][0], x * std::cos(0.3f), 1e-4f) << k;
    EXPECT_NEAR(climbing.slabs[k][1], -x * std::sin(0.3f), 1e-4f) << k;
    EXPECT_EQ(climbing.slab_pitches[k], 0.3f) << k;
  }
}

// Between the control points (+18, +9, 0, -9, -18 art pixels) the yaw and pitch run straight.
TEST(PoseAtOffset, ControlPointsAndBetween) {
  PoseInputs in = straight(false);
  in.wave_size = 0.0f;
  in.yaws = {0.1f, 0.2f, 0.4f, 0.8f, 1.6f};
  in.pitches = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f};
  in.base_pitch = 0.05f;
  const struct {
    float x, yaw, pitch;
  } cases[] = {
      {30.0f, 0.1f, 0.05f},  {18.0f, 0.1f, 0.05f},   {13.5f, 0.15f, 0.1f}, {9.0f, 0.2f, 0.15f},
      {0.0f, 0.4f, 0.25f},   {-13.5f, 1.2f, 0.4f},  {-18.0f, 1.6f, 0.45f}, {-40.0f, 1.6f, 0.45f},
  };
  for (const auto& c : cases) {
    const YawPitch at = pose_at_offset(in, c.x);
    EXPECT_FLOAT_EQ(at.yaw, c.yaw) << c.x;
    EXPECT_FLOAT_EQ(at.pitch, c.pitch) << c.x;
  }
  // A long body spreads the same points over its length.
  in.long_body = true;
  EXPECT_FLOAT_EQ(pose_at_offset(in, 9.0f * long_length_factor).yaw, 0.2f);
  EXPECT_FLOAT_EQ(pose_at_offset(in, -18.0f * long_length_factor).yaw, 1.6f);
}

// The common wave moves only the yaw: fully from 17 art pixels behind the middle, gone from 6
// ahead of it.
TEST(PoseAtOffset, CommonWaveMovesOnlyTheYawBehindTheHead) {
  PoseInputs in = straight(false, 0.0f, 0.2f);
  in.wave_size = 0.5f;
  in.wave_phase = 1.0f;
  for (float x = -23.5f; x <= 19.5f; x += 1.0f) {
    const YawPitch at = pose_at_offset(in, x);
    EXPECT_EQ(at.pitch, 0.2f) << x;
    const float theta = 1.0f - (18.0f - x) * 0.8f * 2.0f * std::numbers::pi_v<float> / 36.0f;
    if (x >= 6.0f) {
      EXPECT_EQ(at.yaw, 0.0f) << x;
    } else if (x <= -17.0f) {
      EXPECT_FLOAT_EQ(at.yaw, 0.5f * std::sin(theta)) << x;
    }
  }
  EXPECT_NE(pose_at_offset(in, 0.0f).yaw, 0.0f);
}

// Ahead of the eye the head turns as one piece; only the wave (here none) moves it.
TEST(PoseAtOffset, AheadOfTheHeadLimitTheHeadIsOnePiece) {
  PoseInputs in = straight(false);
  in.yaws = {0.3f, 0.2f, 0.1f, 0.0f, -0.1f};
  in.head_limit = 13.5f;
  const Chain c = chain::chain(in);
  const float eye_yaw = pose_at_offset(in, 13.5f).yaw;
  for (std::uint32_t k = 0; k < chain::slab_count(false); ++k) {
    if (offset_of(k, false) >= 13.5f) {
      EXPECT_EQ(c.slabs[k][3], eye_yaw) << k;
    }
  }
  in.head_limit = no_limit;
  EXPECT_GT(pose_at_offset(in, 17.5f).yaw, eye_yaw);
}

TEST(BodyHeadLimit, FirstEyeOrSixBehindTheMiddle) {
  SpeciesBody body;
  EXPECT_EQ(body_head_limit(body, false), 18.0f);
  EXPECT_EQ(body_head_limit(body, true), 42.0f);
  body.decals = {Decal{30.0f, 20.0f, 0.5f, role_fin}, Decal{37.5f, 22.0f, 0.5f, role_eye},
                 Decal{40.0f, 22.0f, 0.5f, role_eye}};
  EXPECT_EQ(body_head_limit(body, false), 13.5f);
  EXPECT_EQ(body_head_limit(body, true), -10.5f);
}

}  // namespace
}  // namespace kelvane
