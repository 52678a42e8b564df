// Click-through in the real window: on the first run the back keys are registered and clicks on
// open water pass through the tank to the window beneath; once the back keys are pressed they stay
// on the tank.
#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/x_display.h"

// It brings Xlib, whose macros would clash with the game's names: it comes last.
#include "window/beneath_window.h"

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

TEST(ClickThroughWindow, AClickOnOpenWaterReachesTheWindowBeneathUntilTheBackKeys) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  Beneath beneath(display);
  ASSERT_NE(beneath.display, nullptr);
  TempFolder home;  // no settings: the first run, with click-through on
  GameRun game(display, {"--size", "800x600", "--demo", "20"}, home.path());
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  display.tool({"xdotool", "mousemove", "--window", *id, "400", "380"});
  // The style is set with the first frames: a click before them may still be the window's.
  ASSERT_TRUE(screen_moves(beneath.display, window_area(beneath.display, *id), 60s)) << game.err();

  // The frames keep the style: a click while it passes lands beneath.
  int passed = 0;
  for (int i = 0; i < 50 && passed == 0; ++i) {
    display.tool({"xdotool", "click", "1"});
    passed = beneath.presses(200ms);
  }
  ASSERT_GT(passed, 0) << game.err();
  const auto data = home.path() / ".local/share/kelvane";
  EXPECT_FALSE(has_event(record_lines(data), "click", "did", "nothing")) << "a passed click is none of the game's";

  display.tool({"xdotool", "key", "shift+Escape"});
  // The game lets the back keys go as it takes the clicks back; the frames after that hold them.
  ASSERT_TRUE(chord_becomes(beneath.display, escape_key, ShiftMask, true)) << game.err();
  ASSERT_TRUE(screen_moves(beneath.display, window_area(beneath.display, *id), 60s)) << game.err();
  (void)beneath.presses(100ms);  // any late press of the loop above
  // The tank swims on: the point may hold a fish or a visitor by now, so whatever the click did, it is
  // the game's once its record holds a click there.
  display.tool({"xdotool", "mousemove", "--window", *id, "410", "380", "click", "1"});
  ASSERT_TRUE(record_comes(data, "click", "x", 410)) << "the game took the click\n" << game.err();
  EXPECT_EQ(beneath.presses(100ms), 0) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  EXPECT_TRUE(has_event(record_lines(data), "click", "x", 410)) << game.err();
}

// The menu open on Settings, Window, with click-through off. Its switch turns click-through on: the
// back keys are held and a click on open water reaches the window beneath. Turned off again, the
// keys are let go (another client can grab them). On once more, Shift+Esc takes the clicks back.
TEST(ClickThroughWindow, TheMenusSwitchTurnsClickThroughOnAndOff) {
  XDisplay display(false, "1280x1100x24");
  ASSERT_TRUE(display.ok());
  Beneath beneath(display);
  ASSERT_NE(beneath.display, nullptr);
  Display* x = beneath.display;
  TempFolder home, state;
  Settings settings;
  settings.menu_tab = Place::Settings;
  settings.settings_tab = Category::Window;
  settings.through = false;
  write_file_bytes(state.path() / "settings", settings_text(settings));
  GameRun game(display, {"--size", "800x1000", "--demo", "20", "--panel"}, home.path(),
               {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  ASSERT_TRUE(keys_asked_for(game)) << game.err();
  ASSERT_TRUE(chord_becomes(x, letter_l_key, ControlMask | Mod1Mask, false)) << "the game is up\n" << game.err();
  const auto through_saved = [&](bool on) {
    return comes_within([&] { return read_settings(state.path() / "settings").through == on; }, 3s);
  };
  // Where record_panel puts Switch(Through) on an 800 x 1000 tank. While clicks pass, the window
  // takes them back only once a frame has seen the pointer over the panel: rest it there first.
  const auto turn_switch = [&](bool on) {
    return comes_within([&] {
      display.tool({"xdotool", "mousemove", "--window", *id, "740", "396"});
      if (!screen_moves(x, window_area(x, *id), 30s)) return false;  // frames that have seen the pointer
      display.tool({"xdotool", "click", "1"});
      return through_saved(on);
    });
  };
  // Open water, above the side list.
  const auto click_water = [&] { display.tool({"xdotool", "mousemove", "--window", *id, "100", "90", "click", "1"}); };

  ASSERT_TRUE(turn_switch(true)) << game.err();
  ASSERT_TRUE(chord_becomes(x, escape_key, ShiftMask, false)) << game.err();
  int passed = 0;
  for (int i = 0; i < 20 && passed == 0; ++i) {
    click_water();
    passed = beneath.presses(300ms);
  }
  EXPECT_GT(passed, 0) << game.err();

  ASSERT_TRUE(turn_switch(false)) << game.err();
  EXPECT_TRUE(chord_becomes(x, escape_key, ShiftMask, true)) << "switched off, the keys are let go\n" << game.err();

  ASSERT_TRUE(turn_switch(true)) << game.err();
  ASSERT_TRUE(chord_becomes(x, escape_key, ShiftMask, false)) << game.err();
  display.tool({"xdotool", "key", "shift+Escape"});
  EXPECT_TRUE(chord_becomes(x, escape_key, ShiftMask, true)) << game.err();
  ASSERT_TRUE(screen_moves(x, window_area(x, *id), 60s)) << game.err();
  (void)beneath.presses(300ms);
  // Any click the game takes is in its record, whatever it did.
  const int taken = count_events(record_lines(state.path()), "click", "k", "click");
  click_water();
  ASSERT_TRUE(record_comes(state.path(), "click", "k", "click", taken + 1)) << "the game took the click\n"
                                                                            << game.err();
  EXPECT_EQ(beneath.presses(100ms), 0) << "the back keys took the clicks back\n" << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  EXPECT_EQ(game.err().find("could not be registered"), std::string::npos) << game.err();
}

// A floating tank with click-through off. An ordinary small window made active is no fullscreen
// program: the tank keeps its clicks and the back keys stay free. A window covering the whole
// monitor is one: the tank floats above it and lets the clicks through to it (the back keys held)
// until it leaves the front.
TEST(ClickThroughWindow, OnlyAWindowCoveringTheMonitorCountsAsFullscreen) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  Beneath beneath(display);
  ASSERT_NE(beneath.display, nullptr);
  TempFolder home;
  const auto data = home.path() / ".local/share/kelvane";
  std::filesystem::create_directories(data);
  Settings settings;
  settings.above = true;
  settings.through = false;
  settings.transparent = true;
  write_file_bytes(data / "settings", settings_text(settings));
  GameRun game(display, {"--size", "800x600", "--demo", "20"}, home.path());
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  Display* x = beneath.display;
  ASSERT_TRUE(keys_asked_for(game)) << game.err();
  ASSERT_TRUE(chord_becomes(x, letter_l_key, ControlMask | Mod1Mask, false)) << "the game is up\n" << game.err();

  // The tank lies from 240 to 1040 across: the small window sits beside it.
  const Window small = map_window(x, 1060, 20, 200, 150);
  XSetInputFocus(x, small, RevertToPointerRoot, CurrentTime);
  XSync(x, False);
  EXPECT_FALSE(chord_becomes(x, escape_key, ShiftMask, false, 3s)) << game.err();
  display.tool({"xdotool", "mousemove", "--window", *id, "400", "380", "click", "1"});
  EXPECT_EQ(beneath.presses(1000ms), 0) << game.err();

  const Window covering = map_window(x, 0, 0, 1280, 720);
  XSetInputFocus(x, covering, RevertToPointerRoot, CurrentTime);
  XSync(x, False);
  ASSERT_TRUE(chord_becomes(x, escape_key, ShiftMask, false)) << game.err();
  int passed = 0;
  for (int i = 0; i < 20 && passed == 0; ++i) {
    display.tool({"xdotool", "mousemove", "--window", *id, "400", "380", "click", "1"});
    passed = beneath.presses(300ms, covering);
  }
  EXPECT_GT(passed, 0) << "the tank floats above the fullscreen window and lets its clicks through\n" << game.err();

  XSetInputFocus(x, small, RevertToPointerRoot, CurrentTime);
  XSync(x, False);
  EXPECT_TRUE(chord_becomes(x, escape_key, ShiftMask, true)) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test
