/*
 * Runs the crash helper as a real process, once for each way of dying, and then examines what it
 * left on disk. run_child reports the signal that ended it, and panic_line picks the panic record
 * out of the session file. The test compares both with the expected values and, where the game
 * binary supports it, has --check-log read the same file. A fresh data folder per case means
 * exactly one session is there to find.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "json_fields.h"
#include "program_runner.h"
#include "session/session_record.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Runs the crash helper to its end; gives the signal that ended it (0 when it exited).
int run_child(const fs::path& data, const std::string& how) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Keeps the helper's own crash output from mixing with the test's.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    const char* child = kelvane::test::helper_binary();
    ::execl(child, child, data.c_str(), how.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A failed exec leaves through _exit(127), which counts as an ordinary exit and gives 0, so it
  // cannot pass for one of the expected signals.
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// The panic line. Not always the last: the flusher may still write a buffer of earlier events after it
// while the process dies.
test::JsonFields panic_line(const fs::path& path) {
  const std::string text = file_bytes(path);
  const std::size_t mark = text.rfind(R"("k":"panic")");
  if (mark == std::string::npos) return test::JsonFields("");
  // When the panic is on the first line, rfind gives npos and adding 1 wraps to 0, the start of
  // the text. A missing final newline is harmless too, because substr stops at the end.
  const std::size_t start = text.rfind('\n', mark) + 1;
  return test::JsonFields(text.substr(start, text.find('\n', mark) - start));
}

TEST(SessionCrash, EveryWayOfDyingLeavesAPanicLine) {
  struct Case {
    std::string how;
    int signal;
    std::string at;
    std::string msg;
  };
  // An uncaught exception ends in std::terminate and so in SIGABRT, like fatal. Only fatal knows
  // its source place; it is compared as a prefix because line numbers follow it.
  const std::vector<Case> cases = {
      {"exception", SIGABRT, "unknown", "the tank sprang a leak / in <path>"},
      {"fatal", SIGABRT, "tests/session/crash_child.cpp", "broken built-in data: <path>"},
      {"segv", SIGSEGV, "unknown", "fatal signal SIGSEGV"},
  };
  // Whether slog's --check-log is part of this build yet.
  TempFolder probe;
  const bool checker = run_kelvane({"--check-log", (probe.path() / "none").string()}, probe.path(), {})
                           .err.find("not part of this build") == std::string::npos;
  for (const Case& c : cases) {
    TempFolder data;
    EXPECT_EQ(run_child(data.path(), c.how), c.signal) << c.how;
    EXPECT_TRUE(last_run_crashed(data.path())) << c.how;
    const auto files = list_sessions(data.path() / "sessions");
    ASSERT_EQ(files.size(), 1u);
    const auto panic = panic_line(files[0].path);
    EXPECT_EQ(panic.text("/k"), "panic") << c.how;
    EXPECT_EQ(panic.text("/thread"), "kelvane-crasher") << c.how;
    EXPECT_TRUE(panic.text("/at").value_or("").starts_with(c.at)) << panic.at("").value_or("(no JSON)");
    EXPECT_EQ(panic.text("/msg"), c.msg) << c.how;
    if (checker) {
      const ProgramRun run = run_kelvane({"--check-log", files[0].path.string()}, data.path(), {});
      EXPECT_EQ(run.exit_code, 0) << c.how << ": " << run.err;
      EXPECT_NE(run.out.find(", a panic"), std::string::npos) << run.out;
    }
  }
}

}  // namespace
}  // namespace kelvane
