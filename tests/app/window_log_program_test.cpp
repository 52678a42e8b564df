/*
 * Runs the built game as a separate process and judges it by the log files it leaves. Each test
 * makes a temporary home with a state folder inside, names that folder in KELVANE_STATE, and hands
 * run_unread a command, a condition and a signal. The files are read only after run_unread
 * returns.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/version.h"
#include "build_paths.h"
#include "program_runner.h"
#include "unread_runner.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Drops one final newline, then keeps what follows the last one left. With no newline, rfind gives
// npos, and npos + 1 wraps to 0, so the whole text comes back.
std::string last_line(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// The window run opens the log at its start; a fatal signal leaves the crash line last.
TEST(WindowLogProgram, TheWindowRunLogsAndACrashEndsTheLog) {
  TempFolder home;
  const fs::path state = home.path() / "state";
  fs::create_directories(state);
  // Plants a log from an earlier run; its "started at 1" makes it recognisable once it has moved
  // to kelvane.prev.log.
  write_file_bytes(state / "kelvane.log", "kelvane " + std::string(kelvane_version) + " started at 1\n");
  const fs::path log = state / "kelvane.log";
  // The planted log already begins with the awaited words, so the condition also asks for
  // kelvane.prev.log; without that it would hold before the game had written anything.
  run_unread({"/usr/bin/xvfb-run", "-a", kelvane::test::kelvane_binary()}, home.path(),
                                {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string()},
                                [&] { return file_bytes(log).starts_with("kelvane " + std::string(kelvane_version) + " started at ") &&
                                             fs::exists(state / "kelvane.prev.log"); },
                                SIGSEGV);
  EXPECT_EQ(file_bytes(state / "kelvane.prev.log"), "kelvane " + std::string(kelvane_version) + " started at 1\n");
  const std::string text = file_bytes(log);
  EXPECT_TRUE(text.starts_with("kelvane " + std::string(kelvane_version) + " started at ")) << text;
  const std::string last = last_line(text);
  // The thread's name stands between the two checked parts and is left open.
  EXPECT_TRUE(last.starts_with("kelvane crashed: thread '")) << text;
  EXPECT_TRUE(last.ends_with("' at unknown:0:0: SIGSEGV")) << text;
}

// The windowless game leaves standard error alone: no log, even when nobody reads it.
TEST(WindowLogProgram, HeadlessWritesNoLog) {
  TempFolder home;
  const fs::path state = home.path() / "state";
  fs::create_directories(state);
  const auto start = std::chrono::steady_clock::now();
  // The condition turns true only after more than three seconds, which gives a log time to appear.
  run_unread({kelvane::test::kelvane_binary(), "--headless", "--size", "320x240", "--warmup", "0"}, home.path(),
             {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string()},
             [&] { return std::chrono::steady_clock::now() - start > 3s; }, SIGTERM);
  EXPECT_FALSE(fs::exists(state / "kelvane.log"));
  EXPECT_FALSE(fs::exists(state / "kelvane.prev.log"));
  // This path lies outside KELVANE_STATE, so a log written to the home folder instead is noticed
  // too.
  EXPECT_FALSE(fs::exists(home.path() / ".local/share/kelvane/kelvane.log"));
}

}  // namespace
}  // namespace kelvane
