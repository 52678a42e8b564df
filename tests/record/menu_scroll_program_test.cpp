// --scroll in a recording: refused where the open page does not scroll.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

TEST(MenuScrollProgram, ScrollOnAPageThatTurnsIsRefused) {
  TempFolder home;
  const std::vector<std::string> args{"--record", (home.path() / "out").string(), "--size", "800x720", "--dpr", "1",
                                      "--frames", "1", "--warmup", "0", "--panel", "--tab", "settings",
                                      "--scroll", "0.5"};
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("kelvane: --scroll: the collection's dive or list is not open (--panel --tab collection)\n"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace kelvane
