/*
 * Sets how often the world's shows come, and starts the lab's figures one at a time in turn.
 */
#include "scene/show_actions.h"

#include <vector>

#include "school/figures.h"
#include "school/show_starts.h"
#include "school/world.h"

namespace kelvane {

namespace {

std::uint8_t every_code(const std::optional<Every>& every) {
  return static_cast<std::uint8_t>(every.value_or(Every::Off));
}

}  // namespace

void set_show_every(World& world, const SceneDescription& options) {
  world.every = {every_code(options.murmurs), every_code(options.shapes), every_code(options.text)};
  world.clock_minutes.reset();
}

void show_next_figure(std::uint64_t& shown, World& world) {
  std::vector<ShowFigureKind> cycle{ShowFigureKind::Hello, ShowFigureKind::Spiral};
  if (world.clock_minutes) cycle.push_back(ShowFigureKind::Time);
  cycle.push_back(ShowFigureKind::Heart);
  // A count of 7 gives Heart with a clock (7 % 4 = 3) and Spiral without one (7 % 3 = 1).
  const ShowFigureKind kind = cycle[shown % cycle.size()];
  ++shown;
  // Time is in the cycle only when the minutes exist.
  const std::uint32_t minutes = kind == ShowFigureKind::Time ? *world.clock_minutes : 0;
  const float w = world.width;
  const float h = world.height;
  (void)start_arrangement(world, show_figure_points(kind, minutes, {w / 2.0f, h / 2.0f}, w, h));
}

}  // namespace kelvane
