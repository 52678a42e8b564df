// Edge scrolling in the real window under Xvfb: the pointer resting by the bottom edge of the
// collection's dive view scrolls it down, and resting by its top edge scrolls it back up to where
// it began, and no further.
#include <optional>

#include <gtest/gtest.h>

#include "window/menu_walk.h"

namespace kelvane::test {
namespace {

// On the 800 x 1000 tank (window points): the dive view's scroll bar, whose thumb stands at the top
// of its track while the page is at its top; a point just inside the page's bottom and its top
// edge, left of the species' bubbles (a rest on one opens its card).
constexpr int bar_x = 775, track_top = 220, track_bottom = 970;
constexpr int edge_x = 222, bottom_y = 950, top_y = 236;

// Where the scroll bar's thumb begins (window points); none before the page is drawn.
std::optional<int> thumb_top(const MenuWalk& run) {
  const Screen s = run.shot();
  if (!s.whole()) return std::nullopt;
  for (int y = track_top; y < track_bottom; ++y) {
    const auto p = s.at(run.place.x + bar_x, run.place.y + y);
    if (int(p[0]) + int(p[1]) + int(p[2]) > 170) return y;
  }
  return std::nullopt;
}

TEST(EdgeScrollWindow, RestingByTheDiveViewsEdgesScrollsItDownAndBackToTheTop) {
  MenuWalk run("menu_tab=collection\ncollection_tab=dive\ntips=off\nzazirav_away=true\n", {"--demo", "0", "--panel"});
  ASSERT_TRUE(run.ready()) << run.err();
  ASSERT_TRUE(run.panel_becomes(true)) << run.err();
  run.move(100, 900);
  std::optional<int> top;
  ASSERT_TRUE(comes_within([&] { return (top = thumb_top(run)).has_value(); })) << "no scroll bar";

  run.move(edge_x, bottom_y);
  EXPECT_TRUE(comes_within([&] { return thumb_top(run).value_or(0) > *top + 60; }))
      << "resting by the bottom edge did not scroll down";

  run.move(edge_x, top_y);
  EXPECT_TRUE(comes_within([&] { return thumb_top(run) == top; })) << "resting by the top edge did not scroll back";
  EXPECT_EQ(run.game->finish(), 0) << run.err();
}

}  // namespace
}  // namespace kelvane::test
