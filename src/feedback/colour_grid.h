#pragma once
// The feedback screenshot as a grid of average colours, 22 columns by 14 rows, for the small
// mosaic on the report form's attachment chip.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "feedback/report_shot.h"

namespace kelvane {


inline constexpr std::size_t grid_columns = 22;
inline constexpr std::size_t grid_rows = 14;

using GridColour = std::array<std::uint8_t, 3>;  // red, green, blue

// The report form's thumbnail of a capture: 308 colours, row by row from the top left, each the
// average of evenly stepped samples of its cell (at most 15 by 15). Nothing for a picture with no
// pixels, or with fewer bytes than its size says.
std::optional<std::vector<GridColour>> make_report_thumbnail(const ReportShot& picture);

}  // namespace kelvane
