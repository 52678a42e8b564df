#pragma once
// --check-perf: the game's frame benchmarked offscreen at two demo school sizes, the best of three
// runs of each, held against the built-in baselines; with --record DIR the measures also go to
// DIR/perf.txt in the baselines' own form.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "platform/env.h"
#include "record/bench_report.h"
#include "record/perf_baselines.h"

namespace kelvane {

class SessionRecorder;
class TuningHost;

inline constexpr std::array<std::uint64_t, 2> perf_school_sizes{100, 150};
inline constexpr std::size_t perf_runs = 3;
inline constexpr std::uint32_t perf_frames = 600;

// How much the check runs: the whole check, or with KELVANE_CHECK_PERF=short a short form that goes
// through every step (both sizes, every measure, perf.txt, the verdict) with two runs of 10 frames,
// for the test suite; its measures mean little.
struct PerfPlan {
  std::size_t runs = perf_runs;
  std::uint32_t frames = perf_frames;
  bool operator==(const PerfPlan&) const = default;
};
inline constexpr PerfPlan short_perf_plan{2, 10};
PerfPlan perf_plan_of(const std::optional<std::string>& check_perf_variable);

// In the order of every listing.
inline constexpr std::array<std::string_view, 6> perf_measure_names{"cpu_ms",   "cpu_p95_ms",   "gpu_ms",
                                                                     "frame_ms", "frame_p95_ms", "footprint_mb"};
using PerfMeasures = std::array<double, perf_measure_names.size()>;

// One run's six measures. Its GPU time is the sum of the frames' stopwatch readings, each frame
// having waited for the GPU; none when no frame was timed.
std::optional<PerfMeasures> perf_run_measures(const BenchStats& stats);

// The smallest value of one measure over the runs (NaN skipped; +infinity with none).
double measure_minimum(std::span<const PerfMeasures> runs, std::size_t measure);
// Every measure's best run, separately: the minimums may come from different runs.
PerfMeasures perf_minimums(std::span<const PerfMeasures> runs);

// baseline x the measure's tolerance + 0.05.
double perf_limit(std::string_view measure, double baseline);

// One school size held against the baselines.
struct PerfJudgement {
  std::string printed;    // one line a measure, for standard output
  std::string perf_rows;  // perf.txt's rows
  std::vector<std::string> failures;
  bool missing = false;   // a measure had no baseline
};
PerfJudgement judge_perf_size(std::span<const PerfBaseline> rows, std::string_view gpu, std::uint64_t agents,
                              const PerfMeasures& minimums);

// The check's end: the failures first, then a missing baseline; success otherwise.
Status perf_verdict(std::span<const std::string> failures, bool missing, std::string_view gpu);

// The check's own session record is kept by `recorder` (the process's), unless KELVANE_CHECK_LOG is "off".
Status check_perf(const std::optional<std::filesystem::path>& folder, TuningHost& tuning_host, const EnvSwitches& env,
                  SessionRecorder& recorder);

}  // namespace kelvane
