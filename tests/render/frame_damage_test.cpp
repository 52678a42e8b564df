// Where a frame draws again: the rectangles joined (or one cut out of another) until none overlap,
// rounded out to the layer's points, and the whole target once they would cover half of it; quads
// that came or went redraw only where they lie, not every quad after them.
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
      {"one reaching far past another keeps only its part outside it",
       {{0, 0, 200, 100}, {190, 40, 100, 10}},
       1,
       {{0, 0, 200, 100}, {200, 40, 90, 10}}},
      {"a bar through another is cut either side of it",
       {{100, 100, 100, 100}, {50, 140, 200, 20}},
       1,
       {{100, 100, 100, 100}, {50, 140, 50, 20}, {200, 140, 50, 20}}},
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

Quad box_at(float x, float y) {
  Quad q;
  q.rect = {x, y, 20.0f, 20.0f};
  return q;
}

struct ShiftCase {
  const char* name;
  std::vector<float> last;  // each quad's x; same x, same quad
  std::vector<float> now;
  std::vector<GpuRect> want;  // where the second frame draws
};

TEST(FrameDamage, QuadsThatCameOrWentRedrawOnlyWhereTheyLie) {
  const View view{.size = {800.0f, 600.0f}, .dpr = 1.0f};
  const auto at = [](float x) { return merge_damage({quad_reach(box_at(x, 100.0f), 1.0f, glass_look_liquid)}, {0, 0, 800, 600}, 1, 24); };
  const std::vector<ShiftCase> cases = {
      {"the same quads", {0, 100, 200}, {0, 100, 200}, {}},
      {"one came between", {0, 200, 300}, {0, 100, 200, 300}, at(100)},
      {"one went from between", {0, 100, 200, 300}, {0, 200, 300}, at(100)},
      {"one came first", {200, 300}, {100, 200, 300}, at(100)},
      {"one came last", {200, 300}, {200, 300, 400}, at(400)},
      {"one moved between", {0, 100, 300}, {0, 120, 300}, merge_damage({at(100)[0], at(120)[0]}, {0, 0, 800, 600}, 1, 24)},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer renderer;
    Glass glass;
    FrameDamage damage;
    std::vector<Quad> quads;
    for (const float x : c.last) quads.push_back(box_at(x, 100.0f));
    glass.fish_marker = static_cast<std::uint32_t>(quads.size());
    take_damage(damage, view, renderer, glass, quads);
    quads.clear();
    for (const float x : c.now) quads.push_back(box_at(x, 100.0f));
    glass.fish_marker = static_cast<std::uint32_t>(quads.size());
    take_damage(damage, view, renderer, glass, quads);
    EXPECT_FALSE(damage.whole);
    EXPECT_EQ(damage.rects, c.want);
  }
}

TEST(FrameDamage, AnIndexIntoTheQuadsFollowsTheQuadsAroundIt) {
  std::vector<Quad> last, now;
  for (const float x : {0.0f, 200.0f, 300.0f}) last.push_back(box_at(x, 0.0f));
  for (const float x : {0.0f, 100.0f, 200.0f, 300.0f}) now.push_back(box_at(x, 0.0f));
  const QuadShift shift = quad_shift(last, now);
  EXPECT_TRUE(shift.maps(0, 0));
  EXPECT_TRUE(shift.maps(1, 1)) << "the end of the leading quads";
  EXPECT_TRUE(shift.maps(1, 2)) << "the start of the trailing quads";
  EXPECT_TRUE(shift.maps(2, 3));
  EXPECT_TRUE(shift.maps(3, 4)) << "the list's end";
  EXPECT_TRUE(shift.maps(9, 4)) << "past the end is the end";
  EXPECT_FALSE(shift.maps(2, 2)) << "a trailing quad's index that did not move with it";
  EXPECT_FALSE(shift.maps(0, 1));
}

}  // namespace
}  // namespace kelvane
