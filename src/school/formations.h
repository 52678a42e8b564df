#pragma once
// Group formations inside the step: each group's mood switches its formation (a line, a mill or a
// wedge) on and off, and its members get the formation's pull as their group desires.

#include "school/step_plan.h"

namespace kelvane {

struct World;

void form_groups(World& world, const StepPlan& plan, StepScratch& scratch);

}  // namespace kelvane
