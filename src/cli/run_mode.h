#pragma once
// Which mode a run is: one of the one-shot modes, a recording, or the game. Chosen from the options
// alone, before anything is read or checked; the first present one-shot option wins.

#include <cstdint>

#include "cli/options.h"

namespace kelvane {

// In the order they are tried: the one-shot modes, then the recording (--record DIR), then the game
// (the window or --headless).
enum class RunMode : std::uint8_t {
  Credits,
  Itemdefs,
  Odds,
  TuneMcp,
  Mcp,
  ClaudeSchool,
  LogSchema,
  CheckLog,
  CheckPerf,
  CheckSpecies,
  Record,
  Game,
};

RunMode run_mode(const Options& options);

}  // namespace kelvane
