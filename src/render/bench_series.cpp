/*
 * Appends one frame's figures to every duration list at once, so the same index in each list means
 * the same frame.
 */
#include "render/bench_series.h"

#include <fmt/format.h>

#include <algorithm>

namespace kelvane {

namespace {

double ms_between(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

void record_bench_times(BenchSeries& series, const BenchInstants& at, std::uint64_t cpu_before_ns,
                        std::uint64_t cpu_after_ns, std::uint64_t footprint, std::uint64_t fish) {
  series.sim.push_back(ms_between(at.start, at.simulated));
  series.sprites.push_back(ms_between(at.simulated, at.sprites_built));
  series.draw.push_back(ms_between(at.sprites_built, at.drawn));
  // The stages share their end points, so sim, sprites and draw add up to this but for rounding.
  series.total.push_back(ms_between(at.start, at.drawn));
  // A second reading below the first would wrap in unsigned arithmetic, so it counts as 0; a
  // difference of 2500000 ns becomes 2.5 ms.
  const std::uint64_t cpu_ns = cpu_after_ns > cpu_before_ns ? cpu_after_ns - cpu_before_ns : 0;
  series.cpu.push_back(static_cast<double>(cpu_ns) / 1e6);
  series.fish_total += fish;
  series.peak_footprint = std::max(series.peak_footprint, footprint);
}

void format_quality_line(BenchSeries& series, std::string_view label, std::uint32_t frame, const RenderDials& dials) {
  series.quality_lines.push_back(fmt::format("{} from frame {}: {}", label, frame, display_rate_text(dials)));
}

}  // namespace kelvane
