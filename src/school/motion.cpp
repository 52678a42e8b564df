#include "school/motion.h"

#include "school/world.h"

namespace kelvane {

// Not yet: moving the fish. Until then every fish holds its place and heading.
void move_school(World&, const StepPlan&, const StepScratch&) {}

}  // namespace kelvane
