#include <gtest/gtest.h>

#include "program_runner.h"

namespace kelvane {
namespace {

TEST(ProgramEntry, ErrorExitPrintsOneKelvaneLineAndExitsOne) {
  TempFolder home;
  ProgramRun run = run_kelvane({"--no-such-option"}, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.err.starts_with("kelvane: unknown argument --no-such-option\n")) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(ProgramEntry, HelpSucceedsOnStandardOutput) {
  TempFolder home;
  ProgramRun run = run_kelvane({"--help"}, home.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out, "");
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace kelvane
