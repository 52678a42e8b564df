/*
 * Measures the renderer at several school sizes and compares the results with stored baselines for
 * the same GPU. check_perf drives it: for each size measure_size records the planned runs,
 * perf_minimums keeps the least value of each measure, and judge_perf_size sets those against
 * their limits. Failures and absent baselines are gathered across all sizes, and perf_verdict
 * turns them into one result at the end. The measures travel as an array whose positions must
 * match perf_measure_names. One LiveTune and one optional session record are shared by all runs.
 */
#include "record/check_perf.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "base/capped_value.h"
#include "base/program_line.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/gpu.h"
#include "platform/process.h"
#include "record/check_progress.h"
#include "record/png_queue.h"
#include "record/record_run.h"
#include "record/scene_options.h"
#include "render/glass.h"
#include "session/frame_summary.h"
#include "session/session_record.h"
#include "species/packs.h"
#include "tuning/live_tune.h"

namespace kelvane {

namespace {

// The factor a measure may grow by over its baseline. CPU times get 1.25 and memory 1.1; any other
// name, GPU and frame times included, falls through to 1.5.
double tolerance(std::string_view measure) {
  if (measure == "cpu_ms" || measure == "cpu_p95_ms") return 1.25;
  if (measure == "footprint_mb") return 1.1;
  return 1.5;
}

// The check's arguments: every option at its default but the plan's frames at 60 fps, a made-up
// school, and the glass look KELVANE_GLASS3D names, as in a recording.
RecordArgs demo_args(std::uint64_t agents, std::uint32_t frames, TuningHost& host, LiveTune& tuning,
                     std::uint32_t glass_look) {
  RecordArgs args;
  args.options.frames = frames;
  args.options.fps = 60;
  args.options.demo = agents;
  args.description = describe_recorded_scene(args.options);
  args.description.glass_look = glass_look;
  args.description.cast = build_cast(load_builtin_packs(), {}, {});
  args.tuning_host = &host;
  args.tuning = &tuning;
  return args;
}

// The check's session record, unless KELVANE_CHECK_LOG is "off"; the check goes on without one when
// it cannot start.
std::optional<CheckRecord> open_check_log(SessionRecorder& recorder, PerfSummary& summary,
                                          const std::optional<std::string>& check_log_switch) {
  if (check_log_switch == "off") return std::nullopt;
  // The callback keeps a reference to summary, so the summary must outlive the record. The 1000.0
  // / 60.0 passed on is the 16.67 ms a frame lasts at the 60 fps that demo_args sets.
  return open_check_record(recorder, [&summary](std::chrono::steady_clock::time_point now, double frame_ms,
                                                double sim_ms, std::uint64_t fish) {
    return perf_summary(summary, now, frame_ms, sim_ms, 1000.0 / 60.0, fish, 0);
  });
}

Status print(std::string_view text) { return write_output(stdout, text, "the check's report"); }

Result<std::vector<PerfMeasures>> measure_size(const Gpu& gpu, const PerfPlan& plan, std::uint64_t agents,
                                               TuningHost& host, LiveTune& tuning, std::uint32_t glass_look,
                                               CheckRecord* check, double& fish_mean) {
  CheckProgress progress;
  std::vector<PerfMeasures> runs;
  for (std::size_t run = 1; run <= plan.runs; ++run) {
    progress.step(fmt::format("kelvane check-perf: --demo {}, run {} of {}", agents, run, plan.runs));
    // Arguments and school are built anew for each run, since the source is moved into the loop;
    // each run of a size thus starts from the same description and seed.
    RecordArgs args = demo_args(agents, plan.frames, host, tuning, glass_look);
    SchoolSource source = make_school_source(agents, args.description.seed, args.description.cast, args.description.aquarium);
    auto stats = record_frame_loop(gpu, args, std::move(source), check);
    if (!stats) return std::unexpected(stats.error());
    const std::optional<PerfMeasures> measures = perf_run_measures(*stats);
    if (!measures) return fail("this process's GPU time could not be read: {} offers no GPU timestamps", gpu.adapter);
    // Index 2 is the GPU time a frame in the order perf_run_measures fills.
    const double gpu_ms = (*measures)[2];
    const double mean_frame = summarize(stats->total).mean;
    // A sanity check on the clock itself, before any baseline is consulted. The negated comparison
    // also refuses NaN, and 5% of slack is left for measuring noise: with a mean frame of 10 ms, a
    // GPU time of 10.4 ms passes and 10.6 ms ends the check.
    if (!(gpu_ms > 0.0) || gpu_ms > 1.05 * mean_frame)
      return fail(
          "the GPU time read, {:.3f} ms a frame, is not between 0 and the {:.3f} ms a frame took: its source or unit "
          "has changed",
          gpu_ms, mean_frame);
    // Overwritten by each run, so the caller gets the mean of the last one; the divisor is at
    // least 1 in case no frame was timed.
    fish_mean = static_cast<double>(stats->fish_total) / std::max<double>(double(stats->total.size()), 1.0);
    runs.push_back(*measures);
  }
  return runs;
}

Status write_perf_text(const std::filesystem::path& folder, std::string_view text) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return fail("{}: {}", capped_value(folder.string()), error.message());
  const std::filesystem::path path = folder / "perf.txt";
  if (auto saved = save_file(path, text); !saved) return fail("{}: {}", capped_value(path.string()), saved.error().message);
  return {};
}

}  // namespace

PerfPlan perf_plan_of(const std::optional<std::string>& check_perf_variable) {
  // Just the exact text "short" picks the short plan; an unset variable or any other value gives
  // the default one.
  return check_perf_variable == "short" ? short_perf_plan : PerfPlan{};
}

std::optional<PerfMeasures> perf_run_measures(const BenchStats& stats) {
  // Without GPU timestamps there are no measures at all, not a set with a gap, and measure_size
  // turns that into an error naming the adapter.
  if (stats.gpu_timestamps.empty()) return std::nullopt;
  const double frames = std::max<double>(double(stats.total.size()), 1.0);
  double gpu_sum = 0.0;
  for (double ms : stats.gpu_timestamps) gpu_sum += ms;
  const SeriesSummary cpu = summarize(stats.cpu), frame = summarize(stats.total);
  // The positions are read by index elsewhere: judge_perf_size pairs them with perf_measure_names
  // and measure_size takes the third, so a change of order has to be made in all of these places.
  return PerfMeasures{cpu.median, cpu.p95, gpu_sum / frames, frame.median, frame.p95,
                      static_cast<double>(stats.peak_footprint) / 1048576.0};
}

// The least value over the runs, as other work on the machine tends to add time rather than remove
// it. NaN values are skipped; with no runs, or nothing but NaN, the result is infinity, which is
// past any finite limit and so fails against a baseline instead of passing unnoticed.
double measure_minimum(std::span<const PerfMeasures> runs, std::size_t measure) {
  double least = std::numeric_limits<double>::infinity();
  for (const PerfMeasures& run : runs) {
    if (!std::isnan(run[measure])) least = std::min(least, run[measure]);
  }
  return least;
}

PerfMeasures perf_minimums(std::span<const PerfMeasures> runs) {
  PerfMeasures least{};
  for (std::size_t i = 0; i < least.size(); ++i) least[i] = measure_minimum(runs, i);
  return least;
}

// The fixed 0.05 keeps very small baselines from failing on noise. A cpu_ms baseline of 2.0 gives
// 2.0 * 1.25 + 0.05 = 2.55, while a GPU time of 0.01 gets 0.065 instead of 0.015.
double perf_limit(std::string_view measure, double baseline) { return baseline * tolerance(measure) + 0.05; }

PerfJudgement judge_perf_size(std::span<const PerfBaseline> rows, std::string_view gpu, std::uint64_t agents,
                              const PerfMeasures& minimums) {
  PerfJudgement judged;
  for (std::size_t i = 0; i < perf_measure_names.size(); ++i) {
    const std::string_view name = perf_measure_names[i];
    const double value = minimums[i];
    // Added whether or not a baseline exists, so the text holds a row for each measure and can
    // serve as a new baseline.
    judged.perf_rows += perf_row(agents, name, value);
    std::string verdict = "no baseline";
    if (const PerfBaseline* baseline = find_perf_baseline(rows, gpu, agents, name)) {
      const double limit = perf_limit(name, baseline->value);
      // A value equal to the limit still passes.
      const bool within = value <= limit;
      verdict = fmt::format("{}(baseline {:.3f}, limit {:.3f})", within ? "ok      " : "FAILED  ", baseline->value, limit);
      if (!within)
        judged.failures.push_back(
            fmt::format("--demo {} {} {:.3f} is past {:.3f} (baseline {:.3f})", agents, name, value, limit, baseline->value));
    } else {
      judged.missing = true;
    }
    judged.printed += fmt::format("  {:<13} {:>9.3f}  {}\n", name, value, verdict);
  }
  return judged;
}

Status perf_verdict(std::span<const std::string> failures, bool missing, std::string_view gpu) {
  // Failures come first: when some measures failed and others have no baseline, the message tells
  // of the failures alone. A missing baseline on its own is an error too, so an unknown GPU never
  // counts as a pass.
  if (!failures.empty()) return fail("check-perf failed: {}", fmt::join(failures, "; "));
  if (missing)
    return fail(
        "check-perf: no baseline for every measure on {}: run `kelvane --check-perf --record DIR` on a quiet machine of "
        "this kind (nothing else running) and add DIR/perf.txt to assets/perf-baseline.txt",
        gpu);
  return {};
}

Status check_perf(const std::optional<std::filesystem::path>& folder, TuningHost& tuning_host, const EnvSwitches& env,
                  SessionRecorder& recorder) {
  auto rows = read_perf_baselines();
  if (!rows) return std::unexpected(rows.error());
  // Prepared before anything is measured, so a folder that cannot be used ends the check at once
  // and not after all the runs.
  if (folder) {
    if (auto prepared = prepare_record_folder(*folder); !prepared) return prepared;
  }
  // A busy machine gets a note only; the measuring goes on.
  if (auto busy = busy_machine_note(load_average(), processor_count())) write_program_line(*busy);
  const PerfPlan plan = perf_plan_of(env.check_perf);
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return std::unexpected(gpu.error());
  std::string perf_text = fmt::format("gpu {}\n", gpu->adapter);
  PerfSummary summary = new_perf_summary(std::chrono::steady_clock::now());
  // Declared after summary, which its callback refers to, so it is destroyed first. Once it is
  // open, each way out of the loop below closes it before returning.
  std::optional<CheckRecord> check = open_check_log(recorder, summary, env.check_log);

  // One live tuning for every run of the check, as for the game: a tuning file is read and named once.
  LiveTune tuning(tuning_host, live_tune_setup(tuning_host));
  std::vector<std::string> failures;
  bool missing = false;
  for (const std::uint64_t agents : perf_school_sizes) {
    double fish_mean = 0.0;
    auto runs = measure_size(*gpu, plan, agents, tuning_host, tuning, glass_look_of(env.glass3d), check ? &*check : nullptr,
                             fish_mean);
    if (!runs) {
      if (check) close_check_record(*check);
      return std::unexpected(runs.error());
    }
    const PerfJudgement judged = judge_perf_size(*rows, gpu->adapter, agents, perf_minimums(*runs));
    const std::string head = fmt::format("kelvane check-perf: --demo {} ({:.1f} fish), best of {} runs of {} frames on {}, session log {}\n",
                                         agents, fish_mean, plan.runs, plan.frames, gpu->adapter, check ? "on" : "off");
    if (auto printed = print(head + judged.printed); !printed) {
      if (check) close_check_record(*check);
      return printed;
    }
    perf_text += judged.perf_rows;
    // A failure at one size does not stop the loop; the larger report names what failed at every
    // size.
    failures.insert(failures.end(), judged.failures.begin(), judged.failures.end());
    missing = missing || judged.missing;
  }
  if (check) close_check_record(*check);
  // Written before the verdict, so perf.txt is there even when a measure failed or had no
  // baseline, which is when its rows are needed.
  if (folder) {
    if (auto written = write_perf_text(*folder, perf_text); !written) return written;
  }
  if (auto verdict = perf_verdict(failures, missing, gpu->adapter); !verdict) return verdict;
  return print("kelvane check-perf: every measure within its tolerance of its baseline\n");
}

}  // namespace kelvane
