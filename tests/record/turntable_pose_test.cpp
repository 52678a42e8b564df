/*
 * Checks how a turntable frame number becomes the pose of one fish. Each test finds a species by
 * its slug, takes the body built for it, and hands body, motion number and time to
 * turntable_sprite, then compares single fields of the sprite it returns. Times are in frames and
 * may be fractional. The tuna stands for swimmers, the lobster for walkers, and the moray for a
 * body with a larger picture and its own turn length.
 */
#include "record/turntable_pose.h"

#include <gtest/gtest.h>

#include <numbers>

#include "species/species_table.h"

namespace kelvane {
namespace {

// Motion numbers, passed as the third argument of turntable_sprite, so they have to agree with the
// order it uses.
constexpr std::size_t yaw = 0, pitch = 1, tail = 2, turn = 3;
constexpr double pi = std::numbers::pi;

// The slug has to be in the species table, as the result is dereferenced without a check.
std::size_t index_of(std::string_view slug) { return *find_species(slug); }

TEST(TurntablePose, BodiesBySizeAndGait) {
  const TurntableBody moray = turntable_body(index_of("green-moray"));
  EXPECT_EQ(moray.side, 96u);
  EXPECT_DOUBLE_EQ(moray.turn_frames, 87.90093);
  EXPECT_DOUBLE_EQ(moray.delays[4], 54.83591);
  const TurntableBody lobster = turntable_body(index_of("southern-rock-lobster"));
  EXPECT_TRUE(lobster.walker);
  EXPECT_EQ(lobster.side, 48u);
  EXPECT_EQ(lobster.delays, (std::array<double, pose_points>{}));
  const TurntableBody tuna = turntable_body(index_of("tuna"));
  EXPECT_FALSE(tuna.walker);
  // Neighbouring body points of the tuna start their turn 108/19, about 5.68 frames, apart.
  EXPECT_NEAR(tuna.delays[4] - tuna.delays[3], 108.0 / 19, 1e-5);
}

TEST(TurntablePose, SpriteIsTheFishAloneInTheMiddle) {
  const std::size_t s = index_of("lionfish");
  const Sprite sprite = turntable_sprite(s, turntable_body(s), tail, 7.0);
  EXPECT_EQ(sprite.kind, SpriteKind::Plain);
  EXPECT_EQ(sprite.position[0], 48.0f);
  EXPECT_EQ(sprite.position[1], 48.0f);
  EXPECT_EQ(sprite.species, s);
  EXPECT_EQ(sprite.palette, 80 * s);
  EXPECT_EQ(sprite.size, 1.0f);
  EXPECT_EQ(sprite.alpha, 1.0f);
  EXPECT_EQ(sprite.ripple, (Vec2f{0.0f, 0.0f}));
  EXPECT_EQ(sprite.pitch_offsets, (std::array<float, pose_points>{}));
  EXPECT_EQ(sprite.cue, 1.0f);
  EXPECT_EQ(sprite.focus, 0.0f);
  EXPECT_FLOAT_EQ(sprite.swim_phase, float(7.0 * 18.849556 / 60));
  EXPECT_FLOAT_EQ(sprite.swim_amplitude, 0.35f);
  const std::size_t moray = index_of("green-moray");
  EXPECT_EQ(turntable_sprite(moray, turntable_body(moray), yaw, 0.0).position[0], 96.0f);
}

// At 3 degrees a frame, 120 frames make a full circle. A third of a frame is one degree, so time
// 10 1/3 gives 31 degrees. Frame 119 stands at 357, one step short of the start, so the loop
// closes without showing a pose twice.
TEST(TurntablePose, YawTurnsThreeDegreesAFrame) {
  const std::size_t s = index_of("tuna");
  const TurntableBody body = turntable_body(s);
  const double degree = 0.017453292;
  EXPECT_FLOAT_EQ(turntable_sprite(s, body, yaw, 10.0 + 1.0 / 3).yaws[0], float((30 + 1) * degree));
  EXPECT_FLOAT_EQ(turntable_sprite(s, body, yaw, 10.0 + 2.0 / 3).yaws[4], float((30 + 2) * degree));
  const Sprite last = turntable_sprite(s, body, yaw, 119.0);
  EXPECT_NEAR(last.yaws[2], 2 * pi - 3 * degree, 1e-5);
  EXPECT_EQ(last.swim_amplitude, 0.0f);
}

TEST(TurntablePose, PitchSwingsLessForTheLobster) {
  const std::size_t tuna = index_of("tuna"), lobster = index_of("southern-rock-lobster");
  // Frame 30 is a quarter of the 120-frame loop and frame 90 three quarters, hence the opposite
  // signs.
  EXPECT_FLOAT_EQ(turntable_sprite(tuna, turntable_body(tuna), pitch, 30.0).pitch, 0.98f);
  EXPECT_FLOAT_EQ(turntable_sprite(lobster, turntable_body(lobster), pitch, 90.0).pitch, -0.4f);
  EXPECT_FLOAT_EQ(turntable_sprite(tuna, turntable_body(tuna), pitch, 30.0).yaws[3], 0.3f);
}

TEST(TurntablePose, TheLobsterWalksAndTurnsRigidly) {
  const std::size_t s = index_of("southern-rock-lobster");
  const TurntableBody body = turntable_body(s);
  const Sprite walking = turntable_sprite(s, body, tail, 60.0);
  EXPECT_EQ(walking.swim_phase, 0.0f);
  EXPECT_FLOAT_EQ(walking.swim_amplitude, 2.0f);  // 1 - cos(pi)
  for (double t : {0.0, 20.0, 60.0, 100.0}) {
    const Sprite turning = turntable_sprite(s, body, turn, t);
    EXPECT_EQ(turning.swim_amplitude, 0.0f);
    // The lobster's delays are all zero, so its body points share one yaw at each of these times.
    for (float y : turning.yaws) EXPECT_EQ(y, turning.yaws[0]) << t;
  }
}

TEST(TurntablePose, TheTurnFollowsTheNose) {
  const std::size_t s = index_of("tuna");
  const TurntableBody body = turntable_body(s);
  EXPECT_NEAR(turntable_sprite(s, body, turn, 60.0).yaws[0], pi, 1e-6);
  // A point reaches the half turn its own delay after the nose: four gaps of 108/19 make 22.736843
  // frames, added to the nose's 60.
  EXPECT_NEAR(turntable_sprite(s, body, turn, 82.736843).yaws[4], pi, 1e-5);
  const Sprite last = turntable_sprite(s, body, turn, 119.0 + 2.0 / 3);
  EXPECT_LT(last.yaws[0], 0.001f);  // the nose nearly straight again
  EXPECT_GT(last.yaws[4], 0.9f);    // the tail still turned
  EXPECT_FLOAT_EQ(last.swim_amplitude, 0.35f);
  const std::size_t moray = index_of("green-moray");
  // The moray's turn is shorter than the loop, so its tail is half round at its delay plus half of
  // turn_frames, about frame 98.8.
  EXPECT_NEAR(turntable_sprite(moray, turntable_body(moray), turn, 54.83591 + 87.90093 / 2).yaws[4], pi, 1e-5);
}

}  // namespace
}  // namespace kelvane
