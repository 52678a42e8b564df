#pragma once
// The fish that walks on the floor (the southern rock lobster): where it stands.

#include <vector>

#include "school/step_plan.h"

namespace kelvane {

struct World;

// One floor line per fish, in list order, into `lines`.
void walker_lines(const World& world, std::vector<FloorLine>& lines);

}  // namespace kelvane
