#pragma once
// What each fish's neighbours are doing: how hard they crowd it, where they head, where their
// centre is and how much they count as its own kind. The step fills one entry per fish and asks
// for the sums of all of them at once.

#include <cstdint>
#include <span>
#include <vector>

#include "school/vec2.h"

namespace kelvane {

struct Fish;
struct World;

inline constexpr std::uint64_t no_kin = 108;

struct NeighbourEntry {
  Vec2 dir;                  // (cos, sin) of the fish's heading
  std::uint64_t group = 0;
  std::uint64_t kin = no_kin;  // kinship row: the species, or no_kin for fish that flock with no kind
  std::uint32_t id = 0;
  Vec2 pos;
  float spacing = 0.0f;      // personal-space radius, points
  bool herder = false;
  bool leaving = false;
  bool in_figure = false;
  bool marked = false;       // brought in by name: marked fish push each other apart
  bool wide = false;         // a present visitor others keep their distance from
  bool aloof = false;        // a present visitor that follows no neighbour
  bool skip = false;         // leaving for good: its sums stay zero
};

struct NeighbourSums {
  Vec2 push;          // separation
  Vec2 heading_sum;   // weighted sum of the neighbours' directions
  Vec2 centre_sum;    // weighted sum of their positions
  float weight = 0.0f;
  float kin_total = 0.0f;  // kinship of the sampled neighbours of other groups
};

// Kept in the world between steps so its lists keep their capacity.
struct NeighbourGrid {
  std::vector<NeighbourEntry> entries;
  std::vector<NeighbourSums> sums;
};

// The entry of one fish of the world.
NeighbourEntry neighbour_entry(const World& world, const Fish& fish);

// The sums of every entry, in entry order, for a tank of width x height points; valid until the
// next call.
std::span<const NeighbourSums> gather_neighbours(NeighbourGrid& grid, float width, float height);

}  // namespace kelvane
