/*
 * Checks how the state of a Catch turns into motion: speed scale, course, tell cue, coil pose,
 * tail-flip lift and rattle. The tests build a catch from the shipped tune, set frost, phase and
 * timers by hand, and ask for the result at that instant, so time never has to be stepped. The
 * last test checks visitor_swim_path directly, without a catch.
 */
#include "catch/catch_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catch/catch_step.h"
#include "catch/fight_numbers.h"
#include "catch/swim_path.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The fight numbers are worked out from the tune here and kept in c.fight. A test that wants
// another tell changes its tune before this call; one that wants another fight number writes to
// c.fight afterwards.
Catch catch_of(const Tune& tune, Difficulty difficulty, DartPattern pattern = DartPattern::Dart) {
  return new_catch("\x1fwild/test",
                   evaluate_fight(tune, difficulty, CatchLevel::Normal, pattern, false, Phases::Off));
}

// A dart of the catch in flight, `t` seconds in.
void darting(Catch& c, float t, std::uint64_t darts_made = 1) {
  // The aim's heading of 0.5 is the base of the headings expected in the course test, and
  // darts_made decides the side the pattern turns to.
  c.phase = CatchPhase{.code = PhaseCode::Dart, .ordinal = 1};
  c.dart_time = t;
  c.darts_made = darts_made;
  c.dart_speed = 1.0f;
  c.dart_aim = DartAim{{0.0f, 0.0f}, 0.5f, pi / 2.0f, 0.0f};
}

TEST(CatchSpeed, SlowsAsItFreezes) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  ASSERT_EQ(c.fight.keep, 0.7f);
  EXPECT_FLOAT_EQ(catch_speed_scale(c, 1.0f), 1.0f);
  c.frost = 1.0f;
  // Fully frozen means a full stop, even though this fight's keep is 0.7.
  EXPECT_EQ(catch_speed_scale(c, 1.0f), 0.0f);
}

TEST(CatchSpeed, OpeningPaceFadesOverOpenFor) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  c.fight.keep = 0.0f;  // leave the opening term alone
  // These pin the shipped numbers, so that a retuned game fails here first and not in the
  // arithmetic below.
  ASSERT_EQ(c.fight.open_pace, 0.15f);
  ASSERT_EQ(c.fight.open_for, 0.3f);
  EXPECT_FLOAT_EQ(catch_speed_scale(c, 0.0f), 0.15f);
  c.frost = 0.15f;
  // The fade is linear in frost: half of open_for has passed, so half of 0.15 is left.
  EXPECT_FLOAT_EQ(catch_speed_scale(c, 0.0f), 0.075f);
  c.frost = 0.3f;
  EXPECT_EQ(catch_speed_scale(c, 0.0f), 0.0f);
}

TEST(CatchSpeed, ACoilingFishBarelyMoves) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  c.phase = CatchPhase{.code = PhaseCode::Brace, .brace = {.mode = BraceMode::Coil}};
  EXPECT_FLOAT_EQ(catch_speed_scale(c, 1.0f), 0.06f);
  c.fight.speed = 1.3f;  // a legend in its second phase
  // The fight's speed still multiplies the coil's 0.06: 0.06 x 1.3 = 0.078.
  EXPECT_FLOAT_EQ(catch_speed_scale(c, 1.0f), 0.078f);
}

TEST(CatchSpeed, SpentAndStruggling) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Fierce);
  c.frost = 0.5f;
  c.spent = true;
  // The scale falls with the cube of frost: 1 - 0.5^3 = 0.875. Being spent multiplies that by
  // 0.22, which gives 0.1925.
  EXPECT_FLOAT_EQ(catch_speed_scale(c, 1.0f), (1.0f - 0.125f) * 0.22f);
  c.spent = false;
  c.fired.assign(10, 1);
  c.darts_made = 11;
  c.run_made = true;
  c.frost = 0.95f;
  // The last struggle depends on several fields at once, so the set-up is confirmed before its
  // effect is measured.
  ASSERT_TRUE(in_last_struggle(c));
  // The cubic fade would leave about 1 - 0.857 = 0.143 at this frost; the struggle's pace stands
  // in its place.
  EXPECT_FLOAT_EQ(catch_speed_scale(c, 0.0f), 0.55f);
}

TEST(CatchCourse, SurgeRunsStraightAlongTheTargetThenFollowsThePattern) {
  Tune tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy, DartPattern::Zigzag);
  // The length in seconds of a zigzag dart; the times below are fractions of it.
  const float length = 0.9f;
  const float top = c.fight.top;
  darting(c, 0.3f * length);  // u = 0.3: the zigzag is on its second leg
  const float side = 1.0f;    // one dart made
  std::optional<SwimCourse> plain = catch_swim_course(c, 0.5f);
  ASSERT_TRUE(plain);
  EXPECT_FLOAT_EQ(plain->heading, 0.5f - 1.1f * side);
  EXPECT_FLOAT_EQ(plain->speed, 0.5f + (1.0f - swim_ease(0.3f)) * (top - 0.5f));

  c.fight.surge = 1.5f;
  const std::optional<SwimCourse> surging = catch_swim_course(c, 0.5f);
  ASSERT_TRUE(surging);
  EXPECT_FLOAT_EQ(surging->heading, 0.5f + 1.1f * side);  // the pattern's target
  // During the first half the surge grows evenly from 1 to 1.5. At u = 0.3 it is 1 + 0.5 x 0.3 /
  // 0.5 = 1.3, and at the start it is 1, so the speed there is just top.
  EXPECT_FLOAT_EQ(surging->speed, 0.5f + 1.3f * (top - 0.5f));
  c.dart_time = 0.0f;
  EXPECT_FLOAT_EQ(catch_swim_course(c, 0.5f)->speed, top);

  c.dart_time = 0.75f * length;  // second half: the pattern's course from its start, surge times over
  const std::optional<SwimCourse> second = catch_swim_course(c, 0.5f);
  ASSERT_TRUE(second);
  EXPECT_FLOAT_EQ(second->heading, 0.5f - 1.1f * side);
  // At u = 0.75 the second half is half done, so the pattern is read at 0.5, and the surge stays
  // at its full 1.5.
  EXPECT_FLOAT_EQ(second->speed, 0.5f + 1.5f * (1.0f - swim_ease(0.5f)) * (top - 0.5f));

  c.dart_mirror = {true, true};
  // The first mirror turns heading h into pi - h and the second negates it. The result isn't
  // wrapped into one turn, so the expected value must be written in this form.
  EXPECT_FLOAT_EQ(catch_swim_course(c, 0.5f)->heading, -(pi - (0.5f - 1.1f)));
}

TEST(CatchCourse, StrugglingAndOtherwiseNothing) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  // With neither a dart nor a struggle there is no course at all, which differs from a course of
  // speed 0.
  EXPECT_FALSE(catch_swim_course(c, 1.0f));
  c.struggling = true;
  c.struggle_heading = 1.0f;
  c.struggle_time = 0.8f;  // first burst
  EXPECT_FLOAT_EQ(catch_swim_course(c, 1.0f)->heading, 1.3f);
  EXPECT_FLOAT_EQ(catch_swim_course(c, 1.0f)->speed, 1.8f);
  c.struggle_time = 1.9f;  // the second turns the other way
  // The bursts swing 0.3 to either side of struggle_heading: 1.3, then 0.7.
  EXPECT_FLOAT_EQ(catch_swim_course(c, 1.0f)->heading, 0.7f);
  // Past the dart's course the struggle (or nothing) takes over.
  darting(c, 0.85f);
  c.struggling = false;
  EXPECT_FALSE(catch_swim_course(c, 1.0f));
}

TEST(TellCue, RisesThroughTheBrace) {
  Tune tune = shipped_tune();
  tune.easy.tell = 0.4f;
  Catch c = catch_of(tune, Difficulty::Easy);
  const DartAim aim{{0.0f, 0.0f}, pi, pi / 2.0f, 0.0f};  // the dart heads straight back
  c.phase = CatchPhase{.code = PhaseCode::Brace, .brace = {.mode = BraceMode::Turn, .tell_timer = 0.1f}};
  std::optional<TellCue> cue = dart_tell_cue(c, aim);
  ASSERT_TRUE(cue);
  // A quarter of the tell has passed: 0.1 of 0.4 seconds.
  EXPECT_FLOAT_EQ(cue->strength, 0.25f);
  EXPECT_EQ(cue->amplitude, 0.75f);
  EXPECT_EQ(cue->side, 1.0f);  // straight behind: the cue side of the first dart
  c.phase.brace.mode = BraceMode::Loop;
  EXPECT_FALSE(dart_tell_cue(c, aim));
}

TEST(TellCue, BeforeAnUnbracedDartInChase) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  const DartAim aim{{0.0f, 0.0f}, 1.0f, pi / 2.0f, 0.0f};
  c.frost = 0.3f;  // far from the first break point
  // Far from the break point there is still a cue, with strength 0; only a spent catch has none at
  // all.
  EXPECT_EQ(dart_tell_cue(c, aim)->strength, 0.0f);
  // Seconds per unit of frost, which turns a time into a distance in frost: 0.15 s before the
  // break point at 0.45 lies 0.15 / per_frost below it.
  const float per_frost = c.fight.fill * c.fight.close;
  c.frost = 0.45f - 0.15f / per_frost;  // 0.15 s to go
  const std::optional<TellCue> cue = dart_tell_cue(c, aim);
  ASSERT_TRUE(cue);
  EXPECT_NEAR(cue->strength, 0.5f, 1e-4f);
  EXPECT_EQ(cue->side, 1.0f);  // turning left from heading 0 to 1
  c.spent = true;
  EXPECT_FALSE(dart_tell_cue(c, aim));
}

TEST(CoilPose, KeepsTheAimOfItsStart) {
  Tune tune = shipped_tune();
  tune.easy.tell = 0.6f;
  Catch c = catch_of(tune, Difficulty::Easy, DartPattern::Reverse);
  EXPECT_FALSE(brace_coil_pose(c));
  c.phase = CatchPhase{.code = PhaseCode::Brace,
                       .brace = {.mode = BraceMode::Coil, .dart_heading = 0.0f, .heading = 2.0f, .tell_timer = 0.3f}};
  const std::optional<CoilPose> coil = brace_coil_pose(c);
  ASSERT_TRUE(coil);
  // Half of the 0.6 s tell has passed.
  EXPECT_FLOAT_EQ(coil->progress, 0.5f);
  EXPECT_EQ(coil->heading, 2.0f);
  EXPECT_FLOAT_EQ(coil->target, pi);  // a reverse faces away from where it goes
  // A coil shows the cue at full amplitude, where a turn gives 0.75.
  EXPECT_EQ(dart_tell_cue(c, DartAim{})->amplitude, 1.0f);
}

TEST(TailflipLift, RisesHoldsDropsAndSettles) {
  const Tune& tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy, DartPattern::Tailflip);
  const struct {
    float t;
    float lift;
  } cases[] = {{0.0f, 0.0f}, {0.03f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.65f}, {0.18f, 0.3f}, {0.33f, 0.15f}, {0.5f, 0.0f}};
  // The odd times sit in the middle of a move: 0.65 is half-way from 1 down to 0.3, and 0.15
  // half-way from 0.3 to 0.
  for (const auto& k : cases) {
    darting(c, k.t);
    EXPECT_NEAR(tailflip_lift(c), k.lift, 1e-5f) << k.t;
  }
  darting(c, 0.61f);  // past the dart
  EXPECT_EQ(tailflip_lift(c), 0.0f);
  Catch dart = catch_of(tune, Difficulty::Easy);
  // At 0.1 s a tail flip is at full height, so a zero here comes from the pattern and not from the
  // time.
  darting(dart, 0.1f);
  EXPECT_EQ(tailflip_lift(dart), 0.0f);
}

TEST(Rattle, TwoRattlesInTheShippedStretch) {
  Tune tune = shipped_tune();
  Catch c = catch_of(tune, Difficulty::Easy);
  c.rattling = true;
  c.frost_rose = true;
  c.rattle_start = 0.84f;
  // 3.6 x 0.16 x 0.83 / 0.22 = 2.17 periods: two rattles share the stretch to solid.
  const auto at = [&](float d) {
    // d counts rattles: 0 is where the stretch starts, at frost 0.84, and 2 is solid, at frost 1.
    // A swing fills the first 0.55 of each, so 0.25 and 1.2 are inside one and 0.8 is between
    // them.
    c.frost = 0.84f + 0.16f * d / 2.0f;
    return rattle_offset(c, tune);
  };
  EXPECT_NEAR(at(0.25f).value(), std::sin(2.0f * pi * 0.25f / 0.55f), 1e-3f);
  EXPECT_NEAR(at(1.2f).value(), -std::sin(2.0f * pi * 0.2f / 0.55f), 1e-3f);  // the second swings the other way
  EXPECT_FALSE(at(0.8f));   // still between swings
  EXPECT_FALSE(at(1.99f));  // past its second swing
  c.frost_rose = false;
  EXPECT_FALSE(at(0.25f));
  c.frost_rose = true;
  // The lambda holds the tune by reference, so this change reaches the next call.
  tune.effects.rattle_swing = 0.0f;
  EXPECT_FALSE(at(0.25f));
}

TEST(SwimPath, SpansAndShapes) {
  // The bound is the number of patterns tried; a pattern with a higher code is not covered until
  // it is raised.
  for (std::uint8_t code = 0; code < 7; ++code) {
    const auto pattern = static_cast<DartPattern>(code);
    EXPECT_FALSE(visitor_swim_path(pattern, -0.01f, 0.0f, 0.0f, 1.0f)) << pattern_word(pattern);
    // The span is half-open: time 0 has a path, the pattern's full length no longer does.
    EXPECT_FALSE(visitor_swim_path(pattern, pattern_length(pattern), 0.0f, 0.0f, 1.0f)) << pattern_word(pattern);
    // Every pattern starts at full speed.
    EXPECT_FLOAT_EQ(visitor_swim_path(pattern, 0.0f, 0.0f, 0.0f, 1.0f).value().envelope, 1.0f) << pattern_word(pattern);
  }
  EXPECT_FLOAT_EQ(visitor_swim_path(DartPattern::Glide, 0.1f, 0.3f, 0.0f, 1.0f)->envelope, 1.0f);
  EXPECT_FLOAT_EQ(visitor_swim_path(DartPattern::Glide, 0.6f, 0.3f, 0.0f, 1.0f)->envelope, 0.125f);
  EXPECT_FLOAT_EQ(visitor_swim_path(DartPattern::Double, 0.6f, 0.3f, 0.0f, -1.0f)->heading, 0.3f - 1.9f);
  // A dive levels out toward the side the fish faces.
  EXPECT_NEAR(visitor_swim_path(DartPattern::Dive, 0.84f, 0.2f, pi / 2.0f, 1.0f)->heading, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(visitor_swim_path(DartPattern::Dive, 0.84f, 3.0f, pi / 2.0f, 1.0f)->heading, pi);
  EXPECT_FLOAT_EQ(visitor_swim_path(DartPattern::Dive, 0.1f, 3.0f, pi / 2.0f, 1.0f)->heading, pi / 2.0f);
  // A tail flip goes up and back the way the fish's tail points.
  EXPECT_FLOAT_EQ(visitor_swim_path(DartPattern::Tailflip, 0.1f, 0.0f, 0.0f, -1.0f)->heading, -0.6f);
  EXPECT_FLOAT_EQ(visitor_swim_path(DartPattern::Tailflip, 0.1f, pi, 0.0f, 1.0f)->heading, pi + 0.6f);
  // At pi / 2, between the two sides, the flip goes the same way as for a fish at heading 0.
  EXPECT_FLOAT_EQ(visitor_swim_path(DartPattern::Tailflip, 0.1f, pi / 2.0f, 0.0f, 1.0f)->heading, -0.6f);
  // Just inside the end the speed has all but died away, so the dart doesn't stop with a jerk.
  EXPECT_NEAR(visitor_swim_path(DartPattern::Tailflip, 0.599f, 0.0f, 0.0f, 1.0f)->envelope, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace kelvane
