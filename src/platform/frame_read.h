#pragma once
// Reading part of a drawn frame back to the CPU, for a window that puts its changed part itself.

#include <cstdint>
#include <span>

#include "platform/gpu.h"

namespace kelvane {

// Reads one rectangle of the frame (its rows from the top) as premultiplied BGRA, 8 bits a channel,
// into `into`, laid out as a picture `row_pixels` wide, at the rectangle's own place in it.
void read_frame_rect(const GpuTarget& frame, const GpuRect& rect, std::span<std::uint8_t> into,
                     std::uint32_t row_pixels);

}  // namespace kelvane
