#pragma once
// The frame's tile atlas and buffers on the CPU side: packing each fish's tile onto shelves, sizing
// the atlas to the frame's tiles, growing the per-frame buffers, and the draw runs by pipeline.

#include <cstdint>
#include <span>
#include <vector>

#include "render/gpu_types.h"

namespace kelvane {

struct TileSize {
  std::uint32_t width = 0;  // points, one atlas texel a point
  std::uint32_t height = 0;
};

struct TileCorner {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
};

struct AtlasSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const AtlasSize&, const AtlasSize&) = default;
};

inline constexpr std::uint32_t least_atlas_side = 256;

// Shelves, tallest tiles first (equal heights keep their order); fills one corner a request and
// returns the packed height.
std::uint32_t pack_tiles(std::span<const TileSize> requests, std::uint32_t width, std::vector<TileCorner>& corners);

// The atlas for this frame's tiles, given the current one and the device's largest side; the
// corners are packed for the size returned. A size other than `current` means a new atlas.
AtlasSize size_atlas(std::span<const TileSize> requests, AtlasSize current, std::uint32_t largest_side,
                     std::vector<TileCorner>& corners);

// How many fish and posed entries the per-frame buffers hold. They grow by powers of two and never
// shrink.
struct FrameCapacity {
  std::uint32_t fish = 0;
  std::uint32_t posed = 0;
  friend bool operator==(const FrameCapacity&, const FrameCapacity&) = default;
};
inline constexpr FrameCapacity first_frame_capacity{64, 5760};

// The capacity for a frame of `fish` instances and `posed` entries (the current one when it holds them).
FrameCapacity grown_capacity(FrameCapacity current, std::uint32_t fish, std::uint32_t posed);

std::uint32_t next_power_of_two(std::uint64_t value);

// Consecutive school instances drawn with one pipeline; a run ends at `end` (exclusive).
struct SchoolRun {
  std::uint32_t end = 0;
  bool glowing = false;
  friend bool operator==(const SchoolRun&, const SchoolRun&) = default;
};

// The test the fish shader also makes to leave room for the glow.
bool is_glowing(const Instance& instance);

void school_runs(std::span<const Instance> school, std::vector<SchoolRun>& runs);

// What the menu gives with each overlay fish.
struct OverlayDraw {
  std::uint8_t pipeline = 0;  // 0 the fish pipeline, 1 with SILHOUETTE
  std::uint8_t clipped = 0;   // 1 when drawn clipped to its rect
};

struct OverlayRun {
  std::uint32_t first = 0;  // instance indexes, after the school's
  std::uint32_t end = 0;
  std::uint8_t pipeline = 0;
  std::uint8_t clipped = 0;
  friend bool operator==(const OverlayRun&, const OverlayRun&) = default;
};

// Runs over the overlay fish, whose instances start at `first_index`.
void overlay_runs(std::span<const OverlayDraw> overlay, std::uint32_t first_index, std::vector<OverlayRun>& runs);

}  // namespace kelvane
