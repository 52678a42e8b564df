/*
 * Empties the step's lists for reuse and looks up kept heading directions.
 */
#include "school/step_plan.h"

namespace kelvane {

void clear_scratch(StepScratch& scratch) {
  scratch.grid.entries.clear();
  scratch.grid.sums.clear();
  scratch.group_desires.clear();
  scratch.show_desires.clear();
  scratch.steers.clear();
  scratch.centroids.clear();
  scratch.floor_lines.clear();
}

Vec2 fish_heading_dir(StepScratch& scratch, std::size_t i, float heading) {
  // When dropped fish shift the places, heading_dir sees different heading bits and works the
  // direction out again.
  if (i >= scratch.heading_dirs.size()) scratch.heading_dirs.resize(i + 1);
  return heading_dir(scratch.heading_dirs[i], heading);
}

}  // namespace kelvane
