#pragma once
// A rectangle and a point in points (left, top, width, height; origin at the window's top left),
// and the inside test every hit rule uses: left and top edges inside, right and bottom outside.
// The panel and the props on the sea floor share them.

namespace kelvane {

struct Point {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const Point&) const = default;
};

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  bool holds(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool operator==(const Rect&) const = default;
};

inline Point rect_middle(const Rect& r) { return {r.x + r.w / 2.0f, r.y + r.h / 2.0f}; }

inline bool rect_holds(const Rect& r, Point p) { return r.holds(p); }

}  // namespace kelvane
