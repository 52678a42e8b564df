#pragma once
// The motion pass: each fish's steering record and desires turned into a new heading, speed and
// position, on the fish's own time step, with its slow state (presence, settle, alert, burst,
// depth, wander) and its swim motion. The floor walker walks (walkers.h), a landed visitor swims
// its release legs, and the visitor under catch follows its catch course.

#include "school/step_plan.h"

namespace kelvane {

struct World;

// Moves every fish below both the fish count and the number of steering records, in list order.
// Desire and floor-line lists shorter than the fish list count as empty for the fish past them.
void move_school(World& world, const StepPlan& plan, StepScratch& scratch);

}  // namespace kelvane
