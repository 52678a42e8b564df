#pragma once
// The panel draw list's plain rectangle as plain data, so that code below the menu (the props on
// the sea floor) can paint: the menu copies these into its frame in order, as filled boxes with no
// rim and no corner.

namespace kelvane {

struct PlainRect {
  float x = 0.0f;  // left, points
  float y = 0.0f;  // top, points
  float w = 0.0f;
  float h = 0.0f;
  float red = 0.0f;  // each 0 to 1
  float green = 0.0f;
  float blue = 0.0f;
  float alpha = 1.0f;
  bool operator==(const PlainRect&) const = default;
};

}  // namespace kelvane
