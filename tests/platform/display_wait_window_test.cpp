// The window loop's sleep on the display's connection, against a real X server.
#include <poll.h>

#include <chrono>

#include <gtest/gtest.h>

#include "platform/x11_desktop.h"
#include "window/x_display.h"

// Xlib's macros (Status, Bool, None) would clash with the game's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef Status

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

// An event already sent by the server but not yet read: the flush before the sleep reads it into
// the queue, so the socket is quiet again, and the wait must end at once rather than at its deadline.
TEST(DisplayWait, AnEventTheFlushReadsEndsTheWaitAtOnce) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  Display* game = XOpenDisplay(display.name().c_str());
  Display* other = XOpenDisplay(display.name().c_str());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(other, nullptr);
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window window = XCreateWindow(game, DefaultRootWindow(game), 0, 0, 50, 50, 0, CopyFromParent, InputOutput,
                                      CopyFromParent, CWEventMask, &attributes);
  XSync(game, True);
  const DesktopHandle handle{game, window};
  DisplayWait wait;
  ASSERT_TRUE(wait.ready());
  ASSERT_FALSE(DisplayWait::queued(handle));

  // Another client changes the window's property: the server tells the game.
  const unsigned char name[] = "fish";
  XChangeProperty(other, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, name, 4);
  XSync(other, False);
  pollfd fd{ConnectionNumber(game), POLLIN, 0};
  ASSERT_EQ(::poll(&fd, 1, 10'000), 1) << "the server never told the game";
  ASSERT_FALSE(DisplayWait::queued(handle));

  // A request waiting in the game's buffer, as the frame leaves them: the flush sends it.
  XChangeProperty(game, window, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace, name, 4);
  EXPECT_TRUE(wait.wait(handle, std::chrono::steady_clock::now() + 20s)) << "the wait ran to its deadline";
  EXPECT_TRUE(DisplayWait::queued(handle));

  XDestroyWindow(game, window);
  XCloseDisplay(other);
  XCloseDisplay(game);
}

}  // namespace
}  // namespace kelvane::test
