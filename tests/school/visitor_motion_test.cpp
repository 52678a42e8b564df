#include "school/visitor_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fish_maker.h"
#include "school/steering.h"
#include "school/world.h"

namespace kelvane {
namespace {

using test::add_fish;

constexpr std::uint64_t koi = 34;

World with_visitor() {
  World w = new_world(800.0f, 600.0f, 1);
  add_fish(w, "koi/a", koi, {100.0f, 100.0f});
  add_fish(w, "\x1fwild/tuna", 0, {400.0f, 300.0f}, 0.5f);
  w.visitor_reach.push_back(VisitorReach{"\x1fwild/tuna", FightNumbers{.grace = 30.0f}});
  return w;
}

TEST(MurmurationRing, RoundTheVisitorItPartsAround) {
  World w = with_visitor();
  Tune tune;
  tune.ring_size = 20.0f;
  EXPECT_FALSE(murmuration_ring(w, tune).active);  // no murmuration
  w.murmuration = Murmuration{};
  w.murmuration->elapsed = 0.5f;
  EXPECT_FALSE(murmuration_ring(w, tune).active);  // no visitor to part around
  w.murmur_visitor = "\x1fwild/tuna";
  const MurmurationRing ring = murmuration_ring(w, tune);
  EXPECT_TRUE(ring.active);
  EXPECT_EQ(ring.centre, (Vec2{400.0f, 300.0f}));
  EXPECT_EQ(ring.radius, 30.0f + 20.0f + 40.0f);
  EXPECT_FLOAT_EQ(ring.gain, 0.5f);  // half faded in after half a second
  w.murmuration->elapsed = 20.0f;
  EXPECT_FLOAT_EQ(murmuration_ring(w, tune).gain, 0.5f);  // half faded out two seconds before its end
  w.fish[1].leaving = true;
  EXPECT_FALSE(murmuration_ring(w, tune).active);
}

TEST(LegendRing, ReachesAsFarAsTheFigure) {
  World w = with_visitor();
  Tune tune;
  FigureRequest figure;
  figure.places = {FigurePlace{0.0f, -40.0f}, FigurePlace{0.0f, 50.0f}};
  figure.anchor = std::string("\x1fwild/tuna");
  figure.elapsed = 0.75f;
  w.arrangement = figure;
  LegendRing ring = legend_ring(w, tune);
  EXPECT_TRUE(ring.active);
  EXPECT_EQ(ring.facing, 0.5f);
  EXPECT_EQ(ring.radius, 70.0f);
  EXPECT_EQ(ring.reach, 0.0f);  // a still figure on a vertical line reaches nowhere along the visitor's way
  EXPECT_FLOAT_EQ(ring.gain, 0.5f);
  w.arrangement->spin = 0.2f;
  w.arrangement->breathe = 0.5f;
  EXPECT_FLOAT_EQ(legend_ring(w, tune).reach, 75.0f);
  w.arrangement->anchor = FigureAnchorPoint{400.0f, 300.0f};
  EXPECT_FALSE(legend_ring(w, tune).active);
}

// A murmuration member inside the ring is pushed out and alarmed; a figure fish ahead of the
// visitor parts sideways out of its way.
TEST(LegendRing, RingsPushTheShowOut) {
  World w = with_visitor();
  Fish& member = add_fish(w, "koi/b", koi, {400.0f + 90.0f, 300.0f});
  member.murmur_member.member = true;
  StepPlan plan;
  plan.edge_margin = 72.0f;
  plan.return_margin = {48.0f, 36.0f};
  plan.murmuration_ring = MurmurationRing{true, {400.0f, 300.0f}, 90.0f, 0.5f};
  StepScratch scratch;
  steer_school(w, plan, scratch);
  EXPECT_FLOAT_EQ(scratch.steers[2].desire.x, 12.0f * 0.5f);
  EXPECT_FLOAT_EQ(scratch.steers[2].alert, 0.25f);

  w.fish[2].murmur_member.member = false;
  w.fish[2].figure_slot = 0;
  w.fish[2].pos = {400.0f + 140.0f, 300.0f};
  plan.legend_ring = LegendRing{true, {400.0f, 300.0f}, 0.0f, 90.0f, 200.0f, 1.0f};
  steer_school(w, plan, scratch);
  EXPECT_FLOAT_EQ(scratch.steers[2].desire.x, 14.0f);  // dead ahead, beyond the ring
  EXPECT_FLOAT_EQ(scratch.steers[2].alert, 1.0f);
  EXPECT_EQ(scratch.steers[0].desire, Vec2{});
}

}  // namespace
}  // namespace kelvane
