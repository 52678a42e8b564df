// Edge scrolling and the wheel in the real window under Xvfb: the pointer resting by the bottom edge
// of the collection's dive view scrolls it down, and resting by its top edge scrolls it back up to
// where it began, and no further; the menu opened from its button, by the page's bottom edge, opens
// at the page's top and scrolls only once the pointer comes into the edge again; and a wheel notch
// moves a small window's page by about a row.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "window/menu_walk.h"

namespace kelvane::test {
namespace {

// On the 800 x 1000 tank (window points): the dive view's scroll bar, whose thumb stands at the top
// of its track while the page is at its top; a point just inside the page's bottom and its top
// edge, left of the species' bubbles (a rest on one opens its card).
constexpr int bar_x = 775, track_top = 220, track_bottom = 970;
constexpr int edge_x = 222, bottom_y = 950, top_y = 236;
// The menu button in the tank's bottom right corner, within the page's bottom edge zone.
constexpr int cog_x = 768, cog_y = 968;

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

TEST(EdgeScrollWindow, TheMenuOpensAtItsTopAndScrollsOnlyOnceThePointerComesIntoTheEdge) {
  MenuWalk run("menu_tab=collection\ncollection_tab=dive\ntips=off\nzazirav_away=true\n", {"--demo", "0"});
  ASSERT_TRUE(run.ready()) << run.err();
  run.click(cog_x, cog_y);
  ASSERT_TRUE(run.panel_becomes(true)) << run.err();
  ASSERT_TRUE(comes_within([&] { return thumb_top(run).has_value(); })) << "no scroll bar";
  // The panel's contents slide up and fade in as it opens, the bar's thumb with them: the bar is read
  // once it has come to rest. Left resting where it opened the menu, the pointer scrolls nothing: the
  // thumb rests at the top and stays there.
  const ScreenRect bar = run.rect(bar_x - 4, track_top, 8, track_bottom - track_top);
  run.settled(bar);
  const std::optional<int> top = thumb_top(run);
  ASSERT_TRUE(top.has_value()) << "no scroll bar";
  EXPECT_LT(*top, track_top + 12) << "the page did not open at its top";
  run.settled(bar);
  EXPECT_EQ(thumb_top(run), top) << "the pointer that opened the menu scrolled the page";

  run.move(edge_x, bottom_y);
  EXPECT_TRUE(comes_within([&] { return thumb_top(run).value_or(0) > *top + 60; }))
      << "the pointer brought into the edge did not scroll";
  EXPECT_EQ(run.game->finish(), 0) << run.err();
}

// How far the lit pixels of `r` moved up from `before` to `after`, in whole points: the shift under
// which most of them meet.
int shift_up(const Screen& before, const Screen& after, ScreenRect r) {
  int best = 0, most = -1;
  for (int s = 0; s < r.height / 2; ++s) {
    int met = 0;
    for (int y = r.y; y + s < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) met += lit_pixel(before.at(x, y + s)) && lit_pixel(after.at(x, y)) ? 1 : 0;
    if (met > most) {
      most = met;
      best = s;
    }
  }
  return best;
}

// In a 400 x 300 window the menu's page is a few rows high: one notch of the wheel moves it by about
// a row (its tab rows stand 48 points apart), not past several.
TEST(EdgeScrollWindow, AWheelNotchMovesASmallWindowsPageByAboutARow) {
  MenuWalk run("menu_tab=aquarium\ncollection_tab=school\ntips=off\nzazirav_away=true\n",
               {"--demo", "0", "--panel", "--size", "400x300"});
  ASSERT_TRUE(run.ready()) << run.err();
  ASSERT_TRUE(run.panel_becomes(true)) << run.err();
  const ScreenRect page = run.rect(40, 120, 320, 160);
  run.move(200, 200);
  const Screen before = run.settled(page);
  run.display.tool({"xdotool", "click", "5"});
  ASSERT_TRUE(run.changes_from(before, page)) << "the wheel did not move the page";
  const int moved = shift_up(before, run.settled(page), page);
  EXPECT_GE(moved, 24) << "a notch moved the page " << moved << " points";
  EXPECT_LE(moved, 72) << "a notch moved the page " << moved << " points";
  EXPECT_EQ(run.game->finish(), 0) << run.err();
}

}  // namespace
}  // namespace kelvane::test
