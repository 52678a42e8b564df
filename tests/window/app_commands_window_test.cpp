#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "text_match.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/sdl_desktop.h"
#include "temp_folder.h"
#include "x_display.h"
#include "window/settings_playtest.h"
#include "window/window_start.h"

// It brings Xlib, whose macros would clash with the game's names: it comes last.
#include "window/beneath_window.h"

namespace kelvane::test {
namespace {

int depth_of(const XDisplay& display, const std::string& id) {
  const auto m = first_match(display.tool({"xwininfo", "-id", id}), "Depth:\\s+(\\d+)");
  return m ? std::stoi((*m)[1]) : -1;
}

// Clicks where the pointer rests until the game has ended (a click that comes too early lands on
// the open water); whether it ended.
bool click_until_the_end(const XDisplay& display, const GameRun& game) {
  return comes_within([&] {
    display.tool({"xdotool", "click", "1"});
    return comes_within([&] { return !game.running(); }, std::chrono::seconds(2));
  });
}

WindowStart window_start(testing_support::FakeTuningHost& host) {
  WindowStart start;
  start.run.size = {640, 480};
  start.run.size_given = true;
  start.run.demo = 20;
  start.school = make_school_source(start.run.demo, start.run.seed, start.cast, {});
  start.tuning_host = &host;
  return start;
}

// A reset of the Window page with the window see-through turns it off as the switch does: the
// window is made again, opaque.
TEST(AppCommandsWindow, AResetOfTheWindowPageRemakesASeeThroughWindow) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  ::setenv("DISPLAY", display.name().c_str(), 1);
  auto desktop = SdlDesktop::start();
  ASSERT_TRUE(desktop) << desktop.error().message;
  testing_support::FakeTuningHost host;
  WindowStart start = window_start(host);
  start.settings.transparent = true;
  {
    App app;
    ASSERT_TRUE(start_app(app, start, **desktop));
    const auto first = display.wait_for_window();
    ASSERT_TRUE(first);
    if (!app.shell.overlay.see_through) GTEST_SKIP() << "the display offers no see-through window";
    EXPECT_EQ(depth_of(display, *first), 32);

    run_command(app, command::Reset{ResetTarget{ResetTarget::Kind::Page, Category::Window}});
    EXPECT_FALSE(app.settings.transparent);
    EXPECT_FALSE(app.shell.overlay.see_through);
    const auto second = display.wait_for_window();
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(depth_of(display, *second), 24);
  }
  desktop->reset();
  ::unsetenv("DISPLAY");
}

// The caption bar's close button, 24 points from the right and 20 down, ends the game (exit 0), the
// record's click saying where it landed.
TEST(AppCommandsWindow, TheCaptionsCloseButtonEndsTheGame) {
  PlainGame run;
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  const XDisplay& display = run.display;
  GameRun& game = *run.game;
  const std::string& id = *run.id;
  const std::filesystem::path& data = run.data;
  display.tool({"xdotool", "mousemove", "--window", id, "776", "20"});
  // The bar fades in over a quarter second of frames, which a loaded machine draws slowly: a click
  // before it shows lands on open water, so click again until the game ends.
  EXPECT_TRUE(click_until_the_end(display, game)) << game.err();
  EXPECT_EQ(game.finish(0), 0) << game.err();
  const auto lines = record_lines(data);
  EXPECT_TRUE(has_event(lines, "click", "did", "caption")) << game.err();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().value("k", ""), "end");
}

// The first run lets the clicks through; once Shift+Esc has taken them back they are the window's,
// so the caption bar fades in at the top and its close button ends the game.
TEST(AppCommandsWindow, AfterTheBackKeysTheCaptionsCloseButtonEndsTheGame) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  Beneath beneath(display);
  ASSERT_NE(beneath.display, nullptr);
  TempFolder home;  // no settings: the first run, with click-through on
  GameRun game(display, {"--size", "800x600", "--demo", "20"}, home.path());
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  ASSERT_TRUE(keys_asked_for(game)) << game.err();
  ASSERT_TRUE(chord_becomes(beneath.display, escape_key, ShiftMask, false)) << game.err();
  display.tool({"xdotool", "key", "shift+Escape"});
  ASSERT_TRUE(chord_becomes(beneath.display, escape_key, ShiftMask, true)) << game.err();
  display.tool({"xdotool", "mousemove", "--window", *id, "776", "20"});
  EXPECT_TRUE(click_until_the_end(display, game)) << game.err();
  EXPECT_EQ(game.finish(0), 0) << game.err();
  EXPECT_TRUE(has_event(record_lines(home.path() / ".local/share/kelvane"), "click", "did", "caption")) << game.err();
}

// In a playtest with the menu open on Settings, Window (as the settings remember it), a click on the
// menu button's opacity arrow forward, where record_panel puts CogOpacity(Next) on an 800 x 1000
// tank, steps it from 40 to 50: recorded as a `setting` event for the menu button, and saved. The
// game is ended as soon as the record has the change, without waiting for the file: its end saves
// what it still held.
TEST(AppCommandsWindow, AClickOnTheMenuButtonsOpacityArrowSavesAndRecordsIt) {
  Settings settings;
  settings.menu_tab = Place::Settings;
  settings.settings_tab = Category::Window;
  SettingsPlaytest run(settings);
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  ASSERT_TRUE(run.panel_drawn) << run.game->err();
  run.display.tool({"xdotool", "mousemove", "--window", *run.id, "738", "576", "click", "1"});
  EXPECT_TRUE(record_comes(run.state.path(), "setting", "pref", "menu_button")) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  EXPECT_EQ(run.saved().cog_opacity, 50);
}

// Zazirav in the window starts from the settings: with the tips on, a click on the "Zazirav's tips"
// switch (where record_panel puts Switch(Tips) on the Zazirav page of an 800 x 1000 tank) turns
// them off, saved. A guide that began from a recording's silence would turn them on.
TEST(AppCommandsWindow, TheTipsSwitchStartsFromTheSavedAnswer) {
  Settings settings;
  settings.menu_tab = Place::Settings;
  settings.settings_tab = Category::Zazirav;
  settings.tips = Tips::On;
  SettingsPlaytest run(settings);
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  ASSERT_TRUE(run.panel_drawn) << run.game->err();
  run.display.tool({"xdotool", "mousemove", "--window", *run.id, "740", "348", "click", "1"});
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.tips != Tips::On; })) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  EXPECT_EQ(run.saved().tips, Tips::Off);
  EXPECT_TRUE(has_event(record_lines(run.state.path()), "setting", "pref", "switch_tips")) << run.game->err();
}

}  // namespace
}  // namespace kelvane::test
