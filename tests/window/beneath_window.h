// A window of a test's own under the whole screen: it holds the keyboard focus (X drops key presses
// while nothing has it) and counts the pointer presses that reach it.
#pragma once

#include <chrono>
#include <thread>

#include "window/x_display.h"

// Xlib's macros (Status, Bool, None) would clash with the game's names: it comes last.
#include <X11/Xlib.h>
#undef Status

namespace kelvane::test {

struct Beneath {
  Display* display = nullptr;
  Window window = 0;

  explicit Beneath(const XDisplay& x) {
    display = XOpenDisplay(x.name().c_str());
    if (!display) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ButtonPressMask;
    window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1280, 720, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(display, window);
    XSync(display, False);
  }
  ~Beneath() {
    if (display) XCloseDisplay(display);
  }
  Beneath(const Beneath&) = delete;
  Beneath& operator=(const Beneath&) = delete;

  void focus() {
    if (!display) return;
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
  }

  // The presses that reached this window within the limit (waiting for the first).
  int presses(std::chrono::milliseconds limit) {
    int n = 0;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && n == 0) {
      XSync(display, False);
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ButtonPress && event.xbutton.window == window) ++n;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return n;
  }
};

}  // namespace kelvane::test
