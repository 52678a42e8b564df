#include <gtest/gtest.h>

#include "temp_folder.h"
#include "window/x_display.h"

// It brings Xlib, whose macros would clash with the game's names: it comes last.
#include "window/beneath_window.h"

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

bool visible(const XDisplay& display) {
  return !display.tool({"xdotool", "search", "--onlyvisible", "--name", "^Kelvane$"}).empty();
}

bool becomes(const XDisplay& display, bool shown) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    if (visible(display) == shown) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// The first run's click-through holds Shift+Escape from wherever the keyboard is; pressed, the
// clicks come back to the window and the keys are let go. Ctrl+Alt+L hides the tank and, pressed
// again, shows it, time after time, with nothing else touched in between.
TEST(GlobalHotkeys, TheBackKeysTakeTheClicksBackAndTheLockInKeysHideAndShowTheWindow) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  Beneath beneath(display);
  beneath.focus();
  ASSERT_NE(beneath.display, nullptr);
  TempFolder home;
  GameRun game(display, {}, home.path());
  ASSERT_TRUE(display.wait_for_window()) << game.err();
  beneath.focus();

  // The keys are registered once the window's first frame is on its way.
  ASSERT_TRUE(keys_asked_for(game)) << game.err();
  ASSERT_TRUE(chord_becomes(beneath.display, escape_key, ShiftMask, false)) << game.err();
  ASSERT_TRUE(chord_becomes(beneath.display, letter_l_key, ControlMask | Mod1Mask, false)) << game.err();
  (void)display.tool({"xdotool", "key", "shift+Escape"});
  EXPECT_TRUE(chord_becomes(beneath.display, escape_key, ShiftMask, true)) << game.err();

  for (int round = 0; round < 5; ++round) {
    (void)display.tool({"xdotool", "key", "ctrl+alt+l"});
    ASSERT_TRUE(becomes(display, false)) << "round " << round << "\n" << game.err();
    (void)display.tool({"xdotool", "key", "ctrl+alt+l"});
    ASSERT_TRUE(becomes(display, true)) << "round " << round << "\n" << game.err();
  }

  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  EXPECT_EQ(game.err().find("could not be registered"), std::string::npos) << game.err();
}

// Keys another program holds: the start-up says so for each and the game runs on.
TEST(GlobalHotkeys, ChordsHeldByAnotherClientAreReportedAtStartUp) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  Beneath beneath(display);
  beneath.focus();
  ASSERT_NE(beneath.display, nullptr);
  const Window root = DefaultRootWindow(beneath.display);
  XGrabKey(beneath.display, 9, ShiftMask, root, True, GrabModeAsync, GrabModeAsync);  // Shift+Escape
  XGrabKey(beneath.display, 46, ControlMask | Mod1Mask, root, True, GrabModeAsync, GrabModeAsync);  // Ctrl+Alt+L
  XSync(beneath.display, False);
  TempFolder home;
  GameRun game(display, {}, home.path());
  ASSERT_TRUE(display.wait_for_window()) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  const std::string err = game.err();
  EXPECT_NE(err.find("kelvane: the hotkey Shift+Esc could not be registered: clicks stay on the window\n"),
            std::string::npos) << err;
  EXPECT_NE(err.find("kelvane: the lock-in keys Ctrl+Alt+L could not be registered: no lock-in until others are "
                     "chosen\n"),
            std::string::npos) << err;
}

}  // namespace
}  // namespace kelvane::test
