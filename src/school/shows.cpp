#include "school/shows.h"

#include "base/numeric.h"
#include "school/world.h"

namespace kelvane {

// Not yet: the show scheduler and the upkeep of running shows. Until then no show starts, and a
// show set up from outside stands still.
void schedule_shows(World&, const StepPlan&) {}
void keep_arrangement(World&, const StepPlan&) {}
void keep_murmuration(World&, const StepPlan&, StepScratch&) {}
void write_figure_desires(World&, const StepPlan&, StepScratch&) {}

ShowEnvelopes show_envelopes(const World& world) {
  const auto ease = [](float x) { return smoothstep(0.0f, 1.0f, x); };
  ShowEnvelopes out;
  if (const auto& m = world.murmuration) {
    out.murmuration = ease(m->strength) * ease(m->elapsed / 3.0f) * ease((22.0f - m->elapsed) / 4.0f);
  }
  if (const auto& a = world.arrangement) {
    out.arrangement = ease(a->elapsed / 1.5f) * ease(a->strength);
  }
  return out;
}

}  // namespace kelvane
