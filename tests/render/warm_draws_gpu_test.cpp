#include "render/warm_draws.h"

#include <gtest/gtest.h>

#include "render/glass.h"
#include "render/renderer.h"

namespace kelvane {
namespace {

// Every program of the fish renderer and the glass is drawn, each ui program with the blurred tank
// of a frost frame and of a frame without, the glass program also unblended into the kept picture;
// one draw a turn with no time to spare, and the device takes them all without an error.
TEST(WarmDrawsGpu, DrawsEveryProgramWithEachOfItsStatesOneATurn) {
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(gpu) << gpu.error().message;
  Renderer renderer = new_renderer(*gpu);
  Glass glass = new_glass(*gpu, glass_look_liquid);
  WarmDraws warm = new_warm_draws(renderer, glass, 800, 1000, 400, 500);
  std::size_t lensed = 0;
  for (const GpuObject& p : glass.ui_lens) lensed += p ? 1 : 0;
  // and the kept, two middles, the sheet's over its frost's and the shadow
  const std::size_t ui = ui_program_count + lensed + 5;
  // Both blurred tanks; the two middles written unblended; the glass program with and without the
  // lens, kept; shrink, blur and copy; the scissored clear; the water; four programs of each fish
  // set; the tank layer.
  EXPECT_EQ(warm.steps.size(), 2 * ui + 2 + 2 + 3 + 1 + 1 + 8 + 1);
  std::size_t turns = 0;
  while (!warm_some(warm, std::chrono::microseconds(0))) ++turns;
  EXPECT_EQ(turns + 1, warm.steps.size());
  EXPECT_TRUE(wait_gpu());
}

// The textures the warm draws read are of the kind the frame's are: each side a power of two
// exactly where the frame's (and its quarter-size blur's) is.
TEST(WarmDrawsGpu, ItsTexturesSidesArePowersOfTwoWhereTheFramesAre) {
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(gpu) << gpu.error().message;
  Renderer renderer = new_renderer(*gpu);
  Glass glass = new_glass(*gpu, glass_look_liquid);
  struct Case {
    std::uint32_t width, height;
    std::uint32_t frame_w, frame_h, blurred_w, blurred_h;
  };
  for (const Case& c : {Case{800, 1000, 3, 3, 3, 3}, Case{1024, 700, 1, 3, 1, 3}, Case{1000, 512, 3, 1, 3, 1}}) {
    const WarmDraws warm = new_warm_draws(renderer, glass, c.width, c.height, 0, 0);
    EXPECT_EQ(warm.frame_like.width, c.frame_w) << c.width;
    EXPECT_EQ(warm.frame_like.height, c.frame_h) << c.height;
    EXPECT_EQ(warm.blurred_like.width, c.blurred_w) << c.width;
    EXPECT_EQ(warm.blurred_like.height, c.blurred_h) << c.height;
    EXPECT_EQ(warm.blurred_none.width, 1u);
  }
}

}  // namespace
}  // namespace kelvane
