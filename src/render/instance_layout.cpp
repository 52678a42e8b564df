/*
 * Builds the tables that tell the GPU how to read an Instance or a SlabCorner out of a vertex
 * buffer. Each row holds a location, a component type, a component count and a byte offset. The
 * offsets come from offsetof, so a field that moves takes its row along, while a change of type or
 * count must be made here by hand.
 */
#include "render/instance_layout.h"

#include <array>
#include <cstddef>

#include "render/gpu_types.h"
#include "render/slab_quads.h"

namespace kelvane {

std::span<const GpuAttribute> instance_attributes() {
  using enum GpuAttributeType;
  // Static, because the returned span only points at the table and must stay valid after the call.
  static constexpr std::array<GpuAttribute, 16> attributes{{
      {0, F32, 2, offsetof(Instance, center)},
      {1, F32, 4, offsetof(Instance, body)},
      {2, F32, 1, offsetof(Instance, size)},
      {3, U32, 1, offsetof(Instance, palette)},
      {4, F32, 1, offsetof(Instance, alpha)},
      {5, F32, 4, offsetof(Instance, reach)},
      {6, U32, 1, offsetof(Instance, species)},
      {7, F32, 2, offsetof(Instance, tile)},
      {8, F32, 1, offsetof(Instance, focus)},
      {9, F32, 1, offsetof(Instance, freeze)},
      {10, F32, 1, offsetof(Instance, flash)},
      {11, F32, 1, offsetof(Instance, cue)},
      {12, F32, 1, offsetof(Instance, zoom)},
      {13, F32, 1, offsetof(Instance, mark)},
      {14, U32, 1, offsetof(Instance, tint)},
      {15, F32, 1, offsetof(Instance, shade)},
  }};
  return attributes;
}

std::span<const GpuAttribute> slab_corner_attributes() {
  using enum GpuAttributeType;
  static constexpr std::array<GpuAttribute, 2> attributes{{
      {0, F32, 2, offsetof(SlabCorner, at)},
      {3, U32, 2, offsetof(SlabCorner, instance)},
  }};
  return attributes;
}

}  // namespace kelvane
