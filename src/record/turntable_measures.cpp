/*
 * Reduces filmed frames to pixel keys and counts the flicker in them. One pass takes each frame
 * alone for drawn points and specks; a second sets each interior frame against its two neighbours
 * for flips and new points. The totals then become averages a frame, with flips and new points
 * given as a percentage of the mean drawn area.
 */
#include "record/turntable_measures.h"

#include <cmath>

namespace kelvane {

std::vector<std::uint32_t> pixel_keys(std::span<const std::uint8_t> rgba) {
  std::vector<std::uint32_t> keys(rgba.size() / 4);
  for (std::size_t p = 0; p < keys.size(); ++p) {
    const std::uint8_t* px = rgba.data() + 4 * p;
    keys[p] = px[3] < 128 ? 0 : (std::uint32_t{px[0]} << 16 | std::uint32_t{px[1]} << 8 | px[2]) + 1;
  }
  return keys;
}

TurntableMeasures turntable_measures(std::span<const std::uint32_t> keys, std::uint32_t l) {
  TurntableMeasures m;
  const std::size_t side = l, points = side * side;
  // Past this test there is at least one whole frame, so n is never zero below; keys left over
  // after the last whole frame are ignored.
  if (points == 0 || keys.size() < points) return m;
  const std::size_t n = keys.size() / points;
  auto frame = [&](std::size_t i) { return keys.subspan(i * points, points); };

  std::vector<std::int64_t> areas(n, 0);
  std::uint64_t specks = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto f = frame(i);
    for (std::size_t y = 0; y < side; ++y) {
      for (std::size_t x = 0; x < side; ++x) {
        const std::uint32_t key = f[y * side + x];
        if (key == 0) continue;
        ++areas[i];
        // Each bound is tested before its neighbour is read, so a point on the border has fewer
        // neighbours and never wraps to the next row.
        const bool alike = (x > 0 && f[y * side + x - 1] == key) || (x + 1 < side && f[y * side + x + 1] == key) ||
                           (y > 0 && f[(y - 1) * side + x] == key) || (y + 1 < side && f[(y + 1) * side + x] == key);
        if (!alike) ++specks;
      }
    }
  }

  std::uint64_t flips = 0, fresh = 0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const auto before = frame(i - 1), now = frame(i), after = frame(i + 1);
    for (std::size_t y = 0; y < side; ++y) {
      for (std::size_t x = 0; x < side; ++x) {
        const std::size_t p = y * side + x;
        const std::uint32_t key = now[p];
        // This comes before the skip of empty points because a hole blinks too: keys 5, 0, 5 count
        // as a flip.
        if (before[p] == after[p] && key != before[p]) ++flips;
        if (key == 0 || key == before[p]) continue;
        bool near = false;
        // The start is clamped because y is unsigned and y - 1 would wrap at 0. The inner break
        // leaves only its row; !near ends the outer loop.
        for (std::size_t yy = y > 0 ? y - 1 : 0; yy <= y + 1 && yy < side && !near; ++yy) {
          for (std::size_t xx = x > 0 ? x - 1 : 0; xx <= x + 1 && xx < side; ++xx) {
            if (before[yy * side + xx] == key) {
              near = true;
              break;
            }
          }
        }
        if (!near) ++fresh;
      }
    }
  }

  std::int64_t total = 0, squares = 0;
  for (std::size_t k = 0; k < n; ++k) {
    total += areas[k];
    // The sequence is taken as a loop, its last frame next to its first. Areas 100, 100, 104 give
    // 104 - 200 + 100 = 4 in the middle, while steady growth gives 0.
    const std::int64_t d = areas[(k + 1) % n] - 2 * areas[k] + areas[(k + n - 1) % n];
    squares += d * d;
  }
  m.mean_area = double(total) / double(n);
  m.area = std::sqrt(double(squares) / double(n));
  m.specks = double(specks) / double(n);
  // Nothing drawn, or no frame between two others: no blink can be counted, and no share of
  // nothing is taken.
  if (m.mean_area > 0.0 && n > 2) {
    // Only n - 2 frames have two neighbours: with 120 frames, 236 flips are 2 a frame, which is 1%
    // of a mean area of 200.
    m.flip = 100.0 * double(flips) / double(n - 2) / m.mean_area;
    m.fresh = 100.0 * double(fresh) / double(n - 2) / m.mean_area;
  }
  return m;
}

}  // namespace kelvane
