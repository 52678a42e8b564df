// The recording's focus timer: its session holds the clock's visitors, its break lets them in, and
// its line is written whenever the held or swimming count changes while it runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> timer_lines(const std::string& err) {
  std::vector<std::string> lines;
  for (std::size_t at = err.find("kelvane: focus-timer "); at != std::string::npos;
       at = err.find("kelvane: focus-timer ", at + 1))
    lines.push_back(err.substr(at, err.find('\n', at) - at));
  return lines;
}

// Paced 600 times, the 25-minute session lasts 2.5 s and its break 0.5 s: the first visitor is held
// in the session and let in during the break, and nothing is written once the break is over.
TEST(FocusTimerProgram, ASessionHoldsTheVisitorAndTheBreakLetsItIn) {
  TempFolder home;
  const ProgramRun run = run_kelvane({"--record", (home.path() / "rec").string(), "--size", "320x240", "--dpr", "1",
                                      "--no-png", "--warmup", "0", "--demo", "8", "--seed", "7", "--fps", "30",
                                      "--frames", "120", "--focus-timer", "25", "--session-pace", "600",
                                      "--visitors"},
                                     home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> lines = timer_lines(run.err);
  ASSERT_EQ(lines.size(), 3u) << run.err;
  EXPECT_NE(lines[0].find(" held 0 swimming 0"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("t=0s left 2"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(" held 1 swimming 0"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(" held 0 swimming 1"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("t=3s"), std::string::npos) << lines[2];
}

// Without the timer no line is written.
TEST(FocusTimerProgram, NoTimerNoLine) {
  TempFolder home;
  const ProgramRun run = run_kelvane({"--record", (home.path() / "rec").string(), "--size", "320x240", "--dpr", "1",
                                      "--no-png", "--warmup", "0", "--demo", "8", "--frames", "10", "--visitors"},
                                     home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(timer_lines(run.err).empty()) << run.err;
}

}  // namespace
}  // namespace kelvane
