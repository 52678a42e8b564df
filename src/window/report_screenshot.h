#pragma once
// The report's picture of the tank: the frame drawn once more into a texture of its own and read
// back, laid over the water when the window is see-through.

#include <cstdint>
#include <optional>

#include "feedback/report_shot.h"

namespace kelvane {

struct Scene;

// A row of `width` pixels as a texture copy lays it out: 4 bytes a pixel, rounded up to 256.
std::uint32_t padded_row_bytes(std::uint32_t width);

// The scene's frame drawn again into the "feedback screenshot" texture and read back; none for a
// frame without pixels or a failed read-back (nothing is said: the report goes without).
std::optional<ReportShot> take_report_screenshot(Scene& scene, bool see_through);

}  // namespace kelvane
