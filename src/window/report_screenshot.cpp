/*
 * Copies a drawn frame off the GPU a band of rows at a time, then turns the bytes into a
 * ReportShot. ShotReading carries the progress between turns: start_report_screenshot starts the
 * first band, and start_report_rows goes on until rows_started reaches the height.
 * finish_report_screenshot needs only the mapped rows and the sizes, so it can run on another
 * thread.
 */
#include "window/report_screenshot.h"

#include <algorithm>
#include <utility>

#include "scene/scene.h"

namespace kelvane {

namespace {

// Rounded up, so a height below the band count still gives one row and the copy moves on. Were
// there 4 bands, 10 rows would go as 3, 3, 3 and 1.
std::uint32_t band_rows(std::uint32_t height) { return (height + report_shot_bands - 1) / report_shot_bands; }

}  // namespace

std::uint64_t report_screenshot_bytes(const Scene& scene) {
  // Four bytes a pixel, widened to 64 bits before multiplying: 1920 x 1080 needs 8,294,400.
  return std::uint64_t{scene.frame.w_px} * scene.frame.h_px * 4;
}

std::optional<ShotReading> start_report_screenshot(const GpuReader& reader, const Scene& scene, bool see_through,
                                                   std::optional<GpuBuffer>& spare) {
  const std::uint32_t width = scene.frame.w_px, height = scene.frame.h_px;
  if (width == 0 || height == 0 || scene.texture.width != width || scene.texture.height != height) return std::nullopt;
  ShotReading reading;
  reading.width = width;
  reading.height = height;
  reading.see_through = see_through;
  const std::uint64_t bytes = report_screenshot_bytes(scene);
  if (spare && spare->bytes >= bytes) reading.buffer = std::move(*spare);
  else reading.buffer = new_buffer(bytes, GpuBufferUse::Readback, "feedback screenshot");
  // A moved-from optional still holds a value, so it is emptied here; a spare too small goes too.
  spare.reset();
  // The frame's own texture holds the whole picture the window shows, however little of it this
  // frame drew again: copied as it is, it needs no second drawing.
  start_read_back_rows(reader, scene.texture, reading.buffer, 0, band_rows(height));
  reading.rows_started = band_rows(height);
  return reading;
}

bool report_rows_started(const ShotReading& reading) { return reading.rows_started == reading.height; }

bool start_report_rows(const GpuReader& reader, const Scene& scene, ShotReading& reading, bool all) {
  if (report_rows_started(reading)) return true;
  // A resized texture can't supply the remaining rows of the same picture, so the caller must drop
  // this reading.
  if (scene.texture.width != reading.width || scene.texture.height != reading.height) return false;
  const std::uint32_t left = reading.height - reading.rows_started;
  const std::uint32_t rows = all ? left : std::min(left, band_rows(reading.height));
  start_read_back_rows(reader, scene.texture, reading.buffer, reading.rows_started, rows);
  reading.rows_started += rows;
  if (report_rows_started(reading)) reading.fence = fence_read_back(reader);
  return true;
}

ReportShot finish_report_screenshot(std::span<const std::uint8_t> rows, std::uint32_t width, std::uint32_t height,
                                    bool see_through) {
  ReportShot shot;
  shot.width = width;
  shot.height = height;
  // The buffer may be larger than the picture: extra bytes are cut here, and missing ones become
  // zeros below.
  shot.pixels.assign(rows.begin(), rows.begin() + std::ptrdiff_t(std::min(rows.size(), std::size_t{width} * height * 4)));
  shot.pixels.resize(std::size_t{width} * height * 4);
  shot.premultiplied = true;
  shot.see_through = see_through;
  if (see_through) {
    flatten_shot(shot, water_top, water_bottom);
    shot.premultiplied = false;
  }
  return shot;
}

}  // namespace kelvane
