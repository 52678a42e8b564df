/*
 * Hands out numbered colour schemes to a list of names so that the schemes in use differ as much
 * as a greedy search allows. Both public assignment functions feed one shared routine, which
 * measures each free scheme against those already given out and keeps the best. That measure
 * builds on a weighted distance between two colours, combined over three colours of each scheme. A
 * scheme's number is its position in the constant table, so results hold positions rather than
 * colours, and they depend on the order of the names.
 */
#include "species/home_palette.h"

#include <cmath>

#include <fmt/format.h>

#include "base/error.h"
#include "base/hash.h"

namespace kelvane {
namespace {

constexpr std::string_view reserved_name = "firstmate";

// Home numbers hash over schemes 1 to 39, and an empty name is given a fixed one.
constexpr std::uint64_t hashed_palettes = 39;
// Stands in for the hash remainder, so an empty name starts its search at scheme 15, one above
// this value.
constexpr std::uint64_t empty_name_home = 14;

// Greedy: a name's scheme is fixed before later names are looked at, so adding a name at the end
// leaves earlier results alone, while inserting or reordering names can change what follows. The
// template accepts a span of strings or a vector of views, and the result owns copies of the
// names.
template <class Names>
std::vector<NamedPalette> assign(const Names& names) {
  const auto& schemes = colour_schemes();
  std::array<bool, home_palette_count> used{};
  used[0] = true;
  // Seeding the list makes the duplicate check below skip this name if the caller passes it too,
  // and marking scheme 0 as used gives the first search something to measure against.
  std::vector<NamedPalette> result{{std::string(reserved_name), 0}};
  for (std::string_view name : names) {
    bool known = false;
    for (const NamedPalette& entry : result) known = known || entry.name == name;
    if (known) continue;
    // The remainder runs from 0 to 38, and one is added wherever it becomes a scheme number.
    std::uint64_t home = name.empty() ? empty_name_home : fnv1a64(name) % hashed_palettes;
    bool picked = false;
    // This preset survives only when no scheme is free; the name then shares scheme home + 1.
    std::uint64_t pick = home + 1;
    double pick_distance = 0.0;
    for (std::uint64_t step = 0; step < home_palette_count - 1; ++step) {
      // Visits 1 to 39 once each, wrapping past the end and leaving out 0: with home 38 the order
      // is 39, 1, 2 and so on up to 38.
      std::uint64_t p = (home + step) % (home_palette_count - 1) + 1;
      if (used[p]) continue;
      // Ends as the distance to the closest scheme in use; scheme 0 is always in use, so infinity
      // never remains.
      double nearest = INFINITY;
      for (std::size_t q = 0; q < home_palette_count; ++q) {
        if (used[q]) nearest = std::fmin(nearest, scheme_distance(schemes[p], schemes[q]));
      }
      // The strict comparison leaves a tie with the scheme met first from the home, so the hash
      // settles equal distances. The flag lets the first free scheme in even at distance 0.
      if (!picked || nearest > pick_distance) {
        picked = true;
        pick = p;
        pick_distance = nearest;
      }
    }
    used[pick] = true;
    result.push_back({std::string(name), pick});
  }
  return result;
}

}  // namespace

const std::array<ColourScheme, home_palette_count>& colour_schemes() {
  // Built on the first call and kept for the whole run, so references to it stay valid. Moving a
  // row renumbers schemes and changes which ones names receive.
  static const std::array<ColourScheme, home_palette_count> schemes{{
      {"slate", {0x181425, 0x262B44, 0x3A4466, 0x5A6988, 0x8B9BB4, 0xEAD4AA}},
      {"ocean", {0x242234, 0x143464, 0x477D85, 0x588DBE, 0xB3B9D1, 0xCDF7E2}},
      {"lagoon", {0x122020, 0x23674E, 0x328464, 0x5DAF8D, 0x92DCBA, 0xCDF7E2}},
      {"crimson", {0x141013, 0x3B1725, 0x73172D, 0xB4202A, 0xDF3E23, 0xFAD6B8}},
      {"flame", {0x3B1725, 0xB4202A, 0xDF3E23, 0xFA6A0A, 0xF9A31B, 0xFEF3C0}},
      {"gold", {0x3B1725, 0xBB7547, 0xF9A31B, 0xFFD541, 0xFFFC40, 0xFFFFFF}},
      {"forest", {0x122020, 0x24523B, 0x1A7A3E, 0x14A02E, 0x59C135, 0xD6F264}},
      {"lime", {0x24523B, 0x14A02E, 0x59C135, 0x9CDB43, 0xD6F264, 0xFFFC40}},
      {"moss", {0x181425, 0x193C3E, 0x265C42, 0x3E8948, 0x63C74D, 0xFEE761}},
      {"cobalt", {0x060608, 0x143464, 0x285CC4, 0x249FDE, 0x20D6C7, 0xA6FCDB}},
      {"azure", {0x181425, 0x124E89, 0x0099DB, 0x2CE8F5, 0xA6FCDB, 0xFFFFFF}},
      {"aqua", {0x143464, 0x249FDE, 0x20D6C7, 0x92DCBA, 0xCDF7E2, 0xFFFFFF}},
      {"plum", {0x242234, 0x403353, 0x793A80, 0xBC4A9B, 0xE86A73, 0xFAD6B8}},
      {"coral", {0x403353, 0xBC4A9B, 0xE86A73, 0xF5A097, 0xFAD6B8, 0xFEF3C0}},
      {"orchid", {0x181425, 0x68386C, 0xB55088, 0xF6757A, 0xE8B796, 0xFFFFFF}},
      {"cocoa", {0x221C1A, 0x322B28, 0x71413B, 0xBB7547, 0xDBA463, 0xF4D29C}},
      {"rust", {0x3E2731, 0x733E39, 0xB86F50, 0xE4A672, 0xEAD4AA, 0xFFFFFF}},
      {"clay", {0x3E2731, 0x733E39, 0xBE4A2F, 0xD77643, 0xE4A672, 0xEAD4AA}},
      {"sky", {0x242234, 0x285CC4, 0x588DBE, 0x849BE4, 0xB9BFFB, 0xFFFFFF}},
      {"silver", {0x333941, 0x6D758D, 0x8B93AF, 0xB3B9D1, 0xDAE0EA, 0xFFFFFF}},
      {"rosewood", {0x141013, 0x422433, 0x5B3138, 0x8E5252, 0xBA756A, 0xE9B5A3}},
      {"blush", {0x422433, 0x8E5252, 0xBA756A, 0xE9B5A3, 0xFAD6B8, 0xFFFFFF}},
      {"periwinkle", {0x242234, 0x403353, 0x849BE4, 0xB9BFFB, 0xE3E6FF, 0xFFFFFF}},
      {"iris", {0x141013, 0x242234, 0x285CC4, 0x849BE4, 0xB9BFFB, 0xE3E6FF}},
      {"driftwood", {0x221C1A, 0x423934, 0x5A4E44, 0x796755, 0xA08662, 0xE4D2AA}},
      {"sand", {0x423934, 0x796755, 0xA08662, 0xC7B08B, 0xE4D2AA, 0xFEF3C0}},
      {"mint", {0x122020, 0x328464, 0x5DAF8D, 0x92DCBA, 0xCDF7E2, 0xFFFFFF}},
      {"teal", {0x122020, 0x193C3E, 0x477D85, 0x20D6C7, 0xA6FCDB, 0xFFFFFF}},
      {"scarlet", {0x3E2731, 0xA22633, 0xE43B44, 0xF6757A, 0xE8B796, 0xFFFFFF}},
      {"tangerine", {0x3E2731, 0xBE4A2F, 0xF77622, 0xFEAE34, 0xFEE761, 0xFFFFFF}},
      {"lemon", {0x3E2731, 0xD77643, 0xFEAE34, 0xFEE761, 0xFFFC40, 0xFFFFFF}},
      {"midnight", {0x060608, 0x181425, 0x262B44, 0x3A4466, 0x5A6988, 0x8B9BB4}},
      {"olive", {0x221C1A, 0x24523B, 0x796755, 0xA08662, 0xD6F264, 0xFFFFFF}},
      {"emerald", {0x122020, 0x265C42, 0x14A02E, 0x63C74D, 0x9CDB43, 0xFFFFFF}},
      {"violet", {0x141013, 0x403353, 0x68386C, 0x793A80, 0xB55088, 0xF6757A}},
      {"dune", {0x3E2731, 0xB86F50, 0xC28569, 0xE4A672, 0xE8B796, 0xFFFFFF}},
      {"pumpkin", {0x3B1725, 0x71413B, 0xBB7547, 0xFA6A0A, 0xF9A31B, 0xFEF3C0}},
      {"berry", {0x141013, 0x3B1725, 0x68386C, 0xFF0044, 0xF6757A, 0xFAD6B8}},
      {"ivory", {0x796755, 0xC7B08B, 0xE4D2AA, 0xF4D29C, 0xFEF3C0, 0xFFFFFF}},
      {"pearl", {0x4A5462, 0x8B93AF, 0xB9BFFB, 0xDAE0EA, 0xE3E6FF, 0xFFFFFF}},
  }};
  return schemes;
}

const ColourScheme& colour_scheme(std::size_t number) {
  // Array indexing does not check its bound, so the test has to come first.
  if (number >= home_palette_count) {
    fatal(fmt::format("colour scheme {} is out of range (there are {})", number, home_palette_count));
  }
  return colour_schemes()[number];
}

// The mean red level r shifts weight between the channels: red counts more when r is high, blue
// when it is low, and green has a fixed 4. Black against white gives r = 127.5 and a distance of
// about 764.8.
double colour_distance(std::uint32_t a, std::uint32_t b) {
  auto channel = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); };
  double r1 = channel(a, 16), g1 = channel(a, 8), b1 = channel(a, 0);
  double r2 = channel(b, 16), g2 = channel(b, 8), b2 = channel(b, 0);
  double r = (r1 + r2) / 2.0;
  double dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
  return std::sqrt((2.0 + r / 256.0) * dr * dr + 4.0 * dg * dg + (2.0 + (255.0 - r) / 256.0) * db * db);
}

// Squaring lets one large difference outweigh several small ones: distances of 30, 40 and 0 give
// about 28.9, not the plain mean of 23.3.
double scheme_distance(const ColourScheme& p, const ColourScheme& q) {
  double e1 = colour_distance(p.colours[scheme_shade], q.colours[scheme_shade]);
  double e2 = colour_distance(p.colours[scheme_b], q.colours[scheme_b]);
  double e3 = colour_distance(p.colours[scheme_u], q.colours[scheme_u]);
  return std::sqrt((e1 * e1 + e2 * e2 + e3 * e3) / 3.0);
}

std::vector<NamedPalette> assign_colour_schemes(std::span<const std::string> names) { return assign(names); }

std::vector<NamedPalette> assign_group_palettes(std::span<const DemoGroup> groups) {
  // The views point into the groups' strings, which outlive this call; the ids play no part.
  std::vector<std::string_view> names;
  names.reserve(groups.size());
  for (const DemoGroup& group : groups) names.push_back(group.name);
  return assign(names);
}

}  // namespace kelvane
