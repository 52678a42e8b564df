#pragma once
// A connection of the test's own to the display: it reads the screen and moves the pointer in a
// few milliseconds where a tool process takes a second on a loaded machine, so the test sees the
// frames the game draws between a hover's start and the rest that presses, and keeps up with a
// swimming fish. The bodies are compiled once, in the window tests' support library (x_viewer.cpp).

#include <cstddef>
#include <string>

#include "window/screen_shot.h"
#include "window/x_display.h"

// Xlib's macros (Status, Bool, None, PointerWindow) would clash with the names that include this:
// it comes last, and the clashing ones go again.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Status
#undef PointerWindow
#undef Bool
#undef None

namespace kelvane::test {

struct Viewer {
  Display* x = nullptr;
  explicit Viewer(const XDisplay& display);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  Screen screen(int width, int height) const;
  // The pointer to (x, y) of the window `id`, as a player's mouse moves it.
  void move(const std::string& id, int x_at, int y_at) const;
  // The pointer to (x, y) of the whole screen: off the window, it leaves the tank.
  void move_on_screen(int x_at, int y_at) const;
  // Whether a click on the window `id` is its own: a see-through window that lets clicks pass to
  // the desktop has an empty input shape.
  bool takes_clicks(const std::string& id) const;
};

}  // namespace kelvane::test
