/*
 * Shrinks a picture to a small grid of average colours, row by row. cell_span places a cell along
 * one side and sample_step spaces the pixels read inside it; make_report_thumbnail applies both to
 * each axis and averages the samples.
 */
#include "feedback/colour_grid.h"

#include <algorithm>

namespace kelvane {

namespace {

struct Span {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
};

// Cell i of n along a side of `size` pixels: never empty, never past the side.
Span cell_span(std::uint64_t size, std::uint64_t i, std::uint64_t n) {
  // Neighbouring cells share their edge: 10 pixels in 4 cells give 0-2, 2-5, 5-7 and 7-10. With
  // fewer pixels than cells, from + 1 keeps one pixel in each, so some pixels serve several cells.
  const std::uint64_t from = size * i / n;
  std::uint64_t to = std::max(size * (i + 1) / n, from + 1);
  return {from, std::min(to, size)};
}

// A span of 80 steps by 10 and gives 8 samples; one under 16 steps by 1. A side gives at most 15
// samples, so the 32-bit sums can't overflow.
std::uint64_t sample_step(const Span& span) { return std::max<std::uint64_t>((span.to - span.from) / 8, 1); }

}  // namespace

std::optional<std::vector<GridColour>> make_report_thumbnail(const ReportShot& picture) {
  std::vector<GridColour> grid;
  grid.reserve(grid_columns * grid_rows);
  const std::uint64_t width = picture.width;
  const std::uint64_t height = picture.height;
  // A 0 x 0 capture has no cells to average.
  if (width == 0 || height == 0 || picture.pixels.size() / 4 < width * height) return std::nullopt;
  const std::size_t red_at = picture.bgra ? 2 : 0;
  const std::size_t blue_at = picture.bgra ? 0 : 2;
  for (std::size_t i = 0; i < grid_columns * grid_rows; ++i) {
    const Span xs = cell_span(width, i % grid_columns, grid_columns);
    const Span ys = cell_span(height, i / grid_columns, grid_rows);
    std::uint32_t red = 0, green = 0, blue = 0, n = 0;
    const std::uint64_t sx = sample_step(xs), sy = sample_step(ys);
    for (std::uint64_t y = ys.from; y < ys.to; y += sy) {
      for (std::uint64_t x = xs.from; x < xs.to; x += sx) {
        // Rows are read as tightly packed, four bytes a pixel, and the fourth byte is ignored.
        const std::uint8_t* pixel = picture.pixels.data() + (y * width + x) * 4;
        red += pixel[red_at];
        green += pixel[1];
        blue += pixel[blue_at];
        ++n;
      }
    }
    // n is at least 1 here, since cell_span gives no empty span.
    grid.push_back({static_cast<std::uint8_t>(red / n), static_cast<std::uint8_t>(green / n),
                    static_cast<std::uint8_t>(blue / n)});
  }
  return grid;
}

}  // namespace kelvane
