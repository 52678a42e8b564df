#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>

#include "platform/hotkey_grab.h"
#include "window/x_display.h"

// Xlib's macros (Status, Bool, None) would clash with the game's names: it comes last.
#include <X11/Xlib.h>
#undef Status

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

constexpr HotkeyStart shift_escape{0x01, 1, hotkey_mod_shift, 0};

// X drops key presses, and with them passive grabs, while nothing has the focus: a window of the
// test's own holds it.
class HotkeyDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok());
    ::setenv("DISPLAY", display_.name().c_str(), 1);
    x_ = XOpenDisplay(display_.name().c_str());
    ASSERT_NE(x_, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(x_, DefaultRootWindow(x_), 0, 0, 200, 200, 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(x_, window);
    XSync(x_, False);
    XSetInputFocus(x_, window, RevertToParent, CurrentTime);
    XSync(x_, False);
  }
  void TearDown() override {
    if (x_) XCloseDisplay(x_);
  }

  std::unique_ptr<HotkeyGrab> grab(HotkeyStart start = shift_escape) {
    return grab_hotkey(start, [this](std::uint8_t slot) {
      if (slot == start_slot_) presses_.fetch_add(1);
    });
  }
  void keys(const std::vector<std::string>& argv) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), argv.begin(), argv.end());
    (void)display_.tool(command);
  }
  // Presses counted once they stop coming: waits for `at_least`, then a short while for any more.
  int settled_presses(int at_least) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (presses_.load() < at_least && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(300ms);
    return presses_.load();
  }

  XDisplay display_{false};
  Display* x_ = nullptr;
  std::uint8_t start_slot_ = 0;
  std::atomic<int> presses_ = 0;
};

TEST_F(HotkeyDisplay, APressOfTheGrabbedChordReachesTheCallbackWithItsSlot) {
  start_slot_ = 1;
  auto held = grab({0x01, 2, hotkey_mod_shift, 1});
  ASSERT_NE(held, nullptr);
  keys({"key", "shift+Escape"});
  EXPECT_EQ(settled_presses(1), 1);
  keys({"key", "Escape"});  // without its modifier it is not the chord
  EXPECT_EQ(settled_presses(1), 1);
}

TEST_F(HotkeyDisplay, EachPressOfALetterChordCounts) {
  auto held = grab({0x26, 2, hotkey_mod_ctrl | hotkey_mod_alt, 0});  // Ctrl+Alt+L
  ASSERT_NE(held, nullptr);
  for (int n = 1; n <= 3; ++n) {
    keys({"key", "ctrl+alt+l"});
    EXPECT_EQ(settled_presses(n), n);
  }
}

TEST_F(HotkeyDisplay, AHeldKeyIsOnePress) {
  auto held = grab();
  ASSERT_NE(held, nullptr);
  keys({"keydown", "shift+Escape"});
  std::this_thread::sleep_for(1500ms);  // well past the server's repeat delay
  keys({"keyup", "shift+Escape"});
  EXPECT_EQ(settled_presses(1), 1);
}

// The modifier let go while the key still repeats: the hold goes on until the key itself is up.
TEST_F(HotkeyDisplay, AModifierLetGoBeforeTheKeyKeepsItOnePress) {
  auto held = grab();
  ASSERT_NE(held, nullptr);
  keys({"keydown", "shift+Escape"});
  std::this_thread::sleep_for(800ms);
  keys({"keyup", "shift"});
  std::this_thread::sleep_for(300ms);  // several repeats of Escape alone
  keys({"keyup", "Escape"});
  EXPECT_EQ(settled_presses(1), 1);
}

TEST_F(HotkeyDisplay, ThePressCountsWithCapsLockOrNumLockOn) {
  auto held = grab();
  ASSERT_NE(held, nullptr);
  keys({"key", "Caps_Lock"});
  keys({"key", "shift+Escape"});
  EXPECT_EQ(settled_presses(1), 1);
  keys({"key", "Num_Lock"});
  keys({"key", "shift+Escape"});
  EXPECT_EQ(settled_presses(2), 2);
  keys({"key", "Caps_Lock"});
  keys({"key", "shift+Escape"});
  EXPECT_EQ(settled_presses(3), 3);
}

TEST_F(HotkeyDisplay, AChordHeldByAnotherClientIsNotRegisteredAndIsFreeOnceThatGrabEnds) {
  auto first = grab();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(grab(), nullptr);
  first.reset();
  auto again = grab();
  EXPECT_NE(again, nullptr);
}

TEST_F(HotkeyDisplay, AKeyWithNoPlaceIsNotRegistered) {
  EXPECT_EQ(grab({0, 1, hotkey_mod_shift | hotkey_mod_ctrl, 0}), nullptr);
}

}  // namespace
}  // namespace kelvane::test
