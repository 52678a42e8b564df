// The controls around the glass panel, played in the real window under Xvfb with the pointer and
// clicks: the menu button that shows after the pointer moves and goes after a rest, its quick fan
// starting and stopping the focus timer with the timer's pill beside the button; and, with the
// panel open, the side list moving to another place, the back button returning there, the corner
// buttons' names shown on a rest, auto resize fitting the window and a click on quit ending the game;
// and the catch lab's hints over the closed panel's tank.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"

#include "window/x_viewer.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int screen_width = 1280;
constexpr int screen_height = 720;

// The game on a display of its own, Zazirav away, its data in a playtest folder of the test's own.
struct FrameGame {
  XDisplay display{false, "1280x720x24"};
  Viewer viewer{display};
  TempFolder home, state;
  std::optional<GameRun> game;
  std::optional<std::string> id;
  Geometry place;

  FrameGame(const std::function<void(Settings&)>& prepare, std::vector<std::string> args) {
    if (!display.ok()) return;
    Settings s;
    s.tips = Tips::Off;
    s.zazirav_away = true;
    prepare(s);
    write_file_bytes(state.path() / "settings", settings_text(s));
    // The pointer starts off the window, in the screen's far corner.
    viewer.move_on_screen(screen_width - 2, screen_height - 2);
    game.emplace(display, args, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    id = display.wait_for_window();
    if (id) place = geometry_of(display, *id);
  }

  bool ready() const { return id.has_value() && place.width > 0; }
  std::string err() const { return game ? game->err() : std::string(); }
  void move(int x, int y) const { viewer.move(*id, x, y); }
  void click(int x, int y) const {
    display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(x), std::to_string(y), "click", "1"});
  }
  Screen shot() const { return viewer.screen(screen_width, screen_height); }
  ScreenRect rect(int x, int y, int width, int height) const { return {place.x + x, place.y + y, width, height}; }
  Settings saved() const { return read_settings(state.path() / "settings"); }
};

// Pixels of a rectangle in the accent's seafoam (the gear, the timer's digits, an enabled arrow):
// the water, the glass and a faded icon are far darker.
int seafoam_pixels(const Screen& s, ScreenRect r) {
  if (!s.whole()) return 0;
  int n = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, s.height); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, s.width); ++x) {
      const auto p = s.at(x, y);
      if (p[1] >= 150 && p[2] >= 130 && int(p[0]) + 40 <= int(p[1])) ++n;
    }
  return n;
}

// Pixels lit like the glass's text.
int text_pixels(const Screen& s, ScreenRect r) {
  if (!s.whole()) return 0;
  int n = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, s.height); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, s.width); ++x) {
      const auto p = s.at(x, y);
      if (int(p[0]) + int(p[1]) + int(p[2]) > 450) ++n;
    }
  return n;
}

// Whether the pictures come to show what `seen` asks of them.
bool shows(const FrameGame& run, const std::function<bool(const Screen&)>& seen, std::chrono::seconds limit = 60s) {
  return comes_within([&] { return seen(run.shot()); }, limit, 20ms);
}

// On an 800 x 600 tank with the menu button in the bottom right corner, set to hidden: the button
// (48 points at 736, 536) shows once the pointer has moved over the tank and is gone again after
// a rest of ten seconds. The quick fan opened over it holds the focus timer (centred 104 points
// out, at 30 degrees from the vertical); a rest on it offers "25 min" and "50 min", a click on
// the first starts the timer and its pill of time left stands left of the button; the fan then
// offers "stop", whose click stops it and takes the pill away.
TEST(PanelFrameWindow, TheMenuButtonShowsAfterAMoveAndItsFanStartsAndStopsTheFocusTimer) {
  FrameGame run([](Settings& s) { s.cog_opacity = 0; }, {"--size", "800x600", "--demo", "0"});
  ASSERT_TRUE(run.ready()) << run.err();
  const ScreenRect button = run.rect(740, 540, 40, 40);
  const ScreenRect timer_item = run.rect(690, 452, 36, 36);
  const ScreenRect fifty = run.rect(510, 458, 48, 24);     // the second option, "50 min"
  const ScreenRect stop = run.rect(620, 458, 54, 24);      // "stop", where "25 min" ends too
  const ScreenRect pill = run.rect(684, 550, 44, 20);      // the time left, left of the button
  ASSERT_TRUE(record_comes(run.state.path(), "launch", "prestige", 0)) << run.err();
  EXPECT_EQ(seafoam_pixels(run.shot(), button), 0) << "the hidden button showed before the pointer came";

  run.move(400, 300);
  run.move(404, 302);
  EXPECT_TRUE(shows(run, [&](const Screen& s) { return seafoam_pixels(s, button) > 20; }))
      << "the button never showed after the pointer moved\n" << run.err();
  EXPECT_TRUE(shows(run, [&](const Screen& s) { return seafoam_pixels(s, button) == 0; }))
      << "the button stayed after the pointer rested\n" << run.err();

  // Into the fan: on the button its items open at once, its own rest takes longer than the way out.
  const auto rest_on_timer = [&] {
    run.move(760, 560);
    const bool fan = shows(run, [&](const Screen& s) { return seafoam_pixels(s, timer_item) > 10; });
    run.move(708, 470);
    return fan;
  };
  ASSERT_TRUE(rest_on_timer()) << "the quick fan never opened\n" << run.err();
  ASSERT_TRUE(shows(run, [&](const Screen& s) { return text_pixels(s, fifty) > 20; }))
      << "the focus timer offered no lengths\n" << run.err();
  run.click(636, 470);
  EXPECT_TRUE(err_comes(*run.game, "kelvane: focus-timer")) << run.err();
  run.move(400, 300);
  EXPECT_TRUE(shows(run, [&](const Screen& s) { return seafoam_pixels(s, pill) > 15; }))
      << "no pill of time left beside the button\n" << run.err();

  ASSERT_TRUE(rest_on_timer()) << "the quick fan never opened again\n" << run.err();
  // "stop" alone: the timer item's own name, shown while the rest runs, reaches further left.
  const ScreenRect left_of_stop = run.rect(576, 458, 32, 24);
  ASSERT_TRUE(shows(run, [&](const Screen& s) {
    return text_pixels(s, stop) > 20 && text_pixels(s, fifty) == 0 && text_pixels(s, left_of_stop) == 0;
  }))
      << "the running timer offered no stop\n" << run.err();
  run.click(646, 470);
  EXPECT_TRUE(record_comes(run.state.path(), "click", "did", "focus", 2)) << run.err();
  run.move(400, 300);
  EXPECT_TRUE(shows(run, [&](const Screen& s) { return seafoam_pixels(s, pill) == 0; }))
      << "the pill stayed after the timer stopped\n" << run.err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.err();
}

// An 1100 x 700 window with the menu open on the Aquarium: the side list stands left of the
// panel. A click on its Collection row opens the Collection, remembered; the back button, faint
// until then, lights and a rest on it names it and goes back to the Aquarium. A rest on quit only
// names it; a rest on auto resize fits the window; a click on quit ends the game.
TEST(PanelFrameWindow, TheSideListMovesTheBackButtonReturnsAndTheCornerButtonsFitAndQuit) {
  FrameGame run([](Settings&) {}, {"--size", "1100x700", "--demo", "0", "--panel"});
  ASSERT_TRUE(run.ready()) << run.err();
  ASSERT_TRUE(record_comes(run.state.path(), "panel", "open", true)) << run.err();
  // The corner buttons run leftwards from the top right: close, the two report buttons, auto
  // resize, restart, quit and back, 48 points each and 8 apart, on the row 44 points down.
  const auto centre_x = [&](int i) { return run.place.width - 16 - 48 - i * 56 + 24; };
  const ScreenRect back = run.rect(centre_x(6) - 16, 52, 32, 32);
  const auto tooltip = [&](int i) { return run.rect(centre_x(i) - 28, 104, 56, 24); };
  run.move(700, 140);
  ASSERT_TRUE(shows(run, [&](const Screen& s) { return text_pixels(s, run.rect(40, 120, 120, 40)) > 20; }))
      << "the side list never showed\n" << run.err();
  EXPECT_EQ(seafoam_pixels(run.shot(), back), 0) << "back lit with nowhere to go back to";

  run.click(104, 181);
  EXPECT_TRUE(comes_within([&] { return run.saved().menu_tab == Place::Collection; })) << run.err();
  EXPECT_TRUE(record_comes(run.state.path(), "panel", "tab", "collection")) << run.err();
  run.move(700, 140);
  EXPECT_TRUE(shows(run, [&](const Screen& s) { return seafoam_pixels(s, back) > 20; }))
      << "back never lit\n" << run.err();

  int named = 0;
  run.move(centre_x(6), 68);
  EXPECT_TRUE(comes_within([&] {
    named = std::max(named, text_pixels(run.shot(), tooltip(6)));
    return count_events(record_lines(run.state.path()), "panel", "tab", "aquarium") >= 2;
  })) << "the rest on back never went back\n" << run.err();
  EXPECT_GT(named, 15) << "back showed no name while the pointer rested on it";

  run.move(centre_x(5), 68);
  EXPECT_TRUE(shows(run, [&](const Screen& s) { return text_pixels(s, tooltip(5)) > 15; }))
      << "quit showed no name after a rest\n" << run.err();
  EXPECT_TRUE(run.game->running()) << "a rest on quit ended the game\n" << run.err();

  run.move(centre_x(3), 68);
  EXPECT_TRUE(comes_within([&] { return geometry_of(run.display, *run.id).width != 1100; }))
      << "a rest on auto resize left the window as it was\n" << run.err();
  run.place = geometry_of(run.display, *run.id);
  run.click(centre_x(5), 68);
  EXPECT_TRUE(comes_within([&] { return !run.game->running(); })) << "a click on quit left the game running";
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.err();
  EXPECT_TRUE(has_event(record_lines(run.state.path()), "end", "k", "end")) << run.err();
}

// The catch lab on an 800 x 600 tank with the menu closed: its key hints stand as chips centred at
// the bottom, the lowest 40 points up and each above it 28 higher. "o" adds the rings' line under
// the two (the key line climbs a row), and "p" pauses the lab, which the key line then says first.
TEST(PanelFrameWindow, TheCatchLabsHintsGainTheRingsLineAndSayPaused) {
  FrameGame run([](Settings&) {}, {"--size", "800x600", "--demo", "0", "--catch-lab"});
  ASSERT_TRUE(run.ready()) << run.err();
  // The left ends of the key line on its two rows, of the rings' line, and of the paused key line.
  const ScreenRect keys_low = run.rect(132, 536, 70, 16);
  const ScreenRect keys_high = run.rect(132, 508, 70, 16);
  const ScreenRect rings = run.rect(226, 564, 30, 16);
  const ScreenRect paused = run.rect(92, 508, 28, 16);
  run.move(400, 300);
  ASSERT_TRUE(shows(run, [&](const Screen& s) { return text_pixels(s, keys_low) > 20; }))
      << "the lab's hints never showed\n" << run.err();
  EXPECT_EQ(text_pixels(run.shot(), paused), 0);

  run.display.tool({"xdotool", "key", "o"});
  EXPECT_TRUE(shows(run, [&](const Screen& s) { return text_pixels(s, keys_high) > 20 && text_pixels(s, rings) > 10; }))
      << "\"o\" added no rings' line under the hints\n" << run.err();
  run.display.tool({"xdotool", "key", "p"});
  EXPECT_TRUE(shows(run, [&](const Screen& s) { return text_pixels(s, paused) > 10; }))
      << "the paused lab's hints did not say so\n" << run.err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.err();
}

}  // namespace
}  // namespace kelvane::test
