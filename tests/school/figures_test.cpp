/*
 * Tests the ready-made figures, the position of a figure's place as it turns, and the sharing out
 * of places among fish. The sharing is a greedy walk: the closest pair of fish and place is
 * settled first, then the next closest pair whose fish and place are both still free. Small cases
 * are worked by hand, and larger ones are compared with a slow walk over all the pairs, kept here
 * as the reference.
 */
#include "school/figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>
#include <vector>

#include "base/hash.h"
#include "school/figure_glyphs.h"

namespace kelvane {
namespace {

TEST(ShowFigures, PointCountsOfEachFigure) {
  struct Case {
    ShowFigureKind kind;
    std::uint32_t minutes;
    std::size_t points;
  };
  // Minute 0 is drawn as "12:00", so the count for the time holds for that text and changes with
  // the digits shown. Three layers a cell make 129 from 43 cells and 135 from 45.
  for (const Case c : {Case{ShowFigureKind::Hello, 0, 129}, Case{ShowFigureKind::Time, 0, 135},
                       Case{ShowFigureKind::Heart, 0, 96}, Case{ShowFigureKind::Spiral, 0, 60}}) {
    const FigureRequest f = show_figure_points(c.kind, c.minutes, {500, 300}, 1000, 600);
    EXPECT_EQ(f.places.size(), c.points) << static_cast<int>(c.kind);
    EXPECT_EQ(f.hold, 20.0f);
    // The spin is in radians a second, so a hold of 20 seconds turns the spiral by 9 radians, a
    // little under one and a half turns.
    EXPECT_EQ(f.spin, c.kind == ShowFigureKind::Spiral ? 0.45f : 0.0f);
    EXPECT_EQ(f.anchor, FigureAnchor(FigureAnchorPoint{500, 300}));
  }
}

TEST(ShowFigures, HelloIsFiveRowsOfNineteen) {
  const auto rows = text_to_glyph_rows("HELLO");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 5u);
  for (const std::string& row : *rows) EXPECT_EQ(row.size(), 19u);
}

TEST(ShowFigures, SpiralRunsFrom30To228PointsOutOnAWideTank) {
  const FigureRequest f = show_figure_points(ShowFigureKind::Spiral, 0, {500, 300}, 1000, 600);
  float lo = 1e9f, hi = 0.0f;
  for (const FigurePoint& p : f.places) {
    // Places are offsets from the anchor, so their length is already the distance from the centre
    // and (500, 300) must not be subtracted.
    lo = std::fmin(lo, std::hypot(p.x, p.y));
    hi = std::fmax(hi, std::hypot(p.x, p.y));
  }
  EXPECT_NEAR(lo, 30.0f, 1e-3f);
  EXPECT_NEAR(hi, 228.0f, 1e-3f);
}

TEST(ShowFigures, ClockText) {
  struct Case {
    std::uint32_t minutes;
    const char* text;
  };
  // The input counts minutes from midnight and the clock runs on 12 hours: 785 is 13 * 60 + 5,
  // shown as 1:05, with no leading zero on the hour but one on the minutes. Hour 0 and hour 12
  // both show as 12.
  for (const Case c :
       {Case{720, "12:00"}, Case{59, "12:59"}, Case{1439, "11:59"}, Case{0, "12:00"}, Case{785, "1:05"}}) {
    EXPECT_EQ(clock_text(c.minutes), c.text);
  }
}

TEST(FigurePointAt, StillFigureStaysPutTurningOneTurns) {
  FigureRequest f;
  f.places = {{10, 0, 0, 1}};
  f.elapsed = 5.0f;
  EXPECT_EQ(figure_point_at(f, 0, {100, 100}), (Vec2{110, 100}));
  f.spin = std::numbers::pi_v<float> / 5.0f;  // half a turn in 5 s
  // The angle is spin times elapsed, here exactly pi, so the offset (10, 0) turns to (-10, 0) and
  // lands at x = 90. Sine and cosine round, hence the tolerance.
  const Vec2 p = figure_point_at(f, 0, {100, 100});
  EXPECT_NEAR(p.x, 90.0f, 1e-4f);
  EXPECT_NEAR(p.y, 100.0f, 1e-4f);
}

TEST(AssignFigurePoints, FewFishSpreadOverThePointsNearestFirst) {
  std::vector<Vec2> points;
  for (int k = 0; k < 10; ++k) points.push_back({10.0f * k, 0});
  const std::vector<Vec2> fish{{60, 1}, {0, 1}, {31, 1}};
  const auto taken = assign_figure_points(fish, points);
  ASSERT_EQ(taken.size(), 3u);
  // With 3 fish for 10 points, only points 0, 3 and 6 are on offer, from j * 10 / 3 rounded down.
  // The fish at x = 60, 0 and 31 each stand beside one of them.
  EXPECT_EQ(taken[0], 6u);
  EXPECT_EQ(taken[1], 0u);
  EXPECT_EQ(taken[2], 3u);
}

TEST(AssignFigurePoints, OnATieTheEarlierFishWinsAndLeftoverFishGetNone) {
  const std::vector<Vec2> points{{0, 0}};
  const std::vector<Vec2> fish{{-5, 0}, {5, 0}};
  const auto taken = assign_figure_points(fish, points);
  // Both fish are 5 away from the only point, so order in the list decides and the second fish is
  // left without one.
  EXPECT_EQ(taken[0], 0u);
  EXPECT_FALSE(taken[1]);
}

// The walk as the design puts it: every (fish, candidate) pair, sorted stably by distance.
std::vector<std::optional<std::uint64_t>> walk_all_pairs(const std::vector<Vec2>& fish,
                                                         const std::vector<Vec2>& points) {
  std::vector<std::size_t> candidates;
  for (std::size_t j = 0; j < std::min(fish.size(), points.size()); ++j) {
    // Too few fish to fill the figure are spread along the whole of it: 7 fish and 100 points give
    // 0, 14, 28, 42, 57, 71 and 85. Multiplying before dividing keeps that spacing. With no fish
    // the loop does not run, so there is no division by zero.
    candidates.push_back(fish.size() >= points.size() ? j : j * points.size() / fish.size());
  }
  struct Pair {
    float d2;
    std::size_t fish, point;
  };
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < fish.size(); ++i) {
    for (const std::size_t k : candidates) {
      const Vec2 d = points[k] - fish[i];
      // Squared distance sorts the same way as distance and needs no root. Pairs are added by fish
      // and then by point, and the stable sort keeps that order on a tie, so the earlier fish
      // wins, then the earlier point.
      pairs.push_back({d.x * d.x + d.y * d.y, i, k});
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.d2 < b.d2; });
  std::vector<std::optional<std::uint64_t>> taken(fish.size());
  std::vector<bool> used(points.size());
  for (const Pair& pair : pairs) {
    // A pair counts only while both sides are free. Passing over used ones gives each fish at most
    // one point and each point at most one fish.
    if (taken[pair.fish] || used[pair.point]) continue;
    taken[pair.fish] = pair.point;
    used[pair.point] = true;
  }
  return taken;
}

TEST(AssignFigurePoints, MatchesTheWalkOverEveryPairSortedByDistance) {
  struct Case {
    std::size_t fish, points;
    float fish_spread = 20.0f;  // fish stand on whole points of a square this wide, and so do
    float point_spread = 20.0f; // the points, from its corner
    bool line = false;          // the points stand one above the other instead
  };
  // A fixed starting value gives the same positions on each run, so a mismatch can be repeated.
  std::uint64_t stream = 3;
  // Coarse coordinates, so equal distances are common and the tie rules are exercised. The
  // larger cases are searched through a grid of the points: fish among them, fish far off one
  // side of them, points all on one line.
  const auto at = [&](float spread) {
    const float x = std::floor(spread * splitmix_draw(stream));
    return Vec2{x, std::floor(spread * splitmix_draw(stream))};
  };
  // The cases cover more fish than points, fewer, and equal numbers. At a spread of 3.0e5 the
  // squared distances pass what a float can hold exactly, so the two walks agree only if they also
  // order the rounded values alike.
  for (const Case c : {Case{40, 25}, Case{25, 40}, Case{30, 30}, Case{7, 100}, Case{400, 300, 40.0f, 30.0f},
                       Case{300, 500, 60.0f, 60.0f}, Case{500, 200, 1280.0f, 60.0f}, Case{250, 250, 3.0e5f, 8.0f},
                       Case{200, 120, 50.0f, 20.0f, true}}) {
    std::vector<Vec2> fish(c.fish), points(c.points);
    for (Vec2& v : fish) v = at(c.fish_spread);
    for (std::size_t k = 0; k < points.size(); ++k) points[k] = c.line ? Vec2{10.0f, static_cast<float>(k)} : at(c.point_spread);
    EXPECT_EQ(assign_figure_points(fish, points), walk_all_pairs(fish, points)) << c.fish << " x " << c.points;
  }
}

}  // namespace
}  // namespace kelvane
