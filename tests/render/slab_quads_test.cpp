// The slabs' quads: each covers every tile point whose centre its slab can cover, a tilted slab's
// far more tightly than its box, held to the body; an empty column and a faint fish have none, and a
// quad a decal's point lies under is marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "render/slab_quads.h"

namespace kelvane {
namespace {

constexpr float most = std::numeric_limits<float>::max();

// One fish at 2 points an art pixel, its middle at atlas texel (10, 6), its body from -6 to 6
// points across and -2 to 2 down.
Instance quad_fish() {
  Instance fish;
  fish.size = 2.0f;
  fish.alpha = 1.0f;
  fish.tile = {10.0f, 6.0f};
  fish.body = {-6.0f, -2.0f, 6.0f, 2.0f};
  return fish;
}
const Laid laid{0, 38, 20, 24, 0};

// Whether the centre of point (x, y) of the fish lies inside the quad.
bool inside(const SlabQuad& q, const Instance& fish, int x, int y) {
  const double px = fish.tile[0] + x + 0.5 - q.middle[0], py = fish.tile[1] + y + 0.5 - q.middle[1];
  for (const Vec2f& a : {q.along, q.across}) {
    const double r = double(a[0]) * a[0] + double(a[1]) * a[1];
    if (std::fabs(px * a[0] + py * a[1]) > r) return false;
  }
  return true;
}

// The points a quad covers, row by row, as "x,y" pairs from the fish's middle.
std::vector<std::pair<int, int>> covered(const SlabQuad& q, const Instance& fish) {
  std::vector<std::pair<int, int>> out;
  for (int y = -10; y < 10; ++y) {
    for (int x = -12; x < 12; ++x) {
      if (inside(q, fish, x, y)) out.emplace_back(x, y);
    }
  }
  return out;
}

struct BoxCase {
  const char* name;
  ArtBox box;                                // slab 33's box, art pixels from the middle
  std::vector<std::pair<int, int>> want;     // the points its quad covers
};

TEST(SlabQuads, ASlabWithNoOutlineCoversTheBoxsPointsHeldToTheBody) {
  const Instance fish = quad_fish();
  std::vector<std::pair<int, int>> whole;
  for (int y = -2; y < 2; ++y) {
    for (int x = -6; x < 6; ++x) whole.emplace_back(x, y);
  }
  const std::vector<BoxCase> cases = {
      {"a box on the middle", {-0.3f, -0.3f, 0.3f, 0.3f}, {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}},
      {"a box on one point", {0.2f, -0.3f, 0.3f, 0.3f}, {{0, -1}, {0, 0}}},
      {"a box past the tile held to it", {-50.0f, -50.0f, 50.0f, 50.0f}, whole},
      {"a box between two point centres", {0.3f, 0.3f, 0.45f, 0.45f}, {}},
      {"an empty column", {most, most, -most, -most}, {}},
  };
  for (const BoxCase& c : cases) {
    std::vector<SlabCover> covers(38, SlabCover{{most, most, -most, -most}, std::nullopt});
    covers[33].box = c.box;
    std::vector<SlabQuad> quads;
    slab_quads(std::span(&fish, 1), std::span(&laid, 1), covers, {}, quads);
    ASSERT_EQ(quads.size(), c.want.empty() ? 0u : 1u) << c.name;
    if (quads.empty()) continue;
    EXPECT_EQ(quads[0].instance, 0u) << c.name;
    EXPECT_EQ(quads[0].slab, 33u) << c.name;
    EXPECT_EQ(covered(quads[0], fish), c.want) << c.name;
  }
}

// Turned head-on, a slab spans its column's thickest texel across the screen, held to the body's.
TEST(SlabQuads, ATurnedSlabsBoxSpansItsColumnsThickestTexel) {
  SlabExtents extents;
  extents[0] = {-1.0f, 1.0f, 0.5f};
  extents[1] = {-1.0f, 1.0f, 3.0f};  // a paired fin standing out past the body
  const FishLayout layout = fish_layout(extents, false, 2.0f, false, 0);
  Chain chain;
  for (auto& slab : chain.slabs) slab = {0.0f, 0.0f, 0.0f, std::numbers::pi_v<float> / 2.0f};
  std::vector<SlabCover> covers;
  add_slab_covers(chain, layout, covers);
  ASSERT_EQ(covers.size(), 38u);
  // Half a pixel along times cos(yaw), which is not quite 0, plus the reach and the rounding slack.
  EXPECT_NEAR(covers[0].box.max_x, 0.5f + 0.02f, 1e-6f);
  EXPECT_NEAR(covers[0].box.min_x, -0.5f - 0.02f, 1e-6f);
  EXPECT_NEAR(covers[1].box.max_x, 2.0f + 0.02f, 1e-6f);
  EXPECT_GT(covers[2].box.min_x, covers[2].box.max_x);
}

// A tilted slab's box is far wider than the slab; its quad is turned with it, and covers every
// point whose centre the slab covers.
TEST(SlabQuads, ATiltedSlabsQuadCoversItsPointsAndLittleMore) {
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
  fish.alpha = 1.0f;
  fish.tile = {30.0f, 30.0f};
  fish.body = {-24.0f, -24.0f, 24.0f, 24.0f};
  std::vector<SlabQuad> quads;
  slab_quads(std::span(&fish, 1), std::span(&laid, 1), covers, {}, quads);
  ASSERT_EQ(quads.size(), 1u);
  // The slab's axes on the screen: along it, down its rows and across it.
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  const float ex[2] = {cp * cy, -sp}, ey[2] = {sp * cy, cp}, ew[2] = {-sy, 0.0f};
  const float det = ex[0] * ey[1] - ex[1] * ey[0];
  std::size_t slab_points = 0, quad_points = 0;
  for (std::int32_t y = -24; y < 24; ++y) {
    for (std::int32_t x = -24; x < 24; ++x) {
      quad_points += inside(quads[0], fish, x, y) ? 1 : 0;
      // Whether some point of the slab lies on this point's centre: across it in fine steps, the
      // rest solved for along and down.
      bool in_slab = false;
      for (int step = 0; step <= 100 && !in_slab; ++step) {
        const float w = -1.5f + 3.0f * static_cast<float>(step) / 100.0f;
        const float ax = (static_cast<float>(x) + 0.5f) / 1.5f - 0.3f - w * ew[0];
        const float ay = (static_cast<float>(y) + 0.5f) / 1.5f + 0.2f - w * ew[1];
        const float u = (ax * ey[1] - ay * ey[0]) / det, row = (ex[0] * ay - ex[1] * ax) / det;
        in_slab = std::fabs(u) <= 0.5f && row >= -6.0f && row <= 4.0f;
      }
      if (!in_slab) continue;
      ++slab_points;
      EXPECT_TRUE(inside(quads[0], fish, x, y)) << x << " " << y;
    }
  }
  EXPECT_GT(slab_points, 20u);
  // The box holds the whole grid's worth of points this tall slab leans across; the quad far fewer.
  const ArtBox& box = covers[0].box;
  const float box_points = (box.max_x - box.min_x) * (box.max_y - box.min_y) * 1.5f * 1.5f;
  EXPECT_LT(static_cast<float>(quad_points), 0.7f * box_points);
}

struct DecalCase {
  const char* name;
  std::vector<Posed> slots;  // the fish's first decal slots; the rest unused
  bool marked;               // the quad over points -1 to 0 across, -1 to 0 down, is marked
};

TEST(SlabQuads, AFaintFishHasNoQuadsAndADecalMarksTheQuadsItsPointLiesUnder) {
  std::vector<SlabCover> covers(38, SlabCover{{most, most, -most, -most}, std::nullopt});
  covers[33].box = {-0.3f, -0.3f, 0.3f, 0.3f};
  const std::size_t after = 38 + 19;  // the chain and its turns come first
  const std::vector<DecalCase> cases = {
      {"a decal on the quad", {{0.2f, 0.1f, 1.0f, 7.0f}}, true},           // point (0, 0)
      {"a decal beside it", {{2.9f, 0.0f, 1.0f, 7.0f}}, false},            // point (5, 0)
      {"a later slot on it", {{2.9f, 0.0f, 1.0f, 7.0f}, {-0.4f, -0.4f, 1.0f, 7.0f}}, true},
      {"slots end at a negative role", {{0.0f, 0.0f, 0.0f, -1.0f}, {0.2f, 0.1f, 1.0f, 7.0f}}, false},
  };
  for (const DecalCase& c : cases) {
    std::vector<Posed> posed(after + decal_slots + 1, Posed{0.0f, 0.0f, 0.0f, -1.0f});
    std::copy(c.slots.begin(), c.slots.end(), posed.begin() + std::ptrdiff_t(after));
    Instance fish = quad_fish();
    std::vector<SlabQuad> quads;
    slab_quads(std::span(&fish, 1), std::span(&laid, 1), covers, posed, quads);
    ASSERT_EQ(quads.size(), 1u) << c.name;
    EXPECT_EQ((quads[0].slab & slab_decals) != 0, c.marked) << c.name;
    EXPECT_EQ(quads[0].slab & ~slab_decals, 33u) << c.name;
    fish.alpha = 0.002f;
    slab_quads(std::span(&fish, 1), std::span(&laid, 1), covers, posed, quads);
    EXPECT_TRUE(quads.empty()) << c.name;
  }
}

}  // namespace
}  // namespace kelvane
