#pragma once
// The numbers of a fight, from the tuning the caller hands over: the fish's difficulty picks the
// `Fight` table, its pattern the `Moves` table, and the player's catch level scales the fill.
// A fight is refreshed against the tuning every step, so a tuning edit reaches a fish already
// being caught.

#include "catch/catch_state.h"
#include "tuning/tune.h"

namespace kelvane {

// Whether a legend fights in two phases: off, on, or as its table's `phases` switch says (which
// the game asks for only in test mode; see `decide_phases`).
enum class Phases : std::uint8_t { Off = 0, On = 1, FromTable = 2 };

// Outside test mode a legend's phases are off whatever its table says.
Phases decide_phases(bool playtest);

// The fill factor of a catch level: 0.4 easy, 1 normal, 1.5 hard.
float level_fill_factor(CatchLevel level);

FightNumbers evaluate_fight(const Tune& tune, Difficulty difficulty, CatchLevel level, DartPattern pattern,
                            bool phase2, Phases phases);

// The record evaluated afresh with its own difficulty, level, pattern, phases and phase; its dart
// personality, far numbers and albino mark carried over and applied again.
FightNumbers refresh_fight(const Tune& tune, const FightNumbers& fight);

// `refresh_fight` of the record with another pattern.
FightNumbers refight_with_pattern(const Tune& tune, const FightNumbers& fight, DartPattern pattern);

// The attached personality's break points replace the table's; its shed and top are spread over
// its own number of darts (a calm personality takes gentle fixed numbers). Nothing without one.
void apply_profile(FightNumbers& fight, const Tune& tune);

// The far darters' numbers on top of the fight.
void apply_far(FightNumbers& fight, const Far& far);

// The record of a fish that has none: the First fight, normal level, pattern glide, no break points.
FightNumbers calm_fight_numbers();

}  // namespace kelvane
