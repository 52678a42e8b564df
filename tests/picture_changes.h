#pragma once
// Where two recorded frames differ: every pixel whose colour moved by more than 16 over its three
// channels, so the water's dither and a glyph's antialiasing do not count as a change.
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/png_frame.h"

namespace kelvane {

template <class At>
void for_each_changed_pixel(const Picture& a, const Picture& b, At&& at) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  if (a.rgba.size() != b.rgba.size()) return;
  for (std::uint32_t y = 0; y < a.height; ++y)
    for (std::uint32_t x = 0; x < a.width; ++x) {
      const std::size_t i = (std::size_t(y) * a.width + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
      if (d > 16) at(int(x), int(y));
    }
}

}  // namespace kelvane
