#pragma once
// The Instance record as vertex attributes, one location a field, stepped once per instance.

#include <span>

#include "platform/gpu.h"

namespace kelvane {

std::span<const GpuAttribute> instance_attributes();

}  // namespace kelvane
