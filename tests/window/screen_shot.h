#pragma once
// The screen as the player sees it on a test's display: the game window's place and depth, the
// composited root window as 8-bit RGB rows, and how much of a rectangle two pictures differ in. The
// bodies but the templates are compiled once, in the window tests' support library (screen_shot.cpp).

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

struct Geometry {
  int x = -1, y = -1, width = -1, height = -1, depth = -1;
};

// The window's place, size and depth as xwininfo tells them (-1 for what it does not say).
Geometry geometry_of(const XDisplay& display, const std::string& id);

// The composited screen as 8-bit RGB rows.
struct Screen {
  int width = 0, height = 0;
  std::string rgb;
  bool whole() const { return rgb.size() == std::size_t(width) * std::size_t(height) * 3; }
  std::array<unsigned char, 3> at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
            static_cast<unsigned char>(rgb[i + 2])};
  }
};

// The composited root window of the display, read through a file in `folder`.
Screen screenshot(const XDisplay& display, int width, int height, const std::filesystem::path& folder);

// A rectangle of screen pixels.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Calls `each(x, y)` for each pixel of the rectangle that lies in a picture of the given size.
template <class Each>
void each_pixel(int width, int height, ScreenRect r, Each&& each) {
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, height); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, width); ++x) each(x, y);
}

// How many pixels of a screen rectangle pass `pick`, a test of one pixel's RGB; 0 when the picture
// is torn.
template <class Pick>
int pixels_where(const Screen& s, ScreenRect r, Pick&& pick) {
  if (!s.whole()) return 0;
  int n = 0;
  each_pixel(s.width, s.height, r, [&](int x, int y) { n += pick(s.at(x, y)) ? 1 : 0; });
  return n;
}

// Lit like the glass's text, and not like the water.
bool lit_pixel(const std::array<unsigned char, 3>& p);

// How many pixels of a screen rectangle are lit like the glass's text.
int lit_pixels(const Screen& s, ScreenRect r);

// The share of a rectangle's pixels that are lit like the panel's text (bright) in one picture and
// not in the other: what the panel says, unmoved by the blurred fish that swim behind its glass.
double lit_changed(const Screen& a, const Screen& b, ScreenRect r);

// The share of a rectangle's pixels lit in one picture with no lit pixel within `reach` pixels of
// them in the other: what the panel says moving or changing, while a picture that only wiggles in
// place (a fish picture's tail swims a pixel or two at every look on a fast machine) counts for
// nothing. -1 when either picture is torn.
double lit_moved(const Screen& a, const Screen& b, ScreenRect r, int reach = 2);

// The share of the rectangle's pixels that differ between two pictures by more than `by` in some
// channel; -1 when either picture is torn.
double changed_share(const Screen& a, const Screen& b, ScreenRect r, int by = 24);

}  // namespace kelvane::test
