/*
 * Pins the numbers and the exact text of the bench's results. The first test checks the statistics
 * of a single series; the others fill a BenchStats by hand, pass it with a BenchFrame to
 * bench_report, and compare the readable summary and the JSON line, without and with GPU figures.
 */
#include "record/bench_report.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Summarize, MedianP95AndMean) {
  struct Case {
    std::vector<double> series;
    SeriesSummary want;
  };
  // Counts down from 100 so that the result depends on sorting: the median is (50 + 51) / 2 =
  // 50.5, the p95 is the 95th value, and the mean is 5050 / 100.
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  // An empty series gives zeros. For 3, 1, 2, 10 the sorted middle pair gives (2 + 3) / 2 = 2.5,
  // the p95 is the largest value, and the mean is 16 / 4.
  for (const Case& c : {Case{{}, {0, 0, 0}}, Case{{4}, {4, 4, 4}}, Case{{3, 1, 2, 10}, {2.5, 10, 4}},
                        Case{hundred, {50.5, 95, 50.5}}}) {
    const SeriesSummary s = summarize(c.series);
    EXPECT_DOUBLE_EQ(s.median, c.want.median);
    EXPECT_DOUBLE_EQ(s.p95, c.want.p95);
    EXPECT_DOUBLE_EQ(s.mean, c.want.mean);
  }
}

TEST(BenchReport, WithoutGpuTimes) {
  BenchStats stats;
  stats.sim = {1, 2};
  stats.sprites = {0.5, 0.5};
  stats.draw = {3, 5};
  stats.total = {4.5, 7.5};
  stats.cpu = {10, 12};
  // A sum over the frames: 25 over 2 frames is the 12.5 in the report.
  stats.fish_total = 25;
  // In bytes, with 1048576 to the MB: 104858 is about a tenth of one, hence 3.1.
  stats.peak_footprint = 3 * 1048576 + 104858;
  // The quote and the control byte in the adapter's name stay raw in the summary but must be
  // escaped in the JSON.
  const BenchReport r = bench_report(stats, BenchFrame{"ll\"vm\x01", 1100, 700, 1.5f, 1650, 1050});
  EXPECT_EQ(r.summary,
            "kelvane bench: 2 frames after 30 untimed, 12.5 fish on average, 1100x700 pt at dpr 1.5 (1650x1050 px) "
            "on ll\"vm\x01\n"
            "  ms          median       p95      mean\n"
            "  sim          1.500     2.000     1.500\n"
            "  sprites      0.500     0.500     0.500\n"
            "  draw         4.000     5.000     4.000\n"
            "  total        6.000     7.500     6.000\n"
            "  cpu         11.000    12.000    11.000\n"
            "  gpu: this process's GPU time could not be read (ioreg)\n"
            "  peak memory footprint 3.1 MB\n");
  EXPECT_EQ(r.json,
            "{\"adapter\":\"ll\\\"vm\\u0001\",\"size\":[1100,700],\"dpr\":1.5,\"pixels\":[1650,1050],\"frames\":2,"
            "\"warmup_frames\":30,\"fish_mean\":12.5,\"peak_footprint_mb\":3.1,"
            "\"sim_ms\":{\"median\":1.5000,\"p95\":2.0000,\"mean\":1.5000},"
            "\"sprites_ms\":{\"median\":0.5000,\"p95\":0.5000,\"mean\":0.5000},"
            "\"draw_ms\":{\"median\":4.0000,\"p95\":5.0000,\"mean\":4.0000},"
            "\"total_ms\":{\"median\":6.0000,\"p95\":7.5000,\"mean\":6.0000},"
            "\"cpu_ms\":{\"median\":11.0000,\"p95\":12.0000,\"mean\":11.0000}}\n");
}

TEST(BenchReport, TimestampsWithAFrameRate) {
  BenchStats stats;
  stats.total = {1};
  stats.gpu_timestamps = {2.5};
  stats.frame_rate = 30;
  // A total for the run: 4,000,000 ns over the single frame is 4.000 ms, shown as a mean alone
  // because there is no series behind it.
  stats.gpu_time_ns = 4'000'000;
  stats.quality_lines = {"battery saver from frame 0: 30 fps, small shows, 100 fish, big fish simplified."};
  const BenchReport r = bench_report(stats, BenchFrame{"gpu", 320, 240, 1, 320, 240});
  EXPECT_NE(r.summary.find("\n  gpu                              4.000\n"), std::string::npos) << r.summary;
  // The share follows the timestamps, not the 4 ms total: 2.5 ms times 30 frames is 75 ms in each
  // second, or 7.5%.
  EXPECT_NE(r.summary.find("\n  gpu          2.500     2.500     2.500   (timestamps, 1 frame)\n"
                           "  at 30 fps: 75.0 ms of GPU a second, 7.5% of it\n"
                           "  battery saver from frame 0: 30 fps, small shows, 100 fish, big fish simplified.\n"),
            std::string::npos)
      << r.summary;
  EXPECT_TRUE(r.json.ends_with(",\"gpu_ms\":{\"mean\":4.0000},"
                               "\"gpu_timestamps_ms\":{\"median\":2.5000,\"p95\":2.5000,\"mean\":2.5000},"
                               "\"fps\":30,\"gpu_share\":0.0750}\n"))
      << r.json;
}

}  // namespace
}  // namespace kelvane
