#include "render/tile_atlas.h"

#include <vector>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

constexpr std::uint32_t largest = 8192;

TEST(PackTiles, ShelvesTallestFirstAndKeepsOrderAmongEqualHeights) {
  const std::vector<TileSize> requests{{40, 10}, {50, 30}, {30, 10}, {60, 30}, {20, 10}};
  std::vector<TileCorner> corners;
  const std::uint32_t height = pack_tiles(requests, 120, corners);
  // Shelf 1: the two 30-high tiles in their order, then the first 10-high one; the rest wrap.
  EXPECT_EQ(corners[1].x, 0u);
  EXPECT_EQ(corners[3].x, 50u);
  EXPECT_EQ(corners[0].x, 0u);
  EXPECT_EQ(corners[0].y, 30u);
  EXPECT_EQ(corners[2].x, 40u);
  EXPECT_EQ(corners[2].y, 30u);
  EXPECT_EQ(corners[4].x, 70u);
  EXPECT_EQ(height, 40u);
}

TEST(SizeAtlas, AWideTileWidensTheAtlas) {
  std::vector<TileCorner> corners;
  const std::vector<TileSize> one{{300, 40}};
  EXPECT_EQ(size_atlas(one, {256, 256}, largest, corners), (AtlasSize{512, 256}));
  const std::vector<TileSize> small{{30, 40}};
  EXPECT_EQ(size_atlas(small, {256, 256}, largest, corners), (AtlasSize{256, 256}));
}

TEST(SizeAtlas, GrowsTallerWhenTheShelvesDoNotFit) {
  std::vector<TileCorner> corners;
  const std::vector<TileSize> tall(4, TileSize{100, 100});  // 200 wide shelves of two: 200 high
  EXPECT_EQ(size_atlas(tall, {256, 128}, largest, corners), (AtlasSize{256, 256}));
  const std::vector<TileSize> taller(6, TileSize{100, 100});
  EXPECT_EQ(size_atlas(taller, {256, 256}, largest, corners), (AtlasSize{256, 512}));
}

TEST(SizeAtlas, ShrinksOnlyWhenSixteenTimesTooBig) {
  std::vector<TileCorner> corners;
  const AtlasSize crowded{4096, 4096};
  // 16 x max(area, 65536) must stay under 4096^2 = 16 x 1048576.
  const std::vector<TileSize> some(64, TileSize{128, 128});  // area 1048576: not more than 16 times
  EXPECT_EQ(size_atlas(some, crowded, largest, corners), crowded);
  const std::vector<TileSize> few(2, TileSize{50, 50});
  EXPECT_EQ(size_atlas(few, crowded, largest, corners), (AtlasSize{256, 256}));
  EXPECT_EQ(corners[1].x, 50u);
  // Too big, but the smaller atlas would not save three quarters: it stays, packed at its width.
  const std::vector<TileSize> eel{{16, 3000}};  // at width 256 it still needs 256 x 4096
  EXPECT_EQ(size_atlas(eel, {512, 4096}, largest, corners), (AtlasSize{512, 4096}));
  EXPECT_EQ(size_atlas(few, {1024, 2048}, largest, corners), (AtlasSize{256, 256}));
}

TEST(SizeAtlas, StaysWithinTheLargestSide) {
  std::vector<TileCorner> corners;
  const std::vector<TileSize> huge(3, TileSize{1000, 1000});
  EXPECT_EQ(size_atlas(huge, {256, 256}, 1024, corners), (AtlasSize{1024, 1024}));
}

TEST(GrownCapacity, GrowsByPowersOfTwoAndNeverShrinks) {
  const FrameCapacity start = first_frame_capacity;
  EXPECT_EQ(grown_capacity(start, 64, 5760), start);
  const FrameCapacity grown = grown_capacity(start, 65, 65 * 90);
  EXPECT_EQ(grown, (FrameCapacity{128, 8192}));
  EXPECT_EQ(grown_capacity(grown, 10, 900), grown);
  EXPECT_EQ(grown_capacity(start, 3, 6000), (FrameCapacity{64, 8192}));
}

Instance with(float focus, float freeze, std::uint32_t tint, float mark) {
  Instance instance;
  instance.focus = focus;
  instance.freeze = freeze;
  instance.tint = tint;
  instance.mark = mark;
  return instance;
}

TEST(SchoolRuns, SplitWhereGlowingChanges) {
  const std::vector<Instance> school{
      with(0, 0, 0, 0),           // plain
      with(0, 0, tint_ring | 2, 0.5f),  // the rarity ring never glows
      with(0, 0, tint_fill, 0.5f),      // nor a filling fish
      with(0.1f, 0, 0, 0),        // focus
      with(0, 0.2f, 0, 0),        // freeze
      with(0, 0, 3, 0.4f),        // the lab's rim
      with(0, 0, 3, 0),           // a rim of strength 0
  };
  std::vector<SchoolRun> runs;
  school_runs(school, runs);
  EXPECT_EQ(runs, (std::vector<SchoolRun>{{3, false}, {6, true}, {7, false}}));
  school_runs({}, runs);
  EXPECT_TRUE(runs.empty());
}

TEST(OverlayRuns, GroupByPipelineAndClip) {
  const std::vector<OverlayDraw> overlay{{0, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}};
  std::vector<OverlayRun> runs;
  overlay_runs(overlay, 10, runs);
  EXPECT_EQ(runs, (std::vector<OverlayRun>{{10, 12, 0, 1}, {12, 13, 1, 1}, {13, 15, 0, 0}}));
}

}  // namespace
}  // namespace kelvane
