#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_runner.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TEST(PerfProgram, BenchAtBatterySaverSaysItsDialsAndGpuShare) {
  TempFolder home;
  const fs::path dir = home.path() / "bench";
  const ProgramRun run = run_kelvane({"--record", dir.string(), "--bench", "--quality", "battery-saver", "--size",
                                      "320x240", "--dpr", "1", "--frames", "3", "--warmup", "0.2", "--demo", "12"},
                                     home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\n  battery saver from frame 0: 30 fps, small shows, 100 fish, big fish simplified.\n"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(test::text_contains(run.out, "\n  gpu +[0-9.]+ +[0-9.]+ +[0-9.]+   \\(timestamps, 3 frames\\)\n"))
      << run.out;
  const std::string json = file_bytes(dir / "bench.json");
  EXPECT_NE(json.find("\"gpu_timestamps_ms\":{\"median\":"), std::string::npos) << json;
  EXPECT_TRUE(test::text_contains(json, ",\"fps\":30,\"gpu_share\":[0-9]+\\.[0-9]{4}\\}\n$")) << json;
}

// The check's every step, in its short form: both sizes, six measures each, perf.txt in the
// baselines' form. It passes on the machines with a section of their own (llvmpipe here) and says
// how to record one elsewhere.
TEST(PerfProgram, CheckPerfWritesPerfTxtAndJudgesBothSizes) {
  TempFolder home;
  const fs::path dir = home.path() / "perf" / "out";
  const ProgramRun run = run_kelvane({"--check-perf", "--record", dir.string()}, home.path(),
                                     {"KELVANE_CHECK_LOG=off", "KELVANE_CHECK_PERF=short"});
  const std::string head("kelvane check-perf: --demo (100|150) \\([0-9.]+ fish\\), best of 2 runs of 10 frames on (.+), "
                        "session log off\n");
  const auto found = test::first_match(run.out, head);
  ASSERT_TRUE(found) << run.out << run.err;
  const std::string gpu = (*found)[2];
  const std::string perf = file_bytes(dir / "perf.txt");
  EXPECT_TRUE(perf.starts_with("gpu " + gpu + "\n100  cpu_ms        ")) << perf;
  EXPECT_EQ(std::count(perf.begin(), perf.end(), '\n'), 13);
  EXPECT_NE(run.out.find("--demo 150 ("), std::string::npos);
  // Standard error is no terminal here: each run's start is a plain line.
  EXPECT_NE(run.err.find("kelvane check-perf: --demo 100, run 1 of 2\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos);
  if (gpu.starts_with("llvmpipe")) {
    // Its section is found; whether every measure keeps within its tolerance depends on how busy
    // the machine is, so a measured failure is accepted here but a missing baseline is not.
    EXPECT_EQ(run.out.find("no baseline"), std::string::npos) << run.out;
    if (run.exit_code == 0) {
      EXPECT_TRUE(run.out.ends_with("kelvane check-perf: every measure within its tolerance of its baseline\n"));
    } else {
      EXPECT_NE(run.err.find("\nkelvane: check-perf failed: --demo "), std::string::npos) << run.err;
    }
  } else {
    EXPECT_EQ(run.exit_code, 1);
  }
}

}  // namespace
}  // namespace kelvane
