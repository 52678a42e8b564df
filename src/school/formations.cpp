#include "school/formations.h"

#include "school/world.h"

namespace kelvane {

void form_groups(World& world, const StepPlan& plan, StepScratch&) {
  for (GroupMove& move : world.group_moves) step_group_mood(move, world.time, plan.dt, world.rng_shows);
  // Not yet: the members' formation pull. Until then the moods run but no group forms.
}

}  // namespace kelvane
