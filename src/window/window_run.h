#pragma once
// The windowed run's own values, fixed at its start.

#include <cstdint>
#include <optional>

#include "cli/option_values.h"
#include "school/pace.h"

namespace kelvane {

// The run's own values the start-up took from the command line (the rest of it is a recording's),
// with the test mode it found and whether the run has a window.
struct WindowRun {
  PointSize size;                  // the tank in points (--size)
  bool size_given = false;         // --size was given: the window opens at that size
  std::optional<PointXY> at;       // --at: where the window opens, in test mode
  std::uint64_t seed = 0;          // --seed
  double warmup = 0;               // --warmup: seconds the world is stepped before the first frame
  bool headless = false;           // no window: the run's desktop has none
  bool test_mode = false;          // the tester's switches and keys are on
  bool paused = false;             // --paused: a headless world that does not move
  bool transparent = false;        // --transparent, beside the settings' switch
  bool panel = false;              // --panel: the menu opens at start, in test mode
  bool catch_lab = false;          // --catch-lab, in test mode
  std::optional<std::uint64_t> demo;  // --demo: a made-up school of that size
  std::optional<Pace> frenzy;      // the school's liveliness, before the settings' pace
  std::optional<Sizes> sizes;      // before the settings' sizes
};

}  // namespace kelvane
