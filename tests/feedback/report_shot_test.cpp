// The report's picture laid over the water's gradient.
#include <gtest/gtest.h>

#include "feedback/report_shot.h"

namespace kelvane {
namespace {

// Four bytes a pixel, all 0, so each pixel is fully transparent. The width is widened before the
// multiplication, which is then done in std::size_t.
ReportShot clear_shot(std::uint32_t width, std::uint32_t height, bool bgra) {
  ReportShot shot;
  shot.width = width;
  shot.height = height;
  shot.bgra = bgra;
  shot.pixels.assign(std::size_t{width} * height * 4, 0);
  return shot;
}

TEST(FlattenShot, AClearFrameShowsTheWaterFromTopToBottom) {
  ReportShot shot = clear_shot(3, 10, false);
  flatten_shot(shot, water_top, water_bottom);
  const auto px = [&](std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = shot.pixels.data() + (std::size_t{y} * 3 + x) * 4;
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  // The first row has exactly the top colour and the last exactly the bottom one, both made
  // opaque; the column makes no difference.
  EXPECT_EQ(px(0, 0), (std::array<int, 4>{17, 45, 60, 255}));
  EXPECT_EQ(px(2, 9), (std::array<int, 4>{6, 20, 27, 255}));
  const auto mid = px(1, 5);
  // Only bounds are checked, so the test does not depend on how a step is rounded.
  EXPECT_LT(mid[0], 17);
  EXPECT_GT(mid[0], 6);
}

TEST(FlattenShot, BgraPutsTheRedThirdAndOpaquePixelsStay) {
  ReportShot shot = clear_shot(1, 2, true);
  // The second pixel starts at byte 4. With alpha 255 nothing of the water may show through.
  shot.pixels[4] = 200, shot.pixels[5] = 100, shot.pixels[6] = 50, shot.pixels[7] = 255;  // opaque
  flatten_shot(shot, water_top, water_bottom);
  EXPECT_EQ(shot.pixels[0], 60);  // blue first
  EXPECT_EQ(shot.pixels[2], 17);  // red third
  EXPECT_EQ(shot.pixels[4], 200);
  EXPECT_EQ(shot.pixels[5], 100);
  EXPECT_EQ(shot.pixels[6], 50);
}

TEST(FlattenShot, AShortShotDividesByOne) {
  ReportShot shot = clear_shot(1, 2, false);
  // With two rows the divisor, rows less one, is 1, so row 1 lies at 1/1 of the way down.
  flatten_shot(shot, water_top, water_bottom);
  EXPECT_EQ(shot.pixels[4], 6);  // the second of two rows is the bottom colour
}

}  // namespace
}  // namespace kelvane
