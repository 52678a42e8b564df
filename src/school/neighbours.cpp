#include "school/neighbours.h"

#include <algorithm>
#include <cmath>

#include "base/hash.h"
#include "base/numeric.h"
#include "school/kinship.h"
#include "school/world.h"

namespace kelvane {
namespace {

constexpr float cell_reach2 = neighbour_cell * neighbour_cell;
constexpr float marked_reach = 130.0f;
// A tank this many cells across is far beyond any screen; the cap keeps the cell lists small
// when a caller hands over a broken size (a huge or infinite width).
constexpr std::uint64_t most_cells_across = 1024;

std::uint64_t cells_across(float extent) {
  const auto n = saturate_cast<std::uint64_t>(std::ceil(extent / neighbour_cell));
  return std::clamp<std::uint64_t>(n, 1, most_cells_across);
}

std::uint64_t cell_index(float v, std::uint64_t count) {
  // Fish outside the tank fall into the edge cells.
  const auto i = saturate_cast<std::int64_t>(std::floor(v / neighbour_cell));
  return static_cast<std::uint64_t>(std::clamp<std::int64_t>(i, 0, static_cast<std::int64_t>(count) - 1));
}

void build_grid(NeighbourGrid& grid, float width, float height) {
  grid.cols = cells_across(width);
  grid.rows = cells_across(height);
  const std::size_t cells = grid.cols * grid.rows;
  const std::size_t count = grid.entries.size();
  grid.cell_start.assign(cells + 1, 0);
  grid.cell_of.resize(count);
  grid.marked_list.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const NeighbourEntry& e = grid.entries[i];
    const std::uint64_t cell = cell_index(e.pos.y, grid.rows) * grid.cols + cell_index(e.pos.x, grid.cols);
    grid.cell_of[i] = static_cast<std::uint32_t>(cell);
    ++grid.cell_start[cell + 1];
    if (e.marked) grid.marked_list.push_back(static_cast<std::uint32_t>(i));
  }
  for (std::size_t c = 0; c < cells; ++c) grid.cell_start[c + 1] += grid.cell_start[c];
  grid.cursor.assign(grid.cell_start.begin(), grid.cell_start.end() - 1);
  grid.sorted.resize(count);
  grid.slot_of.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t slot = grid.cursor[grid.cell_of[i]]++;
    grid.sorted[slot] = grid.entries[i];
    grid.slot_of[i] = slot;
  }
}

// A push of length r / distance away from `from` (for distances of at least 1 point); nothing
// when the two stand on the same spot.
Vec2 push_away(Vec2 d, float d2, float r) { return d * (r / max_num(d2, 1.0f)); }

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

NeighbourSums query(const NeighbourGrid& grid, std::size_t i, const KinshipTable& kinship) {
  NeighbourSums sums;
  const NeighbourEntry& me = grid.entries[i];
  if (me.skip) return sums;
  const std::uint64_t col = grid.cell_of[i] % grid.cols;
  const std::uint64_t row = grid.cell_of[i] / grid.cols;
  const std::uint64_t first_col = col == 0 ? 0 : col - 1;
  const std::uint64_t last_col = std::min(col + 1, grid.cols - 1);
  const std::uint64_t first_row = row == 0 ? 0 : row - 1;
  const std::uint64_t last_row = std::min(row + 1, grid.rows - 1);
  const std::uint64_t n = count_block_entries(grid, first_col, last_col, first_row, last_row);
  // Up to 128 fish in the block the threshold is at least 2^32 and every hash passes.
  const std::uint64_t threshold = (std::uint64_t{1} << 39) / n;
  const auto own_hash = static_cast<std::uint32_t>(splitmix64(me.id));
  const std::uint32_t own_slot = grid.slot_of[i];
  for (std::uint64_t r = first_row; r <= last_row; ++r) {
    const std::uint32_t begin = grid.cell_start[r * grid.cols + first_col];
    const std::uint32_t end = grid.cell_start[r * grid.cols + last_col + 1];
    for (std::uint32_t slot = begin; slot < end; ++slot) {
      if (slot == own_slot) continue;
      const NeighbourEntry& q = grid.sorted[slot];
      const Vec2 d = me.pos - q.pos;
      const float d2 = dot(d, d);
      if (!(d2 < cell_reach2)) continue;
      if (me.marked && q.marked) continue;  // they meet in the marked pass below
      const float reach = q.wide ? neighbour_cell : me.spacing;
      if (reach * reach > d2) sums.push += push_away(d, d2, reach);
      const std::uint32_t h = q.id * 0x9E3779B9u - own_hash;
      if (h >= threshold || q.leaving || q.in_figure != me.in_figure) continue;
      float w = 0.0f;
      if (q.group == me.group) {
        w = q.herder ? 3.0f : 1.0f;
      } else {
        w = kinship[me.kin * kinship_size + q.kin];
        sums.kin_total += w;
      }
      if (me.aloof) w = 0.0f;
      sums.weight += w;
      sums.heading_sum += w * q.dir;
      sums.centre_sum += w * q.pos;
    }
  }
  if (n > sample_target) {
    // Stand in for the neighbours left out of the sample; the push saw every one of them.
    const float scale = static_cast<float>(n) * (1.0f / static_cast<float>(sample_target));
    sums.heading_sum = sums.heading_sum * scale;
    sums.centre_sum = sums.centre_sum * scale;
    sums.weight *= scale;
    sums.kin_total *= scale;
  }
  if (me.marked) {
    // Fish brought in by name keep apart across the whole tank, so each can be seen.
    for (std::uint32_t k : grid.marked_list) {
      if (k == i) continue;
      const Vec2 d = me.pos - grid.entries[k].pos;
      const float d2 = dot(d, d);
      if (d2 < marked_reach * marked_reach) sums.push += push_away(d, d2, marked_reach);
    }
  }
  return sums;
}

}  // namespace

std::uint64_t count_block_entries(const NeighbourGrid& grid, std::uint64_t first_col, std::uint64_t last_col,
                                  std::uint64_t first_row, std::uint64_t last_row) {
  std::uint64_t n = 0;
  for (std::uint64_t r = first_row; r <= last_row; ++r)
    n += grid.cell_start[r * grid.cols + last_col + 1] - grid.cell_start[r * grid.cols + first_col];
  return n;
}

std::span<const NeighbourSums> gather_neighbours(NeighbourGrid& grid, float width, float height) {
  build_grid(grid, width, height);
  const KinshipTable& kinship = kinship_table();
  grid.sums.resize(grid.entries.size());
  for (std::size_t i = 0; i < grid.entries.size(); ++i) grid.sums[i] = query(grid, i, kinship);
  return grid.sums;
}

NeighbourEntry neighbour_entry(const World& world, const Fish& fish) {
  const bool visitor = is_visitor_key(fish.key);
  const bool present_visitor = visitor && !fish.leaving;
  // Zazirav, the floor walker, visitors and fish on their way out flock with no kind of their own.
  const bool kinless = fish.leaving || fish.phase != swimming_free || fish.species == zazirav_species ||
                       fish.species == floor_walker_species || visitor;
  NeighbourEntry entry;
  entry.dir = {std::cos(fish.heading), std::sin(fish.heading)};
  entry.group = fish.group;
  entry.kin = kinless ? no_kin : fish.species;
  entry.id = fish.id;
  entry.pos = fish.pos;
  entry.spacing = 24.0f * fish.temper.spacing;
  entry.herder = fish.herder;
  entry.leaving = fish.leaving;
  entry.in_figure = fish.figure_slot.has_value();
  entry.marked = std::find(world.marked_keys.begin(), world.marked_keys.end(), fish.key) != world.marked_keys.end();
  entry.wide = present_visitor && (world.style_flags & style_spaced_visitors) != 0;
  entry.aloof = present_visitor && (world.style_flags & style_aloof_visitors) != 0;
  entry.skip = fish.leaving && !fish.staying;
  return entry;
}

}  // namespace kelvane
