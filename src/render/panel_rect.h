#pragma once
// A rectangle of the menu panel in points (left, top, width, height, origin at the window's top
// left), and the two tests every panel rule uses: a point inside (left and top edges inside, right
// and bottom outside) and a rectangle's middle.

#include <array>

namespace kelvane {

struct PanelRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  bool operator==(const PanelRect&) const = default;
};

struct PanelPoint {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const PanelPoint&) const = default;
};

inline PanelPoint rect_middle(const PanelRect& r) { return {r.x + r.w / 2.0f, r.y + r.h / 2.0f}; }

inline bool rect_holds(const PanelRect& r, PanelPoint p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

}  // namespace kelvane
