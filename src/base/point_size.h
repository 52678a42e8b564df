#pragma once
// A size in points: the tank's, the window's, a headless target's.

namespace kelvane {

struct PointSize {
  float width = 0;
  float height = 0;
  friend bool operator==(const PointSize&, const PointSize&) = default;
};

}  // namespace kelvane
