#include "render/stopwatch.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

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

// With no rasteriser thread the passes are drawn when the stop flushes them: the reading is the
// clock's, in by the same frame's read, and takes the drawing's time.
TEST(StopwatchGpu, ASoftwareDeviceDrawingOnTheCallerIsTimedByTheClockInItsOwnFrame) {
  ASSERT_EQ(::setenv("LP_NUM_THREADS", "0", 1), 0);
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(gpu) << gpu.error().message;
  if (!gpu->software) GTEST_SKIP() << "a hardware device times with its own timestamps";
  ASSERT_TRUE(gpu->draws_on_caller);
  std::optional<Stopwatch> stopwatch = new_stopwatch(*gpu);
  ASSERT_TRUE(stopwatch);
  EXPECT_TRUE(stopwatch->by_clock);
  GpuTexture texture = new_texture(GpuFormat::Rgba8, 2048, 2048, "timed");
  GpuTarget target = new_target(texture);
  std::optional<float> longest;
  for (int frame = 0; frame < 3; ++frame) {
    const std::optional<std::size_t> slot = stopwatch_start(*stopwatch);
    ASSERT_EQ(slot, 0u);
    begin_pass(target);
    clear_colour(target, 0.1f, 0.2f, 0.3f, 1.0f);
    stopwatch_stop(*stopwatch, *slot);
    stopwatch_request_readback(*stopwatch, *slot);
    const std::optional<float> ms = read_stopwatch(*stopwatch);
    ASSERT_TRUE(ms) << "frame " << frame;
    EXPECT_EQ(stopwatch->slots[0].state, SlotState::Free);
    longest = std::max(longest.value_or(0.0f), *ms);
  }
  // The same clear drawn untimed, waited for: a reading that left the drawing for later would be a
  // small part of it.
  float drawn = 1e9f;
  for (int frame = 0; frame < 3; ++frame) {
    const auto began = std::chrono::steady_clock::now();
    begin_pass(target);
    clear_colour(target, 0.3f, 0.2f, 0.1f, 1.0f);
    ASSERT_TRUE(wait_gpu());
    drawn = std::min(drawn, std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - began).count());
  }
  EXPECT_GE(*longest, drawn / 4.0f) << "the clear took " << drawn << " ms";
  ::unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace kelvane
