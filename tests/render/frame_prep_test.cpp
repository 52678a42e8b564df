/*
 * Checks how a fish becomes numbers for drawing: its chain of slabs and its layout give a block of
 * posed values, a box in art pixels, then a box in whole points, and last the size of its tile.
 * The tests start from an unbent body, so each expected value can be worked out by hand from
 * columns and the middle line.
 */
#include "render/frame_prep.h"

#include <vector>

#include <gtest/gtest.h>

#include "posed_block.h"

namespace kelvane {
namespace {

// A resting body: every slab on the middle line at its column's centre, yaw and pitch 0.
Chain straight(bool long_body) {
  // The middle is taken off, so x runs from the body's centre: a short body's first slab, column
  // 6, lies at 6.5 - 24 = -17.5.
  Chain chain;
  chain.long_body = long_body;
  const float mid = static_cast<float>(chain::middle(long_body));
  for (std::uint32_t k = 0; k < chain::slab_count(long_body); ++k) {
    chain.slabs[k] = {static_cast<float>(chain::column(k, long_body)) + 0.5f - mid, 0.0f, 0.0f, 0.0f};
  }
  return chain;
}

// Gives every slab the same top and bottom, y growing downwards from the middle line. A top
// greater than the bottom makes a slab with no rows, which is how the empty fish is built.
FishLayout full_layout(bool long_body, float top, float bottom) {
  SlabExtents extents;
  extents.fill({top, bottom});
  return fish_layout(extents, long_body, 2.0f, false, long_body ? 110 : 0);
}

// The layer's sides are rounded up so that it still covers the target's last pixels: 1001 / 2 =
// 500.5 becomes 501. Any other dpr gives no layer.
TEST(LayerSize, OnlyAtAWholeDprOfTwoOrMore) {
  EXPECT_EQ(layer_size(1001, 601, 2), (LayerSize{2, 501, 301}));
  EXPECT_EQ(layer_size(900, 600, 3), (LayerSize{3, 300, 200}));
  EXPECT_EQ(layer_size(1001.7f, 600, 4), (LayerSize{4, 251, 150}));
  for (const float dpr : {1.0f, 1.5f, 2.5f, 0.0f}) EXPECT_FALSE(layer_size(800, 600, dpr)) << dpr;
}

TEST(PosedDecals, TakesTheFirstSixteenOnBothFlanks) {
  const Chain chain = straight(false);
  std::vector<Decal> decals(20, Decal{30.25f, 20.0f, 1.5f, 7});
  decals[0].role = 3;
  // Decal i fills slots 2i and 2i + 1, one for each flank, which differ only in the sign of the
  // third value. Sixteen decals fill all 32 slots and the last four are dropped. A role of -1
  // marks a free slot, so a real role must not be negative.
  const auto slots = posed_decals(chain, decals);
  for (std::size_t i = 0; i < 32; ++i) EXPECT_GE(slots[i][3], 0.0f) << i;
  EXPECT_EQ(slots[0], (Posed{6.25f, -4.0f, 1.5f, 3.0f}));
  EXPECT_EQ(slots[1], (Posed{6.25f, -4.0f, -1.5f, 3.0f}));
  const auto none = posed_decals(chain, {});
  for (const Posed& slot : none) EXPECT_EQ(slot, (Posed{0, 0, 0, -1}));
}

TEST(PosedDecals, AnOffTheArtDecalSitsOnTheEndSlab) {
  const Chain chain = straight(false);
  // Column 2 is held to column 6, measured from column 6's centre: x = 6.5 - 24 + (2.4 - 6.5).
  const std::vector<Decal> decals{{2.4f, 24.0f, 0.0f, 1}, {47.0f, 24.0f, 0.0f, 1}};
  const auto slots = posed_decals(chain, decals);
  EXPECT_FLOAT_EQ(slots[0][0], 2.4f - 24.0f);
  // Slot 2 is the second decal's first flank. Column 47 is held to column 43, and the offset from
  // that slab's centre brings it back to its own place: 19.5 + 3.5 = 23.
  EXPECT_FLOAT_EQ(slots[2][0], 47.0f - 24.0f);
  const Chain long_chain = straight(true);
  const std::vector<Decal> far{{95.0f, 24.0f, 0.0f, 1}};
  EXPECT_FLOAT_EQ(posed_decals(long_chain, far)[0][0], 95.0f - 48.0f);
}

TEST(LayOutFish, BlocksFollowEachOtherWithoutGaps) {
  std::vector<Posed> posed;
  std::vector<Laid> laid;
  lay_out_fish(straight(false), full_layout(false, -3, 3), {}, {1.5f, 0.05f}, posed, laid);
  lay_out_fish(straight(true), full_layout(true, -3, 3), {}, {0.5f, 0.1f}, posed, laid);
  ASSERT_EQ(laid.size(), 2u);
  // A block holds the slabs, their turns two to an entry, 32 decal slots and one ripple entry: 38
  // + 19 + 32 + 1 = 90, and 86 + 43 + 32 + 1 = 162. A change to any part moves the indices read
  // below.
  EXPECT_EQ(posed_block(false), 90u);
  EXPECT_EQ(posed_block(true), 162u);
  EXPECT_EQ(posed.size(), 90u + 162u);
  EXPECT_EQ(laid[0].base, 0u);
  EXPECT_EQ(laid[0].slabs, 38u);
  EXPECT_EQ(laid[0].nose, 20u);
  EXPECT_EQ(laid[0].middle, 24u);
  EXPECT_EQ(laid[1].base, 90u);
  EXPECT_EQ(laid[1].slabs, 86u);
  EXPECT_EQ(laid[1].second, 110u);
  EXPECT_EQ(posed[38], (Posed{1, 0, 1, 0}));     // the first two slabs' turns
  EXPECT_EQ(posed[89], (Posed{1.5f, 0.05f, 0, 0}));  // the fin ripple ends the block
  EXPECT_EQ(posed[57][3], -1.0f);               // unused decal slots
}

TEST(FishBox, AnEmptyFishHasNoBox) {
  const FishLayout empty = full_layout(false, 24, -24);
  const PointsBox box = points_box(fish_box(straight(false), empty), 2.0f, empty.extent);
  // Left past right and top past bottom is how an empty box is told from a small one.
  EXPECT_GT(box.left, box.right);
  EXPECT_GT(box.top, box.bottom);
}

// The half width is 24 art pixels, 72 points at zoom 3, and one more point is allowed for
// rounding. Slabs 40 high would otherwise reach 120.
TEST(FishBox, NeverReachesPastTheArtsHalfWidth) {
  const FishLayout tall = full_layout(false, -40, 40);
  Chain turned = straight(false);
  for (auto& slab : turned.slabs) slab[3] = 0.7f;
  for (const Chain& chain : {straight(false), turned}) {
    const PointsBox box = points_box(fish_box(chain, tall), 3.0f, tall.extent);
    EXPECT_GE(box.left, -73);
    EXPECT_GE(box.top, -73);
    EXPECT_LE(box.right, 73);
    EXPECT_LE(box.bottom, 73);
  }
}

TEST(FishBox, CoversThePointsWhoseCentresLieInside) {
  const FishLayout layout = full_layout(false, -3, 3);
  const ArtBox art = fish_box(straight(false), layout);
  EXPECT_FLOAT_EQ(art.min_x, 6.5f - 24.0f - 0.5f);  // column 6's slab less half a pixel
  EXPECT_FLOAT_EQ(art.max_x, 43.5f - 24.0f + 0.5f);
  EXPECT_FLOAT_EQ(art.min_y, -3.0f);
  const PointsBox body = points_box(art, 1.0f, layout.extent);
  EXPECT_EQ(body, (PointsBox{-18, -3, 20, 3}));
  EXPECT_EQ(reach_box(body, 2, 1.0f, layout.extent), (PointsBox{-20, -5, 22, 5}));
  // Growing stops at the same limit, 24 + 1 = 25 points: the sides are already there, so only top
  // and bottom move.
  EXPECT_EQ(reach_box(PointsBox{-25, -3, 25, 3}, 1, 1.0f, layout.extent), (PointsBox{-25, -4, 25, 4}));
}

TEST(TileRequest, AnOverlayTileIsEightPointsBigger) {
  const PointsBox body{-18, -3, 20, 3};
  // Three points are added on each side of the body. The middle is the fish's centre measured from
  // the tile's top left corner: 18 + 3 = 21 across and 3 + 3 = 6 down.
  const TileRequest school = tile_request(body, 1, false);
  const TileRequest overlay = tile_request(body, 1, true);
  EXPECT_EQ(school.size.width, 38u + 6u);
  EXPECT_EQ(school.size.height, 6u + 6u);
  EXPECT_EQ(school.middle, (Vec2f{21, 6}));
  EXPECT_EQ(overlay.size.width, school.size.width + 8);
  EXPECT_EQ(overlay.size.height, school.size.height + 8);
}

}  // namespace
}  // namespace kelvane
