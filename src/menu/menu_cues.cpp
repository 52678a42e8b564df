/*
 * Turns a running cue's elapsed seconds into a share of its length: 0.4 s of the 0.8 s count tick
 * gives 0.5.
 */
#include "menu/menu_cues.h"

#include "base/numeric.h"

namespace kelvane {

float count_tick_progress(const CountTick& tick) {
  if (tick.run != CueRun::Running) return 0.0f;
  return clamp_num(tick.elapsed / count_tick_seconds, 0.0f, 1.0f);
}

float tile_fill_progress(const SecondCue& cue) {
  if (cue.run != CueRun::Running) return 0.0f;
  return clamp_num(cue.elapsed / second_cue_seconds, 0.0f, 1.0f);
}

}  // namespace kelvane
