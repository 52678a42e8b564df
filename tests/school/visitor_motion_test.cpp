#include "school/visitor_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fish_maker.h"
#include "school/pick_tables.h"
#include "school/steering.h"
#include "school/world.h"
#include "catch/fight_numbers.h"

namespace kelvane {
namespace {

using test::add_fish;

constexpr std::uint64_t koi = 34;
constexpr float pi = 3.14159265358979f;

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

// The escape points away from the pointer (along the heading without one) and turns back from a
// wall within 120 points it heads into; the side angle is up near the bottom.
TEST(EscapeAim, AwayFromThePointerAndBackFromTheWalls) {
  const struct {
    Vec2 pos;
    std::optional<Vec2> pointer;
    float heading;
    float escape;
    float side;
  } cases[] = {
      {{100.0f, 300.0f}, Vec2{150.0f, 300.0f}, 0.0f, 0.0f, pi / 2.0f},   // flees left, 100 from the wall: right
      {{120.0f, 300.0f}, Vec2{170.0f, 300.0f}, 0.0f, pi, pi / 2.0f},     // exactly 120 away: keeps left
      {{700.0f, 300.0f}, Vec2{650.0f, 300.0f}, 0.0f, pi, pi / 2.0f},     // 100 from the right wall
      {{400.0f, 300.0f}, std::nullopt, 0.7f, 0.7f, pi / 2.0f},           // no pointer: its heading
      {{400.0f, 500.0f}, std::nullopt, pi / 2.0f, -pi / 2.0f, -pi / 2.0f},  // heading down near the bottom
      {{50.0f, 300.0f}, std::nullopt, pi, 0.0f, pi / 2.0f},              // heading into the left wall
  };
  for (const auto& c : cases) {
    World w = new_world(800.0f, 600.0f, 1);
    w.pointer = c.pointer;
    const Fish& f = add_fish(w, "\x1fwild/tuna", 0, c.pos, c.heading);
    const DartAim aim = escape_aim(w, f);
    EXPECT_NEAR(std::remainder(aim.dart_heading - c.escape, 2.0f * pi), 0.0f, 1e-5f) << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(aim.dive_heading, c.side) << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(aim.heading, c.heading);
  }
}

// The catch follows the visitor the view is asked for: a new catch from its fight numbers, or the
// calm default without any; nothing for a fish that is not a catchable visitor.
TEST(VisitorHeading, MakesTheCatchTheVisitors) {
  World w = with_visitor();
  add_fish(w, "\x1fwild/koi", koi, {200.0f, 200.0f});
  EXPECT_FALSE(visitor_heading(w, 0));  // a school fish
  EXPECT_FALSE(visitor_heading(w, 9));  // past the list
  EXPECT_FALSE(w.catch_);
  const std::optional<school::CatchView> view = visitor_heading(w, 1);
  ASSERT_TRUE(view);
  EXPECT_EQ(&view->catch_, &*w.catch_);
  EXPECT_EQ(w.catch_->key, "\x1fwild/tuna");
  EXPECT_EQ(w.catch_->fight.grace, 30.0f);
  EXPECT_EQ(view->aim.position, (std::array<float, 2>{400.0f, 300.0f}));
  w.catch_->frost = 0.5f;
  EXPECT_EQ(visitor_heading(w, 1)->catch_.frost, 0.5f);  // the same catch goes on
  EXPECT_TRUE(visitor_heading(w, 2));
  EXPECT_EQ(w.catch_->key, "\x1fwild/koi");
  EXPECT_EQ(w.catch_->frost, 0.0f);
  EXPECT_EQ(w.catch_->fight.break_count, 0u);  // the calm default
  w.fish[1].leaving = true;
  EXPECT_FALSE(visitor_heading(w, 1));
}

// A strike on a wild visitor takes its catch and brings its next dart now; a school fish, a key no
// fish has and a leaving visitor are left alone.
TEST(StrikeVisitor, BringsTheVisitorsNextDartForward) {
  World w = with_visitor();
  w.visitor_reach[0].fight = evaluate_fight(shipped_tune(), Difficulty::Easy, CatchLevel::Normal, DartPattern::Dart,
                                            false, Phases::Off);
  for (const std::string_view key : {std::string_view("koi/a"), std::string_view("\x1fwild/nobody")}) {
    strike_visitor(w, key);
    EXPECT_FALSE(w.catch_) << key;
  }
  w.fish[1].leaving = true;
  strike_visitor(w, "\x1fwild/tuna");
  EXPECT_FALSE(w.catch_);
  w.fish[1].leaving = false;

  strike_visitor(w, "\x1fwild/tuna");
  ASSERT_TRUE(w.catch_);
  EXPECT_EQ(w.catch_->key, "\x1fwild/tuna");
  EXPECT_EQ(w.catch_->fired[0], 1);  // the first break's dart is on its way
  EXPECT_NE(w.catch_->phase.code, PhaseCode::Chase);
}

// A landed visitor circles where it was caught, on the side its jitter gives (+1 at 0); a second
// release swim sends the first visitor away at once.
TEST(ReleaseSwim, OneAtATime) {
  World w = with_visitor();
  add_fish(w, "\x1fwild/koi", koi, {200.0f, 200.0f}, 1.0f).jitter = -0.5f;
  w.fish[1].jitter = 0.0f;
  start_release_swim(w, "\x1fwild/tuna");
  const Fish& first = w.fish[1];
  EXPECT_EQ(first.phase, first_leg);
  EXPECT_EQ(first.path.centre, (Vec2{400.0f, 300.0f}));
  EXPECT_EQ(first.path.side, 1.0f);
  EXPECT_FLOAT_EQ(first.path.start_angle, 0.5f - pi / 2.0f);
  const float q = species_reaches()[0];
  EXPECT_FLOAT_EQ(first.path.outer_radius, 1.4f * q + 4.0f);
  EXPECT_FLOAT_EQ(first.path.circle_radius, 0.4f * q);

  start_release_swim(w, "\x1fwild/koi");
  EXPECT_EQ(w.fish[1].phase, swimming_free);
  EXPECT_EQ(w.fish[1].burst, 1.0f);
  EXPECT_TRUE(w.fish[1].leaving);
  EXPECT_EQ(w.fish[2].phase, first_leg);
  EXPECT_EQ(w.fish[2].path.side, -1.0f);
  EXPECT_FLOAT_EQ(w.fish[2].path.start_angle, 1.0f + pi / 2.0f);

  // A key no fish has still frees the fish on legs, and starts nothing.
  start_release_swim(w, "\x1fwild/nobody");
  EXPECT_EQ(w.fish[2].phase, swimming_free);
  EXPECT_TRUE(w.fish[2].leaving);
  EXPECT_FALSE(w.fish[0].leaving);
}

}  // namespace
}  // namespace kelvane
