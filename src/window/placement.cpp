/*
 * Works out where the window goes and how large it is. Monitor and live window rectangles are in
 * pixels, while Placement holds sizes and positions divided by the scale, so values are converted
 * on the way in and out. A start without a given size asks to be centred, first_placement answers
 * that once, and remember_placement later stores the live window's place for a re-made one.
 */
#include "window/placement.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"

namespace kelvane {

namespace {

constexpr double monitor_share = 0.8;
constexpr double smallest_width = 320.0;
constexpr double smallest_height = 240.0;
constexpr std::int64_t visible_part = 64;

std::int32_t whole(double value) { return saturate_cast<std::int32_t>(std::round(value)); }

// Half the room left, toward zero, none when the window is the larger.
std::int32_t half_room(std::int32_t area, std::int32_t size) {
  // Subtracts in 64 bits so that extreme sizes cannot overflow.
  const std::int64_t half = (std::int64_t{area} - size) / 2;
  return half < 0 ? 0 : std::int32_t(half);
}

std::int64_t overlap(std::int64_t a_start, std::int64_t a_size, std::int64_t b_start, std::int64_t b_size) {
  // Negative when the spans lie apart, which falls short of any needed width that is zero or more.
  return std::min(a_start + a_size, b_start + b_size) - std::max(a_start, b_start);
}

}  // namespace

Placement starting_placement(float width, float height, bool size_given) {
  Placement placement;
  placement.width = width;
  placement.height = height;
  placement.open_maximized = !size_given;
  placement.centre_on_open = !size_given;
  return placement;
}

float scale_of_dpi(std::optional<float> dpi) {
  // Written as a negated comparison so that NaN also falls back to 1; 144 dpi gives 1.5.
  if (!dpi || !(*dpi > 0.0f)) return 1.0f;
  return *dpi / 96.0f;
}

Fitted fitted_size(const ScreenRect& monitor, float scale) {
  const double s = scale > 0.0f ? double(scale) : 1.0;
  Fitted fitted;
  // A 1920 by 1080 monitor at scale 1.5 gives 1024 by 576, which is 1536 by 864 pixels with its
  // corner at pixel (192, 108), stored as (128, 72). On a small monitor the minimum size can
  // exceed the screen; half_room then gives 0, so the window starts at the monitor's own corner.
  fitted.width = float(std::round(std::max(monitor_share * monitor.width / s, smallest_width)));
  fitted.height = float(std::round(std::max(monitor_share * monitor.height / s, smallest_height)));
  fitted.width_px = whole(fitted.width * s);
  fitted.height_px = whole(fitted.height * s);
  fitted.corner_x_px = monitor.x + half_room(monitor.width, fitted.width_px);
  fitted.corner_y_px = monitor.y + half_room(monitor.height, fitted.height_px);
  fitted.corner = {fitted.corner_x_px / s, fitted.corner_y_px / s};
  return fitted;
}

std::optional<ScreenRect> primary_monitor(std::span<const ScreenRect> monitors) {
  for (const ScreenRect& monitor : monitors) {
    // The primary monitor is taken to be the one holding pixel (0, 0); its far edges are exclusive
    // and summed in 64 bits.
    if (monitor.x <= 0 && 0 < std::int64_t{monitor.x} + monitor.width && monitor.y <= 0 &&
        0 < std::int64_t{monitor.y} + monitor.height)
      return monitor;
  }
  return std::nullopt;
}

void first_placement(Placement& placement, std::span<const ScreenRect> monitors, float scale) {
  if (!placement.centre_on_open) return;
  if (const auto primary = primary_monitor(monitors)) {
    const Fitted fitted = fitted_size(*primary, scale);
    placement.width = fitted.width;
    placement.height = fitted.height;
    placement.position = fitted.corner;
  }
  // Cleared even when no primary monitor was found, so a later call changes nothing.
  placement.centre_on_open = false;
}

bool on_screen(const ScreenRect& window, std::span<const ScreenRect> monitors) {
  // One monitor alone must show 64 pixels each way, or the whole side of a smaller window. At x
  // 1870 on a 1920 wide monitor only 50 columns show, so an 800 wide window there counts as off
  // screen.
  const std::int64_t need_x = std::min<std::int64_t>(visible_part, window.width);
  const std::int64_t need_y = std::min<std::int64_t>(visible_part, window.height);
  return std::ranges::any_of(monitors, [&](const ScreenRect& m) {
    return overlap(window.x, window.width, m.x, m.width) >= need_x &&
           overlap(window.y, window.height, m.y, m.height) >= need_y;
  });
}

std::optional<PixelCorner> bring_to_front(const ScreenRect& window, std::span<const ScreenRect> monitors,
                                          std::optional<ScreenRect> work_area) {
  const std::optional<ScreenRect> area = work_area ? work_area : primary_monitor(monitors);
  // None has two meanings for the caller: no area to move to, or a window that is already visible
  // enough.
  if (!area) return std::nullopt;
  if (on_screen(window, monitors)) return std::nullopt;
  return PixelCorner{area->x + half_room(area->width, window.width), area->y + half_room(area->height, window.height)};
}

void remember_placement(Placement& placement, const LivePlace& live) {
  placement.open_maximized = live.maximized;
  // The size and position from before maximizing are kept, not replaced by those of the full
  // screen.
  if (live.maximized) return;
  const double s = live.scale > 0.0f ? double(live.scale) : 1.0;
  placement.width = float(live.width_px / s);
  placement.height = float(live.height_px / s);
  if (live.corner) {
    placement.position = PointPair{live.corner->x / s, live.corner->y / s};
  } else {
    // An unknown corner clears the stored one, so an old position is not paired with the new size.
    placement.position.reset();
  }
}

FitStep fit_window(const ScreenRect& monitor, float scale, bool maximized) {
  return {fitted_size(monitor, scale), maximized};
}

}  // namespace kelvane
