/*
 * Works out a frame's size in pixels and bytes against the GPU's limits, and finishes the pixels
 * once they are read back. Pixels are four bytes with alpha last and colour already multiplied by
 * it; finishing either lays them over a desktop picture, divides the alpha out again or leaves
 * them alone. A made-up picture of three bytes a pixel can also be computed here without any
 * drawing.
 */
#include "render/frame_pixels.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"

namespace kelvane {
namespace {

// At least 1, so a size of zero points still gives a one-pixel side. 333 points at 1.5 make 499.5,
// which rounds to 500.
std::uint32_t frame_pixels(float points, float dpr) {
  const float product = points * dpr;
  return std::max<std::uint32_t>(saturate_cast<std::uint32_t>(round_half_away(product)), 1);
}

}  // namespace

Result<FrameSize> frame_size_check(float width, float height, float dpr, std::uint32_t max_texture_side,
                                   std::uint64_t max_buffer_bytes) {
  FrameSize size;
  size.w_px = frame_pixels(width, dpr);
  size.h_px = frame_pixels(height, dpr);
  if (size.w_px > max_texture_side || size.h_px > max_texture_side) {
    return fail("a {}x{} pixel frame is past this GPU's {} pixels a side: lower --size or --dpr", size.w_px, size.h_px,
                max_texture_side);
  }
  const std::uint64_t row = std::uint64_t{size.w_px} * 4;
  // Rows are padded up to a multiple of 256 bytes, which 64 pixels of 4 bytes fill exactly. A
  // width of 100 has 400 bytes, cut down to 256 and raised to 512; a width of 128 stays at 512.
  const std::uint64_t padded = size.w_px % 64 == 0 ? row : (row & ~std::uint64_t{0xFF}) + 256;
  const std::uint64_t total = padded * size.h_px;
  if (total > max_buffer_bytes) {
    return fail("a {}x{} pixel frame needs a {} byte readback buffer, past this GPU's {}: lower --size or --dpr",
                size.w_px, size.h_px, total, max_buffer_bytes);
  }
  // Past the texture check, both fit 32 bits for any side a GPU offers.
  size.row_bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(row, UINT32_MAX));
  size.padded_row_bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(padded, UINT32_MAX));
  return size;
}

void unpremultiply(std::span<std::uint8_t> rgba) {
  for (std::size_t i = 0; i + 4 <= rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Alpha 0 would divide by zero, and at 255 the colour is already what it should be.
    if (a == 0 || a == 255) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      // Adding half of alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
      // The cap holds a colour brighter than its alpha to 255 instead of letting it wrap.
      rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
    }
  }
}

// Takes the desktop as opaque, since its alpha is not read. A channel of 64 at alpha 128 over 200
// gains (200 * 127 + 127) / 255 = 100 and becomes 164. Pixels past the shorter of the two spans
// stay as they were.
void composite_over_desktop(std::span<std::uint8_t> frame, std::span<const std::uint8_t> desktop) {
  const std::size_t pixels = std::min(frame.size(), desktop.size()) / 4;
  for (std::size_t p = 0; p < pixels; ++p) {
    std::uint8_t* f = frame.data() + p * 4;
    const std::uint8_t* d = desktop.data() + p * 4;
    const unsigned uncovered = 255u - f[3];
    for (std::size_t c = 0; c < 3; ++c) {
      f[c] = static_cast<std::uint8_t>(std::min(255u, f[c] + (d[c] * uncovered + 127) / 255));
    }
    f[3] = 255;
  }
}

// A desktop wins over see_through, and the two must not both run: the blend needs colour still
// multiplied by alpha. A desktop of another size fails before any pixel is changed.
Status finish_frame(std::span<std::uint8_t> rgba, const FrameSize& size, const DesktopView* desktop,
                    bool see_through) {
  if (desktop) {
    if (desktop->width != size.w_px || desktop->height != size.h_px) {
      return fail("--desktop's picture is {}x{}, the frame {}x{}", desktop->width, desktop->height, size.w_px,
                  size.h_px);
    }
    composite_over_desktop(rgba, desktop->rgba);
  } else if (see_through) {
    unpremultiply(rgba);
  }
  return {};
}

// Gives the pixels from `first` up to but not including `end`, counted row by row. Each depends
// only on its own index, so ranges made separately join into the same picture.
std::vector<std::uint8_t> made_up_frame(std::uint32_t first, std::uint32_t end) {
  std::vector<std::uint8_t> rgb;
  // The test keeps an `end` below `first` from wrapping to a huge reserve; the result is then
  // empty.
  rgb.reserve(std::size_t{end > first ? end - first : 0} * 3);
  auto channel = [](float value) { return saturate_cast<std::uint8_t>(clamp_num(value, 0.0f, 255.0f)); };
  for (std::uint32_t i = first; i < end; ++i) {
    const float u = static_cast<float>(i % made_up_width) / static_cast<float>(made_up_width);
    const float v = static_cast<float>(i / made_up_width) / static_cast<float>(made_up_height);
    // Two boxes in fractions of the picture: about 0.23 to 0.47 across and 0.48 to 0.62 down, then
    // 0.62 to 0.78 across and 0.25 to 0.35 down.
    const bool coral = (std::fabs(u - 0.35f) < 0.12f && std::fabs(v - 0.55f) < 0.07f) ||
                       (std::fabs(u - 0.7f) < 0.08f && std::fabs(v - 0.3f) < 0.05f);
    if (coral) {
      rgb.insert(rgb.end(), {222, 120, 110});
      continue;
    }
    // Runs from 1 on the top row towards 0 at the bottom, so the colour darkens from (30, 90, 122)
    // towards (10, 40, 62).
    const float w = 1.0f - v;
    rgb.insert(rgb.end(), {channel(w * 20.0f + 10.0f), channel(w * 50.0f + 40.0f), channel(w * 60.0f + 62.0f)});
  }
  return rgb;
}

}  // namespace kelvane
