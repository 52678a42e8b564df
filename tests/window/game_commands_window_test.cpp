// The game's own commands pressed in the real window, the menu open where the settings left it on
// an 800 x 1000 tank of a 1280 x 1100 screen: the Window page's "float on top" switch, the panel's
// fit, quit and restart buttons, and the Appearance page's "advanced" glass with its copy and paste.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "window/screen_shot.h"
#include "window/settings_playtest.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

// The panel's round buttons above the side list, 67 points down, counted from the window's right edge.
constexpr int buttons_y = 67;
constexpr int quit_from_right = 321;
constexpr int restart_from_right = 264;
constexpr int fit_from_right = 209;

void click(const SettingsPlaytest& run, int x, int y) {
  run.display.tool({"xdotool", "mousemove", "--window", *run.id, std::to_string(x), std::to_string(y), "click", "1"});
}

Settings on_page(Category page) {
  Settings s;
  s.tips = Tips::Off;
  s.menu_tab = Place::Settings;
  s.settings_tab = page;
  return s;
}

// "float on top" is saved and recorded as every switch is; fit gives the window 80 % of the screen
// in its middle; the power button ends the game, its record closed as a quit.
TEST(GameCommandsWindow, FloatOnTopIsSavedAndRecordedFitCentresAndThePowerButtonQuits) {
  SettingsPlaytest run(on_page(Category::Window));
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  ASSERT_TRUE(run.panel_drawn) << run.game->err();
  const std::filesystem::path& data = run.state.path();

  click(run, 733, 348);
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.above; })) << run.game->err();
  EXPECT_TRUE(record_comes(data, "setting", "pref", "switch_above")) << run.game->err();

  click(run, 800 - fit_from_right, buttons_y);
  Geometry fitted;
  EXPECT_TRUE(comes_within([&] {
    fitted = geometry_of(run.display, *run.id);
    return fitted.width == 1024 && fitted.height == 880;
  })) << fitted.width << "x" << fitted.height;
  EXPECT_EQ(fitted.x, 128);
  EXPECT_EQ(fitted.y, 110);

  // The buttons keep their place from the right edge of the fitted window.
  EXPECT_TRUE(comes_within([&] {
    click(run, fitted.width - quit_from_right, buttons_y);
    return comes_within([&] { return !run.game->running(); }, std::chrono::seconds(3));
  })) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  const auto lines = record_lines(data);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().value("k", ""), "end");
  EXPECT_EQ(lines.back().value("reason", ""), "quit");
  EXPECT_TRUE(has_event(lines, "click", "did", "toggle_above"));
}

// Appearance's "advanced" segment shows the glass dials; "copy" puts the glass line on the
// clipboard, a dial's arrow changes the glass (saved), and "paste" brings the copied glass back
// (saved), each note said on standard error.
TEST(GameCommandsWindow, TheAdvancedGlassIsCopiedChangedAndPastedBack) {
  SettingsPlaytest run(on_page(Category::Appearance));
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  ASSERT_TRUE(run.panel_drawn) << run.game->err();
  const float first = run.saved().glass.liquid;

  click(run, 574, 259);  // "advanced"
  // The copy button shows once the segment has changed the page; click until the note comes.
  EXPECT_TRUE(comes_within([&] {
    click(run, 642, 864);  // "copy"
    return err_comes(*run.game, "kelvane: Glass settings copied\n", 1, std::chrono::seconds(3));
  })) << run.game->err();
  click(run, 736, 348);  // the liquid's forward arrow
  EXPECT_TRUE(run.saved_when([&](const Settings& s) { return s.glass.liquid > first; })) << run.game->err();
  click(run, 722, 864);  // "paste"
  EXPECT_TRUE(err_comes(*run.game, "kelvane: Glass settings pasted\n")) << run.game->err();
  EXPECT_TRUE(run.saved_when([&](const Settings& s) { return s.glass.liquid == first; })) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
}

// The restart button ends this run, its record closed as a quit, and starts the game again with
// the same options: a new window and a new session record in the same data folder.
TEST(GameCommandsWindow, TheRestartButtonStartsTheGameAgain) {
  SettingsPlaytest run(on_page(Category::Window));
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  ASSERT_TRUE(run.panel_drawn) << run.game->err();
  const std::filesystem::path& data = run.state.path();

  EXPECT_TRUE(comes_within([&] {
    click(run, 800 - restart_from_right, buttons_y);
    return comes_within([&] { return !run.game->running(); }, std::chrono::seconds(3));
  })) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();

  // The game started again shows its window (the display may give it the old one's id); the test
  // ends it by the window's process.
  const std::optional<std::string> again = run.display.wait_for_window();
  ASSERT_TRUE(again) << run.game->err();
  const std::string pid = run.display.tool({"xdotool", "getwindowpid", *again});
  EXPECT_TRUE(record_comes(data, "launch", "aquarium", "caught", 2)) << run.game->err();
  EXPECT_EQ(count_events(record_lines(data), "end", "reason", "quit"), 1);
  const auto ends = [&] {
    int n = 0;
    for (const auto& line : record_lines(data)) n += line.is_object() && line.value("k", "") == "end";
    return n;
  };
  const int again_pid = std::atoi(pid.c_str());
  ASSERT_GT(again_pid, 0) << pid;
  ::kill(again_pid, SIGTERM);
  EXPECT_TRUE(comes_within([&] { return ends() == 2; }));
}

}  // namespace
}  // namespace kelvane::test
