#include "platform/x11_desktop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kelvane {
namespace {

// _NET_WORKAREA is set on the root window, where any program may set it: only a first rectangle
// with room whose numbers and far edges fit in 32 bits is a work area.
TEST(WorkArea, OnlyARectangleWithRoomThatFitsIn32BitsIsAWorkArea) {
  struct Case {
    std::vector<long> items;
    std::optional<ScreenRect> area;
  };
  const Case cases[] = {
      {{0, 24, 1920, 1056, 1920, 0, 1280, 1024}, ScreenRect{0, 24, 1920, 1056}},
      {{-100, 0, 800, 600}, ScreenRect{-100, 0, 800, 600}},
      {{0, 0, 1920}, std::nullopt},
      {{0, 0, 0, 1080}, std::nullopt},
      {{0, 0, 1920, -1}, std::nullopt},
      {{0x7fffff00, 0, 4000, 4000}, std::nullopt},
      {{0, 0x7fffffff, 10, 1}, std::nullopt},
      {{0xffffffffL, 0, 10, 10}, std::nullopt},
      {{0, 0, 0x100000000L, 10}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(work_area_of(c.items), c.area) << c.items[0] << " " << c.items[1];
}

}  // namespace
}  // namespace kelvane
