#include "school/neighbours.h"

#include <algorithm>
#include <cmath>

#include "school/world.h"

namespace kelvane {

NeighbourEntry neighbour_entry(const World& world, const Fish& fish) {
  const bool visitor = is_visitor_key(fish.key);
  const bool present_visitor = visitor && !fish.leaving;
  // Zazirav, the floor walker, visitors and fish on their way out flock with no kind of their own.
  const bool kinless = fish.leaving || fish.phase != swimming_free || fish.species == zazirav_species ||
                       fish.species == floor_walker_species || visitor;
  NeighbourEntry entry;
  entry.dir = {std::cos(fish.heading), std::sin(fish.heading)};
  entry.group = fish.group;
  entry.kin = kinless ? no_kin : fish.species;
  entry.id = fish.id;
  entry.pos = fish.pos;
  entry.spacing = 24.0f * fish.temper.spacing;
  entry.herder = fish.herder;
  entry.leaving = fish.leaving;
  entry.in_figure = fish.figure_slot.has_value();
  entry.marked = std::find(world.marked_keys.begin(), world.marked_keys.end(), fish.key) != world.marked_keys.end();
  entry.wide = present_visitor && (world.style_flags & style_spaced_visitors) != 0;
  entry.aloof = present_visitor && (world.style_flags & style_aloof_visitors) != 0;
  entry.skip = fish.leaving && !fish.staying;
  return entry;
}

std::span<const NeighbourSums> gather_neighbours(NeighbourGrid& grid, float, float) {
  // Not yet: the grid of 70-point cells and its sampled sums. Until then every fish flocks alone.
  grid.sums.assign(grid.entries.size(), NeighbourSums{});
  return grid.sums;
}

}  // namespace kelvane
