#include "species/home_palette.h"

#include <cmath>

#include <fmt/format.h>

#include "base/error.h"
#include "base/hash.h"

namespace kelvane {
namespace {

constexpr std::string_view reserved_name = "firstmate";

// Home numbers hash over palettes 1 to 39, and an empty name is given a fixed one.
constexpr std::uint64_t hashed_palettes = 39;
constexpr std::uint64_t empty_name_home = 14;

template <class Names>
std::vector<NamedPalette> assign(const Names& names) {
  const auto& palettes = home_palettes();
  std::array<bool, home_palette_count> used{};
  used[0] = true;
  std::vector<NamedPalette> result{{std::string(reserved_name), 0}};
  for (std::string_view name : names) {
    bool known = false;
    for (const NamedPalette& entry : result) known = known || entry.name == name;
    if (known) continue;
    std::uint64_t home = name.empty() ? empty_name_home : fnv1a64(name) % hashed_palettes;
    bool picked = false;
    std::uint64_t pick = home + 1;
    double pick_distance = 0.0;
    for (std::uint64_t step = 0; step < home_palette_count - 1; ++step) {
      std::uint64_t p = (home + step) % (home_palette_count - 1) + 1;
      if (used[p]) continue;
      double nearest = INFINITY;
      for (std::size_t q = 0; q < home_palette_count; ++q) {
        if (used[q]) nearest = std::fmin(nearest, palette_distance(palettes[p], palettes[q]));
      }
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

const std::array<HomePalette, home_palette_count>& home_palettes() {
  static const std::array<HomePalette, home_palette_count> palettes{{
      {"slate", 0x262B44, 0x3A4466, 0x5A6988},
      {"ocean", 0x143464, 0x477D85, 0x588DBE},
      {"lagoon", 0x23674E, 0x328464, 0x5DAF8D},
      {"crimson", 0x3B1725, 0x73172D, 0xB4202A},
      {"flame", 0xB4202A, 0xDF3E23, 0xFA6A0A},
      {"gold", 0xBB7547, 0xF9A31B, 0xFFD541},
      {"forest", 0x24523B, 0x1A7A3E, 0x14A02E},
      {"lime", 0x14A02E, 0x59C135, 0x9CDB43},
      {"moss", 0x193C3E, 0x265C42, 0x3E8948},
      {"cobalt", 0x143464, 0x285CC4, 0x249FDE},
      {"azure", 0x124E89, 0x0099DB, 0x2CE8F5},
      {"aqua", 0x249FDE, 0x20D6C7, 0x92DCBA},
      {"plum", 0x403353, 0x793A80, 0xBC4A9B},
      {"coral", 0xBC4A9B, 0xE86A73, 0xF5A097},
      {"orchid", 0x68386C, 0xB55088, 0xF6757A},
      {"cocoa", 0x322B28, 0x71413B, 0xBB7547},
      {"rust", 0x733E39, 0xB86F50, 0xE4A672},
      {"clay", 0x733E39, 0xBE4A2F, 0xD77643},
      {"sky", 0x285CC4, 0x588DBE, 0x849BE4},
      {"silver", 0x6D758D, 0x8B93AF, 0xB3B9D1},
      {"rosewood", 0x422433, 0x5B3138, 0x8E5252},
      {"blush", 0x8E5252, 0xBA756A, 0xE9B5A3},
      {"periwinkle", 0x403353, 0x849BE4, 0xB9BFFB},
      {"iris", 0x242234, 0x285CC4, 0x849BE4},
      {"driftwood", 0x423934, 0x5A4E44, 0x796755},
      {"sand", 0x796755, 0xA08662, 0xC7B08B},
      {"mint", 0x328464, 0x5DAF8D, 0x92DCBA},
      {"teal", 0x193C3E, 0x477D85, 0x20D6C7},
      {"scarlet", 0xA22633, 0xE43B44, 0xF6757A},
      {"tangerine", 0xBE4A2F, 0xF77622, 0xFEAE34},
      {"lemon", 0xD77643, 0xFEAE34, 0xFEE761},
      {"midnight", 0x181425, 0x262B44, 0x3A4466},
      {"olive", 0x24523B, 0x796755, 0xA08662},
      {"emerald", 0x265C42, 0x14A02E, 0x63C74D},
      {"violet", 0x403353, 0x68386C, 0x793A80},
      {"dune", 0xB86F50, 0xC28569, 0xE4A672},
      {"pumpkin", 0x71413B, 0xBB7547, 0xFA6A0A},
      {"berry", 0x3B1725, 0x68386C, 0xFF0044},
      {"ivory", 0xC7B08B, 0xE4D2AA, 0xF4D29C},
      {"pearl", 0x8B93AF, 0xB9BFFB, 0xDAE0EA},
  }};
  return palettes;
}

const HomePalette& home_palette(std::size_t number) {
  if (number >= home_palette_count) {
    fatal(fmt::format("home palette {} is out of range (there are {})", number, home_palette_count));
  }
  return home_palettes()[number];
}

double colour_distance(std::uint32_t a, std::uint32_t b) {
  auto channel = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); };
  double r1 = channel(a, 16), g1 = channel(a, 8), b1 = channel(a, 0);
  double r2 = channel(b, 16), g2 = channel(b, 8), b2 = channel(b, 0);
  double r = (r1 + r2) / 2.0;
  double dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
  return std::sqrt((2.0 + r / 256.0) * dr * dr + 4.0 * dg * dg + (2.0 + (255.0 - r) / 256.0) * db * db);
}

double palette_distance(const HomePalette& p, const HomePalette& q) {
  double e1 = colour_distance(p.shade, q.shade);
  double e2 = colour_distance(p.b, q.b);
  double e3 = colour_distance(p.u, q.u);
  return std::sqrt((e1 * e1 + e2 * e2 + e3 * e3) / 3.0);
}

std::vector<NamedPalette> assign_home_palettes(std::span<const std::string> names) { return assign(names); }

std::vector<NamedPalette> assign_group_palettes(std::span<const DemoGroup> groups) {
  std::vector<std::string_view> names;
  names.reserve(groups.size());
  for (const DemoGroup& group : groups) names.push_back(group.name);
  return assign(names);
}

}  // namespace kelvane
