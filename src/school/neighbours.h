#pragma once
// What each fish's neighbours are doing: how hard they crowd it, where they head, where their
// centre is and how much they count as its own kind. The step fills one entry per fish and asks
// for the sums of all of them at once.

#include <array>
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

inline constexpr float neighbour_cell = 70.0f;     // points; also the reach of a neighbour
inline constexpr std::uint64_t sample_target = 128;  // about this many neighbours are sampled

// Kept in the world between steps so its lists keep their capacity. Everything but `entries` is
// rebuilt by each gather.
struct NeighbourGrid {
  std::vector<NeighbourEntry> entries;
  std::vector<std::uint32_t> cell_start;  // per cell, plus the entry count at the end
  std::vector<std::uint32_t> slot_of;     // per entry: its slot in the lists sorted by cell
  std::vector<std::uint32_t> cell_of;     // per entry
  std::vector<std::uint32_t> col_of;      // per entry: its cell's column
  std::vector<std::uint32_t> row_of;      // and row
  std::vector<std::uint32_t> cursor;      // per cell, while sorting
  std::vector<std::uint32_t> marked_list; // entries with `marked`, in entry order
  std::vector<NeighbourSums> sums;
  // The entries sorted by cell (fish order within a cell), one list per field that the queries
  // read: the scan of a block tests four slots at once and the sums read only what they add.
  // Each list of the scan is padded by a few unused slots at the end.
  std::vector<float> slot_x;
  std::vector<float> slot_y;
  std::vector<std::uint32_t> slot_hash;   // the id times the hash's odd constant
  std::vector<std::int32_t> slot_code;    // in_figure 1, plus 2 when leaving
  std::vector<std::int32_t> slot_wide;    // all bits set for a wide visitor
  std::vector<std::int32_t> slot_marked;  // all bits set for a marked fish
  std::vector<Vec2> slot_dir;
  std::vector<std::uint64_t> slot_group;
  std::vector<std::uint32_t> slot_kin;
  std::vector<float> slot_herd;           // the weight as one of the fish's own group: 3 for a herder, else 1
  std::vector<std::array<float, 4>> slot_adds;  // 1, the direction and x: what a weight multiplies, four at once
  std::vector<std::uint32_t> pushing;     // while querying one fish: the slots that push it
  std::vector<std::uint32_t> sampled;     // and the slots its sums sample
  std::uint64_t cols = 0;
  std::uint64_t rows = 0;
};

// The entries in the cells of columns first_col..last_col and rows first_row..last_row (inclusive)
// of the last gather.
std::uint64_t count_block_entries(const NeighbourGrid& grid, std::uint64_t first_col, std::uint64_t last_col,
                                  std::uint64_t first_row, std::uint64_t last_row);

// The entry of one fish of the world, `dir` the (cos, sin) of its heading.
NeighbourEntry neighbour_entry(const World& world, const Fish& fish, Vec2 dir);

// The sums of every entry, in entry order, for a tank of width x height points; valid until the
// next call. Each fish looks at the 3 x 3 cells of 70 points around it and samples about 128 of the
// fish there by a hash of the ids, so a crowd costs no more than a school and what a fish sees does
// not flicker while its block's count stays the same.
std::span<const NeighbourSums> gather_neighbours(NeighbourGrid& grid, float width, float height);

}  // namespace kelvane
