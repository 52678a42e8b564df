/*
 * Checks that a click goes through a window while set_input_passes is on and lands on it again
 * once it is off. Two windows cover the same square, the later one on top; xdotool clicks inside
 * it and Stack::count tallies which window got the press. Each change is synced before its click,
 * because xdotool talks to the server over a connection of its own.
 */
#include <gtest/gtest.h>

#include "platform/x11_desktop.h"
#include "window/x_display.h"

// Xlib's macros (Status, Bool, None) would clash with the game's names: it comes last.
#include <X11/Xlib.h>
#undef Status

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

// Two windows over the same place: presses that reach each, counted.
struct Stack {
  Display* display = nullptr;
  Window below = 0;
  Window above = 0;
  int below_presses = 0;
  int above_presses = 0;

  Window make(int x, int y) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = ButtonPressMask;
    // Keeps a window manager from moving or framing the window, so both stay exactly where they
    // were asked to be.
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, 300, 300, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWEventMask | CWOverrideRedirect, &attributes);
    XMapRaised(display, window);
    return window;
  }
  // Returns once a press has been counted. After 60 seconds without one it gives up quietly, and
  // the caller's expectations fail on the zero counts.
  void count() {
    XSync(display, False);
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < end) {
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ButtonPress) continue;
        if (event.xbutton.window == below) ++below_presses;
        if (event.xbutton.window == above) ++above_presses;
      }
      if (below_presses + above_presses > 0) return;
      std::this_thread::sleep_for(20ms);
    }
  }
};

TEST(ClickThrough, AClickPassesToTheWindowBeneathWhileTheInputRegionIsEmptyAndNotAfter) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  Stack stack;
  stack.display = XOpenDisplay(display.name().c_str());
  ASSERT_NE(stack.display, nullptr);
  stack.below = stack.make(100, 100);
  stack.above = stack.make(100, 100);
  XSync(stack.display, False);
  const DesktopHandle handle{stack.display, stack.above};

  set_input_passes(handle, true);
  XSync(stack.display, False);
  // Both windows span 100 to 400 on each axis, so 250,250 is inside either.
  display.tool({"xdotool", "mousemove", "250", "250", "click", "1"});
  stack.count();
  EXPECT_EQ(stack.below_presses, 1);
  EXPECT_EQ(stack.above_presses, 0);

  // A count left from the first click would let count() return before the second one arrives.
  stack.below_presses = 0;
  set_input_passes(handle, false);
  XSync(stack.display, False);
  display.tool({"xdotool", "mousemove", "260", "260", "click", "1"});
  stack.count();
  EXPECT_EQ(stack.below_presses, 0);
  EXPECT_EQ(stack.above_presses, 1);
  XCloseDisplay(stack.display);
}

}  // namespace
}  // namespace kelvane::test
