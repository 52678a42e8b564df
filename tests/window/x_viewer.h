#pragma once
// A connection of the test's own to the display: it reads the screen and moves the pointer in a
// few milliseconds where a tool process takes a second on a loaded machine, so the test sees the
// frames the game draws between a hover's start and the rest that presses, and keeps up with a
// swimming fish.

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
  explicit Viewer(const XDisplay& display) {
    if (display.ok()) x = XOpenDisplay(display.name().c_str());
  }
  ~Viewer() {
    if (x) XCloseDisplay(x);
  }
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  Screen screen(int width, int height) const {
    Screen shot{width, height, {}};
    if (!x) return shot;
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.rgb.resize(std::size_t(width) * std::size_t(height) * 3);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
      for (int col = 0; col < width; ++col) {
        const unsigned long p = XGetPixel(image, col, y);
        shot.rgb[i++] = char((p & image->red_mask) >> 16);
        shot.rgb[i++] = char((p & image->green_mask) >> 8);
        shot.rgb[i++] = char(p & image->blue_mask);
      }
    }
    XDestroyImage(image);
    return shot;
  }
  // The pointer to (x, y) of the window `id`, as a player's mouse moves it.
  void move(const std::string& id, int x_at, int y_at) const {
    if (!x) return;
    XWarpPointer(x, 0, Window(std::stoul(id)), 0, 0, 0, 0, x_at, y_at);
    XSync(x, False);
  }
  // The pointer to (x, y) of the whole screen: off the window, it leaves the tank.
  void move_on_screen(int x_at, int y_at) const {
    if (!x) return;
    XWarpPointer(x, 0, DefaultRootWindow(x), 0, 0, 0, 0, x_at, y_at);
    XSync(x, False);
  }
};

}  // namespace kelvane::test
