// The program's tiles: every slab's quad holds every point its slab can hit, so testing each point
// only against the slabs whose quads cover it gives the tiles that testing every slab from every
// point of the body gives; and a fish too faint leaves its tile clear.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/frame_lists.h"
#include "render/tile_points.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

// Every species, turned, pitched, waving and rippling, at three sizes; `phase` moves every pose.
std::vector<Sprite> crowd(float phase) {
  std::vector<Sprite> school;
  for (std::size_t s = 0; s < species_count; ++s) {
    Sprite sprite;
    sprite.species = s;
    sprite.size = 0.75f + 0.5f * float(s % 3);
    sprite.pitch = 0.6f * std::sin(float(s) + phase);
    for (std::size_t k = 0; k < sprite.yaws.size(); ++k) {
      sprite.yaws[k] = 1.4f * std::sin(0.7f * float(s) + 0.2f * float(k) + phase);
      sprite.pitch_offsets[k] = 0.3f * std::cos(0.3f * float(s * k) + phase);
    }
    sprite.swim_phase = 0.5f * float(s) + phase;
    sprite.swim_amplitude = 0.4f;
    sprite.ripple = {0.8f * float(s) + phase, 0.3f};
    school.push_back(sprite);
  }
  return school;
}

TEST(TilePoints, EachSlabsQuadHoldsEveryPointItCanHit) {
  const TileArt art = tile_art();
  for (const float phase : {0.0f, 1.3f, 2.9f, 4.4f}) {
    FrameLists lists;
    fill_frame_lists(crowd(phase), {}, fish_shapes(), 1, lists);
    const AtlasSize size = place_tiles(lists, AtlasSize{256, 256}, 8192);
    std::vector<std::uint8_t> quads;
    draw_tile_points(lists, art, size, quads);
    // Every slab over the whole of its fish's body.
    for (SlabQuad& quad : lists.slab_quads) {
      const Instance& fish = lists.instances[quad.instance];
      quad.middle = {fish.tile[0] + (fish.body[0] + fish.body[2]) / 2, fish.tile[1] + (fish.body[1] + fish.body[3]) / 2};
      quad.along = {0.0f, (fish.body[3] - fish.body[1]) / 2};
      quad.across = {(fish.body[2] - fish.body[0]) / 2, 0.0f};
    }
    std::vector<std::uint8_t> bodies;
    draw_tile_points(lists, art, size, bodies);
    std::size_t drawn = 0, apart = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      drawn += bodies[i] != role_clear ? 1 : 0;
      apart += bodies[i] != quads[i] ? 1 : 0;
    }
    EXPECT_GT(drawn, 20000u) << phase;
    EXPECT_EQ(apart, 0u) << phase;
  }
}

TEST(TilePoints, AFishTooFaintLeavesItsTileClear) {
  const TileArt art = tile_art();
  std::vector<Sprite> school = crowd(0.0f);
  school.resize(2);
  school[1].alpha = 0.002f;
  FrameLists lists;
  fill_frame_lists(school, {}, fish_shapes(), 1, lists);
  const AtlasSize size = place_tiles(lists, AtlasSize{256, 256}, 8192);
  std::vector<std::uint8_t> points;
  draw_tile_points(lists, art, size, points);
  const auto drawn_in = [&](const Instance& fish) {
    std::size_t drawn = 0;
    for (float y = fish.body[1]; y < fish.body[3]; ++y) {
      for (float x = fish.body[0]; x < fish.body[2]; ++x) {
        drawn += points[std::size_t(fish.tile[1] + y) * size.width + std::size_t(fish.tile[0] + x)] != role_clear;
      }
    }
    return drawn;
  };
  EXPECT_GT(drawn_in(lists.instances[0]), 50u);
  EXPECT_EQ(drawn_in(lists.instances[1]), 0u);
}

// The march takes eight points at once where the processor can; one at a time it must give the
// same tiles to the bit, whole and coarse, long bodies' second panels among them, and filling fish
// (whose shade comes from the row each point hits).
TEST(TilePoints, EightPointsAtOnceGiveTheTilesOfOneAtATime) {
  const TileArt art = tile_art();
  std::size_t long_bodies = 0;
  for (std::size_t s = 0; s < species_count; ++s) long_bodies += species_is_long(s) ? 1 : 0;
  ASSERT_GT(long_bodies, 0u);
  for (const float phase : {0.0f, 2.2f, 5.1f}) {
    FrameLists lists;
    fill_frame_lists(crowd(phase), {}, fish_shapes(), 1, lists);
    const AtlasSize size = place_tiles(lists, AtlasSize{256, 256}, 8192);
    std::vector<std::uint8_t> wanted(lists.count, tile_full);
    for (std::size_t i = 1; i < wanted.size(); i += 3) wanted[i] = tile_coarse;
    for (std::size_t i = 0; i < lists.count; i += 4) {
      lists.instances[i].tint = tint_fill;
      lists.instances[i].mark = 20.0f + float(i % 9);
    }
    const std::span<const std::uint8_t> all_whole, some_coarse(wanted);
    for (const std::span<const std::uint8_t> want : {all_whole, some_coarse}) {
      std::vector<std::uint8_t> eights, ones;
      draw_tile_points(lists, art, size, eights, want);
      tile_march_in_lanes(false);
      draw_tile_points(lists, art, size, ones, want);
      tile_march_in_lanes(true);
      std::size_t drawn = 0, apart = 0;
      for (std::size_t i = 0; i < ones.size(); ++i) {
        drawn += ones[i] != role_clear ? 1 : 0;
        apart += ones[i] != eights[i] ? 1 : 0;
      }
      EXPECT_GT(drawn, 20000u) << phase;
      EXPECT_EQ(apart, 0u) << phase << (want.empty() ? " whole" : " some coarse");
    }
  }
}

}  // namespace
}  // namespace kelvane
