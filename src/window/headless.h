#pragma once
// The headless run's target: the tank's size in points becomes whole pixels (one point is one pixel
// here).

#include <cstdint>

namespace kelvane {

struct TargetSize {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  friend bool operator==(const TargetSize&, const TargetSize&) = default;
};

// Each side rounded half away from zero, negative as 0, at most `largest` (the device's largest 2D
// texture), and at least 1.
TargetSize headless_target_size(float width, float height, std::uint32_t largest);

}  // namespace kelvane
