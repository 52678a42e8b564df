#include "school/group_mood.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/hash.h"

namespace kelvane {
namespace {

TEST(GroupMood, TurningOnLastsTenToEighteenSeconds) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    GroupMood mood;
    mood.next = 5.0;
    std::uint64_t rng = seed;
    step_group_mood(mood, 4.9, 0.1f, rng);
    EXPECT_FALSE(mood.on);
    EXPECT_EQ(rng, seed);  // no switch, no draw

    double time = 5.0;
    step_group_mood(mood, time, 0.1f, rng);
    ASSERT_TRUE(mood.on);
    EXPECT_GE(mood.next - time, 10.0);
    EXPECT_LT(mood.next - time, 18.0);
    EXPECT_LE(mood.kind, 2u);
    for (int i = 0; i < 9; ++i) step_group_mood(mood, time += 0.1, 0.1f, rng);
    EXPECT_NEAR(mood.level, 1.0f - std::exp(-0.8f), 1e-5f);  // about 0.55 a second in

    time = mood.next;
    step_group_mood(mood, time, 0.1f, rng);
    ASSERT_FALSE(mood.on);
    EXPECT_GE(mood.next - time, 15.0);
    EXPECT_LT(mood.next - time, 40.0);
  }
}

// Turning on draws the kind, a side for the mill, then the next switch time: the mill's side is
// -1 when its draw is below a half.
TEST(GroupMood, KindAndSide) {
  int mills = 0, others = 0;
  for (std::uint64_t seed = 0; seed < 100; ++seed) {
    GroupMood mood;
    std::uint64_t rng = seed, stream = seed;
    step_group_mood(mood, 0.0, 0.1f, rng);
    const float u = splitmix_draw(stream);
    ASSERT_EQ(mood.kind, static_cast<std::uint32_t>(3.0f * u));
    if (mood.kind == 1) {
      ++mills;
      EXPECT_EQ(mood.param, splitmix_draw(stream) < 0.5f ? -1.0f : 1.0f);
    } else {
      ++others;
      EXPECT_EQ(mood.param, 3.0f * u);
    }
    EXPECT_EQ(mood.next, 10.0 + 8.0 * static_cast<double>(splitmix_draw(stream)));
    EXPECT_EQ(rng, stream);
  }
  EXPECT_GT(mills, 0);
  EXPECT_GT(others, 0);
}

OrbitShow show_at(float age, std::array<float, 2> start, std::uint64_t members = 40) {
  return OrbitShow{start, members, age, 1.0f, 0.0f};
}

// At age 0 with slot 0 and full radius share, a fish sits 0.45 R straight below the start point.
TEST(OrbitPosition, RadiusIsAtLeastSeventy) {
  const std::tuple<float, float, std::uint64_t, float> cases[] = {
      {100.0f, 100.0f, 1, 70.0f},       // a small tank
      {2000.0f, 2000.0f, 1, 70.0f},     // a small show
      {2000.0f, 2000.0f, 100, 180.0f},  // 18 per root of the members
      {2000.0f, 500.0f, 400, 130.0f},   // 0.26 of the height
      {500.0f, 2000.0f, 400, 100.0f},   // 0.2 of the width
  };
  for (const auto& [w, h, n, radius] : cases) {
    const OrbitPlace p = orbit_position(show_at(0.0f, {50.0f, 60.0f}, n), 0.0f, 1.0f, w, h);
    EXPECT_FLOAT_EQ(p.pos[0], 50.0f) << w << " " << h << " " << n;
    EXPECT_FLOAT_EQ(p.pos[1], 60.0f + 0.45f * radius) << w << " " << h << " " << n;
    EXPECT_EQ(p.depth, 0.0f);
  }
}

// The fish glide from the start point onto the ring over four seconds, then follow the centre.
TEST(OrbitPosition, GlideOverFourSeconds) {
  const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {2.0f, 0.5f}, {4.0f, 0.0f}, {9.0f, 0.0f}};
  for (const auto& [age, kept] : cases) {
    const OrbitPlace a = orbit_position(show_at(age, {100.0f, 100.0f}), 0.3f, -0.6f, 800.0f, 600.0f);
    const OrbitPlace b = orbit_position(show_at(age, {300.0f, 500.0f}), 0.3f, -0.6f, 800.0f, 600.0f);
    EXPECT_NEAR(b.pos[0] - a.pos[0], 200.0f * kept, 1e-3f) << age;
    EXPECT_NEAR(b.pos[1] - a.pos[1], 400.0f * kept, 1e-3f) << age;
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_GE(a.depth, -1.0f);
    EXPECT_LE(a.depth, 1.0f);
  }
}

}  // namespace
}  // namespace kelvane
