/*
 * Renders one bench run as a table for the terminal and as a single JSON line. Both texts draw on
 * the same stage list, the same frame count and the same derived GPU figures, so they agree up to
 * rounding. GPU time can come from a process total, from per-frame timestamps, from both or from
 * neither, and each text includes just the parts that were measured.
 */
#include "record/bench_report.h"

#include <fmt/format.h>

#include <cmath>

#include "base/counted.h"
#include "base/decimal.h"
#include "base/json_text.h"
#include "base/numeric.h"

namespace kelvane {

namespace {

struct Stage {
  const char* name;
  const std::vector<double> BenchStats::*series;
};
// The order here is the order of the table's lines and of the JSON keys, and each name becomes a
// key with _ms added, so renaming or moving an entry changes what comparing tools read.
constexpr Stage stages[] = {{"sim", &BenchStats::sim},
                            {"sprites", &BenchStats::sprites},
                            {"draw", &BenchStats::draw},
                            {"total", &BenchStats::total},
                            {"cpu", &BenchStats::cpu}};

std::string summary_json(const SeriesSummary& s) {
  return fmt::format("{{\"median\":{:.4f},\"p95\":{:.4f},\"mean\":{:.4f}}}", s.median, s.p95, s.mean);
}

}  // namespace

SeriesSummary summarize(std::span<const double> series) { return frame_percentile(series); }

BenchReport bench_report(const BenchStats& stats, const BenchFrame& frame) {
  const std::size_t frames = stats.total.size();
  // A run without timed frames divides by 1, so the means come out as plain totals instead of NaN
  // or infinity, which JSON cannot hold.
  const double divisor = frames == 0 ? 1.0 : static_cast<double>(frames);
  const double fish_mean = static_cast<double>(stats.fish_total) / divisor;
  const double footprint_mb = static_cast<double>(stats.peak_footprint) / 1048576.0;
  const std::string width = shortest_decimal(frame.width), height = shortest_decimal(frame.height),
                    dpr = shortest_decimal(frame.dpr);
  BenchReport report;
  std::string& out = report.summary;
  out += fmt::format("kelvane bench: {} after {} untimed, {:.1f} fish on average, {}x{} pt at dpr {} ({}x{} px) on {}\n",
                     counted(frames, "frame", "frames"), bench_warmup_frames, fish_mean, width, height, dpr, frame.w_px, frame.h_px, frame.adapter);
  out += fmt::format("  {:<8} {:>9} {:>9} {:>9}\n", "ms", "median", "p95", "mean");
  for (const Stage& stage : stages) {
    const SeriesSummary s = summarize(stats.*stage.series);
    out += fmt::format("  {:<8} {:>9.3f} {:>9.3f} {:>9.3f}\n", stage.name, s.median, s.p95, s.mean);
  }
  const SeriesSummary gpu = summarize(stats.gpu_timestamps);
  if (stats.gpu_time_ns) {
    // Nanoseconds over the whole run become milliseconds a frame: 1200000000 ns over 600 frames is
    // 2.000. The width of 29 spans three 9-wide columns and their two spaces, which puts this
    // single mean under the mean column.
    out += fmt::format("  {:<8} {:>29.3f}\n", "gpu", static_cast<double>(*stats.gpu_time_ns) / 1e6 / divisor);
  } else if (stats.gpu_timestamps.empty()) {
    out += "  gpu: this process's GPU time could not be read (ioreg)\n";
  }
  const bool with_share = !stats.gpu_timestamps.empty() && stats.frame_rate;
  // Mean GPU milliseconds a frame times frames a second: 4 ms at 60 fps is 240 ms of each second,
  // printed as 24.0% in the summary and written as 0.2400 in the JSON.
  const double gpu_second = with_share ? double(*stats.frame_rate) * gpu.mean : 0.0;
  if (!stats.gpu_timestamps.empty()) {
    out += fmt::format("  {:<8} {:>9.3f} {:>9.3f} {:>9.3f}   (timestamps, {})\n", "gpu", gpu.median, gpu.p95,
                       gpu.mean, counted(stats.gpu_timestamps.size(), "frame", "frames"));
    if (with_share)
      out += fmt::format("  at {:.0f} fps: {:.1f} ms of GPU a second, {:.1f}% of it\n", double(*stats.frame_rate),
                         gpu_second, gpu_second / 1000 * 100);
  }
  for (const std::string& line : stats.quality_lines) out += fmt::format("  {}\n", line);
  out += fmt::format("  peak memory footprint {:.1f} MB\n", footprint_mb);

  std::string& json = report.json;
  json += "{\"adapter\":";
  json_escape(json, frame.adapter);
  json += fmt::format(",\"size\":[{},{}],\"dpr\":{},\"pixels\":[{},{}],\"frames\":{},\"warmup_frames\":{}", width,
                      height, dpr, frame.w_px, frame.h_px, frames, bench_warmup_frames);
  json += fmt::format(",\"fish_mean\":{:.1f},\"peak_footprint_mb\":{:.1f}", fish_mean, footprint_mb);
  for (const Stage& stage : stages)
    json += fmt::format(",\"{}_ms\":{}", stage.name, summary_json(summarize(stats.*stage.series)));
  // Keys for GPU time are left out when it was not measured, rather than written as 0, so a reader
  // must treat them as optional.
  if (stats.gpu_time_ns)
    json += fmt::format(",\"gpu_ms\":{{\"mean\":{:.4f}}}", static_cast<double>(*stats.gpu_time_ns) / 1e6 / divisor);
  if (!stats.gpu_timestamps.empty()) json += fmt::format(",\"gpu_timestamps_ms\":{}", summary_json(gpu));
  if (with_share)
    json += fmt::format(",\"fps\":{:.0f},\"gpu_share\":{:.4f}", double(*stats.frame_rate), gpu_second / 1000);
  json += "}\n";
  return report;
}

}  // namespace kelvane
