// The slabs binned to a tile's cells: each slab goes to every cell holding a point whose centre its
// box reaches, the cells lie on the atlas's grid, and an empty column goes nowhere; a decal marks
// the one cell its point lies in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
constexpr SlabCell cell{2, 4};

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
    std::vector<SlabCover> covers(38, SlabCover{{most, most, -most, -most}, std::nullopt});
    covers[33].box = c.box;
    std::vector<std::uint32_t> cells;
    bin_slabs(std::span(&fish, 1), std::span(&laid, 1), covers, {}, cells, cell);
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
  std::vector<SlabCover> covers;
  add_slab_covers(chain, layout, covers);
  ASSERT_EQ(covers.size(), 38u);
  // Half a pixel along times cos(yaw), which is not quite 0, plus the reach and the slack.
  EXPECT_NEAR(covers[0].box.max_x, 0.5f + 0.25f, 1e-6f);
  EXPECT_NEAR(covers[0].box.min_x, -0.5f - 0.25f, 1e-6f);
  EXPECT_NEAR(covers[1].box.max_x, 2.0f + 0.25f, 1e-6f);
  EXPECT_GT(covers[2].box.min_x, covers[2].box.max_x);
}

// A tilted slab's box is far wider than the slab; it goes only to the cells its outline reaches,
// and to every cell holding a point whose centre the slab covers.
TEST(SlabCells, ATiltedSlabGoesToTheCellsItsOutlineReaches) {
  SlabExtents extents;
  extents[0] = {-6.0f, 4.0f, 1.5f};
  const FishLayout layout = fish_layout(extents, false, 2.0f, false, 0);
  Chain chain;
  const float yaw = 0.4f, pitch = 0.7f;
  chain.slabs[0] = {0.3f, -0.2f, 0.0f, yaw};
  chain.slab_pitches[0] = pitch;
  std::vector<SlabCover> covers;
  add_slab_covers(chain, layout, covers);
  ASSERT_TRUE(covers[0].outline.has_value());
  Instance fish;
  fish.size = 1.5f;
  fish.tile = {30.0f, 30.0f};
  fish.body = {-24.0f, -24.0f, 24.0f, 24.0f};
  std::vector<std::uint32_t> cells;
  bin_slabs(std::span(&fish, 1), std::span(&laid, 1), covers, {}, cells, cell);
  const std::int32_t gx0 = static_cast<std::int32_t>(cells[1]), gy0 = static_cast<std::int32_t>(cells[2]);
  const std::uint32_t width = cells[3];
  const auto binned = [&](std::int32_t x, std::int32_t y) {
    const std::int32_t cx = (30 + x) / 2 - gx0, cy = (30 + y) / 4 - gy0;
    return (cells[4 + (std::size_t(cy) * width + std::size_t(cx)) * 2] & 1u) != 0;
  };
  // The slab's axes on the screen: along it, down its rows and across it.
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  const float ex[2] = {cp * cy, -sp}, ey[2] = {sp * cy, cp}, ew[2] = {-sy, 0.0f};
  const float det = ex[0] * ey[1] - ex[1] * ey[0];
  std::size_t covered = 0, points_binned = 0;
  for (std::int32_t y = -24; y < 24; ++y) {
    for (std::int32_t x = -24; x < 24; ++x) {
      points_binned += binned(x, y) ? 1 : 0;
      // Whether some point of the slab lies on this point's centre: across it in fine steps, the
      // rest solved for along and down.
      bool inside = false;
      for (int step = 0; step <= 100 && !inside; ++step) {
        const float w = -1.5f + 3.0f * static_cast<float>(step) / 100.0f;
        const float ax = (static_cast<float>(x) + 0.5f) / 1.5f - 0.3f - w * ew[0];
        const float ay = (static_cast<float>(y) + 0.5f) / 1.5f + 0.2f - w * ew[1];
        const float u = (ax * ey[1] - ay * ey[0]) / det, row = (ex[0] * ay - ex[1] * ax) / det;
        inside = std::fabs(u) <= 0.5f && row >= -6.0f && row <= 4.0f;
      }
      if (!inside) continue;
      ++covered;
      EXPECT_TRUE(binned(x, y)) << x << " " << y;
    }
  }
  EXPECT_GT(covered, 20u);
  // The box holds the whole grid's worth of points this tall slab leans across; far fewer are binned.
  const ArtBox& box = covers[0].box;
  const float box_points = (box.max_x - box.min_x) * (box.max_y - box.min_y) * 1.5f * 1.5f;
  EXPECT_LT(static_cast<float>(points_binned), 0.7f * box_points);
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
    const std::vector<SlabCover> covers(38, SlabCover{{most, most, -most, -most}, std::nullopt});
    std::vector<Posed> posed(after + decal_slots + 1, Posed{0.0f, 0.0f, 0.0f, -1.0f});
    std::copy(c.slots.begin(), c.slots.end(), posed.begin() + std::ptrdiff_t(after));
    std::vector<std::uint32_t> cells;
    bin_slabs(std::span(&fish, 1), std::span(&laid, 1), covers, posed, cells, cell);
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
