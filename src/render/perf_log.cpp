/*
 * Measures the process by difference: CPU and GPU times are running totals, so the last reading is
 * kept and taken from the next. For the log, read_perf_env sets the first baselines,
 * frame_interval_ms gathers intervals, and log_perf turns them into one line and starts a new
 * window. For the sampler, push_process_frame fills a short ring of recent frames that
 * sample_process_usage sums up without emptying it. Both paths get their median and 95th
 * percentile from frame_percentile.
 */
#include "render/perf_log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/numeric.h"
#include "base/program_line.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/process.h"

namespace kelvane {

namespace {

struct Reading {
  std::uint64_t cpu_ns = 0;
  std::uint64_t footprint = 0;
};

// Milliseconds become whole nanoseconds here, so 1.5 ms is stored as 1,500,000, and the shares
// below can subtract integers.
Reading read_process() {
  const ProcessUsage usage = process_usage();
  return {saturate_cast<std::uint64_t>(usage.cpu_ms * 1e6), usage.footprint_bytes};
}

double seconds_between(PerfClock::time_point a, PerfClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// NaN entries are skipped, and the first real value replaces the starting 0, so a list of
// negatives gives its own largest. An empty or all-NaN list gives 0.
double largest(std::span<const double> values) {
  double most = 0.0;
  bool any = false;
  for (double v : values) {
    if (std::isnan(v)) continue;
    most = any ? std::max(most, v) : v;
    any = true;
  }
  return most;
}

// A total that went backwards counts as nothing spent, since the unsigned subtraction would wrap
// to a huge number. 1,250,000,000 ns over 5 seconds is 25 percent. `secs` must be above zero.
double share_pct(std::uint64_t now, std::uint64_t before, double secs) {
  const std::uint64_t spent = now > before ? now - before : 0;
  return static_cast<double>(spent) / 1e9 / secs * 100.0;
}

Status append_line(const std::filesystem::path& path, std::string_view line) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "ab"));
  if (!file) return fail("{}", describe_os_error(errno));
  if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size()) return fail("{}", describe_os_error(errno));
  // Buffered bytes may reach the disk only at the close, so its result is checked too. release()
  // gives up ownership first, or Closer would close the file a second time.
  if (std::fclose(file.release()) != 0) return fail("{}", describe_os_error(errno));
  return {};
}

}  // namespace

FramePercentiles frame_percentile(std::span<const double> values) {
  if (values.empty()) return {};
  std::vector<double> sorted(values.begin(), values.end());
  total_order_sort(sorted);
  const std::size_t n = sorted.size();
  FramePercentiles p;
  p.median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  // Nearest rank counts from 1 and the index from 0: ten values give ceil(9.5) = 10, so index 9,
  // the largest.
  const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
  p.p95 = sorted[std::min(rank > 0 ? rank - 1 : 0, n - 1)];
  // Negative zero is the start that changes no sum: a list of negative zeros keeps its sign, which
  // a start of +0.0 would lose.
  double sum = -0.0;
  for (double v : sorted) sum += v;
  p.mean = sum / static_cast<double>(n);
  return p;
}

std::optional<PerfLog> read_perf_env(PerfClock::time_point now) {
  const std::optional<std::string> path = read_env("PERF");
  if (!path || path->empty()) return std::nullopt;
  PerfLog log;
  log.path = *path;
  const Reading reading = read_process();
  log.cpu_last = reading.cpu_ns;
  log.footprint_last = reading.footprint;
  const std::optional<std::uint64_t> gpu = gpu_time_ioreg();
  log.gpu_ok = gpu.has_value();
  log.gpu_last = gpu.value_or(0);
  log.start = now;
  log.last_line = now;
  return log;
}

void frame_interval_ms(PerfLog& log, PerfClock::time_point now) {
  // The first frame of a window has no earlier one to measure from, so it is counted without an
  // interval: 300 frames give 299 intervals.
  if (log.last_frame) log.intervals.push_back(seconds_between(*log.last_frame, now) * 1000.0);
  log.last_frame = now;
  ++log.frames;
}

void log_perf(PerfLog& log, PerfClock::time_point now, bool drawing) {
  if (now < log.last_line + std::chrono::seconds(5)) return;
  const Reading reading = read_process();
  const std::optional<std::uint64_t> gpu = gpu_time_ioreg();
  const double secs = std::max(seconds_between(log.last_line, now), 1e-9);
  const FramePercentiles p = frame_percentile(log.intervals);
  // A share needs both the reading at the last line and the one now. Otherwise the field is a bare
  // JSON null, which is why it is formatted apart as text.
  const std::string gpu_pct =
      log.gpu_ok && gpu ? fmt::format("{:.2f}", share_pct(*gpu, log.gpu_last, secs)) : std::string("null");
  const std::string line = fmt::format(
      "{{\"t\":{:.1f},\"drawing\":{},\"secs\":{:.2f},\"frames\":{},\"fps\":{:.1f},\"interval_ms\":{{\"median\":{:.2f},"
      "\"p95\":{:.2f},\"max\":{:.2f}}},\"cpu_pct\":{:.2f},\"gpu_pct\":{},\"footprint_mb\":{:.1f}}}\n",
      seconds_between(log.start, now), drawing, secs, log.frames, double(log.frames) / secs, p.median, p.p95,
      largest(log.intervals), share_pct(reading.cpu_ns, log.cpu_last, secs), gpu_pct,
      static_cast<double>(reading.footprint) / 1048576.0);

  // The window is reset before the write, so a failed write loses that line and does not stretch
  // the next one. Clearing last_frame keeps an interval from spanning two windows.
  log.last_line = now;
  log.cpu_last = reading.cpu_ns;
  log.footprint_last = reading.footprint;
  log.gpu_ok = gpu.has_value();
  log.gpu_last = gpu.value_or(0);
  log.intervals.clear();
  log.frames = 0;
  log.last_frame.reset();

  // Later failures stay silent, but the write is tried again for each line.
  if (auto written = append_line(log.path, line); !written && !log.warned) {
    log.warned = true;
    write_program_line(
        fmt::format("could not write the KELVANE_PERF log {}: {}", log.path.string(), written.error().message));
  }
}

ProcessSampler new_process_sampler(PerfClock::time_point now) {
  ProcessSampler sampler;
  sampler.last = now;
  sampler.footprint = read_process().footprint;
  return sampler;
}

void push_process_frame(ProcessSampler& sampler, double interval_ms, double sim_ms) {
  sampler.recent.emplace_back(interval_ms, sim_ms);
  while (sampler.recent.size() > sampled_frames) sampler.recent.pop_front();
}

ProcessSample sample_process_usage(ProcessSampler& sampler, PerfClock::time_point now) {
  const Reading reading = read_process();
  // Each call swaps in the new baseline as it takes the old, so a second caller on the same
  // sampler would shorten the span the first one measures.
  const std::uint64_t cpu_before = std::exchange(sampler.cpu_last, reading.cpu_ns);
  const PerfClock::time_point before = std::exchange(sampler.last, now);
  sampler.footprint = reading.footprint;

  ProcessSample sample;
  const auto elapsed_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - before).count();
  if (cpu_before != 0 && elapsed_ns > 0) {
    const std::uint64_t spent = reading.cpu_ns > cpu_before ? reading.cpu_ns - cpu_before : 0;
    sample.cpu_share = static_cast<double>(spent) / static_cast<double>(elapsed_ns);
  }
  std::vector<double> intervals;
  double interval_sum = 0.0, sim_sum = 0.0;
  for (const auto& [interval, sim] : sampler.recent) {
    intervals.push_back(interval);
    interval_sum += interval;
    sim_sum += sim;
  }
  const FramePercentiles p = frame_percentile(intervals);
  sample.frame_count = static_cast<std::uint32_t>(intervals.size());
  // The rate comes from the mean, not the median, so slow frames pull it down: a mean of 20 ms is
  // 50 fps. No frames give a mean of 0 and a rate of 0.
  sample.fps = p.mean > 0.0 ? 1000.0 / p.mean : 0.0;
  sample.median_ms = p.median;
  sample.p95_ms = p.p95;
  sample.sim_share = interval_sum > 0.0 ? std::min(sim_sum / interval_sum, 1.0) : 0.0;
  sample.footprint = reading.footprint;
  return sample;
}

std::optional<std::uint64_t> gpu_time_ioreg() { return std::nullopt; }

}  // namespace kelvane
