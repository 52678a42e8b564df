#include "window/report_screenshot.h"

#include <algorithm>
#include <utility>

#include "scene/scene.h"

namespace kelvane {

std::uint64_t report_screenshot_bytes(const Scene& scene) {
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
  spare.reset();
  // The frame's own texture holds the whole picture the window shows, however little of it this
  // frame drew again: copied as it is, it needs no second drawing.
  reading.fence = start_read_back(reader, scene.texture, reading.buffer);
  return reading;
}

ReportShot finish_report_screenshot(std::span<const std::uint8_t> rows, std::uint32_t width, std::uint32_t height,
                                    bool see_through) {
  ReportShot shot;
  shot.width = width;
  shot.height = height;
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
