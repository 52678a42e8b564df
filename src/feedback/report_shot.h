#pragma once
// The picture of the tank taken for a bug report, as the window reads it back.

#include <cstdint>
#include <vector>

namespace kelvane {

struct ReportShot {
  std::vector<std::uint8_t> pixels;  // 4 bytes a pixel, rows top to bottom, no padding
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool bgra = false;           // bytes are blue, green, red, alpha rather than red, green, blue, alpha
  bool premultiplied = false;  // colour bytes are premultiplied by alpha
};

}  // namespace kelvane
