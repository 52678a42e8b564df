/*
 * Checks the three outcomes of take_lock (held, busy or an error) and that the lock lasts exactly
 * as long as the HeldLock or its process. Rivals are a second call in the same process and forked
 * children, which report through an exit code or a byte in a pipe. The lock file stays behind
 * after a release, so the tests find out whether the lock is free by taking it, not by looking for
 * the file.
 */
#include "platform/lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "finishes_within.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// When neither this nor is_busy holds, the outcome is an Error.
bool is_held(const LockOutcome& outcome) { return std::holds_alternative<HeldLock>(outcome); }
bool is_busy(const LockOutcome& outcome) { return std::holds_alternative<LockBusy>(outcome); }

// Exit codes of a child that tries the lock: 0 held, 1 busy, 2 failed.
int child_take(const fs::path& path) {
  LockOutcome outcome = take_lock(path);
  return is_held(outcome) ? 0 : is_busy(outcome) ? 1 : 2;
}

int wait_exit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which matches none of the codes from child_take.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LockTest, SecondOpenIsBusyUntilTheFirstIsClosed) {
  TempFolder temp;
  fs::path path = temp.path() / "running.lock";
  {
    // The block ends the life of `first`, and with it the lock. The second try comes from the same
    // process, where a classic fcntl record lock would be granted again.
    LockOutcome first = take_lock(path);
    ASSERT_TRUE(is_held(first));
    EXPECT_TRUE(is_busy(take_lock(path)));
  }
  EXPECT_TRUE(is_held(take_lock(path)));
}

TEST(LockTest, AnotherProcessIsToldBusyAndTakesItOnceReleased) {
  TempFolder temp;
  fs::path path = temp.path() / "running.lock";
  // Held in an optional so that reset() can release it halfway through the test.
  auto held = std::make_optional(take_lock(path));
  ASSERT_TRUE(is_held(*held));

  pid_t pid = ::fork();
  // _exit runs no destructors, so the child does not clean up its copies of the parent's objects.
  if (pid == 0) ::_exit(child_take(path));
  EXPECT_EQ(wait_exit(pid), 1);

  held.reset();
  pid = ::fork();
  if (pid == 0) ::_exit(child_take(path));
  EXPECT_EQ(wait_exit(pid), 0);
}

TEST(LockTest, AKilledHolderLeavesNoLockBehind) {
  TempFolder temp;
  fs::path path = temp.path() / "running.lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    LockOutcome outcome = take_lock(path);
    // The byte is sent after the attempt, so the parent's read waits until the child has its
    // outcome.
    char c = is_held(outcome) ? 'h' : 'x';
    (void)!::write(ready[1], &c, 1);
    // SIGKILL gives the child no chance to clean up, so the release has to come from the system
    // closing its files. The waitpid below makes sure that this has happened.
    for (;;) ::pause();
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'h');
  EXPECT_TRUE(is_busy(take_lock(path)));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(ready[0]), ::close(ready[1]);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(is_held(take_lock(path)));
}

TEST(LockTest, MakesMissingFoldersAndLeavesTheContentsAlone) {
  TempFolder temp;
  fs::path path = temp.path() / "a" / "b" / "running.lock";
  // The outcome is a temporary, released at the end of the statement; otherwise the next take
  // would be busy.
  EXPECT_TRUE(is_held(take_lock(path)));
  EXPECT_EQ(file_bytes(path), "");

  std::ofstream(path) << "left by someone";
  EXPECT_TRUE(is_held(take_lock(path)));
  EXPECT_EQ(file_bytes(path), "left by someone");
}

TEST(LockTest, TheHandleIsClosedOnExec) {
  TempFolder temp;
  fs::path path = temp.path() / "running.lock";
  LockOutcome held = take_lock(path);
  ASSERT_TRUE(is_held(held));
  int found = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // With an error code, a link that cannot be read gives an empty path and is passed over
    // instead of throwing.
    if (fs::read_symlink(entry.path(), error) != path) continue;
    int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    ++found;
  }
  // Without this count the test would pass even if the loop had matched no descriptor.
  EXPECT_EQ(found, 1);
}

TEST(LockTest, AFolderThatCannotBeMadeFailsWithThePathAndTheSystemText) {
  TempFolder temp;
  std::ofstream(temp.path() / "file") << "x";
  // A parent that is a regular file makes creating the folder fail with ENOTDIR.
  fs::path path = temp.path() / "file" / "running.lock";
  LockOutcome outcome = take_lock(path);
  ASSERT_TRUE(std::holds_alternative<Error>(outcome));
  EXPECT_EQ(std::get<Error>(outcome).message, path.string() + ": Not a directory");
}

TEST(LockTest, AnythingButARegularFileIsAFailure) {
  using namespace std::chrono_literals;
  TempFolder temp;
  fs::path path = temp.path() / "running.lock";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Nobody at the FIFO's other end (once a wait for ever), then a reader there.
  for (bool reader : {false, true}) {
    // A non-blocking open for writing fails with ENXIO on a FIFO without a reader but succeeds
    // with one, so the two rounds can take different ways to the same message.
    int end = reader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    auto outcome = finishes_within(5s, [path] { return take_lock(path); });
    // Closed before the checks, since a failing ASSERT would return and leak it.
    if (end >= 0) ::close(end);
    ASSERT_TRUE(outcome) << "blocked, reader " << reader;
    ASSERT_TRUE(std::holds_alternative<Error>(*outcome)) << "reader " << reader;
    EXPECT_EQ(std::get<Error>(*outcome).message, path.string() + ": not a regular file");
  }
}

TEST(LockTest, LockPathIsInTheDataFolder) {
  TempFolder temp;
  ScopedEnv playtest("KELVANE_PLAYTEST", "1"), state("KELVANE_STATE", temp.path().c_str());
  EXPECT_EQ(lock_path(OldFolderMove::NothingToMove), temp.path() / "running.lock");
  ScopedEnv no_test("KELVANE_PLAYTEST", nullptr), no_quorl("QUORL_PLAYTEST", nullptr),
      xdg("XDG_DATA_HOME", temp.path().c_str());
  // After a failed move the lock stays in the "quorl" folder.
  EXPECT_EQ(lock_path(OldFolderMove::Failed), temp.path() / "quorl" / "running.lock");
  // The earlier overrides still apply; with neither XDG_DATA_HOME nor HOME there is no data folder
  // and so no path.
  ScopedEnv no_xdg("XDG_DATA_HOME", nullptr), no_home("HOME", nullptr);
  EXPECT_EQ(lock_path(OldFolderMove::NothingToMove), std::nullopt);
}

}  // namespace
}  // namespace kelvane
