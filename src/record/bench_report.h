#pragma once
// What a bench run measured and the two texts made of it: the summary for the terminal and the one
// line of bench.json, whose lines, keys, number forms and order are fixed so tools can compare runs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

inline constexpr std::uint32_t bench_warmup_frames = 30;

struct BenchStats {
  std::optional<std::uint64_t> gpu_time_ns;  // the process's GPU time over the timed frames
  std::vector<double> sim;                   // ms per timed frame: timed actions and world step
  std::vector<double> sprites;               // instances, decals and panel quads
  std::vector<double> draw;                  // encoding, submitting and waiting for the GPU
  std::vector<double> total;
  std::vector<double> cpu;                   // the process's user and kernel time
  std::vector<double> gpu_timestamps;        // GPU ms of the frames whose stopwatch reading came
  std::vector<std::string> quality_lines;
  std::optional<float> frame_rate;           // with --quality: 30 or 60
  std::uint64_t fish_total = 0;
  std::uint64_t peak_footprint = 0;          // bytes
};

struct SeriesSummary {
  double median = 0.0;
  double p95 = 0.0;
  double mean = 0.0;
};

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
