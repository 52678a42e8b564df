#include "render/frame_lists.h"

#include <vector>

#include <gtest/gtest.h>

#include "species/species_tables.h"

namespace kelvane {
namespace {

Sprite resting(std::uint64_t species, Vec2f position, float focus = 0.0f) {
  Sprite sprite;
  sprite.species = species;
  sprite.position = position;
  sprite.size = 2.0f;
  sprite.focus = focus;
  return sprite;
}

TEST(FishShapes, LaidTailsMatchTheBodies) {
  const auto& shapes = fish_shapes();
  ASSERT_EQ(shapes.size(), species_count);
  const auto moray = *find_species("green-moray");
  EXPECT_EQ(shapes[0].layout.slabs, 38u);
  EXPECT_EQ(shapes[moray].layout.slabs, 86u);
  EXPECT_EQ(shapes[moray].layout.extent, 48.0f);
  EXPECT_GE(shapes[moray].layout.second, species_count);
}

TEST(FillFrameLists, SchoolThenOverlayWithTheirBlocksAndTiles) {
  const auto moray = *find_species("green-moray");
  const std::vector<Sprite> school{resting(0, {100, 80}), resting(moray, {300, 200}, 0.5f)};
  const std::vector<OverlaySprite> overlay{{resting(0, {40, 40}), {1, 1}}};
  FrameLists lists;
  fill_frame_lists(school, overlay, fish_shapes(), 2, lists);
  ASSERT_EQ(lists.count, 3u);
  EXPECT_EQ(lists.school_count, 2u);
  EXPECT_EQ(lists.laid[1].base, 90u);
  EXPECT_EQ(lists.laid[2].base, 90u + 162u);
  EXPECT_EQ(lists.posed.size(), 90u + 162u + 90u);
  EXPECT_EQ(lists.instances[0].center, (Vec2f{50, 40}));  // the school in layer points
  EXPECT_EQ(lists.instances[2].center, (Vec2f{40, 40}));  // the overlay in target pixels
  EXPECT_EQ(lists.tiles[2].width, lists.tiles[0].width + 8);
  EXPECT_EQ(lists.tiles[2].height, lists.tiles[0].height + 8);
  EXPECT_LT(lists.instances[0].body[0], lists.instances[0].body[2]);
  EXPECT_EQ(lists.school_runs, (std::vector<SchoolRun>{{1, false}, {2, true}}));
  EXPECT_EQ(lists.overlay_runs, (std::vector<OverlayRun>{{2, 3, 1, 1}}));

  const std::vector<Vec2f> middles{lists.instances[0].tile, lists.instances[1].tile, lists.instances[2].tile};
  const AtlasSize atlas = place_tiles(lists, {256, 256}, 8192);
  EXPECT_GE(atlas.width, 256u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lists.instances[i].tile[0], middles[i][0] + float(lists.corners[i].x));
    EXPECT_EQ(lists.instances[i].tile[1], middles[i][1] + float(lists.corners[i].y));
  }

  // A frame with no fish lays out nothing and keeps the old lists.
  fill_frame_lists({}, {}, fish_shapes(), 1, lists);
  EXPECT_EQ(lists.count, 0u);
  EXPECT_EQ(lists.instances.size(), 3u);
  EXPECT_EQ(place_tiles(lists, atlas, 8192), atlas);
}

// The keep pass runs once the fish pass may cover keep_pass_from pixels: a reach of 40 x 40 points
// is 1,600 of them at one pixel a point, a menu fish's zoom and the View's scale blow it up.
TEST(KeepPassPays, OnceTheFishPassCoversEnoughPixels) {
  struct Case {
    std::uint32_t school = 0;
    std::uint32_t overlay = 0;
    float zoom = 1.0f;
    float tank_dpr = 1.0f;
    float view_dpr = 1.0f;
    bool pays = false;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 1, false},   // no fish
      {1, 0, 1, 1, 1, false},   // the first-run tank's one fish
      {10, 0, 1, 1, 1, false},  // 16,000 pixels
      {11, 0, 1, 1, 1, true},   // 17,600
      {3, 0, 1, 3, 3, true},    // 3 x 14,400 without the layer at three pixels a point
      {0, 1, 4, 1, 2, true},    // a showcase fish at 4 x 2 pixels a point
      {1, 1, 1, 1, 2, false},   // one of each: 1,600 + 6,400
  };
  for (const Case& c : cases) {
    FrameLists lists;
    Instance fish;
    fish.reach = {-20, -25, 20, 15};
    for (std::uint32_t i = 0; i < c.school + c.overlay; ++i) {
      fish.zoom = i < c.school ? 1.0f : c.zoom;
      lists.instances.push_back(fish);
    }
    lists.school_count = c.school;
    lists.count = c.school + c.overlay;
    EXPECT_EQ(keep_pass_pays(lists, c.tank_dpr, c.view_dpr), c.pays)
        << c.school << " school, " << c.overlay << " overlay at " << c.tank_dpr << "/" << c.view_dpr;
  }
}

}  // namespace
}  // namespace kelvane
