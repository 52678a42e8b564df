#pragma once
// One tile of the collection grid: a species with what the grid shows of it. The sorts move whole
// tiles and read nothing but the species.

#include <cstddef>
#include <cstdint>

#include "species/species_table.h"

namespace kelvane {

enum class TileStatus : std::uint8_t { Caught = 0, Seen = 1, NeverSeen = 2 };

struct GridTile {
  TileStatus status = TileStatus::NeverSeen;
  std::size_t species = 0;
  Variant variant = Variant::Normal;  // Caught: the colour pictured (plain when caught, else the lowest)
  std::uint8_t group = 0;             // Caught, Seen: the tile's group (its tier)
  bool in_school = false;             // Caught
  bool recent = false;                // Caught: among the three species caught last
  std::uint32_t caught = 0;           // Caught: caught_count
  std::uint32_t times_seen = 0;       // Caught, Seen
  friend bool operator==(const GridTile&, const GridTile&) = default;
};

}  // namespace kelvane
