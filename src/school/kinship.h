#pragma once
// How much two species count as one kind when they swim side by side: built once from their depth
// zones and typical lengths. Fish of another group follow a neighbour by this much.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kelvane {

// Rows and columns 0 to 107 are species, 108 no kind.
inline constexpr std::size_t kinship_size = 109;
using KinshipTable = std::array<float, kinship_size * kinship_size>;

// 1 for a species with itself; 0.2 when either has no facts (Zazirav); 0 when one is more than
// four times the other's length; else 0.7 in the same zone when within twice the length, 0.35
// beyond that, and 0.1 across zones.
float species_kinship(std::size_t a, std::size_t b);

// Row-major, stride 109; row or column 108 is 0.2 throughout.
KinshipTable build_kinship_table();

// The table, built on first use.
const KinshipTable& kinship_table();

}  // namespace kelvane
