/*
 * Checks how the bench gathers its per-frame figures and words its quality lines.
 * record_bench_times appends to the duration lists and updates the running totals in a
 * BenchSeries, and format_quality_line adds one sentence per call.
 */
#include "render/bench_series.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using std::chrono::microseconds;

PlayerCaps open_dials() { return PlayerCaps{}; }

constexpr std::uint8_t saver = 1;
constexpr std::uint8_t max = 4;

TEST(BenchSeries, TimesCpuFishAndPeakFootprint) {
  BenchSeries series;
  const auto t0 = std::chrono::steady_clock::now();
  // Neighbouring instants give the stages in milliseconds: 1.5, then 0.5, then 3.0, with 5.0 from
  // first to last.
  const BenchInstants at{t0, t0 + microseconds(1500), t0 + microseconds(2000), t0 + microseconds(5000)};
  // The CPU readings are in nanoseconds: 3,500,000 less 1,000,000 is 2.5 ms. The next call's
  // difference is negative and is recorded as 0. Fish add up, 12 + 8 = 20, while the footprint
  // keeps the larger of 400 and 300.
  record_bench_times(series, at, 1'000'000, 3'500'000, 400, 12);
  record_bench_times(series, at, 5'000'000, 4'000'000, 300, 8);  // the CPU time went backwards
  EXPECT_EQ(series.sim, (std::vector<double>{1.5, 1.5}));
  EXPECT_EQ(series.sprites, (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(series.draw, (std::vector<double>{3.0, 3.0}));
  EXPECT_EQ(series.total, (std::vector<double>{5.0, 5.0}));
  EXPECT_EQ(series.cpu, (std::vector<double>{2.5, 0.0}));
  EXPECT_EQ(series.fish_total, 20u);
  EXPECT_EQ(series.peak_footprint, 400u);
}

TEST(BenchSeries, QualityLines) {
  BenchSeries series;
  PlayerCaps thirty = open_dials();
  // 0 is a setting and not a rate: it brings the max level down to 30 fps.
  thirty.frame_rate = 0;
  format_quality_line(series, level_word(max), 0, effective_dials(max, 0, thirty));
  format_quality_line(series, level_word(saver), 0, effective_dials(saver, 0, open_dials()));
  format_quality_line(series, "auto", 240, effective_dials(auto_level, 2, open_dials()));
  EXPECT_EQ(series.quality_lines, (std::vector<std::string>{
                                      "max from frame 0: 30 fps, full shows, 800 fish.",
                                      "battery saver from frame 0: 30 fps, small shows, 100 fish, big fish simplified.",
                                      "auto from frame 240: 30 fps, full shows, 800 fish.",
                                  }));
}

}  // namespace
}  // namespace kelvane
