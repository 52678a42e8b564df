#include "render/stopwatch.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Slots as a finished read-back leaves them: no GL is touched for ready or busy slots.
void make_ready(StopwatchSlot& slot, std::uint64_t start, std::uint64_t end) {
  slot.state = SlotState::Ready;
  slot.start = start;
  slot.end = end;
}

TEST(Stopwatch, TwoReadySlotsAreFreedInOneReadWhichGivesTheLater) {
  Stopwatch stopwatch;
  make_ready(stopwatch.slots[0], 100, 1'000'100);
  make_ready(stopwatch.slots[2], 0, 2'500'000);
  EXPECT_EQ(read_stopwatch(stopwatch), 2.5f);  // a period of 1.0: 2,500,000 ticks are 2.5 ms
  for (const StopwatchSlot& slot : stopwatch.slots) EXPECT_EQ(slot.state, SlotState::Free);
  EXPECT_EQ(read_stopwatch(stopwatch), std::nullopt);
}

TEST(Stopwatch, AllSlotsWaitingLeavesTheFrameUntimed) {
  Stopwatch stopwatch;
  for (StopwatchSlot& slot : stopwatch.slots) slot.state = SlotState::Waiting;
  EXPECT_EQ(stopwatch_start(stopwatch), std::nullopt);
}

TEST(Stopwatch, ReadingsNeverGoNegative) {
  EXPECT_EQ(stopwatch_ms(0, 2'500'000, 1.0), 2.5f);
  EXPECT_EQ(stopwatch_ms(10, 4, 1.0), 0.0f);
  EXPECT_EQ(stopwatch_ms(0, 1000, 83.333), static_cast<float>(1000 * 83.333 / 1e6));
}

TEST(Stopwatch, NoneWithoutTimestampQueries) {
  Gpu gpu;
  gpu.timestamps = false;
  EXPECT_FALSE(new_stopwatch(gpu));
}

}  // namespace
}  // namespace kelvane
