#pragma once
// The simulation step: the only place fish move. The caller writes the world's inputs (pointer,
// excitement, clock, clear-centre flag, ...) before it and collects `caught_key` (a visitor
// caught), `breakout_key` (a visitor darting free of the frost; it stays in the tank),
// `thawed_keys` (visitors whose frost drained away after their attempt counted: the breakouts a
// visitor's allowance counts) and `guide_called` after it.

namespace kelvane {

class LiveTune;
struct World;

// The crowd factor's target: the override when set, else 0 for 8 fish or fewer rising smoothly to
// 1 for 40 or more.
float crowd_target(const World& world);

// How strongly the school shies from the pointer, 0 to 1: the excitement over 60, or 0 without a
// pointer.
float pointer_shy_level(const World& world);

// Advances the world by `dt` seconds, held to at most 0.1 s. A dt that is not above 0 (NaN
// included) changes nothing. The live tuning is polled with the step's time and read for the focus
// and the catch.
void step_simulation(World& world, float dt, LiveTune& tuning);

}  // namespace kelvane
