#pragma once
// The simulation step: the only place fish move. The caller writes the world's inputs (pointer,
// excitement, clock, clear-centre flag, ...) before it and collects `caught_key` (a visitor
// caught), `breakout_key` (a visitor darting free of the frost; it stays in the tank),
// `thawed_keys` (visitors whose frost drained away after their attempt counted: the breakouts a
// visitor's allowance counts) and `guide_called` after it.

#include <optional>

#include "school/vec2.h"

namespace kelvane {

class LiveTune;
struct World;

// The pointer the school sees from now on (none: off the tank). Moving while it stays on the tank,
// it stirs the school up by the points it travelled; appearing, resting or leaving stirs nothing.
// The window and the recording's scripted pointer both move it through here.
void move_world_pointer(World& world, std::optional<Vec2> to);

// The pointer as the fish can be reached by it: none while it stands on a control of the panel
// (`pointer_on_control`), so nothing under the panel, its buttons or a card is focused or caught.
std::optional<Vec2> water_pointer(const World& world);

// The crowd factor's target: the override when set, else 0 for 8 fish or fewer rising smoothly to
// 1 for 40 or more.
float crowd_target(const World& world);

// How strongly the school shies from the pointer, 0 to 1: the excitement over 60, or 0 without a
// pointer.
float pointer_shy_level(const World& world);

// Advances the world by `dt` seconds, held to at most 0.1 s. A dt that is not above 0 (NaN
// included) changes nothing. The live tuning is read as it stands for the focus and the catch: its
// file is looked at by whoever drives the steps, between them, so a seeded step never depends on a
// file's time. With `slow_motion` off the focus tracker is fed no pointer, so no fish is focused,
// slowed or caught.
void step_simulation(World& world, float dt, const LiveTune& tuning);

}  // namespace kelvane
