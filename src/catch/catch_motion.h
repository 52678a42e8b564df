#pragma once
// How a visitor swims while it is being caught, read off its `Catch`: it slows as it freezes,
// keeps an opening pace, darts along its pattern, struggles at the end, turns or coils before a
// dart, lifts in a tail flip, and its bubble ring rattles in the last stretch. None of these
// changes the catch.

#include <optional>

#include "catch/catch_state.h"
#include "tuning/tune.h"

namespace kelvane {

// The fish's swim-speed factor, from `x`, its factor under the slow-motion focus.
float catch_speed_scale(const Catch& c, float x);

// Where a dart of the pattern heads from a dart heading, a dive heading and a side (+1 or -1).
float pattern_target(DartPattern pattern, float dart_heading, float dive_heading, float side);

// The pattern target as the fish faces it before the dart: a reverse or a tail flip faces away
// from where it will go.
float facing_target(DartPattern pattern, float dart_heading, float dive_heading, float side);

// The side of the dart still to come (uncounted); the dart in flight has the same direction.
float cue_side(const Catch& c);

struct SwimCourse {
  float heading = 0.0f;  // radians
  float speed = 0.0f;    // factor of the fish's pace
};

// The course of a darting or struggling fish, with `x` as `catch_speed_scale` gave it; nothing
// while the school steers it as usual.
std::optional<SwimCourse> catch_swim_course(const Catch& c, float x);

struct TellCue {
  float strength = 0.0f;  // 0 to 1, rising toward the dart
  float side = 1.0f;      // +1 or -1
  float amplitude = 0.0f;  // 0.75 for a turn, 1 for a coil
};

// The turn toward a coming dart, from the current aim (a coil keeps the aim of its start).
std::optional<TellCue> dart_tell_cue(const Catch& c, const DartAim& aim);

struct CoilPose {
  float progress = 0.0f;  // 0 to 1
  float heading = 0.0f;   // the fish's heading when the coil began
  float target = 0.0f;    // where it turns to face
  float side = 1.0f;
};

// The coil before a dart, only while the fish coils.
std::optional<CoilPose> brace_coil_pose(const Catch& c);

// How far a tail-flipping fish lifts, 0 to 1.
float tailflip_lift(const Catch& c);

// The bubble ring's swing across the fish in the last stretch, -1 to 1 (times `rattle_swing`
// points); nothing while it keeps still.
std::optional<float> rattle_offset(const Catch& c, const Tune& tune);

}  // namespace kelvane
