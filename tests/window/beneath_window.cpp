/*
 * Gives window tests their own X client beside the game: it opens a window under the screen,
 * counts presses, probes key grabs and samples pixels. Requests are followed by XSync so the
 * server has handled them before a test goes on. Waiting is done by polling to a deadline, with
 * chord_becomes repeating chord_free and screen_moves comparing successive screen_print values.
 */
#include "window/beneath_window.h"

#include <thread>

namespace kelvane::test {

Beneath::Beneath(const XDisplay& x) {
  display = XOpenDisplay(x.name().c_str());
  if (!display) return;
  XSetWindowAttributes attributes{};
  // Keeps a window manager from placing, framing or restacking the window.
  attributes.override_redirect = True;
  attributes.event_mask = ButtonPressMask;
  window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1280, 720, 0, CopyFromParent, InputOutput,
                         CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
  XMapRaised(display, window);
  XSync(display, False);
}

Beneath::~Beneath() {
  // Closing the connection also destroys the windows made on it, those from map_window included.
  if (display) XCloseDisplay(display);
}

void Beneath::focus() {
  if (!display) return;
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
}

int Beneath::presses(std::chrono::milliseconds limit, Window target) {
  if (target == 0) target = window;
  int n = 0;
  const auto end = std::chrono::steady_clock::now() + limit;
  // Stops after the first batch holding a matching press, so the result can exceed 1. Everything
  // else read on the way is dropped, presses on other windows too; a zero limit reads nothing.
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

namespace {

int refused_grabs = 0;
// Replaces Xlib's default handler, which would end the process on a refused grab.
int note_refused_grab(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) ++refused_grabs;
  return 0;
}

}  // namespace

bool chord_free(Display* display, int keycode, unsigned modifiers) {
  refused_grabs = 0;
  XErrorHandler before = XSetErrorHandler(note_refused_grab);
  const Window root = DefaultRootWindow(display);
  XGrabKey(display, keycode, modifiers, root, True, GrabModeAsync, GrabModeAsync);
  // XGrabKey has no reply: a refusal arrives later as an error, so the count means nothing until
  // this round trip. The count and the handler are process-wide, so two probes must not overlap.
  XSync(display, False);
  const bool free = refused_grabs == 0;
  if (free) XUngrabKey(display, keycode, modifiers, root);
  XSync(display, False);
  XSetErrorHandler(before);
  return free;
}

bool chord_becomes(Display* display, int keycode, unsigned modifiers, bool free, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (chord_free(display, keycode, modifiers) == free) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

Window map_window(Display* display, int x, int y, unsigned width, unsigned height) {
  XSetWindowAttributes attributes{};
  attributes.event_mask = ButtonPressMask;
  attributes.background_pixel = 0x336699;
  const Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, width, height, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWEventMask | CWBackPixel, &attributes);
  // Placed where asked by a window manager too: the place is the user's.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = int(width);
  hints.height = int(height);
  XSetWMNormalHints(display, window, &hints);
  XMapRaised(display, window);
  XSync(display, False);
  return window;
}

std::uint64_t screen_print(Display* display, int x, int y, unsigned width, unsigned height) {
  // The rectangle must lie wholly on the screen, or the server answers with an error instead of an
  // image.
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return 0;
  std::uint64_t hash = 1469598103934665603ull;
  // Multiplying after each xor makes the result depend on pixel order, so the same colours in
  // other places normally give another value.
  for (int row = 0; row < image->height; ++row)
    for (int col = 0; col < image->width; ++col) hash = (hash ^ XGetPixel(image, col, row)) * 1099511628211ull;
  XDestroyImage(image);
  return hash;
}

ScreenArea window_area(Display* display, const std::string& id) {
  const Window window = std::stoul(id);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return {};
  int x = 0, y = 0;
  Window child = 0;
  // The attributes' own x and y are relative to the parent, which may be a window manager's frame;
  // translating the window's corner to the root gives screen coordinates.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return ScreenArea{x, y, unsigned(attributes.width), unsigned(attributes.height)};
}

bool screen_moves(Display* display, const ScreenArea& area, std::chrono::seconds limit) {
  std::uint64_t last = screen_print(display, area.x, area.y, area.width, area.height);
  int changes = 0;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end && changes < 3) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::uint64_t now = screen_print(display, area.x, area.y, area.width, area.height);
    if (now != last) ++changes;
    // Each sample is compared with the one before, so A, B, A, B counts three changes.
    last = now;
  }
  return changes >= 3;
}

}  // namespace kelvane::test
