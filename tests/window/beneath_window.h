// A window of a test's own under the whole screen: it holds the keyboard focus (X drops key presses
// while nothing has it) and counts the pointer presses that reach it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "window/x_display.h"

// Xlib's macros (Status, Bool, None) would clash with the game's names: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

  // The presses that reached this window (or another of this connection's) within the limit
  // (waiting for the first).
  int presses(std::chrono::milliseconds limit, Window target = 0) {
    if (target == 0) target = window;
    int n = 0;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && n == 0) {
      XSync(display, False);
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ButtonPress && event.xbutton.window == target) ++n;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return n;
  }
};

inline int refused_grabs = 0;
inline int note_refused_grab(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) ++refused_grabs;
  return 0;
}

// Whether this client can grab the chord now: none other holds it. Given back at once.
inline bool chord_free(Display* display, int keycode, unsigned modifiers) {
  refused_grabs = 0;
  XErrorHandler before = XSetErrorHandler(note_refused_grab);
  const Window root = DefaultRootWindow(display);
  XGrabKey(display, keycode, modifiers, root, True, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  const bool free = refused_grabs == 0;
  if (free) XUngrabKey(display, keycode, modifiers, root);
  XSync(display, False);
  XSetErrorHandler(before);
  return free;
}

// Whether the chord comes to be free (or held) within the limit.
inline bool chord_becomes(Display* display, int keycode, unsigned modifiers, bool free,
                          std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (chord_free(display, keycode, modifiers) == free) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

inline constexpr int escape_key = 9;
inline constexpr int letter_l_key = 46;

// A plain top-level window of the test's own (no window manager places it), mapped on top.
inline Window map_window(Display* display, int x, int y, unsigned width, unsigned height) {
  XSetWindowAttributes attributes{};
  attributes.event_mask = ButtonPressMask;
  attributes.background_pixel = 0x336699;
  const Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, width, height, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWEventMask | CWBackPixel, &attributes);
  XMapRaised(display, window);
  XSync(display, False);
  return window;
}

// A fingerprint of what the screen shows in the rectangle.
inline std::uint64_t screen_print(Display* display, int x, int y, unsigned width, unsigned height) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return 0;
  std::uint64_t hash = 1469598103934665603ull;
  for (int row = 0; row < image->height; ++row)
    for (int col = 0; col < image->width; ++col) hash = (hash ^ XGetPixel(image, col, row)) * 1099511628211ull;
  XDestroyImage(image);
  return hash;
}

struct ScreenArea {
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
};

// Where the window (an id as xdotool prints it) lies on the screen.
inline ScreenArea window_area(Display* display, const std::string& id) {
  const Window window = std::stoul(id);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return ScreenArea{x, y, unsigned(attributes.width), unsigned(attributes.height)};
}

// Whether what the screen shows in the area keeps changing within the limit (three changes, so one
// stray redraw of a frozen window does not count): frames are being drawn.
inline bool screen_moves(Display* display, const ScreenArea& area,
                         std::chrono::seconds limit = std::chrono::seconds(10)) {
  std::uint64_t last = screen_print(display, area.x, area.y, area.width, area.height);
  int changes = 0;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end && changes < 3) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::uint64_t now = screen_print(display, area.x, area.y, area.width, area.height);
    if (now != last) ++changes;
    last = now;
  }
  return changes >= 3;
}

}  // namespace kelvane::test
