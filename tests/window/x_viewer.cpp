// The shape extension names Xlib's Bool and Status, which the viewer's header takes away again.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "window/x_viewer.h"

namespace kelvane::test {

// When the display never came up or the connection fails, x stays null, and the other methods
// check for that before calling Xlib.
Viewer::Viewer(const XDisplay& display) {
  if (display.ok()) x = XOpenDisplay(display.name().c_str());
}

Viewer::~Viewer() {
  if (x) XCloseDisplay(x);
}

Screen Viewer::screen(int width, int height) const {
  // A failed capture keeps the requested size but leaves rgb empty.
  Screen shot{width, height, {}};
  if (!x) return shot;
  // The area must lie inside the root window; otherwise the server answers BadMatch, which ends
  // the process under Xlib's default error handler.
  XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
  if (!image) return shot;
  shot.rgb.resize(std::size_t(width) * std::size_t(height) * 3);
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int col = 0; col < width; ++col) {
      const unsigned long p = XGetPixel(image, col, y);
      // The shifts rely on 8-bit channels in red, green, blue order: pixel 0x123456 is stored as
      // 0x12, 0x34, 0x56.
      shot.rgb[i++] = char((p & image->red_mask) >> 16);
      shot.rgb[i++] = char((p & image->green_mask) >> 8);
      shot.rgb[i++] = char(p & image->blue_mask);
    }
  }
  XDestroyImage(image);
  return shot;
}

void Viewer::move(const std::string& id, int x_at, int y_at) const {
  if (!x) return;
  // The id must be decimal, since stoul reads base 10 here.
  XWarpPointer(x, 0, Window(std::stoul(id)), 0, 0, 0, 0, x_at, y_at);
  // Waits until the server has processed the warp, so a following capture comes after it.
  XSync(x, False);
}

void Viewer::move_on_screen(int x_at, int y_at) const {
  if (!x) return;
  XWarpPointer(x, 0, DefaultRootWindow(x), 0, 0, 0, 0, x_at, y_at);
  XSync(x, False);
}

bool Viewer::takes_clicks(const std::string& id) const {
  if (!x) return false;
  int count = 0;
  int ordering = 0;
  // A window with no input shape set reports its default rectangle, so only an emptied shape gives
  // 0.
  XRectangle* rects = XShapeGetRectangles(x, Window(std::stoul(id)), ShapeInput, &count, &ordering);
  if (rects) XFree(rects);
  return count > 0;
}

}  // namespace kelvane::test
