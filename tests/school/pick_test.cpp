#include "school/pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fish_maker.h"
#include "school/pick_tables.h"
#include "school/pose.h"
#include "school/world.h"
#include "species/body_measures.h"
#include "species/chain.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

using test::add_fish;

constexpr float pi = std::numbers::pi_v<float>;
constexpr std::uint64_t koi = 34;

std::uint64_t species_named(std::string_view slug) { return find_species(slug).value(); }

// A consistent-sizes tank: every fish is drawn at scale 1.
World tank() { return new_world(800.0f, 600.0f, 3); }

TEST(PickFish, TheLaterOfTwoOverlappingFishWins) {
  World w = tank();
  add_fish(w, "koi/under", koi, {200.0f, 200.0f});
  add_fish(w, "koi/over", koi, {205.0f, 201.0f}, pi);
  EXPECT_EQ(pick_fish_at(w, {203.0f, 200.0f}), 1u);
  EXPECT_EQ(pick_fish_at(w, {188.0f, 200.0f}), 0u);  // only the one below reaches back there
  EXPECT_EQ(pick_fish_at(w, {500.0f, 500.0f}), std::nullopt);
}

// A fish fading in or leaving is drawn but never picked; the one below it is.
TEST(PickFish, FadingInOrLeavingIsPassedOver) {
  const struct {
    float presence;
    bool leaving;
    bool picked;
  } cases[] = {{0.3f, false, false}, {0.31f, false, true}, {1.0f, true, false}, {0.0f, false, false}};
  for (const auto& c : cases) {
    World w = tank();
    add_fish(w, "koi/under", koi, {200.0f, 200.0f});
    Fish& top = add_fish(w, "koi/top", koi, {200.0f, 200.0f});
    top.presence = c.presence;
    top.leaving = c.leaving;
    EXPECT_EQ(pick_fish_at(w, {200.0f, 200.0f}), c.picked ? 1u : 0u) << c.presence << " " << c.leaving;
  }
}

// The ellipse reaches 15 points along the heading and the species' pick depth across it; its
// outline counts as inside.
TEST(PickFish, APointOnTheEllipseCounts) {
  World w = tank();
  add_fish(w, "koi/a", koi, {200.0f, 200.0f});
  const float depth = species_pick_depths()[koi];
  EXPECT_EQ(pick_fish_at(w, {215.0f, 200.0f}), 0u);
  EXPECT_EQ(pick_fish_at(w, {215.01f, 200.0f}), std::nullopt);
  EXPECT_EQ(pick_fish_at(w, {200.0f, 200.0f + 0.99f * depth}), 0u);
  EXPECT_EQ(pick_fish_at(w, {200.0f, 200.0f + 1.01f * depth}), std::nullopt);
  // Turned upright, the long axis is vertical.
  w.fish[0].heading = pi / 2.0f;
  EXPECT_EQ(pick_fish_at(w, {200.0f, 214.9f}), 0u);
  EXPECT_EQ(pick_fish_at(w, {214.9f, 200.0f}), std::nullopt);
}

// The ellipse's centre, nose end and lower edge; the leafy sea dragon's centre lies 2 x scale
// above and 0.5 x scale ahead of its position whichever way it faces.
TEST(PickOffsets, CentreNoseAndLowerEdge) {
  World w = tank();
  const std::uint64_t dragon = species_named("leafy-sea-dragon");
  const float koi_depth = species_pick_depths()[koi];
  const struct {
    std::uint64_t species;
    float heading, a, b;
    Vec2 expected;
  } cases[] = {
      {koi, 0.0f, 0.0f, 0.0f, {300.0f, 300.0f}},
      {koi, 0.0f, 1.0f, 0.0f, {315.0f, 300.0f}},
      {koi, pi, 1.0f, 0.0f, {285.0f, 300.0f}},
      {koi, 0.0f, 0.0f, 1.0f, {300.0f, 300.0f + koi_depth}},
      {koi, pi, 0.0f, 1.0f, {300.0f, 300.0f + koi_depth}},
      {dragon, 0.0f, 0.0f, 0.0f, {300.5f, 298.0f}},
      {dragon, pi, 0.0f, 0.0f, {299.5f, 298.0f}},
  };
  for (const auto& c : cases) {
    w.fish.clear();
    const Fish& f = add_fish(w, "f/1", c.species, {300.0f, 300.0f}, c.heading);
    const Vec2 p = fish_pick_offsets(w, f, c.a, c.b);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.species << " " << c.heading << " " << c.a << "," << c.b;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.species << " " << c.heading << " " << c.a << "," << c.b;
    // The centre of the ellipse is always on the fish.
    EXPECT_EQ(pick_fish_at(w, fish_pick_offsets(w, f, 0.0f, 0.0f)), 0u);
  }
}

// A long body is picked along the chain of slabs the renderer lays: a point on the tail of a bent
// moray is picked, the same point is not once the moray lies straight.
TEST(PickFish, AMorayIsPickedAlongItsBentChain) {
  const std::uint64_t moray = species_named("green-moray");
  ASSERT_TRUE(species_is_long(moray));
  World w = tank();
  Fish& f = add_fish(w, "moray/a", moray, {400.0f, 300.0f});
  SwimMotion straight = f.motion;
  // The path it swam curls down the screen: it climbed ever more steeply, so its tail trails off
  // below its head.
  for (int i = 0; i < 24; ++i) {
    f.motion.trail_head = (f.motion.trail_head + 1) % swim_trail_length;
    f.motion.yaw_trail[f.motion.trail_head] = 0.0f;
    f.motion.pitch_trail[f.motion.trail_head] = 1.84f - 0.08f * static_cast<float>(i);
    f.motion.step_trail[f.motion.trail_head] = 0.05f;
    f.motion.trail_len = std::min<std::uint64_t>(f.motion.trail_len + 1, swim_trail_length);
  }
  const LongPickRecord& record = long_pick_record(moray);
  const Chain bent = chain::chain(pose_inputs(fish_pose_at(f.motion, 1.0f, true), true,
                                              species(moray).swim_wave, record.head_limit));
  // The last slab that holds body: the tip of the tail.
  std::size_t tail = 0;
  for (std::size_t k = 0; k < chain::slab_count(true); ++k) {
    if (record.extents[k].top <= record.extents[k].bottom) tail = k;
  }
  const SlabExtent& e = record.extents[tail];
  const Vec2 tip = Vec2{400.0f, 300.0f} + Vec2{bent.slabs[tail][0], bent.slabs[tail][1] + (e.top + e.bottom) / 2.0f};
  EXPECT_EQ(pick_fish_at(w, tip), 0u);
  w.fish[0].motion = straight;
  EXPECT_EQ(pick_fish_at(w, tip), std::nullopt);
}

TEST(PickTables, BuiltOnceFromTheSharedBodies) {
  EXPECT_EQ(&species_pick_depths(), &species_pick_depths());
  for (const std::uint64_t s : {koi, species_named("green-moray"), std::uint64_t{zazirav_species}}) {
    EXPECT_FLOAT_EQ(species_reaches()[s], species_reach(species(s))) << s;
    EXPECT_GT(species_pick_depths()[s], 0.0f) << s;
  }
  EXPECT_EQ(species_tempers()[zazirav_species], no_temper);
  EXPECT_LT(species_tempers()[koi], 6u);
  EXPECT_EQ(&long_pick_record(koi), &long_pick_record(koi));
}

}  // namespace
}  // namespace kelvane
