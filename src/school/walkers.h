#pragma once
// The fish that walks on the floor (the southern rock lobster): where it stands, the stretches of
// floor it may walk, where it comes in, and its step. It keeps clear of what lies on the floor
// (the world's `floor_spans`) by its own length plus 8 points, turns back at the ends of its
// stretch, now and then turns about of its own accord, and leaves through a side wall.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "school/step_plan.h"
#include "school/world.h"
#include "species/species_table.h"

namespace kelvane {

// How far each species' lowest pixel lies below the middle of its body, in body units (0 for a
// species that swims), made once.
const std::array<float, species_count>& floor_offset_table();

// Where the fish would stand on the floor (the line its middle walks along) and its length.
FloorLine walker_floor(const World& world, const Fish& fish);

// One floor line per fish, in list order, into `lines`: the walker's own, and the tank's bottom
// edge with no length for every fish that swims.
void walker_lines(const World& world, std::vector<FloorLine>& lines);

enum class WallSide : std::uint8_t { Right = 0, Left = 1 };

struct WalkerEntry {
  float x = 0.0f;  // just outside the wall, the walker's length plus 8 points
  WallSide side = WallSide::Left;
};

// Where a walker of length `length` may come in, the asked wall first; none when neither wall
// opens onto at least twice its length of free floor.
std::optional<WalkerEntry> find_walker_entry(std::span<const FloorSpan> spans, WallSide side, float length,
                                             float width);

struct FloorStep {
  float x = 0.0f;
  float direction = 1.0f;  // +1 right, -1 left
  bool changed = false;    // false: the walker stands where it is
};

// Where a walker at x going `direction` stands and which way it walks this step: turned back at
// the ends of its stretch, turned about when `flip`, and toward an open wall when `leave`.
FloorStep floor_step(std::span<const FloorSpan> spans, float x, float direction, float length, float width,
                     bool leave, bool flip);

struct FreeStretch {
  float position = 0.0f;
  float left = 0.0f;   // ends of the free floor around it
  float right = 0.0f;
  bool open_left = false;   // reaching the left wall
  bool open_right = false;  // reaching the right wall
};

// The free floor place nearest to x, none when no floor is free.
std::optional<FreeStretch> free_stretch_near(std::span<const FloorSpan> spans, float length, float width, float x);

// Moves a walker one step of its own time `dt` on its floor line: fading in or out, walking,
// turning and dropping onto the floor. Returns its speed.
float walk_floor(World& world, Fish& fish, FloorLine line, float dt, float cruise_speed);

}  // namespace kelvane
