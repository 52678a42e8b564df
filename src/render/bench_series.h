#pragma once
// The bench's per-frame series: stage durations, CPU time, fish, peak footprint, and the quality lines that say which dials were in force from which frame on. The windowless loop fills
// them; the bench report turns them into medians, 95th percentiles and means.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/quality.h"

namespace kelvane {

struct BenchSeries {
  std::vector<double> sim;      // ms: frame start to the end of the simulation step
  std::vector<double> sprites;  // ms: to the end of building the frame's sprites
  std::vector<double> draw;     // ms: to the end of drawing (the wait for the GPU included)
  std::vector<double> total;    // ms: frame start to the end of drawing
  std::vector<double> cpu;      // ms of the process's kernel plus user time over the frame
  std::uint64_t fish_total = 0;
  std::uint64_t peak_footprint = 0;  // bytes
  std::vector<std::string> quality_lines;
};

struct BenchInstants {
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point simulated;
  std::chrono::steady_clock::time_point sprites_built;
  std::chrono::steady_clock::time_point drawn;
};

void record_bench_times(BenchSeries& series, const BenchInstants& at, std::uint64_t cpu_before_ns,
                        std::uint64_t cpu_after_ns, std::uint64_t footprint, std::uint64_t fish);

// "{label} from frame {frame}: {display_rate_text}".
void format_quality_line(BenchSeries& series, std::string_view label, std::uint32_t frame, const RenderDials& dials);

}  // namespace kelvane
