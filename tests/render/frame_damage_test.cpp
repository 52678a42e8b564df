// Where a frame draws again: the rectangles joined until none overlap, rounded out to the layer's
// points, and the whole target once they would cover half of it.
#include <gtest/gtest.h>

#include <vector>

#include "render/frame_damage.h"

namespace kelvane {
namespace {

struct MergeCase {
  const char* name;
  std::vector<GpuRect> rects;
  std::uint32_t align;
  std::vector<GpuRect> want;
};

TEST(FrameDamage, RectanglesJoinUntilNoneOverlap) {
  const GpuRect bounds{0, 0, 400, 300};
  const std::vector<MergeCase> cases = {
      {"apart", {{10, 10, 20, 20}, {100, 100, 10, 10}}, 1, {{10, 10, 20, 20}, {100, 100, 10, 10}}},
      {"touching stay apart", {{10, 10, 20, 20}, {30, 10, 20, 20}}, 1, {{10, 10, 20, 20}, {30, 10, 20, 20}}},
      {"overlapping join", {{10, 10, 20, 20}, {25, 25, 20, 20}}, 1, {{10, 10, 35, 35}}},
      {"a join that meets a third", {{0, 0, 10, 10}, {20, 0, 10, 10}, {5, 5, 20, 2}}, 1, {{0, 0, 30, 10}}},
      {"clipped to the target", {{-5, -5, 10, 10}, {395, 295, 10, 10}}, 1, {{0, 0, 5, 5}, {395, 295, 5, 5}}},
      {"outside the target", {{500, 10, 10, 10}}, 1, {}},
      {"rounded out to the layer's points", {{3, 5, 4, 4}}, 2, {{2, 4, 6, 6}}},
      {"half the target or more is all of it", {{0, 0, 400, 160}}, 1, {bounds}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(merge_damage(c.rects, bounds, c.align, 24), c.want);
  }
  std::vector<GpuRect> many;
  for (int i = 0; i < 30; ++i) many.push_back({i * 12, 0, 4, 4});
  EXPECT_EQ(merge_damage(many, bounds, 1, 24), std::vector<GpuRect>{bounds}) << "past the most rectangles";
}

TEST(FrameDamage, AQuadReachesAsFarAsItsShadowAndLens) {
  Quad plain;
  plain.rect = {100.0f, 50.0f, 40.0f, 20.0f};
  const GpuRect p = quad_reach(plain, 1.0f, glass_look_liquid);
  EXPECT_LE(p.x, 99);
  EXPECT_GE(p.x + p.width, 141);
  Quad glass = plain;
  glass.kind = quad_glass;
  glass.lens = {200.0f, 60.0f, 30.0f, 0.0f};  // a lens 30 px round, past the card
  const GpuRect g = quad_reach(glass, 2.0f, glass_look_liquid);
  EXPECT_LE(g.x, 100 - 34);
  EXPECT_GE(g.x + g.width, 100 + 200 + 30);
  EXPECT_LE(g.y, 50 + 60 - 30);
}

}  // namespace
}  // namespace kelvane
