#pragma once
// What a bench run measured and the two texts made of it: the summary for the terminal and the one
// line of bench.json, whose lines, keys, number forms and order are fixed so tools can compare runs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/bench_series.h"
#include "render/perf_log.h"

namespace kelvane {

inline constexpr std::uint32_t bench_warmup_frames = 30;

// The loop's series with what only the windowless loop knows.
struct BenchStats : BenchSeries {
  std::optional<std::uint64_t> gpu_time_ns;  // the process's GPU time over the timed frames
  std::vector<double> gpu_timestamps;        // GPU ms of the frames whose stopwatch reading came
  std::optional<float> frame_rate;           // with --quality: 30 or 60
};

using SeriesSummary = FramePercentiles;

// Median, 95th percentile and mean of a series (all 0 when empty).
SeriesSummary summarize(std::span<const double> series);

struct BenchFrame {
  std::string adapter;
  float width = 0.0f;  // points
  float height = 0.0f;
  float dpr = 1.0f;
  std::uint32_t w_px = 0;
  std::uint32_t h_px = 0;
};

struct BenchReport {
  std::string summary;  // for standard output, as is
  std::string json;     // bench.json: one line
};

BenchReport bench_report(const BenchStats& stats, const BenchFrame& frame);

}  // namespace kelvane
