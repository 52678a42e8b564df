/*
 * Parses a text of "#" and "." into a land mask and paints a fact's home boxes onto it as a list
 * of cells. The parser refuses a text of the wrong shape, so a map it returns has a definite land
 * flag for each cell. The built-in map is parsed once and then shared by reference, while painting
 * works on whichever map it is handed.
 */
#include "species/world_map.h"

#include <fmt/format.h>

#include "base/assets.h"
#include "base/text_line.h"

namespace kelvane {

Result<WorldMap> read_world_map(std::string_view text) {
  const std::vector<std::string_view> lines = split_lines(text);
  if (lines.size() != map_rows) return fail("{} lines, not {}", lines.size(), map_rows);
  WorldMap map;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    std::string_view line = lines[row];
    if (line.size() != map_columns || line.find_first_not_of("#.") != std::string_view::npos) {
      return fail("line {}: not {} of # and .", row + 1, map_columns);
    }
    for (std::size_t column = 0; column < line.size(); ++column) {
      // Cells lie row by row, the layout is_land reads: row 2, column 5 goes to 2 * 144 + 5 = 293.
      map.cells[row * map_columns + column] = line[column] == '#' ? 1 : 0;
    }
  }
  return map;
}

const WorldMap& world_map() {
  static const WorldMap map = [] {
    constexpr std::string_view path = "assets/ui/world.txt";
    auto read = read_world_map(builtin_asset(path));
    if (!read) fatal(fmt::format("{}: {}", path, read.error().message));
    return *read;
  }();
  return map;
}

std::vector<MapCell> paint_home_map(const Fact& fact, const WorldMap& map) {
  // One flag per cell, so overlapping home boxes cannot put a cell in the result twice.
  std::vector<std::uint8_t> painted(map_cell_count, 0);
  std::vector<std::size_t> taken;
  for (const Region& box : fact.home) {
    taken.clear();
    bool kept_any = false;
    for (std::uint32_t row = 0; row < map_rows; ++row) {
      for (std::uint32_t column = 0; column < map_columns; ++column) {
        MapCell cell{column, row};
        if (!box.covers(cell)) continue;
        std::size_t index = std::size_t{row} * map_columns + column;
        taken.push_back(index);
        // Land (true) matches a fresh-water fact and sea (false) a salt-water one, so a single
        // comparison serves both.
        if (map.is_land(cell) == fact.fresh) {
          painted[index] = 1;
          kept_any = true;
        }
      }
    }
    // A small box on a coast can take in only cells of the wrong kind; it still shows, as it is.
    if (!kept_any) {
      for (std::size_t index : taken) painted[index] = 1;
    }
  }
  std::vector<MapCell> cells;
  // Scanning the flags, not the boxes, gives row order whatever order the boxes come in; index 293
  // turns back into column 293 % 144 = 5 and row 293 / 144 = 2.
  for (std::size_t index = 0; index < map_cell_count; ++index) {
    if (painted[index]) {
      cells.push_back(MapCell{static_cast<std::uint32_t>(index % map_columns),
                              static_cast<std::uint32_t>(index / map_columns)});
    }
  }
  return cells;
}

// The pointers refer to the caller's cells, so they hold only while that storage is neither moved
// nor freed.
std::vector<const MapCell*> fact_home_regions(std::span<const MapCell> cells, const Region& box) {
  std::vector<const MapCell*> out;
  for (const MapCell& cell : cells) {
    if (box.covers(cell)) out.push_back(&cell);
  }
  return out;
}

}  // namespace kelvane
