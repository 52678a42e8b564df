#pragma once
// The report's picture of the tank: the frame just drawn, copied on the GPU into a buffer of its own
// without the frame waiting for the copy; once the copy is done its rows are packed and, when the
// window is see-through, laid over the water, away from the frame's thread.

#include <cstdint>
#include <optional>
#include <span>

#include "feedback/report_shot.h"
#include "platform/gpu.h"

namespace kelvane {

struct Scene;

// The frame's pixels on their way into the "feedback screenshot" buffer.
struct ShotReading {
  GpuBuffer buffer;
  GpuFence fence;  // passed once the copy is in the buffer
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool see_through = false;
};

// The bytes a picture of the scene's frame fills.
std::uint64_t report_screenshot_bytes(const Scene& scene);

// Starts copying the scene's frame as it now stands, into `spare` when that is large enough (a
// buffer a frame's size is slow to make); none for a frame without pixels.
std::optional<ShotReading> start_report_screenshot(const GpuReader& reader, const Scene& scene, bool see_through,
                                                   std::optional<GpuBuffer>& spare);

// The picture from the copied rows (4 bytes a pixel, packed, top first), laid over the water when it
// was see-through.
ReportShot finish_report_screenshot(std::span<const std::uint8_t> rows, std::uint32_t width, std::uint32_t height,
                                    bool see_through);

}  // namespace kelvane
