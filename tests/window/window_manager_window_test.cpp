// The game's window on a desktop with a window manager, as a player handles it: the window has no
// system frame, so the game tells the manager what a press means. A press on the top strip drags
// the window; a press on an edge, or on a corner (which reaches 16 points along each edge), resizes
// it. The manager (openbox) carries the gesture out; the game then draws its tank over the whole
// new size and notes the size in its session record, and a drag is never taken for a click.
#include <array>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "window/screen_shot.h"
#include "window/window_manager.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int screen_width = 1280;
constexpr int screen_height = 720;

// A press at (x, y) of the window, held while the pointer walks by (dx, dy) on the screen, and let
// go once the window stands where `there` says (or the limit passed): the manager takes the
// pointer only after the game has asked it to, so the pointer keeps stepping until it follows.
bool drag(const XDisplay& display, const std::string& id, int x, int y, int dx, int dy,
          const std::function<bool(const Geometry&)>& there, std::chrono::seconds limit = 60s) {
  const Geometry g = geometry_of(display, id);
  const int from_x = g.x + x;
  const int from_y = g.y + y;
  display.tool({"xdotool", "mousemove", "--sync", std::to_string(from_x), std::to_string(from_y), "mousedown", "1"});
  for (int i = 1; i <= 4; ++i)
    display.tool({"xdotool", "mousemove", std::to_string(from_x + dx * i / 4), std::to_string(from_y + dy * i / 4)});
  int wiggle = 0;
  const bool followed = comes_within([&] {
    // A last step back and forth over the end point: the manager places the window from where the
    // pointer is now, whichever steps it saw.
    const int end_x = from_x + dx + (wiggle++ % 2);
    display.tool({"xdotool", "mousemove", std::to_string(end_x), std::to_string(from_y + dy)});
    display.tool({"xdotool", "mousemove", std::to_string(from_x + dx), std::to_string(from_y + dy)});
    return there(geometry_of(display, id));
  }, limit, 100ms);
  display.tool({"xdotool", "mouseup", "1"});
  return followed;
}

// The share of a grid over the window's rectangle that shows the desktop's colour instead of the
// game's drawing; -1 for a torn picture.
double desktop_share(const Screen& screen, const Geometry& g, std::array<unsigned char, 3> desktop) {
  if (!screen.whole()) return -1.0;
  int same = 0, all = 0;
  for (int y = g.y + 2; y < g.y + g.height - 1; y += 13)
    for (int x = g.x + 2; x < g.x + g.width - 1; x += 17) {
      if (x >= screen.width || y >= screen.height) continue;
      ++all;
      if (screen.at(x, y) == desktop) ++same;
    }
  return all ? double(same) / all : -1.0;
}

// One gesture: where the press lands (points of the window, from its left/top, or from its right
// and bottom edges when negative), how far the pointer walks, and how the window's place and size
// should change.
struct Gesture {
  const char* what;
  int x, y;    // negative: from the right or bottom edge
  int dx, dy;  // the walk
  int move_x, move_y, grow_w, grow_h;
};

// No tips and no Zazirav: nothing of the game's own stands in the top strip but the caption bar.
TEST(WindowManagerWindow, TheTopStripDragsTheWindowAndItsEdgesAndCornersResizeIt) {
  XDisplay display(false, "1280x720x24");
  ASSERT_TRUE(display.ok());
  WindowManager manager(display);
  ASSERT_TRUE(manager.ok()) << manager.err();
  TempFolder home, state, shots;
  // The desktop's colour, before any window covers it.
  const std::array<unsigned char, 3> desktop = screenshot(display, screen_width, screen_height, shots.path()).at(2, 2);
  Settings s = parse_settings("");
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.transparent = false;
  write_file_bytes(state.path() / "settings", settings_text(s));
  GameRun game(display, {"--size", "640x400", "--at", "200,100", "--demo", "40"}, home.path(),
               {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err() << manager.err();
  ASSERT_TRUE(comes_within([&] { return geometry_of(display, *id).width == 640; })) << game.err();
  const auto keep = [&](const std::string& name) {
    if (const char* folder = std::getenv("KELVANE_SHOTS"))
      display.tool({"import", "-window", "root", (fs::path(folder) / ("manager-" + name + ".png")).string()});
  };
  const Geometry opened = geometry_of(display, *id);
  keep("0-opened");

  const Gesture gestures[] = {
      // The 40-point strip along the top, away from the caption's buttons at the right, moves it.
      {"the top strip", 200, 20, 150, 90, 150, 90, 0, 0},
      // 12 points from the right edge and 3 from the bottom: the corner reaches along the edge.
      {"the bottom right corner", -12, -3, 120, 80, 0, 0, 120, 80},
      {"the left edge", 3, 200, -100, 0, -100, 0, 100, 0},
      // Within 6 points of the top the edge wins over the strip.
      {"the top edge", 320, 2, 0, -60, 0, -60, 0, 60},
      {"the top left corner", 10, 3, 40, 30, 40, 30, -40, -30},
  };
  for (const Gesture& step : gestures) {
    SCOPED_TRACE(step.what);
    const Geometry before = geometry_of(display, *id);
    const int x = step.x >= 0 ? step.x : before.width + step.x;
    const int y = step.y >= 0 ? step.y : before.height + step.y;
    const auto there = [&](const Geometry& g) {
      return g.x == before.x + step.move_x && g.y == before.y + step.move_y && g.width == before.width + step.grow_w &&
             g.height == before.height + step.grow_h;
    };
    EXPECT_TRUE(drag(display, *id, x, y, step.dx, step.dy, there))
        << step.what << " did not take the window along\n" << game.err() << manager.err();
    // The pointer off the window again, so the next press starts from rest.
    display.tool({"xdotool", "mousemove", "4", "4"});
  }
  keep("1-handled");

  // Where the window ended: every gesture added up (each walk keeps the pointer on the screen).
  const Geometry end = geometry_of(display, *id);
  EXPECT_EQ(end.x, opened.x + 150 - 100 + 40);
  EXPECT_EQ(end.y, opened.y + 90 - 60 + 30);
  EXPECT_EQ(end.width, 640 + 120 + 100 - 40);
  EXPECT_EQ(end.height, 400 + 80 + 60 - 30);

  // The tank fills the new size: nowhere inside the window does the desktop show.
  double share = -1.0;
  comes_within([&] {
    share = desktop_share(screenshot(display, screen_width, screen_height, shots.path()), end, desktop);
    return share == 0.0;
  }, 60s, 250ms);
  keep("2-filled");
  EXPECT_EQ(share, 0.0) << "the desktop shows through part of the resized window";

  // The record notes the tank's new size; no press of the gestures counted as a click.
  const fs::path data = state.path();
  EXPECT_TRUE(comes_within([&] {
    for (const auto& line : record_lines(data))
      if (line.is_object() && line.value("k", "") == "resize" && line.value("w", 0) == end.width &&
          line.value("h", 0) == end.height)
        return true;
    return false;
  })) << "no resize line of " << end.width << "x" << end.height << "\n" << game.err();
  EXPECT_EQ(count_events(record_lines(data), "click", "k", "click"), 0) << "a drag was taken for a click";
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

// Under the manager the caption's maximise button fills the screen with the window, and the tank
// with it; a maximised window has no resize edges, so a press dragged from its edge leaves it as it
// is; the button then restores the window to its place and size.
TEST(WindowManagerWindow, TheMaximiseButtonFillsTheScreenWithoutResizeEdgesAndRestores) {
  XDisplay display(false, "1280x720x24");
  ASSERT_TRUE(display.ok());
  WindowManager manager(display);
  ASSERT_TRUE(manager.ok()) << manager.err();
  TempFolder home, state;
  Settings s = parse_settings("");
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.transparent = false;
  write_file_bytes(state.path() / "settings", settings_text(s));
  GameRun game(display, {"--size", "640x400", "--at", "300,200", "--demo", "40"}, home.path(),
               {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err() << manager.err();
  ASSERT_TRUE(comes_within([&] { return geometry_of(display, *id).width == 640; })) << game.err();
  const Geometry restored = geometry_of(display, *id);
  const fs::path data = state.path();

  ASSERT_TRUE(click_caption(display, *id, data, 64, 20)) << "the maximise button took no click\n" << game.err();
  EXPECT_TRUE(comes_within([&] {
    const Geometry g = geometry_of(display, *id);
    return g.x == 0 && g.y == 0 && g.width == screen_width && g.height == screen_height;
  })) << "the window did not fill the screen\n" << game.err() << manager.err();
  EXPECT_TRUE(record_comes(data, "resize", "w", screen_width)) << game.err();

  // A press at the left edge, dragged: the window stays as it is (given a few seconds to change).
  EXPECT_FALSE(drag(display, *id, 3, 300, 120, 0, [&](const Geometry& g) { return g.width != screen_width; }, 5s))
      << "a maximised window resized from its edge";

  ASSERT_TRUE(click_caption(display, *id, data, 64, 20)) << "the restore button took no click\n" << game.err();
  EXPECT_TRUE(comes_within([&] {
    const Geometry g = geometry_of(display, *id);
    return g.x == restored.x && g.y == restored.y && g.width == restored.width && g.height == restored.height;
  })) << "the window did not come back to its place and size\n" << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test
