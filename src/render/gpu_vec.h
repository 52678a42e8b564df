#pragma once
// The vectors the CPU and the shaders share, apart from the records (gpu_types.h): the panel's draw
// list carries colours as these and needs nothing else of the renderer's.

#include <array>

namespace kelvane {

using Vec2f = std::array<float, 2>;
using Vec4f = std::array<float, 4>;

}  // namespace kelvane
