#pragma once
// A recorded frame between the GPU and its PNG: the size check against the device, the read-back
// row arithmetic, and the finishing of the pixels (straight alpha, or laid over a desktop).

#include <cstdint>
#include <span>
#include <vector>

#include "base/error.h"

namespace kelvane {

struct FrameSize {
  std::uint32_t w_px = 0;
  std::uint32_t h_px = 0;
  std::uint32_t row_bytes = 0;         // 4 x w_px
  std::uint32_t padded_row_bytes = 0;  // rounded up to the 256-byte copy alignment
  std::uint64_t readback_bytes() const { return std::uint64_t{h_px} * padded_row_bytes; }
};

// Pixels of a frame of `width` x `height` points at `dpr`, checked against the device's largest
// texture side and largest buffer.
Result<FrameSize> frame_size_check(float width, float height, float dpr, std::uint32_t max_texture_side,
                                   std::uint64_t max_buffer_bytes);

// Premultiplied to straight alpha, in place; a trailing part of a pixel is left alone.
void unpremultiply(std::span<std::uint8_t> rgba);

// Lays the premultiplied frame over the straight desktop picture, in place: the frame comes out opaque.
void composite_over_desktop(std::span<std::uint8_t> frame, std::span<const std::uint8_t> desktop);

// The desktop picture a see-through recording is laid over (straight RGBA, top row first).
struct DesktopView {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::span<const std::uint8_t> rgba;
};

// Finishes a read-back frame for its PNG: laid over the desktop when one is given (its size must
// be the frame's), else straight alpha when see-through, else as drawn.
Status finish_frame(std::span<std::uint8_t> rgba, const FrameSize& size, const DesktopView* desktop,
                    bool see_through);

// The made-up picture's size and its RGB bytes for pixels first to end - 1.
inline constexpr std::uint32_t made_up_width = 22;
inline constexpr std::uint32_t made_up_height = 14;
std::vector<std::uint8_t> made_up_frame(std::uint32_t first, std::uint32_t end);

}  // namespace kelvane
