#include "school/neighbours.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr std::uint32_t hash_factor = 0x9E3779B9u;
constexpr std::int32_t in_figure_code = 1;  // a slot's code: in a figure, plus 2 when leaving
constexpr std::int32_t leaving_code = 2;
constexpr std::int32_t all_bits = -1;       // a slot's wide or marked mask when it is
constexpr std::size_t slot_padding = 4;     // a four-wide read starting at the last slot stays in the lists

void build_grid(NeighbourGrid& grid, float width, float height) {
  grid.cols = cells_across(width);
  grid.rows = cells_across(height);
  const std::size_t cells = grid.cols * grid.rows;
  const std::size_t count = grid.entries.size();
  grid.cell_start.assign(cells + 1, 0);
  grid.cell_of.resize(count);
  grid.col_of.resize(count);
  grid.row_of.resize(count);
  grid.marked_list.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const NeighbourEntry& e = grid.entries[i];
    const std::uint64_t col = cell_index(e.pos.x, grid.cols), row = cell_index(e.pos.y, grid.rows);
    const std::uint64_t cell = row * grid.cols + col;
    grid.cell_of[i] = static_cast<std::uint32_t>(cell);
    grid.col_of[i] = static_cast<std::uint32_t>(col);
    grid.row_of[i] = static_cast<std::uint32_t>(row);
    ++grid.cell_start[cell + 1];
    if (e.marked) grid.marked_list.push_back(static_cast<std::uint32_t>(i));
  }
  for (std::size_t c = 0; c < cells; ++c) grid.cell_start[c + 1] += grid.cell_start[c];
  grid.cursor.assign(grid.cell_start.begin(), grid.cell_start.end() - 1);
  grid.slot_of.resize(count);
  // Every slot is written below; the padding past them is only read into lanes left out.
  grid.slot_x.resize(count + slot_padding);
  grid.slot_y.resize(count + slot_padding);
  grid.slot_hash.resize(count + slot_padding);
  grid.slot_code.resize(count + slot_padding);
  grid.slot_wide.resize(count + slot_padding);
  grid.slot_marked.resize(count + slot_padding);
  grid.slot_dir.resize(count);
  grid.slot_group.resize(count);
  grid.slot_kin.resize(count);
  grid.slot_herd.resize(count);
  grid.slot_adds.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t slot = grid.cursor[grid.cell_of[i]]++;
    const NeighbourEntry& e = grid.entries[i];
    grid.slot_of[i] = slot;
    grid.slot_x[slot] = e.pos.x;
    grid.slot_y[slot] = e.pos.y;
    grid.slot_hash[slot] = e.id * hash_factor;
    grid.slot_code[slot] = (e.in_figure ? in_figure_code : 0) + (e.leaving ? leaving_code : 0);
    grid.slot_wide[slot] = e.wide ? all_bits : 0;
    grid.slot_marked[slot] = e.marked ? all_bits : 0;
    grid.slot_dir[slot] = e.dir;
    grid.slot_group[slot] = e.group;
    grid.slot_kin[slot] = static_cast<std::uint32_t>(e.kin);
    grid.slot_herd[slot] = e.herder ? 3.0f : 1.0f;
    grid.slot_adds[slot] = {1.0f, e.dir.x, e.dir.y, e.pos.x};
  }
  grid.pushing.resize(count + slot_padding);
  grid.sampled.resize(count + slot_padding);
}

// A push of length r / distance away from `from` (for distances of at least 1 point); nothing
// when the two stand on the same spot.
Vec2 push_away(Vec2 d, float d2, float r) { return d * (r / max_num(d2, 1.0f)); }

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// What one fish asks of each slot of its block.
struct Asking {
  Vec2 pos;
  float spacing2 = 0.0f;       // its personal space, squared
  std::uint32_t own_hash = 0;
  std::uint64_t threshold = 0; // a hash below it is sampled
  std::int32_t code = 0;       // the code of the neighbours its sums sample
};

// Appends the slots begin..end that push the fish to `pushing` and those its sums sample to
// `sampled`, in slot order: within reach (the fish's own slot, its x made NaN for the query, is
// not), and no marked neighbour of a marked fish; pushing when within the personal space (a wide
// visitor's 70 points), sampled when the hash passes and the code is the one asked for.
template <bool every_hash, bool marked>
void select_slots(const NeighbourGrid& grid, const Asking& a, std::uint32_t begin, std::uint32_t end,
                  std::uint32_t*& pushing_end, std::uint32_t*& sampled_end) {
  // Held in locals: the stores into the lists could otherwise be taken to change them.
  const float* const slot_x = grid.slot_x.data();
  const float* const slot_y = grid.slot_y.data();
  const std::uint32_t* const slot_hash = grid.slot_hash.data();
  const std::int32_t* const slot_code = grid.slot_code.data();
  const std::int32_t* const slot_wide = grid.slot_wide.data();
  [[maybe_unused]] const std::int32_t* const slot_marked = grid.slot_marked.data();
  std::uint32_t* pushing = pushing_end;
  std::uint32_t* sampled = sampled_end;
  [[maybe_unused]] const auto threshold = static_cast<std::uint32_t>(every_hash ? 0 : a.threshold);
#if defined(__SSE2__)
  // The set lanes of each four-lane mask, packed to the front, and how many there are.
  alignas(16) static constexpr std::int32_t packed[16][4] = {
      {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0}, {1, 2, 0, 0},
      {0, 1, 2, 0}, {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0}, {2, 3, 0, 0}, {0, 2, 3, 0},
      {1, 2, 3, 0}, {0, 1, 2, 3}};
  static constexpr int set_lanes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  const __m128 mx = _mm_set1_ps(a.pos.x), my = _mm_set1_ps(a.pos.y);
  const __m128 reach2 = _mm_set1_ps(cell_reach2), spacing2 = _mm_set1_ps(a.spacing2);
  const __m128i code = _mm_set1_epi32(a.code);
  const __m128i own_hash = _mm_set1_epi32(static_cast<std::int32_t>(a.own_hash));
  const __m128i top = _mm_set1_epi32(std::numeric_limits<std::int32_t>::min());
  const __m128i below = _mm_set1_epi32(static_cast<std::int32_t>(threshold ^ 0x80000000u));
  const auto group = [&](std::uint32_t s, __m128i lanes) {
    const auto load = [s](const auto* list) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(list + s)); };
    const __m128 dx = _mm_sub_ps(mx, _mm_loadu_ps(slot_x + s));
    const __m128 dy = _mm_sub_ps(my, _mm_loadu_ps(slot_y + s));
    const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    __m128i in = _mm_and_si128(_mm_castps_si128(_mm_cmplt_ps(d2, reach2)), lanes);
    if constexpr (marked) in = _mm_andnot_si128(load(slot_marked), in);
    // Within the 70 points of the block's reach a wide visitor always pushes.
    const __m128i near = _mm_or_si128(_mm_castps_si128(_mm_cmpgt_ps(spacing2, d2)), load(slot_wide));
    const __m128i push = _mm_and_si128(in, near);
    __m128i sample = _mm_and_si128(in, _mm_cmpeq_epi32(load(slot_code), code));
    if constexpr (!every_hash) {
      const __m128i h = _mm_sub_epi32(load(slot_hash), own_hash);
      sample = _mm_and_si128(sample, _mm_cmplt_epi32(_mm_xor_si128(h, top), below));
    }
    const __m128i base = _mm_set1_epi32(static_cast<std::int32_t>(s));
    const int pm = _mm_movemask_ps(_mm_castsi128_ps(push));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pushing),
                     _mm_add_epi32(base, _mm_load_si128(reinterpret_cast<const __m128i*>(packed[pm]))));
    pushing += set_lanes[pm];
    const int sm = _mm_movemask_ps(_mm_castsi128_ps(sample));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sampled),
                     _mm_add_epi32(base, _mm_load_si128(reinterpret_cast<const __m128i*>(packed[sm]))));
    sampled += set_lanes[sm];
  };
  std::uint32_t s = begin;
  for (; s + 4 <= end; s += 4) group(s, _mm_set1_epi32(all_bits));
  // The last few slots of the row, the lanes past its end left out; with none left every lane is,
  // which costs less than a test that a row's length makes a coin toss.
  const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
  group(s, _mm_cmplt_epi32(lane, _mm_set1_epi32(static_cast<std::int32_t>(end - s))));
#else
  for (std::uint32_t s = begin; s < end; ++s) {
    const float dx = a.pos.x - slot_x[s], dy = a.pos.y - slot_y[s];
    const float d2 = dx * dx + dy * dy;
    if (!(d2 < cell_reach2) || (marked && slot_marked[s] != 0)) continue;
    if (a.spacing2 > d2 || slot_wide[s] != 0) *pushing++ = s;
    const bool hashed = every_hash || slot_hash[s] - a.own_hash < threshold;
    if (hashed && slot_code[s] == a.code) *sampled++ = s;
  }
#endif
  pushing_end = pushing;
  sampled_end = sampled;
}

NeighbourSums query(NeighbourGrid& grid, std::size_t i, const KinshipTable& kinship) {
  NeighbourSums sums;
  const NeighbourEntry& me = grid.entries[i];
  if (me.skip) return sums;
  const std::uint64_t col = grid.col_of[i];
  const std::uint64_t row = grid.row_of[i];
  const std::uint64_t first_col = col == 0 ? 0 : col - 1;
  const std::uint64_t last_col = std::min(col + 1, grid.cols - 1);
  const std::uint64_t first_row = row == 0 ? 0 : row - 1;
  const std::uint64_t last_row = std::min(row + 1, grid.rows - 1);
  const std::uint64_t n = count_block_entries(grid, first_col, last_col, first_row, last_row);
  Asking asking;
  asking.pos = me.pos;
  asking.spacing2 = me.spacing * me.spacing;
  asking.own_hash = static_cast<std::uint32_t>(splitmix64(me.id));
  // Up to 128 fish in the block the threshold, 2^39 / n, is at least 2^32 and every hash passes.
  const bool every_hash = n <= sample_target;
  if (!every_hash) asking.threshold = (std::uint64_t{1} << 39) / n;
  // A sampled neighbour is not leaving and is in a figure just when this fish is. Marked fish
  // meet in the marked pass below, not here.
  asking.code = me.in_figure ? in_figure_code : 0;
  const auto select = every_hash ? (me.marked ? select_slots<true, true> : select_slots<true, false>)
                                 : (me.marked ? select_slots<false, true> : select_slots<false, false>);

  // The rows of the block lie one after the other in slot order, so the lists come out in the
  // order the block is walked in.
  std::uint32_t* const pushing = grid.pushing.data();
  std::uint32_t* const sampled = grid.sampled.data();
  std::uint32_t* pushing_end = pushing;
  std::uint32_t* sampled_end = sampled;
  const std::uint32_t own_slot = grid.slot_of[i];
  const float own_x = grid.slot_x[own_slot];
  grid.slot_x[own_slot] = std::numeric_limits<float>::quiet_NaN();
  for (std::uint64_t r = first_row; r <= last_row; ++r) {
    const std::uint32_t begin = grid.cell_start[r * grid.cols + first_col];
    const std::uint32_t end = grid.cell_start[r * grid.cols + last_col + 1];
    select(grid, asking, begin, end, pushing_end, sampled_end);
  }
  grid.slot_x[own_slot] = own_x;
  const float* const slot_x = grid.slot_x.data();
  const float* const slot_y = grid.slot_y.data();
  const std::int32_t* const slot_wide = grid.slot_wide.data();
  for (const std::uint32_t* at = pushing; at != pushing_end; ++at) {
    const Vec2 d = me.pos - Vec2{slot_x[*at], slot_y[*at]};
    const float d2 = dot(d, d);
    sums.push += push_away(d, d2, slot_wide[*at] != 0 ? neighbour_cell : me.spacing);
  }
  const float* const kin_row = kinship.data() + me.kin * kinship_size;
  [[maybe_unused]] const Vec2* const slot_dir = grid.slot_dir.data();
  const std::uint64_t* const slot_group = grid.slot_group.data();
  const std::uint32_t* const slot_kin = grid.slot_kin.data();
  const float* const slot_herd = grid.slot_herd.data();
  const float aloof = me.aloof ? 0.0f : 1.0f;
#if defined(__SSE2__)
  // The weight, the two heading sums and the x of the centre sum are four running totals that
  // each take one product of the weight a neighbour: kept in one register, each lane adds the same
  // numbers in the same order as it would alone, so the totals are the same to the bit.
  const std::array<float, 4>* const slot_adds = grid.slot_adds.data();
  __m128 totals = _mm_setzero_ps();
  float centre_y = 0.0f, kin_total = 0.0f;
  for (const std::uint32_t* at = sampled; at != sampled_end; ++at) {
    const std::uint32_t q = *at;
    const bool same = slot_group[q] == me.group;
    const float kin = kin_row[slot_kin[q]];
    const float w = choose(same, slot_herd[q], kin) * aloof;
    kin_total += choose(same, 0.0f, kin);
    totals = _mm_add_ps(totals, _mm_mul_ps(_mm_set1_ps(w), _mm_loadu_ps(slot_adds[q].data())));
    centre_y += w * slot_y[q];
  }
  alignas(16) float lanes[4];
  _mm_store_ps(lanes, totals);
  // w times 1 is w, so the first lane is the weight.
  sums.weight = lanes[0];
  sums.heading_sum = {lanes[1], lanes[2]};
  sums.centre_sum = {lanes[3], centre_y};
  sums.kin_total = kin_total;
#else
  for (const std::uint32_t* at = sampled; at != sampled_end; ++at) {
    const std::uint32_t q = *at;
    // Picked by a mask, not a branch: in a mixed crowd whether a neighbour is of the fish's own
    // group is a coin toss.
    const bool same = slot_group[q] == me.group;
    const float kin = kin_row[slot_kin[q]];
    // An aloof fish's weights are all 0; every weight is finite, so the product is exactly the
    // weight or +0.
    const float w = choose(same, slot_herd[q], kin) * aloof;
    // Adding a zero leaves the total as it is (it starts at +0, so never turns into -0), and
    // keeps the pick off the chain of additions each neighbour waits on.
    sums.kin_total += choose(same, 0.0f, kin);
    sums.weight += w;
    sums.heading_sum += w * slot_dir[q];
    sums.centre_sum += w * Vec2{slot_x[q], slot_y[q]};
  }
#endif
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

NeighbourEntry neighbour_entry(const World& world, const Fish& fish, Vec2 dir) {
  const bool visitor = is_visitor_key(fish.key);
  const bool present_visitor = visitor && !fish.leaving;
  // Zazirav, the floor walker, visitors and fish on their way out flock with no kind of their own.
  const bool kinless = fish.leaving || fish.phase != swimming_free || fish.species == zazirav_species ||
                       fish.species == floor_walker_species || visitor;
  NeighbourEntry entry;
  entry.dir = dir;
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
