/*
 * Composites a premultiplied picture over a vertical colour gradient, in place and row by row, and
 * leaves it opaque.
 */
#include "feedback/report_shot.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

void flatten_shot(ReportShot& shot, ShotColour top, ShotColour bottom) {
  const std::size_t row_bytes = std::size_t{shot.width} * 4;
  if (shot.width == 0 || shot.height == 0 || shot.pixels.size() < row_bytes * shot.height) return;
  // The first row gets t = 0 and the last t = 1; a single row divides by 1 instead of 0.
  const double d = shot.height < 3 ? 1.0 : double(shot.height - 1);
  for (std::uint32_t r = 0; r < shot.height; ++r) {
    const double t = std::min(double(r) / d, 1.0);
    // Eases both ends: t = 0.25 gives s = 0.15625, and 0.5 stays 0.5.
    const double s = t * t * (3.0 - 2.0 * t);
    const double red = (top.r + (bottom.r - top.r) * s) * 255.0;
    const double green = (top.g + (bottom.g - top.g) * s) * 255.0;
    const double blue = (top.b + (bottom.b - top.b) * s) * 255.0;
    const double first = shot.bgra ? blue : red, third = shot.bgra ? red : blue;
    std::uint8_t* px = shot.pixels.data() + row_bytes * r;
    for (std::uint32_t x = 0; x < shot.width; ++x, px += 4) {
      // Alpha 255 gives k = 0 and keeps the pixel; alpha 0 gives k = 1 and adds the full
      // background.
      const double k = (255.0 - px[3]) / 255.0;
      const auto over = [k](std::uint8_t c, double back) {
        return static_cast<std::uint8_t>(std::clamp(double(c) + k * back + 0.5, 0.0, 255.0));
      };
      px[0] = over(px[0], first);
      px[1] = over(px[1], green);
      px[2] = over(px[2], third);
      px[3] = 255;
    }
  }
}

}  // namespace kelvane
