/*
 * Checks how a 48 by 48 grid of characters becomes a body of 384 by 384 texels, each with a role
 * and a thickness. The tests draw a grid, build it and sample texels at cell centres, where the
 * drawn role is expected. Eyes leave the texels and become decals, with a neighbouring band filled
 * in beneath them. Thickness follows an ellipse over the body cells of each column, while fins
 * have one fixed byte. Malformed grids end the program, and the guide's own grid is built as a
 * real case.
 */
#include "species/pixel_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kelvane {
namespace {

// One drawn character and its place in the grid: x is the column and y the row, counted from the
// top.
struct Cell {
  std::uint32_t x;
  std::uint32_t y;
  char c;
};

// Starts from 48 lines of 48 dots and writes the cells over them, so coordinates must stay below
// grid_side. With its newline a line takes 49 characters, which the death tests rely on for their
// offsets.
std::string grid_text(std::initializer_list<Cell> cells) {
  std::vector<std::string> lines(grid_side, std::string(grid_side, '.'));
  for (Cell cell : cells) lines[cell.y][cell.x] = cell.c;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The role at the centre texel of a grid cell.
std::uint8_t cell_role(const SpeciesBody& body, std::uint32_t x, std::uint32_t y) {
  // A cell covers 8 by 8 texels, so cell 10 starts at texel 80 and is sampled at 84, away from the
  // corners that the scaling may change.
  return body.role_at(8 * x + 4, 8 * y + 4);
}
std::uint8_t cell_byte(const SpeciesBody& body, std::uint32_t x, std::uint32_t y) {
  return body.thickness_at(8 * x + 4, 8 * y + 4);
}

constexpr std::uint8_t E = role_clear;

// The centre cell's four neighbours are all alike, so none of its corners is replaced and it stays
// a square block.
TEST(Scale2x, SingleCellBecomesABlock) {
  const std::vector<std::uint8_t> cells = {E, E, E, E, 3, E, E, E, E};
  const std::vector<std::uint8_t> want = {E, E, E, E, E, E,  //
                                          E, E, E, E, E, E,  //
                                          E, E, 3, 3, E, E,  //
                                          E, E, 3, 3, E, E,  //
                                          E, E, E, E, E, E,  //
                                          E, E, E, E, E, E};
  EXPECT_EQ(scale2x(cells, 3), want);
}

// The empty upper-right cell has 1 on its left and below it, so its lower-left quarter becomes 1.
// The lower-left cell gains its upper-right quarter in the same way, which joins the two blocks.
TEST(Scale2x, DiagonalStaircaseFillsItsInnerCorners) {
  const std::vector<std::uint8_t> cells = {1, E, E, 1};
  const std::vector<std::uint8_t> want = {1, 1, E, E,  //
                                          1, 1, 1, E,  //
                                          E, 1, 1, 1,  //
                                          E, E, 1, 1};
  EXPECT_EQ(scale2x(cells, 2), want);
}

TEST(PixelGrid, CellsBecomeRolesAndOutlinesStayEmpty) {
  const SpeciesBody body = build_grid_body(
      grid_text({{10, 10, 'l'}, {11, 10, '#'}, {12, 10, 'm'}, {13, 10, 'k'}, {14, 10, 'g'}, {15, 10, 'v'}}), 0.8f,
      "Tester");
  EXPECT_EQ(body.columns, body_columns);
  EXPECT_EQ(body.texels.size(), std::size_t{384} * 384 * 2);
  EXPECT_EQ(cell_role(body, 10, 10), role_third_band);
  EXPECT_EQ(cell_role(body, 11, 10), role_clear);
  EXPECT_EQ(cell_role(body, 12, 10), role_body_marking);
  EXPECT_EQ(cell_role(body, 13, 10), role_fin_marking);
  EXPECT_EQ(cell_role(body, 14, 10), role_fin_light);
  EXPECT_EQ(cell_role(body, 9, 10), role_clear);
  EXPECT_TRUE(body.decals.empty());
}

TEST(PixelGrid, EyesBecomeDecalsOverANeighbouringBand) {
  const SpeciesBody body = build_grid_body(grid_text({
                                               {19, 20, 'u'}, {20, 20, 'e'}, {21, 20, 'f'},  // right is a fin: left u
                                               {30, 30, 'f'}, {31, 30, 'e'}, {32, 30, 'f'},  // no band around: b
                                               {19, 40, 'l'}, {20, 40, 'e'}, {21, 40, 'e'},  // each reads the other as e
                                           }),
                                           0.8f, "Tester");
  EXPECT_EQ(cell_role(body, 20, 20), role_second_band);
  EXPECT_EQ(cell_role(body, 31, 30), role_back);
  EXPECT_EQ(cell_role(body, 20, 40), role_third_band);
  EXPECT_EQ(cell_role(body, 21, 40), role_back);  // its left neighbour was an eye in the drawn grid
  ASSERT_EQ(body.decals.size(), 4u);              // in reading order
  // Decals are placed in grid units at the centre of their cell, so cell 20 gives 20.5.
  EXPECT_FLOAT_EQ(body.decals[0].x, 20.5f);
  EXPECT_FLOAT_EQ(body.decals[0].y, 20.5f);
  EXPECT_EQ(body.decals[0].role, role_eye);
  EXPECT_FLOAT_EQ(body.decals[1].x, 31.5f);
  EXPECT_FLOAT_EQ(body.decals[3].x, 21.5f);
  EXPECT_FLOAT_EQ(body.decals[3].y, 40.5f);
  // One body cell gives h = 0.5, and 0.8 * 0.5 = 0.4 is raised to the least value.
  EXPECT_FLOAT_EQ(body.decals[1].depth, 0.6f);  // a one-cell column, held to 0.6
}

// The body under an eye goes on in the first band among its right, left, lower and upper
// neighbours, in that order (y grows downwards); b when none is a band.
TEST(PixelGrid, AnEyeTakesTheFirstBandOfRightLeftBelowAbove) {
  struct Case {
    char right, left, below, above;
    std::uint8_t fill;
  };
  // The fifth case shows that the marking m is not a band: the search passes over it below and
  // takes u from above. In the last case all four neighbours are fins or markings, so the fill
  // falls back to b.
  const Case cases[] = {
      {'u', 'l', 'v', 'b', role_second_band},
      {'f', 'l', 'v', 'u', role_third_band},
      {'f', 'k', 'v', 'u', role_belly},
      {'.', '#', 'l', 'u', role_third_band},
      {'.', '.', 'm', 'u', role_second_band},
      {'.', '.', '.', 'l', role_third_band},
      {'g', 'm', 'f', 'k', role_back},
  };
  for (const Case& c : cases) {
    const SpeciesBody body = build_grid_body(
        grid_text({{20, 20, 'e'}, {21, 20, c.right}, {19, 20, c.left}, {20, 21, c.below}, {20, 19, c.above}}),
        0.8f, "Tester");
    EXPECT_EQ(cell_role(body, 20, 20), c.fill) << c.right << c.left << c.below << c.above;
  }
}

TEST(PixelGrid, ColumnsAreShapedLikeEllipses) {
  const SpeciesBody body = build_grid_body(grid_text({{30, 20, 'u'},
                                                      {30, 21, 'u'},
                                                      {30, 22, 'e'},
                                                      {30, 23, 'u'},
                                                      {30, 24, 'u'},
                                                      {30, 25, 'f'},
                                                      {40, 10, 'f'},
                                                      {40, 11, 'g'}}),
                                           0.8f, "Tester");
  // Body cells of column 30 are rows 20 to 24 (the fin below does not count): h = 2.5.
  EXPECT_EQ(cell_byte(body, 30, 22), 64);  // 0.8 * 2.5 = 2.0
  // The centre of row 20 lies 2 cells from the column's middle, 2 / 2.5 = 0.8 of the way out, and
  // sqrt(1 - 0.64) = 0.6. A byte counts 32 steps to the unit, so 1.2 * 32 = 38.4 is stored as 38.
  EXPECT_EQ(cell_byte(body, 30, 20), 38);  // 0.8 * 2.5 * 0.6 = 1.2
  EXPECT_EQ(cell_byte(body, 30, 25), fin_byte);
  EXPECT_EQ(cell_byte(body, 40, 10), fin_byte);  // a column of fins only
  ASSERT_EQ(body.decals.size(), 1u);
  // The decal gets the same 2.0 that its cell stores as byte 64.
  EXPECT_FLOAT_EQ(body.decals[0].depth, 2.0f);

  // Filling with newlines first leaves one at the end of every 49-character line once the loops
  // have written the other 48.
  std::string tall(grid_side * (grid_side + 1), '\n');
  for (std::uint32_t y = 0; y < grid_side; ++y) {
    for (std::uint32_t x = 0; x < grid_side; ++x) tall[y * (grid_side + 1) + x] = x == 5 ? 'b' : '.';
  }
  // A full column has h = 24, and 0.8 * 24 = 19.2 is far over the limit; 3.2 * 32 = 102.4 is
  // stored as 102.
  EXPECT_EQ(cell_byte(build_grid_body(tall, 0.8f, "Tester"), 5, 24), 102);  // held to 3.2
}

TEST(PixelGrid, TexelsTheBlowUpAddsAreNeverThinnerThanAFin) {
  // A body role and a fin role are both tried because their least bytes differ: 19 stands for 0.6,
  // and fins use fin_byte.
  for (char role : {'u', 'f'}) {
    const SpeciesBody body = build_grid_body(grid_text({{10, 10, role}, {11, 11, role}}), 0.8f, "Tester");
    // Cell (11, 10) was empty; Scale2x fills its lower-left corner.
    const std::uint8_t byte = body.thickness_at(8 * 11 + 1, 8 * 10 + 6);
    // The sample lies 1 texel from the cell's left side and 6 from its top, inside the filled
    // corner.
    EXPECT_NE(body.role_at(8 * 11 + 1, 8 * 10 + 6), role_clear);
    EXPECT_EQ(byte, role == 'u' ? 19 : fin_byte);
  }
}

TEST(PixelGridDeathTest, MalformedGridsStop) {
  std::string grid = grid_text({{3, 4, 'x'}});
  EXPECT_DEATH(build_grid_body(grid, 0.8f, "Tester"), "Tester has an unknown role x");
  // Dropping 49 characters removes the first line together with its newline.
  EXPECT_DEATH(build_grid_body(grid_text({}).substr(49), 0.8f, "Tester"),
               "Tester has a pixel grid of 47 lines, not 48");
  grid = grid_text({});
  // Offset 98 is the first character of the third line; the messages count lines from 1.
  grid.erase(2 * 49, 1);
  EXPECT_DEATH(build_grid_body(grid, 0.8f, "Tester"), "Tester has a pixel grid line 3 of 47 characters, not 48");
  grid = grid_text({});
  grid.insert(48, "\r");  // a carriage return is one more character, not part of the line end
  EXPECT_DEATH(build_grid_body(grid, 0.8f, "Tester"), "Tester has a pixel grid line 1 of 49 characters, not 48");
  grid = grid_text({});
  // Eyes in columns 0, 2 and so on up to 32 make 17, one over the limit.
  for (std::uint32_t i = 0; i < 17; ++i) grid[5 * 49 + 2 * i] = 'e';
  EXPECT_DEATH(build_grid_body(grid, 0.8f, "Tester"), "Tester has 17 decals, at most 16");
}

TEST(PixelGrid, TheGuideFishBuilds) {
  const Species& guide = species(zazirav_species);
  const SpeciesBody body = build_species_body(guide);
  EXPECT_EQ(body.columns, body_columns);
  EXPECT_GE(body.decals.size(), 1u);
  EXPECT_LE(body.decals.size(), 16u);
  std::uint8_t thickest = 0;
  // Each texel is a role byte followed by a thickness byte, so the thicknesses sit at the odd
  // indexes.
  for (std::size_t t = 1; t < body.texels.size(); t += 2) thickest = std::max(thickest, body.texels[t]);
  EXPECT_EQ(thickest, 102);  // his thickest point is 3.2
  EXPECT_EQ(body.texels, build_species_body(guide).texels);
}

TEST(PixelGrid, TheGuidesEyeAndTheCellsAroundIt) {
  const SpeciesBody body = build_species_body(species(zazirav_species));
  // Stops the test when there is no decal, before decals[0] is read.
  ASSERT_EQ(body.decals.size(), 1u);
  EXPECT_FLOAT_EQ(body.decals[0].x, 35.5f);
  EXPECT_FLOAT_EQ(body.decals[0].y, 17.5f);
  EXPECT_EQ(body.decals[0].role, role_eye);
  // Marking above and to the left, back to the right and below: the eye goes on in the back.
  EXPECT_EQ(cell_role(body, 35, 16), role_body_marking);
  EXPECT_EQ(cell_role(body, 34, 17), role_body_marking);
  EXPECT_EQ(cell_role(body, 36, 17), role_back);
  EXPECT_EQ(cell_role(body, 35, 18), role_back);
  EXPECT_EQ(cell_role(body, 35, 17), role_back);
}

}  // namespace
}  // namespace kelvane
