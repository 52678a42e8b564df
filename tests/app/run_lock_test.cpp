/*
 * Checks who gets the one-at-a-time lock, what is said when it is refused, and when it is given
 * up. The held and already_running flags of a RunLock tell three outcomes apart: held, refused
 * because another copy runs, and running without a lock. release_then_restart gives the lock up
 * and, if asked, calls the start function. Environment variables steer where the lock file goes.
 */
#include "app/lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "stderr_capture.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

class RunLockTest : public ::testing::Test {
 protected:
  // Declared before state, whose initialiser reads its path.
  TempFolder temp;
  ScopedEnv playtest{"KELVANE_PLAYTEST", "1"};
  ScopedEnv state{"KELVANE_STATE", (temp.path() / "data").c_str()};
};

TEST_F(RunLockTest, TheFirstCopyHoldsTheLockAndASecondIsToldItIsRunning) {
  StderrCapture cap;
  RunLock first = lock_for_run(OldFolderMove::NothingToMove);
  EXPECT_EQ(cap.text(), "");
  ASSERT_TRUE(first.held);
  EXPECT_FALSE(first.already_running);
  EXPECT_TRUE(fs::exists(temp.path() / "data" / "running.lock"));

  // The second copy in a process of its own, as a second start would be.
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  // The child must leave by _exit: a plain return would carry on with the test run in a second
  // process.
  if (pid == 0) {
    ::dup2(out[1], 2);
    RunLock second = lock_for_run(OldFolderMove::NothingToMove);
    ::_exit(second.already_running && !second.held ? 0 : 1);
  }
  ::close(out[1]);
  // The parent has closed its write end by now; while that stayed open, the read loop would never
  // see end of file.
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(err, "Kelvane is already running.\n\nLook for its fish on your screen.\n");
}

TEST_F(RunLockTest, ALockThatCannotBeTakenIsAWarning) {
  // A plain file where the data folder belongs makes the path below it fail with "Not a
  // directory".
  std::ofstream(temp.path() / "data") << "not a folder";
  StderrCapture cap;
  RunLock run = lock_for_run(OldFolderMove::NothingToMove);
  EXPECT_EQ(cap.text(), "kelvane: could not take the one-at-a-time lock (" +
                            (temp.path() / "data" / "running.lock").string() +
                            ": Not a directory): running without it\n");
  EXPECT_FALSE(run.held);
  EXPECT_FALSE(run.already_running);
}

TEST(RunLockFolderTest, TheLockIsInTheFolderTheMoveLeftTheRunWith) {
  TempFolder temp;
  ScopedEnv playtest("KELVANE_PLAYTEST", nullptr), quorl("QUORL_PLAYTEST", nullptr),
      xdg("XDG_DATA_HOME", temp.path().c_str());
  RunLock run = lock_for_run(OldFolderMove::Failed);
  EXPECT_TRUE(run.held);
  EXPECT_TRUE(fs::exists(temp.path() / "quorl" / "running.lock"));
  EXPECT_FALSE(fs::exists(temp.path() / "kelvane"));
}

TEST(RunLockFolderTest, WithoutADataFolderThereIsNoLockAndNoMessage) {
  // With neither XDG_DATA_HOME nor HOME there is nowhere to put a lock, and the run goes on
  // without one in silence.
  ScopedEnv playtest("KELVANE_PLAYTEST", nullptr), quorl("QUORL_PLAYTEST", nullptr),
      xdg("XDG_DATA_HOME", nullptr), home("HOME", nullptr);
  StderrCapture cap;
  RunLock run = lock_for_run(OldFolderMove::NothingToMove);
  EXPECT_EQ(cap.text(), "");
  EXPECT_FALSE(run.held);
  EXPECT_FALSE(run.already_running);
}

TEST_F(RunLockTest, ARestartStartsOnlyOnceTheLockIsGivenUp) {
  RunLock run = lock_for_run(OldFolderMove::NothingToMove);
  ASSERT_TRUE(run.held);
  const fs::path path = temp.path() / "data" / "running.lock";
  ASSERT_TRUE(std::holds_alternative<LockBusy>(take_lock(path)));  // flock: a second open is refused
  bool found_free = false;
  int starts = 0;
  // Taking the lock inside the start function proves it was free before the new copy starts.
  ASSERT_TRUE(release_then_restart(run, true, [&]() -> Status {
    ++starts;
    found_free = std::holds_alternative<HeldLock>(take_lock(path));
    return {};
  }));
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(found_free);
  EXPECT_FALSE(run.held);

  // Quitting without a restart still gives up the lock, and starts stays at 1.
  RunLock quit = lock_for_run(OldFolderMove::NothingToMove);
  ASSERT_TRUE(release_then_restart(quit, false, [&]() -> Status {
    ++starts;
    return {};
  }));
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(quit.held);
}

}  // namespace
}  // namespace kelvane
