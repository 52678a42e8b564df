#pragma once
// Where the window stands and how big it is: the fitted size of a monitor (80 % of it in points,
// at least 320 x 240, centred), the first opening's place, the Fit command's target, the test
// that a window still shows on some monitor, and the place remembered across a re-made window.
// Pure over monitor rectangles in pixels and a scale (the font DPI / 96, else 1).

#include <optional>
#include <span>

#include "platform/x11_desktop.h"

namespace kelvane {

struct PointPair {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const PointPair&, const PointPair&) = default;
};

struct Fitted {
  float width = 0.0f;  // points
  float height = 0.0f;
  std::int32_t width_px = 0;
  std::int32_t height_px = 0;
  std::int32_t corner_x_px = 0;  // the centred outer corner
  std::int32_t corner_y_px = 0;
  PointPair corner;  // the same corner in points
};

// The placement the next opening uses.
struct Placement {
  float width = 1100.0f;  // the inner size in points
  float height = 700.0f;
  std::optional<PointPair> position;  // the outer corner in points; none: the system chooses
  bool open_maximized = false;
  bool centre_on_open = false;
};

// The start of a run: the options' size; maximised and centred exactly when no size was given.
Placement starting_placement(float width, float height, bool size_given);

Fitted fitted_size(const ScreenRect& monitor, float scale);

// The monitor that holds the point (0, 0).
std::optional<ScreenRect> primary_monitor(std::span<const ScreenRect> monitors);

// Before the first opening: the fitted size and centred corner of the primary monitor, when the
// placement asks for it; it never asks again.
void first_placement(Placement& placement, std::span<const ScreenRect> monitors, float scale);

// Whether some monitor shows at least min(64, width) by min(64, height) pixels of the window.
bool on_screen(const ScreenRect& window, std::span<const ScreenRect> monitors);

// Bring to front: the outer corner a window off every monitor moves to, centred in the work area
// (else the primary monitor); none when it still shows or there is nowhere to put it.
struct PixelCorner {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const PixelCorner&, const PixelCorner&) = default;
};
std::optional<PixelCorner> bring_to_front(const ScreenRect& window, std::span<const ScreenRect> monitors,
                                          std::optional<ScreenRect> work_area);

// Before the window is dropped: a maximised window keeps the size and place held from before (the
// toolkit does not tell its restored place); any other keeps its inner size and corner in points.
struct LivePlace {
  bool maximized = false;
  std::int32_t width_px = 0;  // the inner size
  std::int32_t height_px = 0;
  std::optional<PixelCorner> corner;  // the outer corner; none when it cannot be read
  float scale = 1.0f;
};
void remember_placement(Placement& placement, const LivePlace& live);

// What `fit_window` does to a window on `monitor`: the fitted size and corner, maximised again
// when it was.
struct FitStep {
  Fitted fitted;
  bool maximize_again = false;
};
FitStep fit_window(const ScreenRect& monitor, float scale, bool maximized);

// The scale of a monitor from the font DPI: DPI / 96, 1 when none or not positive.
float scale_of_dpi(std::optional<float> dpi);

}  // namespace kelvane
