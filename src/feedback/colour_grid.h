#pragma once
// The feedback screenshot as a grid of average colours, 22 columns by 14 rows, for the small
// mosaic on the report form's attachment chip.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvane {

// The screenshot as the window takes it: width x height pixels of 4 bytes, rows top first.
struct FeedbackScreenshot {
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool blue_first = false;  // bytes are blue, green, red, alpha rather than red, green, blue, alpha
};

inline constexpr std::size_t grid_columns = 22;
inline constexpr std::size_t grid_rows = 14;

using GridColour = std::array<std::uint8_t, 3>;  // red, green, blue

// 308 colours, row by row from the top left. Each cell averages a sample of at most 15 by 15 of its
// pixels; a picture with no pixels, or fewer bytes than its size says, gives black cells.
std::vector<GridColour> screenshot_colour_grid(const FeedbackScreenshot& picture);

}  // namespace kelvane
