#pragma once
// Golden images of what the GPU draws. With KELVANE_UPDATE_GOLDENS set the drawn pixels are written
// as the new golden instead (look at the PNGs before keeping them); otherwise they are held to it.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/png_frame.h"

namespace kelvane::test {

inline bool updating_goldens() { return std::getenv("KELVANE_UPDATE_GOLDENS") != nullptr; }

// `pixels` (w x h, RGBA, straight alpha) against the golden PNG at `path`.
inline void expect_golden(const std::string& path, std::uint32_t w, std::uint32_t h,
                          std::span<const std::uint8_t> pixels) {
  if (updating_goldens()) {
    ASSERT_TRUE(write_png_frame(path, w, h, pixels).has_value());
    return;
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto golden = decode_desktop(path, bytes);
  ASSERT_TRUE(golden.has_value()) << "no golden; run with KELVANE_UPDATE_GOLDENS=1";
  ASSERT_EQ(golden->width, w);
  ASSERT_EQ(golden->height, h);
  ASSERT_EQ(golden->rgba.size(), pixels.size());
  // Drivers differ in the last bits of a blur or a smoothstep: a few off pixels, nothing far.
  std::size_t off = 0;
  double total = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const int d = std::abs(int(pixels[i]) - int(golden->rgba[i]));
    total += d;
    if (d > 24) ++off;
  }
  EXPECT_LE(off, pixels.size() / 200);
  EXPECT_LT(total / double(pixels.size()), 1.0);
}

}  // namespace kelvane::test
