#pragma once
// How the school keeps clear of a wild visitor during its shows: the ring a murmuration parts
// around it, and the ring a figure forms round it.

#include "school/step_plan.h"
#include "tuning/tune.h"

namespace kelvane {

struct World;

// Round the visitor the running murmuration parts around; fades in over the first second, out
// over the four before 22 s, and with the murmuration's strength.
MurmurationRing murmuration_ring(const World& world, const Tune& tune);

// Round the visitor the running figure forms around, facing along its heading; reaches as far as
// the figure does and fades in over 1.5 s with the figure's strength.
LegendRing legend_ring(const World& world, const Tune& tune);

}  // namespace kelvane
