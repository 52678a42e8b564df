#include "render/stopwatch.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(StopwatchGpu, TimesASubmittedFrameWithoutWaiting) {
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(gpu) << gpu.error().message;
  ASSERT_TRUE(gpu->timestamps);
  std::optional<Stopwatch> stopwatch = new_stopwatch(*gpu);
  ASSERT_TRUE(stopwatch);
  const std::optional<std::size_t> slot = stopwatch_start(*stopwatch);
  ASSERT_EQ(slot, 0u);
  GpuTexture texture = new_texture(GpuFormat::Rgba8, 64, 64, "timed");
  GpuTarget target = new_target(texture);
  begin_pass(target);
  clear_colour(target, 0.1f, 0.2f, 0.3f, 1.0f);
  stopwatch_stop(*stopwatch, *slot);
  stopwatch_request_readback(*stopwatch, *slot);
  EXPECT_EQ(stopwatch_start(*stopwatch), 1u);  // slot 0 is busy until it is read
  ASSERT_TRUE(wait_gpu());
  const std::optional<float> ms = read_stopwatch(*stopwatch);
  ASSERT_TRUE(ms);
  EXPECT_GE(*ms, 0.0f);
  EXPECT_EQ(stopwatch->slots[0].state, SlotState::Free);
}

}  // namespace
}  // namespace kelvane
