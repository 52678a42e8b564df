#pragma once
// The school's shows in a scene: how often each show kind comes (--murmurs, --shapes, --text), and
// the figures the lab shows in turn.

#include <cstdint>

#include "scene/scene_description.h"

namespace kelvane {

struct World;

// The world's `every` codes from the options (off when not given) and no clock: a recording
// never tells the time, so no show spells it and no hour chimes.
void set_show_every(World& world, const SceneDescription& options);

// The lab's next figure of its cycle, centred in the tank: Hello, Spiral, the time when the world
// tells it, Heart. `shown` counts the lab's figures so far: the next takes its turn in the cycle.
void show_next_figure(std::uint64_t& shown, World& world);

}  // namespace kelvane
