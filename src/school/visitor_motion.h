#pragma once
// How the school keeps clear of a wild visitor during its shows: the ring a murmuration parts
// around it, and the ring a figure forms round it.

#include "school/step_plan.h"
#include "tuning/tune.h"

namespace kelvane {

struct World;

MurmurationRing murmuration_ring(const World& world, const Tune& tune);
LegendRing legend_ring(const World& world, const Tune& tune);

}  // namespace kelvane
