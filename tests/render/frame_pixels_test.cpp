/*
 * Checks the arithmetic that takes a frame from its asked size to its finished bytes, using plain
 * numbers and small pixel vectors. The size check comes first and yields pixel and row sizes or a
 * refusal. The pixel steps then work in place on RGBA bytes, four to a pixel, with colour already
 * multiplied by alpha.
 */
#include "render/frame_pixels.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

constexpr std::uint32_t side = 8192;
constexpr std::uint64_t buffer = 256ull << 20;

// A row takes four bytes a pixel and is padded up to a multiple of 256: 65 pixels need 260 bytes,
// so 512. A side that rounds to zero, or is not a number, becomes one pixel.
TEST(FrameSizeCheck, PadsRowsToTheCopyAlignment) {
  struct Case {
    float width, height, dpr;
    std::uint32_t w_px, h_px, row, padded;
  };
  const Case cases[] = {
      {64, 10, 1, 64, 10, 256, 256},
      {65, 10, 1, 65, 10, 260, 512},
      {320, 240, 0.001f, 1, 1, 4, 256},  // raised to one pixel
      {100.5f, 3, 1, 101, 3, 404, 512},  // halves round away from zero
      {320, 240, 2, 640, 480, 2560, 2560},
      {std::numeric_limits<float>::quiet_NaN(), 4, 1, 1, 4, 4, 256},
  };
  for (const Case& c : cases) {
    auto size = frame_size_check(c.width, c.height, c.dpr, side, buffer);
    ASSERT_TRUE(size) << c.width;
    EXPECT_EQ(size->w_px, c.w_px);
    EXPECT_EQ(size->h_px, c.h_px);
    EXPECT_EQ(size->row_bytes, c.row);
    EXPECT_EQ(size->padded_row_bytes, c.padded);
    EXPECT_EQ(size->readback_bytes(), std::uint64_t{c.h_px} * c.padded);
  }
}

TEST(FrameSizeCheck, RefusesWhatTheGpuCannotHold) {
  auto wide = frame_size_check(4097, 10, 2, side, buffer);
  ASSERT_FALSE(wide);
  EXPECT_EQ(wide.error().message,
            "a 8194x20 pixel frame is past this GPU's 8192 pixels a side: lower --size or --dpr");
  // 1e30 fits no 32-bit integer, so it must be refused as a size rather than wrapped to a small
  // one.
  EXPECT_FALSE(frame_size_check(1e30f, 10, 1, side, buffer));

  // 64 x 4 pixels read back as 4 rows of 256 bytes: a buffer of exactly that passes.
  EXPECT_TRUE(frame_size_check(64, 4, 1, side, 1024));
  auto big = frame_size_check(64, 4, 1, side, 1023);
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().message,
            "a 64x4 pixel frame needs a 1024 byte readback buffer, past this GPU's 1023: lower --size or --dpr");
}

// Each colour is scaled by 255 / alpha, rounded and held to 255: at alpha 128, 64 gives 127.5, so
// 128, and 200 would give 398. Alpha 0 must not divide, and a tail shorter than a pixel stays as
// it was.
TEST(Unpremultiply, GivesStraightAlpha) {
  std::vector<std::uint8_t> rgba{0, 0, 0, 0,  64, 1, 200, 128,  10, 20, 30, 255,  7, 8, 9};
  unpremultiply(rgba);
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 0, 0,  128, 2, 255, 128,  10, 20, 30, 255,  7, 8, 9}));
}

TEST(CompositeOverDesktop, LaysTheFrameOverTheDesktop) {
  std::vector<std::uint8_t> frame{0, 0, 0, 0,  10, 20, 30, 255,  200, 0, 0, 128,  1, 1, 1, 1};
  const std::vector<std::uint8_t> white(12, 255);  // one pixel short: the last frame pixel stays
  // Each channel adds the desktop's share, 255 less alpha: at alpha 128 white adds 127, so 200
  // passes 255 and is held there.
  composite_over_desktop(frame, white);
  EXPECT_EQ(frame, (std::vector<std::uint8_t>{255, 255, 255, 255,  10, 20, 30, 255,  255, 127, 127, 255,
                                               1, 1, 1, 1}));
}

TEST(FinishFrame, LaysOverAMatchingDesktopOrUnpremultiplies) {
  const FrameSize size{1, 1, 4, 256};
  const std::vector<std::uint8_t> white(4, 255);
  std::vector<std::uint8_t> pixel{64, 0, 0, 128};
  const DesktopView desktop{1, 1, white};
  // With a desktop the frame is laid over it (64 + 127 = 191) and comes out opaque, even with the
  // last argument true. That argument decides only when the desktop is null.
  ASSERT_TRUE(finish_frame(pixel, size, &desktop, true));
  EXPECT_EQ(pixel, (std::vector<std::uint8_t>{191, 127, 127, 255}));
  pixel = {64, 0, 0, 128};
  ASSERT_TRUE(finish_frame(pixel, size, nullptr, true));
  EXPECT_EQ(pixel, (std::vector<std::uint8_t>{128, 0, 0, 128}));
  pixel = {64, 0, 0, 128};
  ASSERT_TRUE(finish_frame(pixel, size, nullptr, false));
  EXPECT_EQ(pixel, (std::vector<std::uint8_t>{64, 0, 0, 128}));
  const std::vector<std::uint8_t> wide(8, 255);
  const DesktopView other{2, 1, wide};
  auto refused = finish_frame(pixel, size, &other, true);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "--desktop's picture is 2x1, the frame 1x1");
}

TEST(MadeUpFrame, IsAWaterGradientWithCoral) {
  const auto all = made_up_frame(0, 308);
  ASSERT_EQ(all.size(), 308u * 3);
  EXPECT_EQ((std::vector<std::uint8_t>(all.begin(), all.begin() + 3)), (std::vector<std::uint8_t>{30, 90, 122}));
  // The picture is 22 pixels wide and 14 high, so this is column 7 of row 8.
  const std::size_t coral = (8 * 22 + 7) * 3;  // u 0.318, v 0.571
  EXPECT_EQ((std::vector<std::uint8_t>(all.begin() + coral, all.begin() + coral + 3)),
            (std::vector<std::uint8_t>{222, 120, 110}));
  // The arguments are a first pixel and an end, and a part must match the same pixels of the
  // whole.
  EXPECT_EQ(made_up_frame(22, 23), (std::vector<std::uint8_t>(all.begin() + 66, all.begin() + 69)));
}

}  // namespace
}  // namespace kelvane
