#include "school/visitor_motion.h"

#include "school/world.h"

namespace kelvane {

// Not yet: shows around a visitor. Until then both rings stay inactive.
MurmurationRing murmuration_ring(const World&, const Tune&) { return {}; }
LegendRing legend_ring(const World&, const Tune&) { return {}; }

}  // namespace kelvane
