#pragma once
// The frame-time summary of the session record: instead of a line a frame, a "hitch" for one very
// slow frame and a "perf" line that sums up an interval of frames (at once when the interval was
// slow, else once a minute). One state per frame driver; no allocation per frame.

#include <array>
#include <chrono>
#include <cstdint>

#include "session/session_event.h"
#include "session/session_record.h"

namespace kelvane {

inline constexpr std::size_t perf_summary_samples = 256;

struct PerfSummary {
  std::chrono::steady_clock::time_point interval_start;
  std::chrono::steady_clock::time_point last_perf;
  std::array<float, perf_summary_samples> samples{};  // the interval's first frame times, in ms
  std::size_t sample_count = 0;
  double sim_sum = 0.0;     // ms, over every frame of the interval
  std::uint32_t frames = 0;  // frames of the interval, stopping at 4294967295
};

// A summary whose interval and last perf line both begin at `now`.
PerfSummary new_perf_summary(std::chrono::steady_clock::time_point now);

// One drawn frame: its time and simulation time in ms, the frame interval the driver aims at in ms,
// the fish swimming and the quality level's number. Gives a hitch for a frame over 100 ms and over
// twice the budget, and a perf line when a second-long interval closes slow or a minute has passed
// since the last one. A frame of 1000 ms or more (the machine slept) counts for nothing.
FrameEvents perf_summary(PerfSummary& state, std::chrono::steady_clock::time_point now, double frame_ms,
                         double sim_ms, double budget_ms, std::uint64_t fish, QualityByte quality);

}  // namespace kelvane
