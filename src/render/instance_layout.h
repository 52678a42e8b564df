#pragma once
// The Instance and SlabQuad records as vertex attributes, one location a field, stepped once per
// instance.

#include <span>

#include "platform/gpu.h"

namespace kelvane {

std::span<const GpuAttribute> instance_attributes();

// The SlabQuad record the same way, for the tile pass.
std::span<const GpuAttribute> slab_quad_attributes();

}  // namespace kelvane
