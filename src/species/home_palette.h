#pragma once
// The 40 home palettes (two-colour tints for the back bands of a tinted fish) and the handing
// out of them to the names of a school, as far apart in colour as they can be.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "species/species_table.h"

namespace kelvane {

struct HomePalette {
  std::string_view name;
  std::uint32_t shade = 0;  // not drawn; only compared when handing palettes out
  std::uint32_t b = 0;      // takes the place of role b
  std::uint32_t u = 0;      // takes the place of role u
};

// The 40 palettes by number; palette 0 belongs to "firstmate" alone.
const std::array<HomePalette, home_palette_count>& home_palettes();

// A palette by number; a number above 39 stops the program.
const HomePalette& home_palette(std::size_t number);

struct NamedPalette {
  std::string name;
  std::uint64_t palette = 0;
  bool operator==(const NamedPalette&) const = default;
};

// {"firstmate", 0} first, then one entry per further distinct name in order of first appearance.
std::vector<NamedPalette> assign_home_palettes(std::span<const std::string> names);

struct DemoGroup {
  std::uint64_t id = 0;
  std::string name;
};

// The same assignment over the groups' names.
std::vector<NamedPalette> assign_group_palettes(std::span<const DemoGroup> groups);

// The redmean distance of two colours, and the root mean square of the shade, b and u
// distances of two palettes.
double colour_distance(std::uint32_t a, std::uint32_t b);
double palette_distance(const HomePalette& p, const HomePalette& q);

}  // namespace kelvane
