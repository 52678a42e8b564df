#pragma once
// The 40 named colour schemes (six colours each; a tinted fish takes two of them for its back
// bands, its home palette) and the handing out of them to the names of a school, as far apart in
// colour as they can be.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "species/species_table.h"

namespace kelvane {

struct ColourScheme {
  std::string_view name;
  std::array<std::uint32_t, 6> colours{};  // 0x00RRGGBB, darkest first
};

// The colours a tinted fish and the handing out read: colour 1 is only compared, colour 2 takes
// the place of role b and colour 3 that of role u.
inline constexpr std::size_t scheme_shade = 1;
inline constexpr std::size_t scheme_b = 2;
inline constexpr std::size_t scheme_u = 3;

// The 40 schemes by number; scheme 0 belongs to "firstmate" alone.
const std::array<ColourScheme, home_palette_count>& colour_schemes();

// A scheme by number; a number above 39 stops the program.
const ColourScheme& colour_scheme(std::size_t number);

struct NamedPalette {
  std::string name;
  std::uint64_t palette = 0;
  bool operator==(const NamedPalette&) const = default;
};

// {"firstmate", 0} first, then one entry per further distinct name in order of first appearance,
// each given the free scheme farthest from those taken (the search starting at the name's hash);
// once all are taken a name shares the scheme its hash prefers.
std::vector<NamedPalette> assign_colour_schemes(std::span<const std::string> names);

struct DemoGroup {
  std::uint64_t id = 0;
  std::string name;
};

// The same assignment over the groups' names.
std::vector<NamedPalette> assign_group_palettes(std::span<const DemoGroup> groups);

// The redmean distance of two colours, and the root mean square of the distances of two schemes'
// colours 1 to 3.
double colour_distance(std::uint32_t a, std::uint32_t b);
double scheme_distance(const ColourScheme& p, const ColourScheme& q);

}  // namespace kelvane
