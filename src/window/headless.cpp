/*
 * Turns a size in points into whole pixels, both sides by the same rule.
 */
#include "window/headless.h"

#include <algorithm>

#include "base/numeric.h"

namespace kelvane {

namespace {

std::uint32_t side(float points, std::uint32_t largest) {
  const auto whole = saturate_cast<std::uint32_t>(max_num(round_half_away(points), 0.0f));
  // The floor comes last, so even a `largest` of 0 gives 1.
  return std::max<std::uint32_t>(std::min(whole, largest), 1);
}

}  // namespace

TargetSize headless_target_size(float width, float height, std::uint32_t largest) {
  return {side(width, largest), side(height, largest)};
}

}  // namespace kelvane
