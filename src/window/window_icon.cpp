/*
 * Builds the window icon at two sizes from one 16 by 16 character map, turning each letter into an
 * ARGB colour row by row.
 */
#include "window/window_icon.h"

#include <array>
#include <string_view>

namespace kelvane {

namespace {

// . clear, w water, d deep water, o orange, y light orange, k eye, f fin
constexpr std::array<std::string_view, 16> art = {
    "..wwwwwwwwwwww..",
    ".wwwwwwwwwwwwww.",
    "wwwwwwwwwwwwwwww",
    "wwwwwwwffwwwwwww",
    "wwwwwwoooofwwwww",
    "wwwwwoyyyooowwww",
    "wfwwoyykyyooowww",
    "wffoooyyyyoooodw",
    "wffooooooooooodw",
    "wfwwooooooooowdw",
    "wwwwwoooooowwddw",
    "wwwwwwwffwwwdddw",
    "dwwwwwwwwwwddddd",
    "ddwwwwwwwwdddddd",
    ".dddddddddddddd.",
    "..dddddddddddd..",
};

std::uint32_t colour(char c) {
  switch (c) {
    case 'w': return 0xff1f6f9fu;
    case 'd': return 0xff134a6eu;
    case 'o': return 0xffff8a2au;
    case 'y': return 0xffffc466u;
    case 'k': return 0xff101820u;
    case 'f': return 0xffe0602au;
    // The dots land here: zero alpha leaves the corners clear.
    default: return 0x00000000u;
  }
}

IconPicture picture(std::uint32_t side) {
  IconPicture out;
  out.width = side;
  out.height = side;
  // Pixels per map cell: at side 32 it is 2, so x = 31 reads column 15. The side must be a
  // multiple of 16, since under 16 this is 0 and divides below.
  const std::uint32_t step = side / 16;
  for (std::uint32_t y = 0; y < side; ++y)
    for (std::uint32_t x = 0; x < side; ++x) out.argb.push_back(colour(art[y / step][x / step]));
  return out;
}

}  // namespace

std::vector<IconPicture> window_icons() { return {picture(16), picture(32)}; }

}  // namespace kelvane
