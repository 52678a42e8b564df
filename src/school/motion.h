#pragma once
// The motion pass: each fish's steering record and desires turned into a new heading, speed and
// position, on the fish's own time step, with its slow state (presence, settle, alert, burst,
// depth, wander) and its swim motion.

#include "school/step_plan.h"

namespace kelvane {

struct World;

void move_school(World& world, const StepPlan& plan, const StepScratch& scratch);

}  // namespace kelvane
