#include "feedback/colour_grid.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

ReportShot picture(std::uint32_t w, std::uint32_t h, bool blue_first = false) {
  return ReportShot{std::vector<std::uint8_t>(std::size_t{w} * h * 4, 0), w, h, blue_first, false};
}

void set(ReportShot& p, std::uint32_t x, std::uint32_t y, std::uint8_t red, std::uint8_t green,
         std::uint8_t blue, std::uint8_t alpha = 255) {
  std::uint8_t* px = p.pixels.data() + (std::size_t{y} * p.width + x) * 4;
  px[p.bgra ? 2 : 0] = red, px[1] = green, px[p.bgra ? 0 : 2] = blue, px[3] = alpha;
}

// Red holds x and green holds y (mod 251), so a cell's mean shows which pixels it sampled.
TEST(ColourGrid, SpansAndStepsOfAFullHdPicture) {
  ReportShot p = picture(1920, 1080);
  for (std::uint32_t y = 0; y < 1080; ++y)
    for (std::uint32_t x = 0; x < 1920; ++x) set(p, x, y, x % 251, y % 251, 0);
  const auto grid = *make_report_thumbnail(p);
  ASSERT_EQ(grid.size(), 308u);
  EXPECT_EQ(grid[0][0], 40);          // x 0, 10, ..., 80: 87 pixels at step 10
  EXPECT_EQ(grid[21][0], 113);        // x 1832, 1843, ..., 1909: 88 pixels at step 11
  EXPECT_EQ(grid[0][1], 36);          // y 0, 9, ..., 72: 77 pixels at step 9
  EXPECT_EQ(grid[13 * 22][1], 61);    // y 1002, 1011, ..., 1074: 78 pixels at step 9
}

TEST(ColourGrid, MeansRoundDownAndByteOrderAndAlphaDoNotMatter) {
  for (bool blue_first : {false, true}) {
    ReportShot p = picture(44, 14, blue_first);
    for (std::uint32_t x = 0; x < 44; ++x)
      for (std::uint32_t y = 0; y < 14; ++y) set(p, x, y, x % 2 ? 255 : 0, 10, 200, static_cast<std::uint8_t>(x * 5));
    const auto grid = *make_report_thumbnail(p);
    ASSERT_EQ(grid.size(), 308u);
    for (const GridColour& c : grid) EXPECT_EQ(c, (GridColour{127, 10, 200})) << blue_first;
  }
}

TEST(ColourGrid, TinyAndEmptyPictures) {
  ReportShot one = picture(1, 1);
  set(one, 0, 0, 9, 8, 7);
  const auto single = *make_report_thumbnail(one);
  for (const GridColour& c : single) EXPECT_EQ(c, (GridColour{9, 8, 7}));

  ReportShot ten = picture(10, 10);
  set(ten, 0, 0, 200, 0, 0);
  set(ten, 9, 0, 0, 200, 0);
  const auto grid = *make_report_thumbnail(ten);
  EXPECT_EQ(grid[0], (GridColour{200, 0, 0}));
  EXPECT_EQ(grid[1], (GridColour{200, 0, 0}));  // columns 0 and 1 both read pixel column 0
  EXPECT_EQ(grid[21], (GridColour{0, 200, 0}));

  // A capture with no pixels, or fewer bytes than its size says, gives no thumbnail (no division by 0).
  for (auto [w, h] : {std::pair{0u, 0u}, {0u, 5u}, {5u, 0u}}) EXPECT_FALSE(make_report_thumbnail(picture(w, h)));
  ReportShot short_bytes = picture(4, 4);
  short_bytes.pixels.resize(10, 255);
  EXPECT_FALSE(make_report_thumbnail(short_bytes));
}

TEST(ColourGrid, FifteenPixelSpansReadEveryColumnAndSixteenEverySecond) {
  for (auto [width, every] : {std::pair{330u, 1u}, {352u, 2u}}) {
    ReportShot p = picture(width, 14);
    // Only odd columns are lit: every column read gives 127, every second one 0 or 255.
    for (std::uint32_t x = 1; x < width; x += 2) set(p, x, 0, 255, 0, 0);
    EXPECT_EQ((*make_report_thumbnail(p))[0][0], every == 1 ? 119 : 0) << width;  // 7 of 15 lit at step 1
  }
}

}  // namespace
}  // namespace kelvane
