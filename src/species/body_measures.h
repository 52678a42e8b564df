#pragma once
// Measures taken from a species' solid body: the renderer's bodies and slab extents along the
// fish's chain, the reach used by picking and the glance ring, the pick depth, and the showcase box.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "species/solid_body.h"
#include "species/species_table.h"

namespace kelvane {

namespace chain {
inline constexpr std::size_t max_slabs = 86;

// Middle column, slabs from the middle to the nose, and all slabs of a body.
inline constexpr std::uint32_t middle(bool long_body) { return long_body ? 48 : 24; }
inline constexpr std::uint32_t nose_slabs(bool long_body) { return long_body ? 44 : 20; }
inline constexpr std::uint32_t slab_count(bool long_body) { return long_body ? 86 : 38; }

// The art column of slab k: middle to nose first, then from behind the middle back to the tail.
inline constexpr std::uint32_t column(std::uint32_t k, bool long_body) {
  const std::uint32_t m = middle(long_body), n = nose_slabs(long_body);
  return k < n ? m + k : (m + n - 1) - k;
}
}  // namespace chain

// Top and bottom of one slab in art pixels from the middle line, y down; top > bottom is empty.
// `thickest` is how far across the body its texels reach at most (texel_reach), 0 when empty.
struct SlabExtent {
  float top = 24.0f;
  float bottom = -24.0f;
  float thickest = 0.0f;
};
using SlabExtents = std::array<SlabExtent, chain::max_slabs>;

struct GpuBody {
  SpeciesBody body;
  bool long_body = false;
};

// A species' body with its long flag, as the renderer uploads it. Every built-in body is built
// once, on first use, and shared: the frame's shapes and the art upload read the same bodies.
const GpuBody& species_body_for_gpu(std::size_t species_index);

SlabExtents body_slab_extents(const SpeciesBody& body, bool long_body);
SlabExtents species_slab_extents(const Species& row);

// How far the body reaches from its middle point however it is turned, in art pixels.
float body_reach(const SlabExtents& extents, bool long_body, float thick);
float species_reach(const Species& row);

// The deepest body column of a body (fins not counted), as a pick depth in art pixels.
float body_pick_depth(const SpeciesBody& body);
std::vector<float> pick_depths(std::span<const Species> rows);

// The art pixels a species' body covers (x and y from, to one past the last) and its middle.
struct ShowcaseInfo {
  std::uint32_t x0 = 0;
  std::uint32_t x1 = 1;
  std::uint32_t y0 = 0;
  std::uint32_t y1 = 1;
  std::uint32_t centre_x = 24;
  std::uint32_t centre_y = 24;
};
ShowcaseInfo body_showcase_info(const SpeciesBody& body);
ShowcaseInfo species_showcase_info(std::size_t species_index);

}  // namespace kelvane
