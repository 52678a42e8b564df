#include "school/neighbours.h"

#include <gtest/gtest.h>

#include <cmath>

#include "school/kinship.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

NeighbourEntry entry(std::uint32_t id, Vec2 pos, std::uint64_t group = 0) {
  NeighbourEntry e;
  e.id = id;
  e.pos = pos;
  e.dir = {1.0f, 0.0f};
  e.group = group;
  e.spacing = 24.0f;
  return e;
}

std::span<const NeighbourSums> gather(NeighbourGrid& grid, std::vector<NeighbourEntry> entries,
                                      float width = 800.0f, float height = 600.0f) {
  grid.entries = std::move(entries);
  return gather_neighbours(grid, width, height);
}

TEST(Neighbours, CountingSortKeepsFishOrderWithinACell) {
  NeighbourGrid grid;
  gather(grid, {entry(1, {150, 10}), entry(2, {10, 10}), entry(3, {160, 20}), entry(4, {-50, 900})}, 200, 200);
  EXPECT_EQ(grid.cols, 3u);
  EXPECT_EQ(grid.rows, 3u);
  EXPECT_EQ(grid.cell_of, (std::vector<std::uint32_t>{2, 0, 2, 6}));  // outside: the edge cell
  EXPECT_EQ(grid.slot_of, (std::vector<std::uint32_t>{1, 0, 2, 3}));
  EXPECT_EQ(grid.cell_start, (std::vector<std::uint32_t>{0, 1, 1, 3, 3, 3, 3, 4, 4, 4}));
  EXPECT_EQ(count_block_entries(grid, 0, 2, 0, 0), 3u);
  EXPECT_EQ(count_block_entries(grid, 0, 1, 0, 2), 2u);
}

TEST(Neighbours, SmallTankIsOneCell) {
  NeighbourGrid grid;
  const auto sums = gather(grid, {entry(1, {5, 5}), entry(2, {60, 40})}, 60, 50);
  EXPECT_EQ(grid.cols * grid.rows, 1u);
  EXPECT_EQ(sums[0].weight, 1.0f);
  EXPECT_EQ(sums[1].weight, 1.0f);
}

TEST(Neighbours, LoneFishAndSharedSpot) {
  NeighbourGrid grid;
  auto sums = gather(grid, {entry(1, {100, 100}), entry(2, {300, 300})});
  for (const NeighbourSums& s : sums) {
    EXPECT_EQ(s.weight, 0.0f);
    EXPECT_EQ(s.push, Vec2{});
    EXPECT_EQ(s.heading_sum, Vec2{});
  }
  sums = gather(grid, {entry(1, {100, 100}), entry(2, {100, 100})});
  EXPECT_EQ(sums[0].push, Vec2{});
  EXPECT_EQ(sums[0].weight, 1.0f);
  EXPECT_EQ(sums[0].centre_sum, (Vec2{100, 100}));
}

TEST(Neighbours, Separation) {
  NeighbourGrid grid;
  std::vector<NeighbourEntry> entries{entry(1, {100, 100}), entry(2, {110, 100}), entry(3, {100, 140})};
  entries[2].wide = true;  // a visitor others keep 70 points from
  const auto sums = gather(grid, entries);
  // From fish 2: 24 / 10 away to the left; from the visitor 40 points below: 70 / 40 upward.
  EXPECT_FLOAT_EQ(sums[0].push.x, -2.4f);
  EXPECT_FLOAT_EQ(sums[0].push.y, -1.75f);
  EXPECT_FLOAT_EQ(sums[1].push.x, 2.4f + 10.0f * 70.0f / 1700.0f);
}

TEST(Neighbours, Weights) {
  NeighbourGrid grid;
  std::vector<NeighbourEntry> entries{entry(1, {100, 100}), entry(2, {120, 100}), entry(3, {100, 130}, 1),
                                      entry(4, {90, 90}), entry(5, {80, 100})};
  entries[0].kin = 0;   // tuna
  entries[1].herder = true;
  entries[2].kin = *find_species("yellowfin-tuna");  // of another group
  entries[3].in_figure = true;
  entries[4].leaving = true;
  entries[4].skip = true;
  const float kin = species_kinship(0, entries[2].kin);
  ASSERT_GT(kin, 0.0f);
  auto sums = gather(grid, entries);
  // The herder counts 3, the other group by kinship; the fish in a figure and the leaving one are
  // not sampled.
  EXPECT_FLOAT_EQ(sums[0].weight, 3.0f + kin);
  EXPECT_EQ(sums[0].kin_total, kin);
  EXPECT_FLOAT_EQ(sums[0].heading_sum.x, 3.0f + kin);
  EXPECT_FLOAT_EQ(sums[0].centre_sum.x, 360.0f + 100.0f * kin);
  EXPECT_FLOAT_EQ(sums[0].centre_sum.y, 300.0f + 130.0f * kin);
  // Every fish within 24 points pushes, the leaving one too: 1.2 left, (1.2, 1.2), 1.2 right.
  EXPECT_FLOAT_EQ(sums[0].push.x, 1.2f);
  EXPECT_FLOAT_EQ(sums[0].push.y, 1.2f);
  // Leaving for good: nothing of its own.
  EXPECT_EQ(sums[4].weight, 0.0f);
  EXPECT_EQ(sums[4].push, Vec2{});

  // An aloof fish follows nobody but still counts its kin.
  entries[0].aloof = true;
  sums = gather(grid, entries);
  EXPECT_EQ(sums[0].weight, 0.0f);
  EXPECT_EQ(sums[0].heading_sum, Vec2{});
  EXPECT_EQ(sums[0].kin_total, kin);
}

TEST(Neighbours, MarkedFishPushAcrossTheTank) {
  NeighbourGrid grid;
  std::vector<NeighbourEntry> entries{entry(1, {100, 100}), entry(2, {200, 100}), entry(3, {140, 100})};
  entries[0].marked = true;
  entries[1].marked = true;
  const auto sums = gather(grid, entries);
  EXPECT_FLOAT_EQ(sums[0].push.x, -1.3f);  // 130 / 100, away from each other
  EXPECT_FLOAT_EQ(sums[1].push.x, 1.3f);
  EXPECT_EQ(sums[0].weight, 1.0f);  // only the unmarked fish is sampled
  EXPECT_EQ(sums[1].weight, 1.0f);
  EXPECT_EQ(grid.marked_list, (std::vector<std::uint32_t>{0, 1}));
}

// n fish packed within a few points, one group: a block of n.
std::vector<NeighbourEntry> crowd(std::uint32_t n) {
  std::vector<NeighbourEntry> entries;
  for (std::uint32_t i = 0; i < n; ++i) entries.push_back(entry(i + 1, {100.0f + (i % 10), 100.0f + (i / 10)}));
  return entries;
}

TEST(Neighbours, SamplingAt128And129) {
  NeighbourGrid grid;
  auto sums = gather(grid, crowd(128));
  for (const NeighbourSums& s : sums) EXPECT_EQ(s.weight, 127.0f);

  sums = gather(grid, crowd(129));
  const float scale = 129.0f / 128.0f;
  float sampled = 0.0f;
  for (const NeighbourSums& s : sums) {
    const float k = s.weight / scale;
    EXPECT_EQ(k, std::round(k));
    EXPECT_LE(k, 128.0f);
    EXPECT_FLOAT_EQ(s.heading_sum.x, s.weight);
    EXPECT_FLOAT_EQ(s.kin_total, 0.0f);
    sampled += k;
  }
  // Each fish passes over a few of the crowd, and not all the same ones.
  EXPECT_LT(sampled, 129.0f * 128.0f);
  EXPECT_GT(sampled, 129.0f * 120.0f);
}

TEST(Neighbours, BrokenTankSizeStaysSmall) {
  NeighbourGrid grid;
  for (const float size : {std::numeric_limits<float>::infinity(), std::nanf(""), -5.0f, 1e30f}) {
    const auto sums = gather(grid, {entry(1, {10, 10}), entry(2, {20, 10})}, size, size);
    EXPECT_LE(grid.cols * grid.rows, 1024u * 1024u);
    EXPECT_EQ(sums[0].weight, 1.0f) << size;
  }
}

}  // namespace
}  // namespace kelvane
