/*
 * Takes a performance check from raw frame timings to its verdict with made-up numbers, so the
 * machine's speed plays no part. A run's timings become six measures, the smallest of each over
 * the runs is kept, and these are judged against baselines. The judgement's failures and missing
 * flag then decide the verdict. PerfMeasures is filled by position, in the order of the printed
 * table.
 */
#include "record/check_perf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

// The whole check unless the variable asks for the short form by its exact word.
TEST(CheckPerf, PlanIsWholeUnlessAskedShort) {
  EXPECT_EQ(perf_plan_of(std::nullopt), (PerfPlan{3, 600}));
  EXPECT_EQ(perf_plan_of("short"), (PerfPlan{2, 10}));
  for (const std::string other : {"", "Short", "short ", "long", "1"}) EXPECT_EQ(perf_plan_of(other), PerfPlan{}) << other;
}

// The gpu_ms limits here and in the next test, 1.0 to 1.55 and 2.0 to 3.05, fit half again plus
// 0.05.
TEST(CheckPerf, Limits) {
  EXPECT_DOUBLE_EQ(perf_limit("cpu_ms", 1.0), 1.3);
  EXPECT_DOUBLE_EQ(perf_limit("cpu_p95_ms", 1.0), 1.3);
  EXPECT_DOUBLE_EQ(perf_limit("gpu_ms", 1.0), 1.55);
  EXPECT_DOUBLE_EQ(perf_limit("frame_p95_ms", 1.0), 1.55);
  EXPECT_DOUBLE_EQ(perf_limit("footprint_mb", 375.0), 412.55);
}

TEST(CheckPerf, AtTheLimitPassesAndJustPastItFails) {
  const std::vector<PerfBaseline> rows{{"G", "cpu_ms", 100, 1.0}, {"G", "gpu_ms", 100, 2.0}};
  // The four measures without a baseline row set missing but add no failure.
  PerfMeasures values{perf_limit("cpu_ms", 1.0), 0.1, perf_limit("gpu_ms", 2.0) + 0.001, 0.1, 0.1, 10.0};
  const PerfJudgement judged = judge_perf_size(rows, "G", 100, values);
  EXPECT_EQ(judged.failures, std::vector<std::string>{"--demo 100 gpu_ms 3.051 is past 3.050 (baseline 2.000)"});
  EXPECT_TRUE(judged.missing);
  EXPECT_EQ(judged.printed,
            "  cpu_ms            1.300  ok      (baseline 1.000, limit 1.300)\n"
            "  cpu_p95_ms        0.100  no baseline\n"
            "  gpu_ms            3.051  FAILED  (baseline 2.000, limit 3.050)\n"
            "  frame_ms          0.100  no baseline\n"
            "  frame_p95_ms      0.100  no baseline\n"
            "  footprint_mb     10.000  no baseline\n");
  EXPECT_TRUE(judged.perf_rows.starts_with("100  cpu_ms        1.300\n100  cpu_p95_ms    0.100\n"));
}

// Failures outrank missing baselines: the first call has both and reports only the failures.
TEST(CheckPerf, VerdictOrder) {
  const std::vector<std::string> failures{"a", "b"};
  auto failed = perf_verdict(failures, true, "G");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message, "check-perf failed: a; b");
  auto missing = perf_verdict({}, true, "G");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().message.starts_with("check-perf: no baseline for every measure on G: run `kelvane "
                                                  "--check-perf --record DIR` on a quiet machine"));
  EXPECT_TRUE(perf_verdict({}, false, "G"));
}

TEST(CheckPerf, MinimumsPerMeasureSkipNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<PerfMeasures> runs{{3, 1, nan, 5, 5, 9}, {1, 2, 4, 6, 4, 8}, {2, 3, 5, 4, 6, 7}};
  // The result can mix runs: gpu_ms is 4 from the second, footprint_mb 7 from the third.
  EXPECT_EQ(perf_minimums(runs), (PerfMeasures{1, 1, 4, 4, 4, 7}));
  EXPECT_EQ(measure_minimum({}, 0), std::numeric_limits<double>::infinity());
}

TEST(CheckPerf, RunMeasuresSumTheStopwatch) {
  BenchStats stats;
  stats.total = {2.0, 4.0, 3.0, 5.0};
  stats.cpu = {1.0, 1.0, 2.0, 1.0};
  stats.gpu_timestamps = {1.0, 2.0, 1.0, 0.0};
  stats.peak_footprint = 3 * 1048576;
  // Sorted, cpu is 1, 1, 1, 2: its median is 1.0, where a mean would give 1.25. Over four frames
  // the p95 is the largest value.
  EXPECT_EQ(perf_run_measures(stats), (PerfMeasures{1.0, 2.0, 1.0, 3.5, 5.0, 3.0}));
  // Without GPU timestamps the whole run gives no measures, not a partial set.
  stats.gpu_timestamps.clear();
  EXPECT_EQ(perf_run_measures(stats), std::nullopt);
}

}  // namespace
}  // namespace kelvane
