#include <gtest/gtest.h>

#include "platform/lock.h"
#include "program_runner.h"

namespace kelvane {
namespace {

TEST(LockProgram, ASecondCopyIsToldTheGameIsRunningAndSucceeds) {
  TempFolder home;
  const std::filesystem::path state = home.path() / "data";
  LockOutcome first = take_lock(state / "running.lock");
  ASSERT_TRUE(std::holds_alternative<HeldLock>(first));

  ProgramRun run = run_kelvane({}, home.path(), {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string()});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "Kelvane is already running.\n\nLook for its fish on your screen.\n");
  EXPECT_EQ(run.out, "");
  // The running copy keeps its lock.
  EXPECT_TRUE(std::holds_alternative<LockBusy>(take_lock(state / "running.lock")));
}

// A link left in the lock file's place, pointing at nothing, is refused: the game runs without the
// lock and makes no file where the link points.
TEST(LockProgram, ADanglingLinkInTheLockFilesPlaceIsRefusedAndMakesNothing) {
  TempFolder home;
  const std::filesystem::path state = home.path() / "data";
  const std::filesystem::path target = home.path() / "elsewhere.lock";
  std::filesystem::create_directories(state);
  std::filesystem::create_symlink(target, state / "running.lock");

  ProgramRun run = run_kelvane({}, home.path(), {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string()});
  EXPECT_NE(run.err.find("kelvane: could not take the one-at-a-time lock (" + (state / "running.lock").string() +
                         ": a symbolic link, not followed): running without it\n"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
  EXPECT_TRUE(std::filesystem::is_symlink(state / "running.lock"));
}

}  // namespace
}  // namespace kelvane
