/*
 * Runs the log helper in child processes and checks the exit code or signal and the files it
 * leaves behind. Separate processes are needed because dying is part of what is tested, and a
 * crash must not take the test program along. Each run gets a folder below a fresh TempFolder; a
 * second run in the same folder plays the next start, which moves the old log aside and reports
 * through its exit code whether that log ended in a crash.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/version.h"
#include "build_paths.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Just one of the two is set: a child ended by a signal keeps exit_code -1, so a check for 0 or 1
// also fails when the helper crashes.
struct ChildEnd {
  int exit_code = -1;  // when it exited
  int signal = 0;      // when a signal ended it
};

// Runs the log helper with standard error on `stderr_path` (/dev/null when empty: nobody reads it).
ChildEnd run_child(const std::vector<std::string>& args, const fs::path& stderr_path = {}) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Opened in the child, after the fork, so the test program's own standard error stays as it
    // was.
    const int err = stderr_path.empty() ? ::open("/dev/null", O_WRONLY)
                                        : ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    // The pointers lead into `args`, which stays in the child's memory until execv replaces it;
    // execv needs the null at the end. If it fails, the child ends with 127, which no test
    // expects.
    std::vector<char*> argv{const_cast<char*>(kelvane::test::helper_binary())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(kelvane::test::helper_binary(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildEnd end;
  if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

// One final line feed does not count as a line of its own: "a\nb\n" gives "b". Text without an
// inner feed comes back whole.
std::string last_line(const std::string& text) {
  std::string_view rest(text);
  if (rest.ends_with('\n')) rest.remove_suffix(1);
  const std::size_t feed = rest.rfind('\n');
  return std::string(feed == std::string_view::npos ? rest : rest.substr(feed + 1));
}

// When stat fails the zeroed struct gives 0, so a missing file fails a comparison with 0600 or
// 0700.
unsigned mode_of(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(LogFileChild, NobodyReadingStandardErrorGetsALogThatFindsTheLastCrash) {
  TempFolder home;
  const fs::path folder = home.path() / "data";
  const std::string old_log = "kelvane " + std::string(kelvane_version) + " started at 5\nkelvane crashed: thread 'main' at unknown:0:0: SIGSEGV\n";
  fs::create_directories(folder);
  write_file_bytes(folder / "kelvane.log", old_log);
  // The old log ends in a crash line, so the helper exits with 1, and the log is moved aside byte
  // for byte.
  EXPECT_EQ(run_child({folder.string(), "open"}).exit_code, 1);
  EXPECT_EQ(file_bytes(folder / "kelvane.prev.log"), old_log);
  const std::string log = file_bytes(folder / "kelvane.log");
  EXPECT_TRUE(log.starts_with("kelvane " + std::string(kelvane_version) + " started at ")) << log;
  EXPECT_TRUE(log.ends_with("\n")) << log;
  EXPECT_EQ(mode_of(folder / "kelvane.log"), 0600u);
  // The next start moves a log without a crash aside: no crash.
  EXPECT_EQ(run_child({folder.string(), "open"}).exit_code, 0);
  EXPECT_EQ(file_bytes(folder / "kelvane.prev.log"), log);
}

TEST(LogFileChild, AFreshFolderIsMadePrivate) {
  TempFolder home;
  const fs::path folder = home.path() / "new" / "data";
  EXPECT_EQ(run_child({folder.string(), "open"}).exit_code, 0);
  EXPECT_TRUE(fs::exists(folder / "kelvane.log"));
  EXPECT_FALSE(fs::exists(folder / "kelvane.prev.log"));
  EXPECT_EQ(mode_of(folder), 0700u);
}

// With standard error on a regular file the log in the folder is neither moved nor written to. Its
// crash line goes unreported too, hence exit code 0 where the same line would give 1 in an opened
// log.
TEST(LogFileChild, StandardErrorOnAFileMakesNoLog) {
  TempFolder home;
  const fs::path folder = home.path() / "data";
  fs::create_directories(folder);
  write_file_bytes(folder / "kelvane.log", "kelvane crashed: thread 'main' at unknown:0:0: SIGSEGV\n");
  EXPECT_EQ(run_child({folder.string(), "open"}, home.path() / "err.txt").exit_code, 0);
  EXPECT_FALSE(fs::exists(folder / "kelvane.prev.log"));
  EXPECT_EQ(file_bytes(folder / "kelvane.log"), "kelvane crashed: thread 'main' at unknown:0:0: SIGSEGV\n");
}

TEST(LogFileChild, TheKeeperKeepsOneMebibyteAndMovesOneByteMore) {
  {
    TempFolder home;
    const fs::path folder = home.path() / "data";
    // The helper counts what the log already holds and writes want - have - 1 letters and a feed,
    // so the file has exactly this many bytes, its first line included.
    EXPECT_EQ(run_child({folder.string(), "keep", "1048576"}).exit_code, 0);
    EXPECT_EQ(fs::file_size(folder / "kelvane.log"), 1048576u);
    EXPECT_FALSE(fs::exists(folder / "kelvane.prev.log"));
  }
  {
    TempFolder home;
    const fs::path folder = home.path() / "data";
    EXPECT_EQ(run_child({folder.string(), "keep", "1048577"}).exit_code, 0);
    // One byte over the limit moves the whole file, so the full size is found under the previous
    // name and the new log starts with a line pointing to it.
    EXPECT_EQ(fs::file_size(folder / "kelvane.prev.log"), 1048577u);
    const std::string log = file_bytes(folder / "kelvane.log");
    EXPECT_TRUE(log.starts_with("kelvane " + std::string(kelvane_version) + " log continued at ")) << log.substr(0, 200);
    EXPECT_NE(log.find(": the earlier part is kelvane.prev.log\n"), std::string::npos) << log.substr(0, 200);
  }
}

TEST(LogFileChild, EveryWayOfDyingEndsTheLogWithTheCrashLine) {
  struct Case {
    std::string how;
    int signal;
    std::string start;
    std::string end;
  };
  // A crash takes one line only: the exception's text has a line feed in it, which is logged as "
  // / ". Only "fatal" knows its source place; the other two have unknown:0:0.
  const std::vector<Case> cases = {
      {"fatal", SIGABRT, "kelvane crashed: thread 'kelvane-crasher' at ", "tests/feedback/log_child.cpp:"},
      {"exception", SIGABRT, "kelvane crashed: thread 'kelvane-crasher' at unknown:0:0: the filter / stopped", ""},
      {"segv", SIGSEGV, "kelvane crashed: thread 'kelvane-crasher' at unknown:0:0: SIGSEGV", ""},
  };
  // A new folder for each case, so the exit code 1 at the end can come only from this case's
  // crash.
  for (const Case& c : cases) {
    TempFolder home;
    const fs::path folder = home.path() / "data";
    EXPECT_EQ(run_child({folder.string(), c.how}).signal, c.signal) << c.how;
    const std::string log = file_bytes(folder / "kelvane.log");
    const std::string line = last_line(log);
    EXPECT_TRUE(line.starts_with(c.start)) << c.how << ": " << log;
    EXPECT_NE(line.find(c.end), std::string::npos) << c.how << ": " << log;
    if (c.how == "fatal") {
      EXPECT_TRUE(line.ends_with(": broken built-in data: assets/wild.pool")) << line;
    }
    // The first and the last place found are the same only when the marker occurs once; the check
    // of the line's start has shown that it is there. An exception or a fatal error also ends in
    // SIGABRT, which must not add a second line.
    EXPECT_EQ(log.find("kelvane crashed:"), log.rfind("kelvane crashed:")) << c.how << ": one crash line\n" << log;
    // The next start sees the crash.
    EXPECT_EQ(run_child({folder.string(), "open"}).exit_code, 1) << c.how;
  }
}

}  // namespace
}  // namespace kelvane
