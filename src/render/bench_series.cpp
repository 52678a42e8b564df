#include "render/bench_series.h"

#include <fmt/format.h>

#include <algorithm>

namespace kelvane {

namespace {

double ms_between(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double difference(std::uint64_t later, std::uint64_t baseline) {
  return static_cast<double>(later) - static_cast<double>(baseline);
}

}  // namespace

void record_bench_times(BenchSeries& series, const BenchInstants& at, std::uint64_t cpu_before_ns,
                        std::uint64_t cpu_after_ns, std::uint64_t footprint, std::uint64_t fish) {
  series.sim.push_back(ms_between(at.start, at.simulated));
  series.sprites.push_back(ms_between(at.simulated, at.sprites_built));
  series.draw.push_back(ms_between(at.sprites_built, at.drawn));
  series.total.push_back(ms_between(at.start, at.drawn));
  const std::uint64_t cpu_ns = cpu_after_ns > cpu_before_ns ? cpu_after_ns - cpu_before_ns : 0;
  series.cpu.push_back(static_cast<double>(cpu_ns) / 1e6);
  series.fish_total += fish;
  series.peak_footprint = std::max(series.peak_footprint, footprint);
}

void record_gpu_memory(BenchSeries& series, const std::optional<GpuMemoryReading>& baseline,
                       const std::optional<GpuMemoryReading>& first, const std::optional<GpuMemoryReading>& second) {
  if (!baseline || !first || !second) return;
  series.gpu_blocks_first.push_back(difference(first->blocks, baseline->blocks));
  series.gpu_kib_first.push_back(difference(first->bytes, baseline->bytes) / 1024.0);
  series.gpu_blocks_second.push_back(difference(second->blocks, baseline->blocks));
  series.gpu_kib_second.push_back(difference(second->bytes, baseline->bytes) / 1024.0);
}

void format_quality_line(BenchSeries& series, std::string_view label, std::uint32_t frame, const RenderDials& dials) {
  series.quality_lines.push_back(fmt::format("{} from frame {}: {}", label, frame, display_rate_text(dials)));
}

}  // namespace kelvane
