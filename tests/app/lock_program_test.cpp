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

}  // namespace
}  // namespace kelvane
