#pragma once
// Which fish is under a tank point, and the reverse: a point of a given fish's body. Each fish is
// picked by a shape that follows its drawing: an ellipse along its heading for an ordinary body,
// and a row of circles along the bent chain of slabs the renderer draws for a long body (the green
// moray's kind). The leafy sea dragon's drawing sits above and ahead of its position, tilted, so
// its ellipse is moved and turned to match.

#include <cstddef>
#include <optional>

#include "school/vec2.h"

namespace kelvane {

struct Fish;
struct World;

// The index of the fish under the point, the last drawn (the last in the list) winning; a fish
// fading in (presence 0.3 or less) or leaving is never picked. A point on the outline counts.
std::optional<std::size_t> pick_fish_at(const World& world, Vec2 point);

// The tank point at (a, b) of the fish's pick ellipse, in units of its half-length and half-depth:
// (0, 0) its centre, (1, 0) its nose end, (0, 1) its lower edge on screen whichever way a level
// fish faces. A long body uses the same ellipse at its own length, not its chain.
Vec2 fish_pick_offsets(const World& world, const Fish& fish, float a, float b);

}  // namespace kelvane
