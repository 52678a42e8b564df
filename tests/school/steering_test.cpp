#include "school/steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fish_maker.h"
#include "school/world.h"

namespace kelvane {
namespace {

using test::add_fish;

constexpr std::uint64_t koi = 34;
constexpr float pi = std::numbers::pi_v<float>;

// The layout numbers of an 800 x 600 tank, as the step works them out.
StepPlan plan_800x600() {
  StepPlan plan;
  plan.dt = 0.1f;
  plan.edge_margin = 72.0f;
  plan.return_margin = {48.0f, 36.0f};
  plan.centre = {400.0f, 300.0f};
  plan.clear_half = {240.0f, 180.0f};
  plan.clear_corner = 90.0f;
  plan.clear_band = 144.0f;
  return plan;
}

Steer steer_one(const World& w, const StepPlan& plan, StepScratch& scratch, std::size_t i = 0) {
  steer_school(w, plan, scratch);
  EXPECT_EQ(scratch.steers.size(), w.fish.size());
  return scratch.steers.at(i);
}

TEST(Ramp, SteepensPastOne) {
  EXPECT_EQ(ramp(0.0f), 0.0f);
  EXPECT_EQ(ramp(0.5f), 1.5f);
  EXPECT_EQ(ramp(1.0f), 6.0f);
  EXPECT_EQ(ramp(2.0f), 54.0f);
}

// On the margin line nothing pushes; at the wall the push is ramp(1) = 6, one margin further out
// ramp(2) = 54, of which the desire takes at most 6 (less while a show pulls) and the correction
// the rest. Outside the tank the correction takes 12 more for every return margin's width.
TEST(Steering, EdgePushIsHeldAndTheRestCorrects) {
  const struct {
    Vec2 pos;
    float show_weight;
    Vec2 desire, correction;
  } cases[] = {
      {{72.0f, 300.0f}, 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},
      {{400.0f, 36.0f}, 0.0f, {0.0f, 1.5f}, {0.0f, 0.0f}},
      {{0.0f, 300.0f}, 0.0f, {6.0f, 0.0f}, {0.0f, 0.0f}},
      {{800.0f, 600.0f}, 0.0f, {-6.0f, -6.0f}, {0.0f, 0.0f}},
      {{-72.0f, 300.0f}, 0.0f, {6.0f, 0.0f}, {48.0f + 18.0f, 0.0f}},
      {{-72.0f, 300.0f}, 0.5f, {3.9f, 0.0f}, {50.1f + 18.0f, 0.0f}},
      {{400.0f, 636.0f}, 0.0f, {0.0f, -6.0f}, {0.0f, -(6.0f * (1.0f + 8.0f * 0.5f) - 6.0f) - 12.0f}},
  };
  for (const auto& c : cases) {
    World w = new_world(800.0f, 600.0f, 1);
    add_fish(w, "koi/a", koi, c.pos);
    StepScratch scratch;
    scratch.show_desires.assign(1, Desire{});
    scratch.show_desires[0].weight = c.show_weight;
    const Steer s = steer_one(w, plan_800x600(), scratch);
    EXPECT_NEAR(s.desire.x, c.desire.x, 1e-4f) << c.pos.x << "," << c.pos.y;
    EXPECT_NEAR(s.desire.y, c.desire.y, 1e-4f) << c.pos.x << "," << c.pos.y;
    EXPECT_NEAR(s.correction.x, c.correction.x, 1e-4f) << c.pos.x << "," << c.pos.y;
    EXPECT_NEAR(s.correction.y, c.correction.y, 1e-4f) << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(s.alert, 0.0f);
  }
}

// A fish in the very middle of the clear zone is pushed out along the nearer box edge: downward in
// a tank wider than tall (sign(0) is +1), and along y too when both edges are as near.
TEST(Steering, ClearZonePushesOutTheNearerWay) {
  for (const float height : {600.0f, 800.0f}) {
    World w = new_world(800.0f, height, 1);
    add_fish(w, "koi/a", koi, {400.0f, height / 2.0f});
    StepPlan plan = plan_800x600();
    plan.centre = {400.0f, height / 2.0f};
    plan.clear_half = {240.0f, height == 800.0f ? 240.0f : 180.0f};
    plan.zone_strength = 1.0f;
    StepScratch scratch;
    const Steer s = steer_one(w, plan, scratch);
    EXPECT_EQ(s.desire.x, 0.0f) << height;
    EXPECT_EQ(s.desire.y, 6.0f) << height;
    EXPECT_GT(s.correction.y, 0.0f) << height;
  }
}

// A leaving fish heads for the nearest edge; in a corner x wins, then the right, then the top.
TEST(Steering, LeavingFishHeadsForTheNearestEdge) {
  const std::pair<Vec2, float> cases[] = {
      {{10.0f, 10.0f}, pi}, {{790.0f, 300.0f}, 0.0f}, {{400.0f, 5.0f}, -pi / 2.0f}, {{400.0f, 590.0f}, pi / 2.0f},
      {{5.0f, 300.0f}, pi}, {{790.0f, 10.0f}, 0.0f},
  };
  for (const auto& [pos, angle] : cases) {
    World w = new_world(800.0f, 600.0f, 1);
    add_fish(w, "koi/a", koi, pos).leaving = true;
    StepScratch scratch;
    const Steer s = steer_one(w, plan_800x600(), scratch);
    EXPECT_EQ(s.desire.x, 0.5f * std::cos(angle)) << pos.x << "," << pos.y;
    EXPECT_EQ(s.desire.y, 0.5f * std::sin(angle)) << pos.x << "," << pos.y;
    EXPECT_EQ(s.correction, Vec2{});
  }
}

// Within its shy reach a fish is pushed away from a moving pointer and alerted, unless the pointer
// is still or the fish is fully in focus.
TEST(Steering, PointerShyness) {
  const struct {
    float level;
    float focus;
    bool shies;
  } cases[] = {{1.0f, 0.0f, true}, {0.5f, 0.0f, true}, {0.0f, 0.0f, false}, {1.0f, 1.0f, false}};
  for (const auto& c : cases) {
    World w = new_world(800.0f, 600.0f, 1);
    const Fish& f = add_fish(w, "koi/a", koi, {400.0f, 300.0f});
    const float reach = 130.0f * std::sqrt(f.temper.shyness);
    if (c.focus > 0.0f) {
      w.tracker.entries.push_back(FocusEntry{f.id, f.pos, 10.0f, {}, 0.0f, c.focus, false});
      w.tracker.index[f.id] = 0;
      w.tracker.active = true;
    }
    StepPlan plan = plan_800x600();
    plan.shy_level = c.level;
    plan.shy_pointer = Vec2{400.0f - reach / 2.0f, 300.0f};
    StepScratch scratch;
    const Steer s = steer_one(w, plan, scratch);
    if (!c.shies) {
      EXPECT_EQ(s.desire, Vec2{});
      EXPECT_EQ(s.alert, 0.0f);
      continue;
    }
    const float shy = f.temper.shyness * 4.0f * c.level * 0.5f;
    EXPECT_NEAR(s.desire.x, shy, 1e-5f);
    EXPECT_EQ(s.desire.y, 0.0f);
    EXPECT_EQ(s.alert, std::min(2.0f * shy, 1.0f));
  }
  // Beyond its reach nothing happens.
  World w = new_world(800.0f, 600.0f, 1);
  const Fish& f = add_fish(w, "koi/a", koi, {400.0f, 300.0f});
  StepPlan plan = plan_800x600();
  plan.shy_level = 1.0f;
  plan.shy_pointer = Vec2{400.0f, 301.0f + 130.0f * std::sqrt(f.temper.shyness)};
  StepScratch scratch;
  EXPECT_EQ(steer_one(w, plan, scratch).desire, Vec2{});
}

// The greeting draws fish in from beyond 60 points with a sideways swirl and pushes nearer ones
// back; from 320 points on nothing acts, and the greeted fish, Zazirav and visitors are left out.
TEST(Steering, GreetingSwirl) {
  const std::pair<float, float> cases[] = {{59.0f, -0.6f}, {61.0f, 1.0f}, {200.0f, 1.0f}, {320.0f, 0.0f}, {0.5f, 0.0f}};
  for (const auto& [distance, toward] : cases) {
    World w = new_world(800.0f, 600.0f, 1);
    add_fish(w, "koi/a", koi, {200.0f + distance, 300.0f});
    add_fish(w, "koi/greeted", koi, {200.0f, 300.0f});
    add_fish(w, "mascot/Zazirav", zazirav_species, {250.0f, 300.0f});
    add_fish(w, "\x1fwild/tuna", 0, {250.0f, 300.0f});
    w.guide_greeting = GuideGreeting{"koi/greeted", {600.0f, 100.0f}, 1.2f};
    StepPlan plan = plan_800x600();
    plan.guide = resolve_guide(w);
    ASSERT_EQ(plan.guide.greeting, (Vec2{200.0f, 300.0f}));
    EXPECT_FLOAT_EQ(plan.guide.greeting_bob, 1.0f);
    StepScratch scratch;
    steer_school(w, plan, scratch);
    // The fish lies to the right of the point: u = (-1, 0).
    EXPECT_NEAR(scratch.steers[0].desire.x, -1.6f * toward, 1e-5f) << distance;
    EXPECT_NEAR(scratch.steers[0].desire.y, toward == 0.0f ? 0.0f : -1.6f * 0.9f, 1e-5f) << distance;
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(scratch.steers[i].desire, Vec2{}) << i;
  }
}

// A group strayed apart is leashed together; a group of one fish has no leash.
TEST(Steering, GroupLeash) {
  for (const std::uint64_t count : {1u, 2u}) {
    World w = new_world(800.0f, 600.0f, 1);
    const Fish& f = add_fish(w, "koi/a", koi, {200.0f, 300.0f});
    StepScratch scratch;
    scratch.centroids.assign(1, GroupCentroid{Vec2{200.0f, 300.0f} + Vec2{600.0f, 300.0f} * static_cast<float>(count - 1),
                                              count});
    const Steer s = steer_one(w, plan_800x600(), scratch);
    if (count == 1) {
      EXPECT_EQ(s.desire, Vec2{});
      continue;
    }
    // The centre lies 200 points to the right; the leash is 70 / sqrt(cohere weight) long.
    const float leash = 70.0f / std::sqrt(f.temper.cohere_weight);
    EXPECT_NEAR(s.desire.x, 1.4f * std::min((200.0f - leash) / leash, 1.0f), 1e-5f);
    EXPECT_EQ(s.desire.y, 0.0f);
  }
}

// The guide fish is drawn toward its aim, 56 points short of the fish it visits, or circles it.
TEST(Steering, GuideAim) {
  World w = new_world(800.0f, 600.0f, 1);
  add_fish(w, "koi/a", koi, {500.0f, 300.0f});
  add_fish(w, "mascot/Zazirav", zazirav_species, {300.0f, 300.0f});
  w.guide_target = GuideTarget{"koi/a", {}, false, 0.0f, false};
  GuideAims aims = resolve_guide(w);
  EXPECT_EQ(aims.guide, 1u);
  EXPECT_EQ(aims.aim, (Vec2{444.0f, 300.0f}));
  EXPECT_EQ(aims.gain, 80.0f);
  StepPlan plan = plan_800x600();
  plan.guide = aims;
  StepScratch scratch;
  steer_school(w, plan, scratch);
  EXPECT_NEAR(scratch.steers[1].desire.x, 2.5f, 1e-5f);
  EXPECT_EQ(scratch.steers[0].desire, Vec2{});

  w.guide_target->circling = true;
  w.guide_target->clock = 0.75f;  // a quarter turn on from Zazirav's side
  aims = resolve_guide(w);
  EXPECT_NEAR(aims.aim->x, 500.0f, 1e-3f);
  EXPECT_NEAR(aims.aim->y, 300.0f - 52.0f, 1e-3f);
  EXPECT_EQ(aims.gain, 12.0f);

  // The fish gone, the target's point stands in when it has one; else there is no aim.
  w.fish[0].leaving = true;
  EXPECT_FALSE(resolve_guide(w).aim);
  w.guide_target->has_point = true;
  w.guide_target->circling = false;
  w.guide_target->point = {300.0f, 100.0f};
  EXPECT_EQ(resolve_guide(w).aim, (Vec2{300.0f, 156.0f}));
  // Without Zazirav nobody is guided.
  w.fish[1].leaving = true;
  EXPECT_FALSE(resolve_guide(w).aim);
}

}  // namespace
}  // namespace kelvane
