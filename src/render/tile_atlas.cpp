/*
 * Places the frame's tiles in an atlas, picks the atlas size, grows buffer capacities and groups
 * fish into draw runs. size_atlas calls pack_tiles at one or two widths, and the corners it hands
 * back must belong to the size it returns. Nothing is kept here: the caller passes in the current
 * sizes and the vectors, which are refilled on each call.
 */
#include "render/tile_atlas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace kelvane {
namespace {

// A packed height of 300 gives 512. A packing taller than the largest side is cut to it, which
// leaves some tiles past the last row. The inner max keeps the clamp's bounds in order.
std::uint32_t atlas_height(std::uint32_t packed, std::uint32_t largest_side) {
  return std::clamp(next_power_of_two(packed), least_atlas_side, std::max(largest_side, least_atlas_side));
}

}  // namespace

// 0 gives 1, and results stop at 2^31, the highest power of two 32 bits hold.
std::uint32_t next_power_of_two(std::uint64_t value) {
  const std::uint64_t power = std::bit_ceil(std::max<std::uint64_t>(value, 1));
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(power, std::uint64_t{1} << 31));
}

std::uint32_t pack_tiles(std::span<const TileSize> requests, std::uint32_t width, std::vector<TileCorner>& corners) {
  std::vector<std::uint32_t> order(requests.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return requests[a].height > requests[b].height; });
  corners.assign(requests.size(), TileCorner{});
  // x is the next free column on the shelf, y the shelf's top and h its tallest tile, in 64 bits
  // so that the sums do not wrap.
  std::uint64_t x = 0, y = 0, h = 0;
  for (const std::uint32_t i : order) {
    const TileSize& tile = requests[i];
    // At width 100, tiles of 60x30, 50x20 and 40x10 go to (0,0), (0,30) and (50,30), 50 high in
    // all. A tile wider than the atlas starts a shelf and overhangs it.
    if (x + tile.width > width) {
      y += h;
      x = 0;
      h = 0;
    }
    corners[i] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(std::min<std::uint64_t>(y, UINT32_MAX))};
    x += tile.width;
    h = std::max<std::uint64_t>(h, tile.height);
  }
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(y + h, UINT32_MAX));
}

AtlasSize size_atlas(std::span<const TileSize> requests, AtlasSize current, std::uint32_t largest_side,
                     std::vector<TileCorner>& corners) {
  std::uint64_t area = 0;
  std::uint32_t widest = 0;
  for (const TileSize& tile : requests) {
    area += std::uint64_t{tile.width} * tile.height;
    widest = std::max(widest, tile.width);
  }
  const auto root = static_cast<std::uint64_t>(std::ceil(std::sqrt(static_cast<double>(area))));
  // Four 200x200 tiles have a root of 400, so the width wanted is 512.
  const std::uint32_t want = next_power_of_two(std::max<std::uint64_t>(root, widest));
  const std::uint32_t w = std::min(std::max(want, least_atlas_side), std::max(largest_side, least_atlas_side));

  if (current.width < w) {
    return {w, atlas_height(pack_tiles(requests, w, corners), largest_side)};
  }
  // A wide enough atlas keeps its width, so these corners already suit every later return but the
  // shrunk one.
  const std::uint32_t packed = pack_tiles(requests, current.width, corners);
  if (packed > current.height) return {current.width, atlas_height(packed, largest_side)};
  const std::uint64_t current_area = std::uint64_t{current.width} * current.height;
  // The area counts as at least 65536, so an atlas of up to 1024x1024 never shrinks and small
  // frames do not cause rebuilding.
  if (current_area > 16 * std::max<std::uint64_t>(area, 65536)) {
    std::vector<TileCorner> smaller;
    const std::uint32_t h = atlas_height(pack_tiles(requests, w, smaller), largest_side);
    // Shrink only when it saves at least three quarters; else keep the corners packed at the current width.
    if (current_area >= 4 * std::uint64_t{w} * h) {
      corners = std::move(smaller);
      return {w, h};
    }
  }
  return current;
}

FrameCapacity grown_capacity(FrameCapacity current, std::uint32_t fish, std::uint32_t posed) {
  // Once either is short both are worked out again: 65 fish and 5000 posed against 64 and 5760
  // give 128 and 8192.
  if (current.fish >= fish && current.posed >= posed) return current;
  return {std::max(next_power_of_two(fish), current.fish), std::max(next_power_of_two(posed), current.posed)};
}

bool is_glowing(const Instance& instance) {
  // Only a rim's mark is a glow; a filling sprite's is an art row and a ring's its dimming.
  const bool rim = instance.tint != tint_fill && (instance.tint & tint_ring) == 0;
  return instance.focus > 0.0f || instance.freeze > 0.0f || (rim && instance.mark > 0.0f);
}

void school_runs(std::span<const Instance> school, std::vector<SchoolRun>& runs) {
  runs.clear();
  for (std::uint32_t i = 0; i < school.size(); ++i) {
    const bool glowing = is_glowing(school[i]);
    // Only neighbours join, which keeps the draw order. Flags of no, no, yes, no give runs ending
    // at 2, 3 and 4, each starting where the last ended.
    if (!runs.empty() && runs.back().glowing == glowing) {
      runs.back().end = i + 1;
    } else {
      runs.push_back({i + 1, glowing});
    }
  }
}

void overlay_runs(std::span<const OverlayDraw> overlay, std::uint32_t first_index, std::vector<OverlayRun>& runs) {
  runs.clear();
  for (std::uint32_t j = 0; j < overlay.size(); ++j) {
    const std::uint32_t index = first_index + j;
    const OverlayDraw& fish = overlay[j];
    // Both fields must match. From index 10, two like fish and a different one give 10 to 12 and
    // 12 to 13.
    if (!runs.empty() && runs.back().pipeline == fish.pipeline && runs.back().clipped == fish.clipped) {
      ++runs.back().end;
    } else {
      runs.push_back({index, index + 1, fish.pipeline, fish.clipped});
    }
  }
}

}  // namespace kelvane
