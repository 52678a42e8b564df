#include "window/report_screenshot.h"

#include <utility>

#include "platform/gpu.h"
#include "scene/scene.h"

namespace kelvane {

std::uint32_t padded_row_bytes(std::uint32_t width) { return (width * 4 + 255) / 256 * 256; }

std::optional<ReportShot> take_report_screenshot(Scene& scene, bool see_through) {
  const std::uint32_t width = scene.frame.w_px, height = scene.frame.h_px;
  if (width == 0 || height == 0) return std::nullopt;
  GpuTexture texture = new_texture(GpuFormat::Rgba8, width, height, "feedback screenshot");
  const std::uint32_t stride = padded_row_bytes(width);
  const GpuBuffer readback = new_buffer(std::uint64_t{stride} * height, GpuBufferUse::Readback, "feedback screenshot");
  // The frame's passes drawn once more, into the picture's own target.
  GpuTarget own = new_target(texture);
  std::swap(scene.target, own);
  draw_scene_whole(scene);
  std::swap(scene.target, own);
  ReportShot shot;
  shot.width = width;
  shot.height = height;
  shot.pixels.resize(std::size_t{width} * height * 4);
  if (!read_back(texture, readback, stride, shot.pixels)) return std::nullopt;
  shot.premultiplied = true;
  shot.see_through = see_through;
  if (see_through) {
    flatten_shot(shot, water_top, water_bottom);
    shot.premultiplied = false;
  }
  return shot;
}

}  // namespace kelvane
