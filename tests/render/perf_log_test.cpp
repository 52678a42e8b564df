/*
 * Checks the performance log and the process sampler. Frames add their intervals to the log, and
 * log_perf appends one JSON line once five seconds have passed since the last, then starts a fresh
 * window. Time points are passed in, so the tests step the clock by hand and never sleep.
 */
#include "render/perf_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "stderr_capture.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A file that cannot be opened gives an empty string, so the caller's text check is what fails.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds a log without reading the environment. last_line starts equal to start, so the first
// window is measured from there.
PerfLog log_at(const std::filesystem::path& path, PerfClock::time_point start) {
  PerfLog log;
  log.path = path;
  log.start = log.last_line = start;
  return log;
}

TEST(PerfLog, FramePercentile) {
  struct Case {
    std::vector<double> values;
    FramePercentiles want;
  };
  // For 1 to 20 the 95th percentile is the 19th value, 0.95 x 20, and the median is the mean of 10
  // and 11. Four values round 3.8 up to the fourth. The first case is unsorted on purpose, and no
  // values give zeros.
  std::vector<double> twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back(i);
  for (const Case& c : {Case{{4, 1, 3, 2}, {2.5, 4, 2.5}}, Case{twenty, {10.5, 19, 10.5}}, Case{{7}, {7, 7, 7}},
                        Case{{}, {0, 0, 0}}}) {
    const FramePercentiles got = frame_percentile(c.values);
    EXPECT_EQ(got.median, c.want.median);
    EXPECT_EQ(got.p95, c.want.p95);
    EXPECT_EQ(got.mean, c.want.mean);
  }
}

TEST(PerfLog, AWindowWithoutFramesWritesZeros) {
  TempFolder home;
  const auto start = PerfClock::now();
  PerfLog log = log_at(home.path() / "perf.jsonl", start);
  log_perf(log, start + milliseconds(4999), true);  // not yet
  EXPECT_FALSE(std::filesystem::exists(log.path));
  log_perf(log, start + seconds(5), false);
  const std::string line = file_text(log.path);
  // Only the text up to cpu_pct is compared exactly, because the CPU and memory figures differ
  // from run to run.
  EXPECT_TRUE(line.starts_with(
      "{\"t\":5.0,\"drawing\":false,\"secs\":5.00,\"frames\":0,\"fps\":0.0,"
      "\"interval_ms\":{\"median\":0.00,\"p95\":0.00,\"max\":0.00},\"cpu_pct\":"))
      << line;
  EXPECT_NE(line.find(",\"gpu_pct\":null,\"footprint_mb\":"), std::string::npos);
  EXPECT_TRUE(line.ends_with("}\n"));
}

TEST(PerfLog, FramesGiveIntervalsAndANewChainAfterEachLine) {
  TempFolder home;
  const auto start = PerfClock::now();
  PerfLog log = log_at(home.path() / "perf.jsonl", start);
  // Frames at 10, 40, 90 and 160 ms leave three intervals, as the first has nothing before it.
  // Four frames in five seconds make 0.8 fps.
  for (int i = 1; i <= 4; ++i) frame_interval_ms(log, start + milliseconds(10 * i * i));
  EXPECT_EQ(log.intervals, (std::vector<double>{30, 50, 70}));
  log_perf(log, start + seconds(5), true);
  EXPECT_NE(file_text(log.path).find("\"frames\":4,\"fps\":0.8,\"interval_ms\":{\"median\":50.00,\"p95\":70.00,\"max\":70.00}"),
            std::string::npos);
  // The written line forgets the last frame. Otherwise the frame at 6 s would record a false
  // interval of 5840 ms across the windows.
  EXPECT_FALSE(log.last_frame);
  frame_interval_ms(log, start + seconds(6));
  EXPECT_TRUE(log.intervals.empty());
}

TEST(PerfLog, AnUnwritablePathIsReportedOnce) {
  TempFolder home;
  const auto start = PerfClock::now();
  PerfLog log = log_at(home.path() / "missing" / "perf.jsonl", start);
  StderrCapture capture;
  log_perf(log, start + seconds(5), true);
  // A second line is due by now and fails as well, yet the exact match below allows only one
  // message.
  log_perf(log, start + seconds(10), true);
  const std::string err = capture.text();
  EXPECT_EQ(err, "kelvane: could not write the KELVANE_PERF log " + log.path.string() +
                     ": No such file or directory\n");
}

// The environment belongs to the whole process, so the variable is cleared before and after, to
// keep this test and later ones independent.
TEST(PerfLog, SwitchedOnlyByANonEmptyValue) {
  ::unsetenv("KELVANE_PERF");
  ::unsetenv("QUORL_PERF");
  EXPECT_FALSE(read_perf_env(PerfClock::now()));
  ::setenv("KELVANE_PERF", "", 1);
  EXPECT_FALSE(read_perf_env(PerfClock::now()));
  ::setenv("KELVANE_PERF", "/tmp/somewhere.jsonl", 1);
  const auto log = read_perf_env(PerfClock::now());
  ASSERT_TRUE(log);
  EXPECT_EQ(log->path, "/tmp/somewhere.jsonl");
  EXPECT_EQ(log->frames, 0u);
  ::unsetenv("KELVANE_PERF");
}

TEST(ProcessSample, FirstHasNoCpuShareAndTheRingKeeps120) {
  const auto start = PerfClock::now();
  ProcessSampler sampler = new_process_sampler(start);
  // Ten more frames than the ring holds: the ten slow ones fall out, leaving 20 ms each, so 50 fps
  // and a simulation share of 5 / 20. A CPU share needs an earlier sample to compare with, so only
  // the second call has one.
  for (int i = 0; i < 130; ++i) push_process_frame(sampler, i < 10 ? 1000.0 : 20.0, 5.0);
  const ProcessSample first = sample_process_usage(sampler, start + milliseconds(100));
  EXPECT_FALSE(first.cpu_share);
  EXPECT_EQ(first.frame_count, 120u);
  EXPECT_EQ(first.fps, 50.0);
  EXPECT_EQ(first.median_ms, 20.0);
  EXPECT_EQ(first.sim_share, 0.25);
  EXPECT_GT(first.footprint, 0u);
  const ProcessSample second = sample_process_usage(sampler, start + milliseconds(200));
  EXPECT_TRUE(second.cpu_share);

  // With no frames, the rate and the share must come out as zero instead of dividing by zero.
  ProcessSampler empty = new_process_sampler(start);
  const ProcessSample none = sample_process_usage(empty, start);
  EXPECT_EQ(none.fps, 0.0);
  EXPECT_EQ(none.sim_share, 0.0);
}

TEST(PerfLog, NoGpuTimeOnThisSystem) { EXPECT_EQ(gpu_time_ioreg(), std::nullopt); }

}  // namespace
}  // namespace kelvane
