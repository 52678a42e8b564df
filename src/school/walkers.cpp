#include "school/walkers.h"

#include "school/world.h"

namespace kelvane {

void walker_lines(const World& world, std::vector<FloorLine>& lines) {
  // Not yet: the walker's own floor line from its body. Until then every fish stands on the tank's
  // bottom edge with no length.
  lines.assign(world.fish.size(), FloorLine{world.height, 0.0f});
}

}  // namespace kelvane
