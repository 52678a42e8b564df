#pragma once
// Two light measurements of the running game: the performance log that KELVANE_PERF switches on
// (one JSON line every 5 seconds: frames, frame intervals, CPU share, footprint, GPU share where the
// system tells it), and the process sample the agent link reads each frame. Both, the bench and the
// performance check share frame_percentile.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {

using PerfClock = std::chrono::steady_clock;

struct FramePercentiles {
  double median = 0.0;
  double p95 = 0.0;  // nearest rank
  double mean = 0.0;
};

// Sorted by the IEEE total order; an empty list gives zeros.
FramePercentiles frame_percentile(std::span<const double> values);

struct PerfLog {
  std::filesystem::path path;
  bool gpu_ok = false;
  std::uint64_t gpu_last = 0;        // ns
  std::vector<double> intervals;     // ms, since the last line
  PerfClock::time_point start;
  PerfClock::time_point last_line;
  std::optional<PerfClock::time_point> last_frame;
  std::uint64_t cpu_last = 0;        // ns, kernel plus user
  std::uint64_t footprint_last = 0;  // bytes
  std::uint32_t frames = 0;
  bool warned = false;
};

// The log when KELVANE_PERF names a file; none when it is unset or empty.
std::optional<PerfLog> read_perf_env(PerfClock::time_point now);

// After each drawn frame.
void frame_interval_ms(PerfLog& log, PerfClock::time_point now);

// On every pass of the event loop: appends a line once 5 seconds have passed since the last.
void log_perf(PerfLog& log, PerfClock::time_point now, bool drawing);

// What the agent link's snapshot gets each frame.
struct ProcessSample {
  std::optional<double> cpu_share;  // of one core since the previous sample
  std::uint32_t frame_count = 0;
  double fps = 0.0;
  double median_ms = 0.0;
  double p95_ms = 0.0;
  double sim_share = 0.0;  // simulation ms over frame ms of the recent frames, at most 1
  std::uint64_t footprint = 0;
};

inline constexpr std::size_t sampled_frames = 120;

struct ProcessSampler {
  std::deque<std::pair<double, double>> recent;  // (frame interval ms, simulation ms), oldest first
  PerfClock::time_point last;
  std::uint64_t cpu_last = 0;  // ns; 0 until the first sample, which therefore has no share
  std::uint64_t footprint = 0;
};

// A fresh sampler: an empty ring, now and the current footprint.
ProcessSampler new_process_sampler(PerfClock::time_point now);

// The window's frame: one pair, the oldest dropped past 120.
void push_process_frame(ProcessSampler& sampler, double interval_ms, double sim_ms);

ProcessSample sample_process_usage(ProcessSampler& sampler, PerfClock::time_point now);

// The process's total GPU time in nanoseconds, where the system keeps it for each process. This
// system does not: always none.
std::optional<std::uint64_t> gpu_time_ioreg();

}  // namespace kelvane
