#include "school/steering.h"

#include "school/world.h"

namespace kelvane {

// Not yet: the guide's aims and the steering terms. Until then nothing pulls on any fish.
GuideAims resolve_guide(const World&) { return {}; }

void steer_school(const World& world, const StepPlan&, StepScratch& scratch) {
  scratch.steers.assign(world.fish.size(), Steer{});
}

}  // namespace kelvane
