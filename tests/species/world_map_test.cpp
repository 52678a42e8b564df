#include "species/world_map.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/assets.h"

namespace kelvane {
namespace {

// Every cell of the grid that the box takes in, row by row.
std::vector<MapCell> covered(const Region& box) {
  std::vector<MapCell> cells;
  for (std::uint32_t row = 0; row < map_rows; ++row) {
    for (std::uint32_t column = 0; column < map_columns; ++column) {
      if (box.covers({column, row})) cells.push_back({column, row});
    }
  }
  return cells;
}

// All cells in the given columns and rows, row by row.
std::vector<MapCell> block(const std::vector<std::uint32_t>& columns, std::uint32_t first_row, std::uint32_t last_row) {
  std::vector<MapCell> cells;
  for (std::uint32_t row = first_row; row <= last_row; ++row) {
    for (std::uint32_t column : columns) cells.push_back({column, row});
  }
  return cells;
}

std::vector<std::uint32_t> range(std::uint32_t first, std::uint32_t last) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t i = first; i <= last; ++i) out.push_back(i);
  return out;
}

TEST(RegionCoversTest, TakesInCellsItCoversByHalf) {
  // Row 46 holds only 0.5 degrees of the box; column 133 holds 1.5.
  EXPECT_EQ(covered({136, -27, 154, -44}), block(range(126, 133), 47, 53));
  EXPECT_EQ(covered({136, -27, 154, -44}).size(), 56u);
  // Over the meridian: column 0 holds 2 degrees of the box, column 1 none worth counting.
  std::vector<std::uint32_t> columns = {0, 138, 139, 140, 141, 142, 143};
  EXPECT_EQ(covered({165, -10, -178, -22}), block(columns, 40, 44));
  EXPECT_EQ(covered({165, -10, -178, -22}).size(), 35u);
  // Boxes smaller than a cell take in the cells holding half of themselves; equality counts.
  EXPECT_EQ(covered({-177, -43, -175, -45}), (std::vector<MapCell>{{1, 53}}));
  EXPECT_EQ(covered({1.5f, 10, 3.5f, 8}), (std::vector<MapCell>{{72, 32}, {73, 32}}));
  EXPECT_EQ(covered({10, 10, 11, 9.5f}), (std::vector<MapCell>{{76, 32}}));
  // Every longitude, 24 rows.
  EXPECT_EQ(covered({-180, 30, 180, -30}), block(range(0, 143), 24, 47));
  EXPECT_EQ(covered({-180, 30, 180, -30}).size(), 3456u);
}

TEST(RegionCoversTest, AnEdgeOnACellEdgeStopsThere) {
  Region box{150, -20, 157.5f, -30};
  EXPECT_TRUE(box.covers({134, 45}));
  EXPECT_FALSE(box.covers({135, 45}));
  EXPECT_FALSE((Region{180, 10, -180, 0}.covers({0, 32})));  // no width, no cell
  // Nearly the whole world round: column 0 holds 1 degree of each piece, and the pieces do not add.
  Region round{-178.5f, 10, -179, 5};
  EXPECT_FALSE(round.covers({0, 32}));
  EXPECT_TRUE(round.covers({1, 32}));
  EXPECT_TRUE(round.covers({143, 32}));
}

TEST(RegionCoversTest, EveryValidBoxTakesInACell) {
  const Region boxes[] = {{0, 0.5f, 0.25f, 0}, {179.9f, 90, -179.9f, 89.9f}, {-180, -89, 180, -90}, {44, 1, 46, -1}};
  for (const Region& box : boxes) {
    ASSERT_TRUE(box.valid());
    EXPECT_FALSE(covered(box).empty()) << region_text(box);
  }
}

// A made-up map: land in columns 0 to 71 (the western half), sea elsewhere.
std::string half_land_text(std::string_view line_end = "\n") {
  std::string text;
  for (std::uint32_t row = 0; row < map_rows; ++row) {
    text += std::string(72, '#') + std::string(72, '.');
    text += line_end;
  }
  return text;
}

TEST(WorldMapTest, ReadsLandAndSeaCells) {
  auto map = read_world_map(half_land_text());
  ASSERT_TRUE(map.has_value()) << map.error().message;
  EXPECT_TRUE(map->is_land({0, 0}));
  EXPECT_TRUE(map->is_land({71, 71}));
  EXPECT_FALSE(map->is_land({72, 0}));
  EXPECT_FALSE(map->is_land({143, 71}));
  // Carriage returns before the line feeds, and a last line without its end, read the same.
  auto crlf = read_world_map(half_land_text("\r\n"));
  ASSERT_TRUE(crlf.has_value()) << crlf.error().message;
  EXPECT_EQ(crlf->cells, map->cells);
  std::string open_end = half_land_text();
  open_end.pop_back();
  auto open = read_world_map(open_end);
  ASSERT_TRUE(open.has_value()) << open.error().message;
  EXPECT_EQ(open->cells, map->cells);
}

TEST(WorldMapTest, RefusesTextOfTheWrongShape) {
  std::string good = half_land_text();
  std::string short_line = good;
  short_line.erase(5 * 145, 1);  // line 6 loses a cell
  std::string spaced = good;
  spaced[2 * 145 + 10] = ' ';  // line 3
  std::string lone_return = good;
  lone_return[9 * 145 + 143] = '\r';  // line 10: a carriage return is no line end by itself
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {good.substr(0, 71 * 145), "71 lines, not 72"},
      {"", "0 lines, not 72"},
      {good + "\n", "73 lines, not 72"},
      {short_line, "line 6: not 144 of # and ."},
      {spaced, "line 3: not 144 of # and ."},
      {lone_return, "line 10: not 144 of # and ."},
  };
  for (const Case& c : cases) {
    auto map = read_world_map(c.text);
    ASSERT_FALSE(map.has_value()) << c.message;
    EXPECT_EQ(map.error().message, c.message);
  }
}

Fact fact_with(std::vector<Region> home, bool fresh) {
  Fact fact;
  fact.slug = "koi";
  fact.home = std::move(home);
  fact.fresh = fresh;
  return fact;
}

TEST(PaintHomeMapTest, PaintsCellsOfTheFishsWaterOnly) {
  WorldMap map = *read_world_map(half_land_text());
  // Columns 70 to 73 of rows 32 and 33: two land cells and two sea cells a row.
  Region coast{-5, 10, 5, 5};
  EXPECT_EQ(paint_home_map(fact_with({coast}, false), map), block({72, 73}, 32, 33));
  EXPECT_EQ(paint_home_map(fact_with({coast}, true), map), block({70, 71}, 32, 33));
}

TEST(PaintHomeMapTest, ABoxWithNoCellOfItsWaterIsPaintedWhole) {
  WorldMap map = *read_world_map(half_land_text());
  Region inland{-60, 10, -50, 5};  // land only
  Region coast{-5, 10, 5, 5};
  // The inland box of a sea fish falls back to all its cells; the coast box still keeps its sea.
  std::vector<MapCell> painted = paint_home_map(fact_with({inland, coast}, false), map);
  std::vector<MapCell> expected = block({48, 49, 50, 51, 72, 73}, 32, 33);
  EXPECT_EQ(painted, expected);
  // Likewise a fresh-water fish's box at sea.
  Region sea{60, 10, 65, 5};
  EXPECT_EQ(paint_home_map(fact_with({sea}, true), map), block({96, 97}, 32, 33));
}

TEST(PaintHomeMapTest, OverlappingBoxesPaintEachCellOnceRowByRow) {
  WorldMap map = *read_world_map(half_land_text());
  std::vector<MapCell> painted = paint_home_map(fact_with({{10, 10, 20, 0}, {15, 15, 25, 5}}, false), map);
  std::vector<MapCell> sorted = painted;
  std::sort(sorted.begin(), sorted.end(), [](const MapCell& a, const MapCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  EXPECT_EQ(painted, sorted);
  EXPECT_EQ(std::adjacent_find(painted.begin(), painted.end()), painted.end());
  // Rows 30 and 31 hold columns 78 to 81, rows 32 and 33 columns 76 to 81, rows 34 and 35 76 to 79.
  EXPECT_EQ(painted.front(), (MapCell{78, 30}));
  EXPECT_EQ(painted.back(), (MapCell{79, 35}));
  EXPECT_EQ(painted.size(), 4u * 2 + 6u * 2 + 4u * 2);
}

TEST(FactHomeRegionsTest, PicksTheListsOwnCellsInOrder) {
  std::vector<MapCell> cells = {{10, 40}, {0, 40}, {139, 41}, {1, 40}, {138, 45}};
  std::vector<const MapCell*> picked = fact_home_regions(cells, {165, -10, -178, -22});
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0], &cells[1]);
  EXPECT_EQ(picked[1], &cells[2]);
  EXPECT_TRUE(fact_home_regions(cells, {-10, 80, 10, 70}).empty());
}

TEST(BuiltInWorldMapTest, IsTheWholeWorldWithItsFixedRows) {
  EXPECT_EQ(find_asset("assets/ui/world.txt")->size(), 10440u);
  const WorldMap& map = world_map();
  // Exactly these rows are all sea, and exactly these (Antarctica) all land.
  std::vector<std::uint32_t> all_sea, all_land;
  for (std::uint32_t row = 0; row < map_rows; ++row) {
    std::uint32_t land = 0;
    for (std::uint32_t column = 0; column < map_columns; ++column) land += map.is_land({column, row}) ? 1 : 0;
    if (land == 0) all_sea.push_back(row);
    if (land == map_columns) all_land.push_back(row);
  }
  EXPECT_EQ(all_sea, (std::vector<std::uint32_t>{0, 1, 58, 59, 60, 61}));
  EXPECT_EQ(all_land, (std::vector<std::uint32_t>{70, 71}));
  // The cell holding a longitude and latitude.
  auto at = [&](float longitude, float latitude) {
    return map.is_land({static_cast<std::uint32_t>((longitude + 180.0f) / 2.5f),
                        static_cast<std::uint32_t>((90.0f - latitude) / 2.5f)});
  };
  struct Place {
    const char* name;
    float longitude;
    float latitude;
    bool land;
  };
  const Place places[] = {
      {"central Australia", 134, -25, true}, {"Sahara", 10, 25, true},       {"Siberia", 100, 62, true},
      {"Amazon", -62, -5, true},             {"Great Plains", -100, 40, true}, {"Greenland", -42, 75, true},
      {"central Pacific", -150, 0, false},   {"mid Atlantic", -30, 30, false}, {"Indian Ocean", 75, -20, false},
      {"Tasman Sea", 160, -38, false},       {"Southern Ocean", 0, -55, false}, {"Mediterranean", 18, 35, false},
  };
  for (const Place& place : places) EXPECT_EQ(at(place.longitude, place.latitude), place.land) << place.name;
  std::size_t land = std::count(map.cells.begin(), map.cells.end(), std::uint8_t{1});
  std::size_t sea = std::count(map.cells.begin(), map.cells.end(), std::uint8_t{0});
  EXPECT_EQ(land, 3636u);
  EXPECT_EQ(sea, 6732u);
}

TEST(BuiltInWorldMapTest, EveryHomeBoxOfTheFactsPaintsCells) {
  const WorldMap& map = world_map();
  for (const Fact& fact : facts_table()) {
    for (const Region& box : fact.home) {
      EXPECT_FALSE(covered(box).empty()) << fact.slug << " " << region_text(box);
    }
    std::vector<MapCell> painted = paint_home_map(fact, map);
    EXPECT_FALSE(painted.empty()) << fact.slug;
  }
}

}  // namespace
}  // namespace kelvane
