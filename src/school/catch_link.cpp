#include "school/catch_link.h"

#include "school/world.h"

namespace kelvane {

// Not yet: the catch itself. Until then no visitor is worked on and none swims a catch course.
void run_catch_link(World&, const StepPlan&) {}

std::optional<CatchCourse> catch_course(const World&, const StepPlan&) { return std::nullopt; }

}  // namespace kelvane
