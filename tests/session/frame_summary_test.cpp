#include <gtest/gtest.h>

#include <chrono>

#include "session/frame_summary.h"

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double budget = 1000.0 / 60.0;

struct Feed {
  Clock::time_point now = Clock::time_point{} + std::chrono::hours(1);
  PerfSummary state = new_perf_summary(now);

  FrameEvents frame(double ms, double sim = 1.0, std::uint64_t fish = 40) {
    now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    return perf_summary(state, now, ms, sim, budget, fish, 2);
  }
};

TEST(FrameSummary, SteadyFramesGiveOnePerfLineAMinute) {
  Feed feed;
  int perf_lines = 0, hitches = 0;
  std::optional<PerfEvent> last;
  for (int i = 0; i < 60 * 61; ++i) {  // 61 s at 60 frames a second
    FrameEvents events = feed.frame(1000.0 / 60.0);
    hitches += events.hitch.has_value();
    if (events.perf) ++perf_lines, last = std::get<PerfEvent>(*events.perf);
  }
  EXPECT_EQ(hitches, 0);
  ASSERT_EQ(perf_lines, 1);
  EXPECT_NEAR(last->n, 60, 1);
  EXPECT_EQ(last->p50, 167);
  EXPECT_EQ(last->sim, 10);
  EXPECT_EQ(last->quality, 2);
}

TEST(FrameSummary, OneLongFrameIsAHitchNotASlowInterval) {
  Feed feed;
  FrameEvents events = feed.frame(150.4);
  ASSERT_TRUE(events.hitch);
  EXPECT_EQ(std::get<HitchEvent>(*events.hitch).ms, 150);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(feed.frame(16.0).perf);
  // A frame of 1200 ms (the machine slept) is no hitch and no sample; the second has passed, and one
  // slow frame among fifty does not move the p95.
  events = feed.frame(1200.0);
  EXPECT_FALSE(events.hitch);
  EXPECT_FALSE(events.perf);
  EXPECT_EQ(feed.state.sample_count, 0u);  // the interval closed, not slow, no perf line
}

TEST(FrameSummary, CountsEveryFrameButSamplesTheFirst256) {
  Feed feed;  // every frame at the same moment, so the interval stays open until the last
  for (int i = 0; i < 299; ++i) {
    EXPECT_FALSE(perf_summary(feed.state, feed.now, i < 256 ? 20.0 : 90.0, 9.0, budget, 70000, 1).perf);
  }
  const FrameEvents closing =
      perf_summary(feed.state, feed.now + std::chrono::seconds(1), 20.0, 9.0, budget, 70000, 1);
  ASSERT_TRUE(closing.perf);  // a mean simulation time over 8 ms is slow: the line comes at once
  const PerfEvent perf = std::get<PerfEvent>(*closing.perf);
  EXPECT_EQ(perf.n, 300);
  EXPECT_EQ(perf.max, 200);  // the 90 ms frames came after the first 256
  EXPECT_EQ(perf.p95, 200);
  EXPECT_EQ(perf.sim, 90);
  EXPECT_EQ(perf.fish, 65535);
  EXPECT_EQ(perf.quality, 1);
}

TEST(FrameSummary, OneSampleIsEveryPercentile) {
  Feed feed;
  const FrameEvents events = perf_summary(feed.state, feed.now + std::chrono::seconds(61), 12.34, 0.0, budget, 1, 0);
  ASSERT_TRUE(events.perf);
  const PerfEvent perf = std::get<PerfEvent>(*events.perf);
  EXPECT_EQ(perf.n, 1);
  EXPECT_EQ(perf.p50, 123);
  EXPECT_EQ(perf.p95, 123);
  EXPECT_EQ(perf.max, 123);
}

}  // namespace
}  // namespace kelvane
