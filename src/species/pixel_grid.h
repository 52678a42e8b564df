#pragma once
// The pixel-grid body of the guide fish: a hand-drawn 48 x 48 character grid blown up eight
// times with Scale2x into the same solid body as the model arts, his eye cells as decals.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "species/solid_body.h"

namespace kelvane {

inline constexpr std::uint32_t grid_side = 48;

// The body of a grid text; `thickness` scales the cells' thickness. A malformed grid or more than
// 16 eye cells is broken built-in data and stops the program, naming `display_name`.
SpeciesBody build_grid_body(std::string_view grid, float thickness, std::string_view display_name);

// One Scale2x pass over a square grid of roles (255 empty); the result is twice as wide.
std::vector<std::uint8_t> scale2x(const std::vector<std::uint8_t>& cells, std::uint32_t side);

}  // namespace kelvane
