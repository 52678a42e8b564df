// The window's own frame under a window manager, as a player uses it: the caption's minimise button
// hides the window, which draws nothing until it is brought back; a maximised window's buttons
// reach up to the screen's top edge, and its close button into the corner, which ends the game.
// And a window of another program in front of the game keeps the pointer from it: resting there
// over the game's menu button is no rest on the button; the window moved, the button is where it went.
#include <array>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "window/beneath_window.h"
#include "window/perf_lines.h"
#include "window/screen_shot.h"
#include "window/window_manager.h"
#include "window/x_display.h"
#include "window/x_viewer.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;

constexpr int screen_width = 1280;
constexpr int screen_height = 720;

// The state the manager keeps for the window ("Normal", "Iconic"), empty when it keeps none.
std::string wm_state(const XDisplay& display, const std::string& id) {
  const std::string out = display.tool({"xprop", "-id", id, "WM_STATE"});
  const std::string label = "window state: ";
  const std::size_t at = out.find(label);
  if (at == std::string::npos) return {};
  const std::size_t from = at + label.size();
  return out.substr(from, out.find('\n', from) - from);
}

bool viewable(const XDisplay& display, const std::string& id) {
  return display.tool({"xwininfo", "-id", id}).find("Map State: IsViewable") != std::string::npos;
}

// The pointer comes to rest at (x, y) with a last small step onto it, as a hand does.
void rest_at(Viewer& viewer, int x, int y) {
  viewer.move_on_screen(x - 2, y);
  viewer.move_on_screen(x, y);
}

// The game on a desktop with a window manager, its frames counted in a performance log; no tips and
// no Zazirav, so nothing of the game's own stands over the caption bar or the menu button.
struct ManagedGame {
  XDisplay display{false, "1280x720x24"};
  WindowManager manager{display};
  TempFolder home, state;
  fs::path perf = home.path() / "perf.jsonl";
  std::optional<GameRun> game;
  std::optional<std::string> id;

  ManagedGame(int x, int y) {
    if (!display.ok() || !manager.ok()) return;
    Settings s = parse_settings("");
    s.tips = Tips::Off;
    s.zazirav_away = true;
    s.transparent = false;
    write_file_bytes(state.path() / "settings", settings_text(s));
    game.emplace(display,
                 std::vector<std::string>{"--size", "640x400", "--at", std::to_string(x) + "," + std::to_string(y),
                                          "--demo", "40"},
                 home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(),
                                          "KELVANE_PERF=" + perf.string()});
    id = display.wait_for_window();
    if (id && !comes_within([&] { return geometry_of(display, *id).width == 640; })) id.reset();
  }
  std::string err() const { return (game ? game->err() : std::string()) + manager.err(); }
  // Started, shown by the manager and drawn once: every test's first step.
  ::testing::AssertionResult drew(std::size_t* seen) const {
    if (!display.ok()) return ::testing::AssertionFailure() << "no display";
    if (!manager.ok()) return ::testing::AssertionFailure() << manager.err();
    if (!id) return ::testing::AssertionFailure() << err();
    if (!perf_line_comes(perf, 0, true, seen)) return ::testing::AssertionFailure() << "the tank never drew\n" << err();
    return ::testing::AssertionSuccess();
  }
  void keep(const std::string& name) const {
    if (const char* folder = std::getenv("KELVANE_SHOTS"))
      display.tool({"import", "-window", "root", (fs::path(folder) / ("frame-" + name + ".png")).string()});
  }
};

// Restored and then maximised: the minimise button hides the window (the manager iconifies it) and
// the game draws nothing while it is hidden; brought back as a taskbar would, it draws again, in
// the size it had. Maximised, the buttons are hit at the window's top edge (y 1), which is a
// resize edge of a restored window, and the close button in the very corner: the game ends.
TEST(WindowFrameWindow, TheCaptionsMinimiseHidesTheWindowUntilBroughtBackAndTheCornerCloses) {
  ManagedGame run(300, 200);
  std::size_t seen = 0;
  ASSERT_TRUE(run.drew(&seen));
  const XDisplay& display = run.display;
  const std::string& id = *run.id;
  const fs::path data = run.state.path();

  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    const std::string step = maximised ? "maximised" : "restored";
    if (maximised) {
      ASSERT_TRUE(click_caption(display, id, data, 64, 20)) << "the maximise button took no click\n" << run.err();
      ASSERT_TRUE(comes_within([&] {
        const Geometry g = geometry_of(display, id);
        return g.x == 0 && g.y == 0 && g.width == screen_width && g.height == screen_height;
      })) << "the window did not fill the screen\n" << run.err();
    }
    const Geometry before = geometry_of(display, id);
    run.keep(step + "-0-shown");
    // The minimise button's middle: 104 points from the right edge.
    ASSERT_TRUE(click_caption(display, id, data, 104, maximised ? 1 : 20)) << "minimise took no click\n" << run.err();
    EXPECT_TRUE(comes_within([&] { return wm_state(display, id) == "Iconic" && !viewable(display, id); }))
        << "the window did not hide\n" << run.err();
    run.keep(step + "-1-minimised");
    // A whole interval of the log without a frame (the one that straddles the press may hold some).
    seen = perf_lines(run.perf).size();
    EXPECT_TRUE(perf_line_comes(run.perf, seen, false, &seen)) << "the hidden window kept drawing\n"
                                                              << file_bytes(run.perf) << run.err();

    display.tool({"xdotool", "windowactivate", id});
    EXPECT_TRUE(comes_within([&] { return wm_state(display, id) == "Normal" && viewable(display, id); }))
        << "the window did not come back\n" << run.err();
    EXPECT_TRUE(perf_line_comes(run.perf, seen, true, &seen)) << "the window came back but draws nothing\n"
                                                             << file_bytes(run.perf) << run.err();
    EXPECT_TRUE(comes_within([&] {
      const Geometry g = geometry_of(display, id);
      return g.x == before.x && g.y == before.y && g.width == before.width && g.height == before.height;
    })) << "the window came back in another place or size\n" << run.err();
    run.keep(step + "-2-back");
  }

  // The close button reaches the corner of a maximised window: one point in from the top and the right.
  ASSERT_TRUE(click_caption(display, id, data, 1, 1)) << "the corner took no click\n" << run.err();
  EXPECT_EQ(run.game->finish(0), 0) << run.err();
  const auto lines = record_lines(data);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().value("k", ""), "end") << "the run's record was not ended";
}

// Another program's window stands in front of the game's bottom-right corner, where its menu
// button is. The pointer resting there, over the other window, is not over the game: for a whole
// interval of the performance log in which the game drew, the menu button's rest (1.2 s) never
// opened the menu. Once that window has gone, the same rest opens it.
TEST(WindowFrameWindow, APointerOverAWindowInFrontOfTheGameIsNotTheGames) {
  ManagedGame run(200, 100);
  // The game under way first: a pointer already resting where a window opens has not moved to it.
  std::size_t seen = 0;
  ASSERT_TRUE(run.drew(&seen));
  const XDisplay& display = run.display;
  const fs::path data = run.state.path();
  Viewer viewer(display);
  ASSERT_NE(viewer.x, nullptr);
  // The menu button's middle, 40 points in from the right and the bottom edge.
  const Geometry g = geometry_of(display, *run.id);
  const int cog_x = g.x + g.width - 40;
  const int cog_y = g.y + g.height - 40;
  const Window front = map_window(viewer.x, cog_x - 100, cog_y - 90, 200, 160);
  const std::array<unsigned char, 3> front_colour{0x33, 0x66, 0x99};
  const auto in_front = [&] {
    const Screen s = viewer.screen(screen_width, screen_height);
    return s.whole() && s.at(cog_x, cog_y) == front_colour;
  };
  ASSERT_TRUE(comes_within(in_front)) << "the other window did not come in front of the game\n" << run.err();
  seen = perf_lines(run.perf).size();
  rest_at(viewer, cog_x, cog_y);
  run.keep("front-0-covered");
  ASSERT_TRUE(perf_line_comes(run.perf, seen, true, &seen)) << run.err();
  ASSERT_TRUE(perf_line_comes(run.perf, seen, true, &seen)) << run.err();
  EXPECT_FALSE(has_event(record_lines(data), "panel", "open", true))
      << "a rest over the other window opened the game's menu\n" << run.err();

  XDestroyWindow(viewer.x, front);
  XSync(viewer.x, False);
  ASSERT_TRUE(comes_within([&] { return !in_front(); })) << run.err();
  rest_at(viewer, cog_x, cog_y);
  EXPECT_TRUE(record_comes(data, "panel", "open", true)) << "the rest on the menu button opened nothing\n"
                                                         << run.err();
  run.keep("front-1-gone");
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.err();
}

// The game keeps where its window lies on the screen until the server says it moved: moved by the
// window manager after the game drew, a rest on its menu button in the new place opens the menu.
TEST(WindowFrameWindow, AMovedWindowsMenuButtonTakesTheRestInItsNewPlace) {
  ManagedGame run(100, 80);
  std::size_t seen = 0;
  ASSERT_TRUE(run.drew(&seen));
  const XDisplay& display = run.display;
  const fs::path data = run.state.path();
  Viewer viewer(display);
  ASSERT_NE(viewer.x, nullptr);
  const Geometry before = geometry_of(display, *run.id);
  display.tool({"xdotool", "windowmove", *run.id, std::to_string(before.x + 400), std::to_string(before.y + 220)});
  ASSERT_TRUE(comes_within([&] { return geometry_of(display, *run.id).x == before.x + 400; }))
      << "the window did not move\n" << run.err();
  const Geometry g = geometry_of(display, *run.id);
  ASSERT_EQ(g.y, before.y + 220);
  // Frames drawn in the new place before the pointer comes.
  seen = perf_lines(run.perf).size();
  ASSERT_TRUE(perf_line_comes(run.perf, seen, true, &seen)) << run.err();
  rest_at(viewer, g.x + g.width - 40, g.y + g.height - 40);
  run.keep("moved-0-rest");
  EXPECT_TRUE(record_comes(data, "panel", "open", true)) << "the rest on the moved window's menu button opened nothing\n"
                                                         << run.err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.err();
}

}  // namespace
}  // namespace kelvane::test
