#pragma once
// The steering pass: everything that pulls on a fish (its neighbours, the shows and formations,
// the edges and zones, its group, the guide and the pointer) turned into one steering record per
// fish. Also where the guide fish heads.

#include "school/step_plan.h"

namespace kelvane {

struct World;

// The guide fish's aim and the greeting point, from the world's guide target and greeting.
GuideAims resolve_guide(const World& world);

// One steering record per fish, in list order, into scratch.steers.
void steer_school(const World& world, const StepPlan& plan, StepScratch& scratch);

}  // namespace kelvane
