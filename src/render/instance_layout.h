#pragma once
// The Instance and SlabCorner records as vertex attributes, one location a field, stepped once per
// instance.

#include <span>

#include "platform/gpu.h"

namespace kelvane {

std::span<const GpuAttribute> instance_attributes();

// The SlabCorner record the same way, stepped once a corner, for the tile pass.
std::span<const GpuAttribute> slab_corner_attributes();

}  // namespace kelvane
