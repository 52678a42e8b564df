#pragma once
// The catch of a wild visitor as the step drives it: which visitor is worked on, how the pointer
// stands to it, the catch's outcome, and the course the visitor under catch swims. The catch itself
// (frost, darts, braces, outcome) is the fight engine's (catch/catch_step.h); this link hands it
// the pointer and the aim each step and turns its answers into the world's fields and the course
// values the motion pass reads. How the school's words map onto the engine's:
//
// - Pointer relation: the school's codes are the engine's `PointerRelation` (0 Away, 1 OnZone,
//   2 InRing, 3 Near) and its value is the engine's closeness. The distance is measured to the
//   visitor's pick centre (`fish_pick_offsets` at (0, 0)); the near band is the engine's grace.
// - Aim: the visitor's escape heading is the `DartAim`'s dart heading, its side angle the dive
//   heading (`escape_aim`, school/visitor_motion.h).
// - Outcome: 1 DartStarted (the visitor darted free of its frost) keeps its key in
//   `breakout_key`; 2 Caught starts its release swim and keeps its key in `caught_key`;
//   3 Breakout (its frost drained away after passing the attempt mark) appends its key to
//   `thawed_keys`. Only these last count against a visitor's breakout allowance: a dart is part of
//   every fight and must not make a legendary visitor flee at its first dart.
// - Phases are the engine's codes: 0 Dart and 1 FinalRun are the two darting phases the walls
//   bounce, 2 Chase the phase whose visitor may hand the work over when it loses all focus, 3 Brace
//   the dart phase. The phase clock is the dart's time and its opening window the dart's length
//   (`dart_length`: the pattern's length x the fight's `long`, x `run_for` in a final run).
// - In the Brace the running dart step is its `BraceMode` (0 Turn, 1 Loop, 2 Coil); the dart
//   clock and duration are the brace's tell timer and tell time; the dart course is
//   `brace_coil_pose` (a coil only); the dart heading is the pattern target the visitor faces
//   (`facing_target` with the cue side).
// - The pace record is `catch_swim_course`: present while a dart or a struggle burst sets the
//   visitor's course (heading, speed x cruise). The bend is `dart_tell_cue`: a held tail bend
//   rising to the cue's strength, on its side, at its amplitude.
// - The struggle beat is the fight's tug: amplitude `tug`, period `tug_every`, beat `tug_for`, on
//   the catch's tug clock; no beat during a struggle burst, and 0.4 of it once the visitor is spent.

#include <cstddef>
#include <optional>
#include <string_view>

#include "catch/catch_state.h"
#include "school/step_plan.h"
#include "school/vec2.h"

namespace kelvane {

struct World;

struct PointerStanding {
  PointerRelation relation = PointerRelation::Away;
  float closeness = 0.0f;  // not read for Away without a pointer
};

// How the pointer stands to a visitor's pick centre: on the zone within `zone` points, in the ring
// within `ring_size`, near within `near` past the ring, else away.
PointerStanding pointer_relation(std::optional<Vec2> pointer, Vec2 centre, float zone, float ring_size, float near);

// The near band of a visitor: the catch's own grace when the catch is this visitor's and was made
// from its fight numbers, else the grace of its fight numbers, else 120 points.
float catch_near_distance(const World& world, std::string_view key);

// The visitor the catch works on this step (its index in the fish list): the catch's own visitor,
// or the first catchable visitor focused at least `frost_from`. A catch whose visitor is gone is
// dropped when no other visitor is in focus.
std::optional<std::size_t> visitor_to_work_on(World& world, float frost_from);

// Picks the visitor to work on, steps the catch, stores its outcome in the world and turns a
// darting visitor back from the walls.
void run_catch_link(World& world, const StepPlan& plan);

// The course values of the visitor under catch, none without a catch or without its fish.
std::optional<CatchCourse> catch_course(const World& world, const StepPlan& plan);

}  // namespace kelvane
