#pragma once
// The screen as the player sees it on a test's display: the game window's place and depth, the
// composited root window as 8-bit RGB rows, and how much of a rectangle two pictures differ in.

#include <algorithm>
#include <array>
#include <filesystem>
#include <regex>
#include <string>

#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

struct Geometry {
  int x = -1, y = -1, width = -1, height = -1, depth = -1;
};

inline Geometry geometry_of(const XDisplay& display, const std::string& id) {
  const std::string info = display.tool({"xwininfo", "-id", id});
  Geometry g;
  std::smatch m;
  if (std::regex_search(info, m, std::regex("Absolute upper-left X:\\s+(-?\\d+)"))) g.x = std::stoi(m[1]);
  if (std::regex_search(info, m, std::regex("Absolute upper-left Y:\\s+(-?\\d+)"))) g.y = std::stoi(m[1]);
  if (std::regex_search(info, m, std::regex("Width:\\s+(\\d+)"))) g.width = std::stoi(m[1]);
  if (std::regex_search(info, m, std::regex("Height:\\s+(\\d+)"))) g.height = std::stoi(m[1]);
  if (std::regex_search(info, m, std::regex("Depth:\\s+(\\d+)"))) g.depth = std::stoi(m[1]);
  return g;
}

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

inline Screen screenshot(const XDisplay& display, int width, int height, const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "screen.rgb";
  display.tool({"import", "-window", "root", "-depth", "8", "rgb:" + file.string()});
  return {width, height, file_bytes(file)};
}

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
inline bool lit_pixel(const std::array<unsigned char, 3>& p) { return int(p[0]) + int(p[1]) + int(p[2]) > 450; }

// How many pixels of a screen rectangle are lit like the glass's text.
inline int lit_pixels(const Screen& s, ScreenRect r) { return pixels_where(s, r, lit_pixel); }

// The share of a rectangle's pixels that are lit like the panel's text (bright) in one picture and
// not in the other: what the panel says, unmoved by the blurred fish that swim behind its glass.
inline double lit_changed(const Screen& a, const Screen& b, ScreenRect r) {
  if (!a.whole() || !b.whole() || a.width != b.width || a.height != b.height) return -1.0;
  int changed = 0, all = 0;
  each_pixel(a.width, a.height, r, [&](int x, int y) {
    ++all;
    if (lit_pixel(a.at(x, y)) != lit_pixel(b.at(x, y))) ++changed;
  });
  return all ? double(changed) / all : -1.0;
}

// The share of the rectangle's pixels that differ between two pictures by more than `by` in some
// channel; -1 when either picture is torn.
inline double changed_share(const Screen& a, const Screen& b, ScreenRect r, int by = 24) {
  if (!a.whole() || !b.whole() || a.width != b.width || a.height != b.height) return -1.0;
  int changed = 0, all = 0;
  each_pixel(a.width, a.height, r, [&](int x, int y) {
    ++all;
    const auto p = a.at(x, y);
    const auto q = b.at(x, y);
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(p[c]) - int(q[c])) > by) {
        ++changed;
        return;
      }
  });
  return all ? double(changed) / all : -1.0;
}

}  // namespace kelvane::test
