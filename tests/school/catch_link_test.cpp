#include "school/catch_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catch/catch_step.h"
#include "catch/fight_numbers.h"
#include "fish_maker.h"
#include "school/world.h"
#include "tuning/tune.h"

namespace kelvane {
namespace {

using test::add_fish;

constexpr float pi = std::numbers::pi_v<float>;
constexpr std::uint64_t koi = 34;

void set_focus(World& w, const Fish& f, float level) {
  w.tracker.index[f.id] = w.tracker.entries.size();
  w.tracker.entries.push_back(FocusEntry{f.id, f.pos, 10.0f, {}, 0.0f, level, false});
  w.tracker.active = true;
}

// Two visitors and a school fish, with their fight numbers kept.
World two_visitors() {
  World w = new_world(800.0f, 600.0f, 5);
  add_fish(w, "koi/a", koi, {100.0f, 100.0f});
  add_fish(w, "\x1fwild/tuna", 0, {400.0f, 300.0f});
  add_fish(w, "\x1fwild/koi", koi, {600.0f, 300.0f});
  w.visitor_reach.push_back(VisitorReach{"\x1fwild/tuna", FightNumbers{.grace = 30.0f}});
  w.visitor_reach.push_back(VisitorReach{"\x1fwild/koi", FightNumbers{.grace = 30.0f}});
  return w;
}

FightNumbers easy_fight(DartPattern pattern) {
  return evaluate_fight(shipped_tune(), Difficulty::Easy, CatchLevel::Normal, pattern, false, Phases::Off);
}

StepPlan plan_with(const Tune& tune) {
  StepPlan plan;
  plan.dt = 1.0f / 60.0f;
  plan.tune = tune;
  return plan;
}

TEST(PointerRelation, ZoneRingNearAndAway) {
  const float zone = 24.0f, ring = 38.0f;
  const struct {
    std::optional<Vec2> pointer;
    float near;
    PointerRelation relation;
    float closeness;
  } cases[] = {
      {Vec2{0.0f, 0.0f}, 120.0f, PointerRelation::OnZone, 1.0f},
      {Vec2{24.0f, 0.0f}, 120.0f, PointerRelation::OnZone, 0.0f},  // exactly at the zone's edge
      {Vec2{0.0f, 38.0f}, 120.0f, PointerRelation::InRing, 0.0f},  // exactly at the ring
      {Vec2{30.0f, 0.0f}, 120.0f, PointerRelation::InRing, -8.0f},
      {Vec2{158.0f, 0.0f}, 120.0f, PointerRelation::Near, 1.0f},   // the whole 120-point band
      {Vec2{98.0f, 0.0f}, 120.0f, PointerRelation::Near, 0.5f},
      {Vec2{159.0f, 0.0f}, 120.0f, PointerRelation::Away, 121.0f / 120.0f},
      {std::nullopt, 120.0f, PointerRelation::Away, 0.0f},
  };
  for (const auto& c : cases) {
    const PointerStanding s = pointer_relation(c.pointer, {0.0f, 0.0f}, zone, ring, c.near);
    EXPECT_EQ(s.relation, c.relation) << (c.pointer ? c.pointer->x + c.pointer->y : -1.0f);
    EXPECT_FLOAT_EQ(s.closeness, c.closeness) << (c.pointer ? c.pointer->x + c.pointer->y : -1.0f);
  }
}

TEST(CatchNearDistance, OwnGraceElseTheVisitorsElse120) {
  World w = two_visitors();
  EXPECT_EQ(catch_near_distance(w, "\x1fwild/tuna"), 30.0f);
  EXPECT_EQ(catch_near_distance(w, "\x1fwild/nobody"), 120.0f);
  w.catch_ = new_catch("\x1fwild/tuna", FightNumbers{.grace = 55.0f});
  EXPECT_EQ(catch_near_distance(w, "\x1fwild/tuna"), 55.0f);
  EXPECT_EQ(catch_near_distance(w, "\x1fwild/koi"), 30.0f);
  w.visitor_reach.clear();  // a catch made from the calm default has no grace of its own
  EXPECT_EQ(catch_near_distance(w, "\x1fwild/tuna"), 120.0f);
}

// A visitor in focus below frost_from is not worked on; at frost_from it is.
TEST(VisitorToWorkOn, FocusFromFrostFrom) {
  World w = two_visitors();
  set_focus(w, w.fish[2], 0.49f);
  EXPECT_EQ(visitor_to_work_on(w, 0.5f), std::nullopt);
  w.tracker.entries[0].level = 0.5f;  // smoothstep(0.5) is 0.5
  EXPECT_EQ(visitor_to_work_on(w, 0.5f), 2u);
}

// A chasing catch whose visitor lost all focus hands the work to a focused visitor; a darting one
// keeps it; one whose visitor is gone is dropped only when no other visitor is in focus.
TEST(VisitorToWorkOn, TheCatchKeepsItsVisitorUntilItLosesFocus) {
  World w = two_visitors();
  set_focus(w, w.fish[2], 1.0f);
  w.catch_ = new_catch("\x1fwild/tuna", FightNumbers{});
  EXPECT_EQ(visitor_to_work_on(w, 0.7f), 2u);  // phase 2 (chase), no focus on the tuna
  w.catch_->phase.code = PhaseCode::Dart;
  EXPECT_EQ(visitor_to_work_on(w, 0.7f), 1u);
  w.catch_->phase.code = PhaseCode::Chase;
  set_focus(w, w.fish[1], 0.1f);
  EXPECT_EQ(visitor_to_work_on(w, 0.7f), 1u);  // some focus left: it keeps the work

  w.fish[1].phase = first_leg;  // landed: not catchable any more
  EXPECT_EQ(visitor_to_work_on(w, 0.7f), 2u);
  EXPECT_TRUE(w.catch_);
  w.tracker.entries[0].level = 0.0f;
  EXPECT_EQ(visitor_to_work_on(w, 0.7f), std::nullopt);
  EXPECT_FALSE(w.catch_);
}

// Each outcome of the catch lands in its own world field.
TEST(RunCatchLink, OutcomesLandInTheWorld) {
  const Tune& tune = shipped_tune();
  enum class Want { Caught, DartStarted, Breakout };
  const struct {
    Want want;
    void (*set_up)(Catch&);
  } cases[] = {
      {Want::Caught, [](Catch& c) {
         c.phase.code = PhaseCode::Flash;
         c.phase.flash_timer = 100.0f;
         c.frost = 1.0f;
       }},
      {Want::DartStarted, [](Catch& c) {
         c.phase.code = PhaseCode::Brace;
         c.phase.brace.tell_timer = 100.0f;
       }},
      {Want::Breakout, [](Catch& c) {
         c.attempt_passed = true;
         c.frost = 0.0f;
       }},
  };
  for (const auto& c : cases) {
    World w = two_visitors();
    set_focus(w, w.fish[1], 1.0f);
    const FightNumbers fight = easy_fight(DartPattern::Dart);
    w.visitor_reach[0].fight = fight;
    w.catch_ = new_catch("\x1fwild/tuna", fight);
    c.set_up(*w.catch_);
    run_catch_link(w, plan_with(tune));
    const bool caught = c.want == Want::Caught;
    EXPECT_EQ(w.caught_key, caught ? std::optional<std::string>("\x1fwild/tuna") : std::nullopt);
    EXPECT_EQ(w.fish[1].phase, caught ? first_leg : swimming_free);
    EXPECT_EQ(w.breakout_key.has_value(), c.want == Want::DartStarted);
    EXPECT_EQ(w.thawed_keys.size(), c.want == Want::Breakout ? 1u : 0u);
  }
}

// A darting visitor heading into a wall within its look-ahead turns back, and its dart course is
// mirrored on that axis.
TEST(RunCatchLink, ADartBouncesOffTheWalls) {
  World w = two_visitors();
  Fish& tuna = w.fish[1];
  tuna.pos = {20.0f, 300.0f};
  tuna.heading = pi;
  set_focus(w, tuna, 1.0f);
  const FightNumbers fight = easy_fight(DartPattern::Dart);
  w.visitor_reach[0].fight = fight;
  w.catch_ = new_catch("\x1fwild/tuna", fight);
  w.catch_->phase.code = PhaseCode::Dart;
  w.catch_->dart_aim.dart_heading = pi;  // darting into the left wall
  w.catch_->dart_speed = 1.0f;
  run_catch_link(w, plan_with(shipped_tune()));
  EXPECT_TRUE(w.catch_->dart_mirror[0]);
  EXPECT_FALSE(w.catch_->dart_mirror[1]);
  EXPECT_NEAR(w.fish[1].heading, 0.0f, 1e-6f);
  const std::optional<CatchCourse> course = catch_course(w, plan_with(shipped_tune()));
  ASSERT_TRUE(course && course->pace);
  EXPECT_NEAR(std::cos(course->pace->heading), 1.0f, 1e-5f);  // the mirrored dart runs right
}

// What the motion pass reads in each phase: a brace's mode, progress and coil; a dart's course
// and its tail-first turn; the tug's beat in the chase.
TEST(CatchCourse, ThePhasesCourseValues) {
  World w = two_visitors();
  EXPECT_FALSE(catch_course(w, {}));  // no catch
  FightNumbers fight = easy_fight(DartPattern::Reverse);
  fight.tell = 0.8f;  // long enough to coil
  w.catch_ = new_catch("\x1fwild/tuna", fight);
  Catch& c = *w.catch_;

  c.phase.code = PhaseCode::Brace;
  c.phase.brace.mode = BraceMode::Coil;
  c.phase.brace.tell_timer = 0.4f;
  std::optional<CatchCourse> course = catch_course(w, {});
  ASSERT_TRUE(course);
  EXPECT_EQ(course->dart_step, 2u);
  ASSERT_TRUE(course->dart_turn);
  EXPECT_FLOAT_EQ(course->dart_progress, 0.5f);
  EXPECT_FLOAT_EQ(course->dart_duration, 0.8f);
  EXPECT_FLOAT_EQ(course->body_length, 30.0f);
  EXPECT_TRUE(course->bend.on);
  EXPECT_FALSE(course->beat.on);  // never while it braces

  c.phase.code = PhaseCode::Dart;
  c.dart_time = 0.1f;
  course = catch_course(w, {});
  EXPECT_FALSE(course->dart_step);
  EXPECT_TRUE(course->pace);
  EXPECT_TRUE(course->turn);  // a reverse swims tail first through its dart
  EXPECT_EQ(course->pace_step, 0.04f);

  c.phase.code = PhaseCode::Chase;
  c.frost = 0.5f;
  c.tug_clock = c.fight.tug_every * 3.0f + 0.5f * c.fight.tug_for;
  course = catch_course(w, {});
  EXPECT_FALSE(course->pace);
  EXPECT_TRUE(course->beat.on);
  EXPECT_EQ(course->beat.count, 3u);
  EXPECT_NEAR(course->beat.progress, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(course->beat.strength, c.fight.tug * (0.7f + 0.3f * 0.5f));
  c.struggling = true;  // no tug during a struggle burst
  EXPECT_FALSE(catch_course(w, {})->beat.on);

  w.fish.erase(w.fish.begin() + 1);  // its fish gone: no course values
  EXPECT_FALSE(catch_course(w, {}));
}

}  // namespace
}  // namespace kelvane
