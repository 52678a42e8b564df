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
  GpuFence fence;  // passed once the copy is in the buffer; none till every row is started
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t rows_started = 0;  // the top rows whose copy is queued
  bool see_through = false;
};

// The bytes a picture of the scene's frame fills.
std::uint64_t report_screenshot_bytes(const Scene& scene);

// Starts copying the scene's frame as it now stands, into `spare` when that is large enough (a
// buffer a frame's size is slow to make); none for a frame without pixels. Only its top band of
// report_shot_bands is copied here: a software rasteriser copies on this thread, and the whole
// frame's copy held it for up to a millisecond. The other bands must be started, by
// start_report_rows, before anything draws into the frame again, or the picture would show two
// frames.
constexpr std::uint32_t report_shot_bands = 3;
std::optional<ShotReading> start_report_screenshot(const GpuReader& reader, const Scene& scene, bool see_through,
                                                   std::optional<GpuBuffer>& spare);

// Whether the reading's rows are all started (its fence then stands behind them).
bool report_rows_started(const ShotReading& reading);

// Copies the next band of rows, or `all` those left, fencing the copy after the last; false when the
// scene's frame is no longer the picture's size: made anew, the rows it held are gone.
bool start_report_rows(const GpuReader& reader, const Scene& scene, ShotReading& reading, bool all);

// The picture from the copied rows (4 bytes a pixel, packed, top first), laid over the water when it
// was see-through.
ReportShot finish_report_screenshot(std::span<const std::uint8_t> rows, std::uint32_t width, std::uint32_t height,
                                    bool see_through);

}  // namespace kelvane
