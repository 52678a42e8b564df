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

}  // namespace kelvane
