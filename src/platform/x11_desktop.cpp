/*
 * Judges plain numbers and text already fetched from the X11 server, so nothing here needs a
 * display. One part turns a work area and a DPI text into usable values or none. The other decides
 * how a foreground window counts: its hints can make it ordinary, and its rectangle is compared
 * with the monitor our window is on.
 */
#include "platform/x11_desktop.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kelvane {

namespace {

std::int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t w = std::int64_t(std::min(a.x + a.width, b.x + b.width)) - std::max(a.x, b.x);
  const std::int64_t h = std::int64_t(std::min(a.y + a.height, b.y + b.height)) - std::max(a.y, b.y);
  // Both sides are tested before multiplying: rectangles apart on both axes give two negatives,
  // whose product would look like a real area.
  return w > 0 && h > 0 ? w * h : 0;
}

// The monitor sharing the most area with the rectangle; with `nearest`, one that shares none gives
// the monitor whose centre is closest.
std::optional<std::size_t> monitor_of(const ScreenRect& rect, std::span<const ScreenRect> monitors, bool nearest) {
  std::optional<std::size_t> best;
  std::int64_t most = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const std::int64_t area = overlap(rect, monitors[i]);
    // Strictly greater, so a tie stays with the earlier monitor and a zero area never counts.
    if (area > most) {
      most = area;
      best = i;
    }
  }
  if (best || !nearest) return best;
  std::int64_t closest = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    // Centres are compared at twice their value, which avoids halving odd sizes: x 0 and width
    // 1921 give 1921, not 960.5.
    const std::int64_t dx = (std::int64_t(monitors[i].x) * 2 + monitors[i].width) - (std::int64_t(rect.x) * 2 + rect.width);
    const std::int64_t dy = (std::int64_t(monitors[i].y) * 2 + monitors[i].height) - (std::int64_t(rect.y) * 2 + rect.height);
    const std::int64_t d = dx * dx + dy * dy;
    if (!best || d < closest) {
      closest = d;
      best = i;
    }
  }
  return best;
}

bool holds(std::span<const long> atoms, long atom) {
  return atom != 0 && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

}  // namespace

std::optional<ScreenRect> work_area_of(std::span<const long> items) {
  if (items.size() < 4 || items[2] <= 0 || items[3] <= 0) return std::nullopt;
  // Any program may set the property: a rectangle whose numbers or far edges do not fit in 32 bits
  // is no area a window could be placed in, and would wrap where one is centred in it.
  constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
  for (std::size_t i = 0; i < 4; ++i)
    if (std::int64_t(items[i]) < low || std::int64_t(items[i]) > high) return std::nullopt;
  // Summed in 64 bits: x 2147483000 with width 1000 fits number by number, but its far edge
  // 2147484000 does not.
  if (std::int64_t(items[0]) + items[2] > high || std::int64_t(items[1]) + items[3] > high) return std::nullopt;
  return ScreenRect{std::int32_t(items[0]), std::int32_t(items[1]), std::int32_t(items[2]), std::int32_t(items[3])};
}

std::optional<float> font_dpi_of(const char* text) {
  if (!text) return std::nullopt;
  char* end = nullptr;
  const float read = std::strtof(text, &end);
  // When no number was read, end stays at text; NaN fails both comparisons.
  if (end != text && read > 0.0f && read < 10000.0f) return read;
  return std::nullopt;
}

bool hints_make_ordinary(std::span<const WindowHints> windows, const HintAtoms& atoms) {
  // The first window with a deciding hint settles it, so a full-screen active window outweighs a
  // maximised top-level after it.
  for (const WindowHints& w : windows) {
    if (holds(w.state, atoms.fullscreen)) return false;
    if (holds(w.state, atoms.maximized_vert) && holds(w.state, atoms.maximized_horz)) return true;
    if (holds(w.type, atoms.desktop) || holds(w.type, atoms.dock)) return true;
  }
  return false;
}

bool covers_our_monitor(const ScreenRect& theirs, const ScreenRect& ours, std::span<const ScreenRect> monitors) {
  const std::optional<std::size_t> their_monitor = monitor_of(theirs, monitors, false);
  if (!their_monitor || their_monitor != monitor_of(ours, monitors, true)) return false;
  const ScreenRect& m = monitors[*their_monitor];
  return theirs.x <= m.x && theirs.y <= m.y && theirs.x + theirs.width >= m.x + m.width &&
         theirs.y + theirs.height >= m.y + m.height;
}

}  // namespace kelvane
