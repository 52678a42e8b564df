#pragma once
// The lines of fish.jsonl: one JSON object a recorded frame, its members always in one order and
// its numbers in fixed forms, so two recordings compare byte for byte.

#include <cstdint>
#include <optional>
#include <string>

#include "school/vec2.h"

namespace kelvane {

struct World;

// Fixed-point with `decimals` digits after the point, the stored value rounded to nearest with
// exact ties to even; a negative value keeps its minus also when it rounds to zero.
void append_fixed(std::string& out, double value, int decimals);

struct FishLine {
  std::uint64_t frame = 0;
  double seconds = 0.0;              // frame x dt: the warm-up is not counted
  std::optional<std::string> title;  // when the lab is on or the title is not the plain name
  std::optional<Vec2> cursor;
  float rattle = 0.0f;  // the catch chase's rattle now (`rattle_offset`), 0 while it keeps still
};

// Appends the frame's line, line feed included.
void append_fish_line(std::string& out, const FishLine& line, const World& world);

}  // namespace kelvane
