#pragma once
// The world map behind the fish card: a land mask of the world in cells of 2.5 degrees, read from
// the built-in assets/ui/world.txt, and the painting of a species' home range onto it.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "species/facts.h"

namespace kelvane {

struct WorldMap {
  // 1 for land, 0 for sea, row by row from the north, each row from the west.
  std::array<std::uint8_t, map_cell_count> cells{};

  // Callers pass only cells of the grid (columns 0 to 143, rows 0 to 71).
  bool is_land(MapCell cell) const { return cells[std::size_t{cell.row} * map_columns + cell.column] != 0; }
};

// Reads a map text: 72 lines of 144 characters, "#" land and "." sea, north first. Lines end with
// a line feed or a carriage return and a line feed; the last line's end may be left out.
Result<WorldMap> read_world_map(std::string_view text);

// The built-in map, read once on first use; a fault in it stops the program.
const WorldMap& world_map();

// The cells that show the fact's home range, each once, in row-by-row order: for each home box the
// cells it takes in whose land flag equals the fact's fresh flag (sea for a sea fish, land for a
// fresh-water fish), or every cell it takes in when none of them is of that kind.
std::vector<MapCell> paint_home_map(const Fact& fact, const WorldMap& map);

// The cells of the list that the box takes in, in the list's order, pointing into the list.
std::vector<const MapCell*> fact_home_regions(std::span<const MapCell> cells, const Region& box);

}  // namespace kelvane
