#pragma once
// The catch harness: whole fights stepped at 60 steps a second against two scripted players, one
// line a fight. Shared by the program and its test.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "catch/catch_state.h"
#include "tuning/tune.h"

namespace kelvane::catch_harness {

inline constexpr double step_seconds = 1.0 / 60.0;
inline constexpr double give_up_seconds = 120.0;

enum class Player : std::uint8_t {
  Steady,   // on the zone at closeness 1 throughout
  Lagging,  // near at 0.5 from each dart's start to 0.5 s after its dart proper, else on the zone at 0.6
};

struct FightOutcome {
  std::optional<double> seconds;  // until caught; none past the give-up time
  std::uint64_t darts = 0;
  std::uint64_t breakouts = 0;
};

FightOutcome run_fight(const Tune& tune, const FightNumbers& fight, Player player);

// "DIFFICULTY PATTERN PLAYER SECONDS darts=N breakouts=N" and, after two blanks, the fight's
// numbers line.
std::string fight_line(const Tune& tune, const FightNumbers& fight, Player player);

struct HarnessRun {
  CatchLevel level = CatchLevel::Normal;
  DartPattern pattern = DartPattern::Dart;
  bool pattern_given = false;             // --pattern: also re-fights a species with it
  std::optional<std::size_t> species;     // fight only this species, as set up with cap 255
  bool tuning_named = false;              // --tune: a tuning file is in force
};

// Every line of a run: each difficulty First to Fierce (or the one species), steady then lagging.
std::string harness_lines(const Tune& tune, const HarnessRun& run);

}  // namespace kelvane::catch_harness
