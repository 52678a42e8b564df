// Where a frame draws again: the rectangles joined (or one cut out of another) until none overlap,
// rounded out to the layer's points, and the whole target once they would cover half of it; quads
// that came or went redraw only where they lie, not every quad after them; under a frost, a blur
// made again redraws only the panel near what changed, and live frames keep the blur while the fish
// under it moved too little to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/frame_damage.h"
#include "render/glass_passes.h"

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

// One school fish under a wide frost, frame by frame.
struct FrostedTank {
  View view{.size = {1000.0f, 800.0f}, .dpr = 1.0f};
  Renderer renderer;
  Glass glass;
  FrameDamage damage;
  std::vector<Quad> quads;

  explicit FrostedTank(bool live) {
    damage.keep_frost = live;
    Quad frost;
    frost.kind = quad_frost;
    frost.rect = {100.0f, 100.0f, 600.0f, 400.0f};
    frost.shape = {8.0f, 16.0f};
    quads.push_back(frost);
    glass.frost = true;
    const auto [bw, bh] = blurred_size(1000, 800);
    glass.blur_scissors = blur_scissors(frost_holes(quads), bw, bh, blur_strength(1.0f).reach);
  }

  // The fish's centre this frame; `alpha` changes it without moving it.
  void frame(float x, float y, float alpha = 1.0f) {
    FrameLists& lists = renderer.lists;
    Instance fish;
    fish.center = {x, y};
    fish.zoom = 1.0f;
    fish.alpha = alpha;
    fish.reach = {-10.0f, -5.0f, 10.0f, 5.0f};
    lists.instances = {fish};
    lists.laid = {Laid{}};
    lists.posed.assign(decal_slots + 1, Posed{});
    lists.count = lists.school_count = 1;
    take_damage(damage, view, renderer, glass, quads);
  }

  bool drawn_at(float x, float y) const {
    const auto in = [&](const GpuRect& r) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; };
    return damage.whole || std::ranges::any_of(damage.rects, in);
  }
};

TEST(FrameDamage, ARecordingMakesTheBlurWheneverTheTankUnderItChanged) {
  FrostedTank tank(false);
  tank.frame(400.0f, 300.0f);
  tank.frame(401.0f, 300.0f);
  EXPECT_FALSE(tank.damage.whole);
  EXPECT_TRUE(tank.damage.blur);
  // The frost is drawn again only near the fish, as far as the blur spreads it.
  EXPECT_TRUE(tank.drawn_at(401.0f, 300.0f));
  EXPECT_FALSE(tank.drawn_at(130.0f, 130.0f)) << "a corner of the frost far from the fish";
  EXPECT_FALSE(tank.drawn_at(650.0f, 470.0f));
}

TEST(FrameDamage, ALiveFrostKeepsItsBlurUntilWhatLiesBehindMovedEnough) {
  const float limit = blur_drift_limit(1.0f);
  FrostedTank tank(true);
  tank.frame(400.0f, 300.0f);
  ASSERT_TRUE(tank.damage.whole);
  // Small moves inside the frost's middle, past the frames it is kept whatever moved: the blur is
  // kept and the window shows nothing new.
  for (std::uint32_t i = 1; i <= least_blur_hold; ++i) {
    tank.frame(400.0f + 0.5f * float(i), 300.0f);
    EXPECT_FALSE(tank.damage.blur) << i;
    EXPECT_TRUE(tank.damage.rects.empty()) << i;
    EXPECT_TRUE(tank.damage.tank_rects.empty()) << "drawn in the scene before the next blur, not now";
  }
  tank.frame(400.0f + limit, 300.0f);
  EXPECT_FALSE(tank.damage.blur) << "moved no more than the limit since the blur was made";
  // Past the limit since the blur was made: made again, the scene drawn where the fish was hidden,
  // the frost drawn again round it.
  tank.frame(402.0f + limit, 300.0f);
  EXPECT_TRUE(tank.damage.blur);
  EXPECT_FALSE(tank.damage.whole);
  EXPECT_TRUE(tank.drawn_at(402.0f + limit, 300.0f));
  const auto scene_has = [&](float x) {
    return std::ranges::any_of(tank.damage.tank_rects, [&](const GpuRect& r) { return x >= r.x && x < r.x + r.width; });
  };
  EXPECT_TRUE(scene_has(401.0f)) << "where the fish was while the blur was kept";
  EXPECT_FALSE(tank.drawn_at(130.0f, 130.0f));
  // Kept again, then the fish stands still: the blur catches up at once.
  tank.frame(403.0f + limit, 300.0f);
  EXPECT_FALSE(tank.damage.blur);
  tank.frame(403.0f + limit, 300.0f);
  EXPECT_TRUE(tank.damage.blur) << "a kept blur stays behind a tank that stopped";
  EXPECT_TRUE(tank.drawn_at(403.0f + limit, 300.0f));
  tank.frame(403.0f + limit, 300.0f);
  EXPECT_TRUE(unchanged(tank.damage));
}

// The frost's rim shows the blur alone, as its middle does: a fish moving just inside its straight
// edge, or in the middle's height just inside its side, is hidden while the blur is kept; one across
// the edge is drawn again.
TEST(FrameDamage, ALiveFrostHidesAFishUnderItsRimAsUnderItsMiddle) {
  struct Case {
    float x, y;
    bool hidden;
  };
  for (const Case c : {Case{400.0f, 110.0f, true}, Case{115.0f, 300.0f, true}, Case{400.0f, 101.0f, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    FrostedTank tank(true);
    tank.frame(c.x, c.y);
    ASSERT_TRUE(tank.damage.whole);
    tank.frame(c.x + 1.0f, c.y);
    EXPECT_FALSE(tank.damage.blur);
    EXPECT_EQ(tank.damage.rects.empty(), c.hidden);
    EXPECT_EQ(tank.damage.tank_rects.empty(), c.hidden);
  }
}

TEST(FrameDamage, ALiveFrostKeepsAFreshBlurForThreeFramesHoweverFarTheFishMoved) {
  const float far = 3.0f * blur_drift_limit(1.0f);
  FrostedTank tank(true);
  tank.frame(400.0f, 300.0f);
  ASSERT_TRUE(tank.damage.blur);
  for (std::uint32_t i = 1; i <= least_blur_hold; ++i) {
    tank.frame(400.0f + float(i) * far, 300.0f);
    EXPECT_FALSE(tank.damage.blur) << i;
  }
  tank.frame(400.0f + float(least_blur_hold + 1) * far, 300.0f);
  EXPECT_TRUE(tank.damage.blur);
}

TEST(FrameDamage, ALiveFrostIsMadeAgainAfterAFewFramesOfChangeThatDoesNotMove) {
  FrostedTank tank(true);
  tank.frame(400.0f, 300.0f);
  std::uint32_t kept = 0;
  for (int i = 1; i <= 20; ++i) {
    tank.frame(400.0f, 300.0f, 1.0f - 0.01f * float(i));
    if (tank.damage.blur) break;
    ++kept;
  }
  EXPECT_TRUE(tank.damage.blur);
  EXPECT_EQ(kept, most_blur_age);
}

TEST(FrameDamage, AKeptBlurStillDrawsAFishAtTheFrostsEdge) {
  // Near the frost's edge the sharp tank shows beside the frost: drawn again though the blur is kept.
  FrostedTank tank(true);
  tank.frame(105.0f, 300.0f);
  tank.frame(106.0f, 300.0f);
  EXPECT_FALSE(tank.damage.blur);
  EXPECT_TRUE(tank.drawn_at(106.0f, 300.0f));
}

}  // namespace
}  // namespace kelvane
