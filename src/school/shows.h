#pragma once
// The school's shows inside the step: when a show starts, the upkeep of a running murmuration and
// figure arrangement, the desire each taking-part fish gets, and how far the shows hold the school.

#include "school/step_plan.h"

namespace kelvane {

struct World;

// The three show timers, then the on-the-hour murmuration.
void schedule_shows(World& world, const StepPlan& plan);

// The running arrangement: anchor, hold, release, fade, end, and waiting fish placed on free points.
void keep_arrangement(World& world, const StepPlan& plan);

// The running murmuration's upkeep and its members' show desires.
void keep_murmuration(World& world, const StepPlan& plan, StepScratch& scratch);

// The show desires of the fish that hold a figure point.
void write_figure_desires(World& world, const StepPlan& plan, StepScratch& scratch);

struct ShowEnvelopes {
  float murmuration = 0.0f;
  float arrangement = 0.0f;
};

// The murmuration fades in over 3 s and out over its last 4 s (it runs 22 s); a figure fades in
// over 1.5 s; both with their strength.
ShowEnvelopes show_envelopes(const World& world);

}  // namespace kelvane
