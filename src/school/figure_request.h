#pragma once
// A figure request: the places a school draws itself into and holds, the middle that is fixed or
// follows a fish, a spin and a hold time. Its reader from JSON arguments is in school/figure_args.h.

#include <string>
#include <variant>
#include <vector>

#include "school/figure_glyphs.h"

namespace kelvane {

// A fixed middle, in window points.
struct FigureAnchorPoint {
  float x = 0;
  float y = 0;
  friend bool operator==(const FigureAnchorPoint&, const FigureAnchorPoint&) = default;
};

// The middle: a point, or the key of the fish whose position the middle follows.
using FigureAnchor = std::variant<FigureAnchorPoint, std::string>;

// Places are figure points with the depth in `layer` and a spin factor of 1.
using FigurePlace = FigurePoint;

struct FigureRequest {
  std::vector<FigurePlace> places;  // 1 to 500, relative to the middle
  FigureAnchor anchor;
  float spin = 0;   // radians a second, positive clockwise (y down)
  float hold = 20;  // seconds, the swim there counted
  // Kept by the arrangement while it runs; every new request starts them here.
  float breathe = 0;
  float elapsed = 0;
  float strength = 1;
  bool released = false;
  friend bool operator==(const FigureRequest&, const FigureRequest&) = default;
};

}  // namespace kelvane
