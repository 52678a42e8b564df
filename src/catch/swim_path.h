#pragma once
// The swim path of a dart pattern: where a darting visitor heads and how fast, on the pattern's
// own clock.

#include <optional>

#include "catch/fight_words.h"

namespace kelvane {

struct SwimPath {
  float heading = 0.0f;  // radians
  float envelope = 0.0f;  // share of full speed, 1 at full
};

// The path at `t` seconds into a dart of the pattern with base heading `heading`, dive heading
// `dive` and side `side` (+1 or -1); nothing outside the pattern's span [0, its length): the
// dart is over at its length.
std::optional<SwimPath> visitor_swim_path(DartPattern pattern, float t, float heading, float dive, float side);

// The angle wrapped into (-pi, pi].
float wrap_angle(float angle);

// z^2 (3 - 2z) on z held to [0, 1].
float swim_ease(float z);

}  // namespace kelvane
