/*
 * Reads a window's geometry from xwininfo's text, takes pictures of the root window and compares
 * them pixel by pixel. The comparisons walk the rectangle through each_pixel, which clips it to
 * the picture, and divide the pixels counted by the pixels visited. They return -1 for torn
 * pictures, unequal sizes or a rectangle wholly outside, so a check for a small share must also
 * rule out negatives.
 */
#include "window/screen_shot.h"

#include <cctype>
#include <cstdlib>

namespace kelvane::test {

namespace {

// The whole number after the first `label` that whitespace and digits follow, as xwininfo writes
// "Width: 1280"; -1 when there is none.
int number_after(const std::string& text, const std::string& label) {
  for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
    std::size_t i = at + label.size();
    const std::size_t spaces = i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // At least one space must follow the label; otherwise the search goes on to its next
    // occurrence.
    if (i == spaces) continue;
    // A window past the screen's left edge has a negative place, so "-5" is read whole, while a
    // minus without digits is passed over. A true -1 looks the same as no number.
    const std::size_t sign = i < text.size() && text[i] == '-' ? 1 : 0;
    std::size_t end = i + sign;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end > i + sign) return std::stoi(text.substr(i, end - i));
  }
  return -1;
}

}  // namespace

Geometry geometry_of(const XDisplay& display, const std::string& id) {
  const std::string info = display.tool({"xwininfo", "-id", id});
  Geometry g;
  g.x = number_after(info, "Absolute upper-left X:");
  g.y = number_after(info, "Absolute upper-left Y:");
  g.width = number_after(info, "Width:");
  g.height = number_after(info, "Height:");
  g.depth = number_after(info, "Depth:");
  return g;
}

Screen screenshot(const XDisplay& display, int width, int height, const std::filesystem::path& folder) {
  // Each picture overwrites the last one in the same folder.
  const std::filesystem::path file = folder / "screen.rgb";
  display.tool({"import", "-window", "root", "-depth", "8", "rgb:" + file.string()});
  // Raw RGB carries no size, so width and height must be the display's own: 1280 x 720 needs
  // 2,764,800 bytes for whole() to hold.
  return {width, height, file_bytes(file)};
}

// The sum must exceed 450: (150, 150, 150) is not lit, (151, 150, 150) is.
bool lit_pixel(const std::array<unsigned char, 3>& p) { return int(p[0]) + int(p[1]) + int(p[2]) > 450; }

int lit_pixels(const Screen& s, ScreenRect r) { return pixels_where(s, r, lit_pixel); }

double lit_changed(const Screen& a, const Screen& b, ScreenRect r) {
  if (!a.whole() || !b.whole() || a.width != b.width || a.height != b.height) return -1.0;
  int changed = 0, all = 0;
  each_pixel(a.width, a.height, r, [&](int x, int y) {
    ++all;
    if (lit_pixel(a.at(x, y)) != lit_pixel(b.at(x, y))) ++changed;
  });
  return all ? double(changed) / all : -1.0;
}

double lit_moved(const Screen& a, const Screen& b, ScreenRect r, int reach) {
  if (!a.whole() || !b.whole() || a.width != b.width || a.height != b.height) return -1.0;
  // Whether any pixel within reach of (x, y) is lit in the picture.
  const auto lit_near = [&](const Screen& s, int x, int y) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        // each_pixel clips only the centre pixel, and at() checks no bounds, so neighbours off the
        // picture are skipped here. Those outside the rectangle still count.
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < s.width && py < s.height && lit_pixel(s.at(px, py))) return true;
      }
    return false;
  };
  int moved = 0, all = 0;
  each_pixel(a.width, a.height, r, [&](int x, int y) {
    ++all;
    const bool in_a = lit_pixel(a.at(x, y)), in_b = lit_pixel(b.at(x, y));
    // The search runs in the picture where this pixel is dark. With a reach of 2, a thin line
    // shifted by 2 pixels counts nothing; shifted by 3, it counts.
    if (in_a != in_b && !lit_near(in_a ? b : a, x, y)) ++moved;
  });
  return all ? double(moved) / all : -1.0;
}

double changed_share(const Screen& a, const Screen& b, ScreenRect r, int by) {
  if (!a.whole() || !b.whole() || a.width != b.width || a.height != b.height) return -1.0;
  int changed = 0, all = 0;
  each_pixel(a.width, a.height, r, [&](int x, int y) {
    ++all;
    const auto p = a.at(x, y);
    const auto q = b.at(x, y);
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(p[c]) - int(q[c])) > by) {
        ++changed;
        // Leaves only this pixel's call, so a pixel that differs in several channels counts once.
        return;
      }
  });
  return all ? double(changed) / all : -1.0;
}

}  // namespace kelvane::test
