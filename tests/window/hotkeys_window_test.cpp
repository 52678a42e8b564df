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

int refused = 0;
int note_refusal(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) ++refused;
  return 0;
}

// Whether this client can grab the chord now: none other holds it. Given back at once.
bool chord_free(Display* display, int keycode, unsigned modifiers) {
  refused = 0;
  XErrorHandler before = XSetErrorHandler(note_refusal);
  const Window root = DefaultRootWindow(display);
  XGrabKey(display, keycode, modifiers, root, True, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  const bool free = refused == 0;
  if (free) XUngrabKey(display, keycode, modifiers, root);
  XSync(display, False);
  XSetErrorHandler(before);
  return free;
}

// Whether the chord comes to be free (or held) within the limit.
bool chord_becomes(Display* display, int keycode, unsigned modifiers, bool free) {
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < end) {
    if (chord_free(display, keycode, modifiers) == free) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

constexpr int escape = 9;
constexpr int letter_l = 46;

// The first run's click-through holds Shift+Escape from wherever the keyboard is; pressed, the
// clicks come back to the window and the keys are let go. Ctrl+Alt+L hides the tank and, pressed
// again, shows it.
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
  ASSERT_TRUE(chord_becomes(beneath.display, escape, ShiftMask, false)) << game.err();
  ASSERT_TRUE(chord_becomes(beneath.display, letter_l, ControlMask | Mod1Mask, false)) << game.err();
  (void)display.tool({"xdotool", "key", "shift+Escape"});
  EXPECT_TRUE(chord_becomes(beneath.display, escape, ShiftMask, true)) << game.err();

  (void)display.tool({"xdotool", "key", "ctrl+alt+l"});
  EXPECT_TRUE(becomes(display, false)) << game.err();
  // Without a window manager the hidden window's focus reverts to none, where X drops key presses.
  beneath.focus();
  (void)display.tool({"xdotool", "key", "ctrl+alt+l"});
  EXPECT_TRUE(becomes(display, true)) << game.err();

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
  EXPECT_NE(err.find("kelvane: clicks stay on the window: the hotkey Shift+Esc could not be registered\n"),
            std::string::npos) << err;
  EXPECT_NE(err.find("kelvane: the lock-in keys Ctrl+Alt+L could not be registered: no lock-in until others are "
                     "chosen\n"),
            std::string::npos) << err;
}

}  // namespace
}  // namespace kelvane::test
