// The slabs binned to a tile's cells: each slab goes to every cell holding a point whose centre its
// box reaches, the cells lie on the atlas's grid, and an empty column goes nowhere; a decal marks
// the one cell its point lies in.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numbers>
#include <vector>

#include "render/slab_cells.h"

namespace kelvane {
namespace {

constexpr float most = std::numeric_limits<float>::max();

struct BinCase {
  const char* name;
  ArtBox box;                   // slab 33's box, art pixels from the middle
  std::vector<std::uint32_t> want;  // the cells (row by row) that hold slab 33
};

// The tables below are drawn for cells of 2 by 4 texels.
static_assert(slab_cell_x == 2 && slab_cell_y == 4);

// One fish at 2 points an art pixel, its middle at atlas texel (10, 6), its body from -6 to 6
// points across and -2 to 2 down: texels 4 to 15 and 4 to 7, cells 2 to 7 across and 1 down, a
// row of 6 cells.
Instance binned_fish() {
  Instance fish;
  fish.size = 2.0f;
  fish.tile = {10.0f, 6.0f};
  fish.body = {-6.0f, -2.0f, 6.0f, 2.0f};
  return fish;
}
const Laid laid{0, 38, 20, 24, 0};

TEST(SlabCells, EachSlabGoesToTheCellsItsBoxReaches) {
  const Instance fish = binned_fish();
  const std::vector<BinCase> cases = {
      {"a box on the middle", {-0.3f, -0.3f, 0.3f, 0.3f}, {2, 3}},  // points -1 and 0: texels 9, 10
      {"a box across two cells", {-1.5f, 0.0f, 0.0f, 0.5f}, {1, 2}},  // points -3 to -1: texels 7 to 9
      {"a box on one point", {0.2f, -0.3f, 0.3f, 0.3f}, {3}},         // point 0: texel 10
      {"a box past the tile held to it", {-50.0f, -50.0f, 50.0f, 50.0f}, {0, 1, 2, 3, 4, 5}},
      {"a box between two point centres", {0.3f, 0.3f, 0.45f, 0.45f}, {}},
      {"an empty column", {most, most, -most, -most}, {}},
  };
  for (const BinCase& c : cases) {
    std::vector<ArtBox> boxes(38, ArtBox{most, most, -most, -most});
    boxes[33] = c.box;
    std::vector<std::uint32_t> cells;
    bin_slabs(std::span(&fish, 1), std::span(&laid, 1), boxes, {}, cells);
    ASSERT_EQ(cells.size(), 4u + 6u * 2u) << c.name;
    EXPECT_EQ(cells[0], 4u) << c.name;
    EXPECT_EQ(cells[1], 2u) << c.name;
    EXPECT_EQ(cells[2], 1u) << c.name;
    EXPECT_EQ(cells[3], 6u) << c.name;
    std::vector<std::uint32_t> got;
    for (std::uint32_t cell = 0; cell < 6; ++cell) {
      EXPECT_EQ(cells[4 + cell * 2], 0u) << c.name;
      if (cells[4 + cell * 2 + 1] == (1u << 1)) got.push_back(cell);
      else EXPECT_EQ(cells[4 + cell * 2 + 1], 0u) << c.name;
    }
    EXPECT_EQ(got, c.want) << c.name;
  }
}

// Turned head-on, a slab spans its column's thickest texel across the screen, held to the body's.
TEST(SlabCells, ATurnedSlabsBoxSpansItsColumnsThickestTexel) {
  SlabExtents extents;
  extents[0] = {-1.0f, 1.0f, 0.5f};
  extents[1] = {-1.0f, 1.0f, 3.0f};  // a paired fin standing out past the body
  const FishLayout layout = fish_layout(extents, false, 2.0f, false, 0);
  Chain chain;
  for (auto& slab : chain.slabs) slab = {0.0f, 0.0f, 0.0f, std::numbers::pi_v<float> / 2.0f};
  std::vector<ArtBox> boxes;
  add_slab_boxes(chain, layout, boxes);
  ASSERT_EQ(boxes.size(), 38u);
  // Half a pixel along times cos(yaw), which is not quite 0, plus the reach and the slack.
  EXPECT_NEAR(boxes[0].max_x, 0.5f + 0.25f, 1e-6f);
  EXPECT_NEAR(boxes[0].min_x, -0.5f - 0.25f, 1e-6f);
  EXPECT_NEAR(boxes[1].max_x, 2.0f + 0.25f, 1e-6f);
  EXPECT_GT(boxes[2].min_x, boxes[2].max_x);
}

struct DecalCase {
  const char* name;
  std::vector<Posed> slots;         // the fish's first decal slots; the rest unused
  std::vector<std::uint32_t> want;  // the cells (row by row) marked
};

TEST(SlabCells, ADecalMarksTheCellItsPointLiesIn) {
  const Instance fish = binned_fish();
  const std::size_t after = 38 + 19;  // the chain and its turns come first
  const std::vector<DecalCase> cases = {
      {"a decal on the middle", {{0.2f, 0.1f, 1.0f, 7.0f}}, {3}},        // point (0, 0): texel (10, 6)
      {"a decal at the top left point", {{-2.6f, -0.6f, 1.0f, 7.0f}}, {0}},  // point (-6, -2): texel (4, 4)
      {"both flanks of one decal", {{0.2f, 0.1f, 1.0f, 7.0f}, {0.2f, 0.1f, -1.0f, 7.0f}}, {3}},
      {"two decals two cells", {{0.2f, 0.1f, 1.0f, 7.0f}, {2.9f, 0.0f, 1.0f, 7.0f}}, {3, 5}},
      {"a decal past the body", {{3.0f, 0.0f, 1.0f, 7.0f}}, {}},  // point 6 lies past the last
      {"slots end at a negative role", {{0.0f, 0.0f, 0.0f, -1.0f}, {0.2f, 0.1f, 1.0f, 7.0f}}, {}},
  };
  for (const DecalCase& c : cases) {
    const std::vector<ArtBox> boxes(38, ArtBox{most, most, -most, -most});
    std::vector<Posed> posed(after + decal_slots + 1, Posed{0.0f, 0.0f, 0.0f, -1.0f});
    std::copy(c.slots.begin(), c.slots.end(), posed.begin() + std::ptrdiff_t(after));
    std::vector<std::uint32_t> cells;
    bin_slabs(std::span(&fish, 1), std::span(&laid, 1), boxes, posed, cells);
    ASSERT_EQ(cells.size(), 4u + 6u * cell_words(38)) << c.name;
    std::vector<std::uint32_t> got;
    for (std::uint32_t cell = 0; cell < 6; ++cell) {
      EXPECT_EQ(cells[4 + cell * 2], 0u) << c.name;
      if (cells[4 + cell * 2 + 1] == decal_bit) got.push_back(cell);
      else EXPECT_EQ(cells[4 + cell * 2 + 1], 0u) << c.name;
    }
    EXPECT_EQ(got, c.want) << c.name;
  }
}

}  // namespace
}  // namespace kelvane
