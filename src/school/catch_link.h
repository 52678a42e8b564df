#pragma once
// The catch of a wild visitor as the step drives it: which visitor is worked on, how the pointer
// stands to it, the catch's outcome, and the course the visitor under catch swims.

#include <optional>

#include "school/step_plan.h"

namespace kelvane {

struct World;

// Picks the visitor to work on, steers it, steps the catch and stores its outcome in the world.
void run_catch_link(World& world, const StepPlan& plan);

// The course values of the visitor under catch, none without a catch.
std::optional<CatchCourse> catch_course(const World& world, const StepPlan& plan);

}  // namespace kelvane
