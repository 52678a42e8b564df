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

#include "program_runner.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The kelvane process of the process group (under xvfb-run it is not the group's leader).
pid_t kelvane_in_group(pid_t group) {
  std::error_code error;
  const fs::path binary = fs::canonical(KELVANE_BINARY, error);
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    std::error_code unreadable;
    if (::getpgid(pid) == group && fs::read_symlink(entry.path() / "exe", unreadable) == binary) return pid;
  }
  return -1;
}

// Starts argv with standard error (and output) on /dev/null, so nobody reads it, in `home` with the
// extra environment; once `ready` holds (or after `limit`) the kelvane process in it gets `signal`.
void run_unread(const std::vector<std::string>& argv, const fs::path& home, const std::vector<std::string>& env,
               const std::function<bool()>& ready, int signal, std::chrono::seconds limit = 60s) {
  std::vector<std::string> environment{"HOME=" + home.string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
  for (auto& e : sanitizer_environment()) environment.push_back(std::move(e));
  for (const auto& e : env) environment.push_back(e);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  bool sent = false;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    const bool late = std::chrono::steady_clock::now() - start > limit;
    if (!sent && (late || ready())) {
      const pid_t target = kelvane_in_group(pid);
      ::kill(target > 0 ? target : pid, signal);
      sent = true;
    } else if (late && std::chrono::steady_clock::now() - start > 2 * limit) {
      ::kill(-pid, SIGKILL);
    }
    std::this_thread::sleep_for(20ms);
  }
}

std::string last_line(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// The window run opens the log at its start; a fatal signal leaves the crash line last.
TEST(WindowLogProgram, TheWindowRunLogsAndACrashEndsTheLog) {
  TempFolder probe;
  const ProgramRun plain = run_kelvane_within(30s, {}, probe.path(), {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" +
                                                                          (probe.path() / "state").string()});
  if (plain.err.find("the aquarium window is not part of this build yet") != std::string::npos)
    GTEST_SKIP() << "the window run is not part of this build yet: " << plain.err;

  TempFolder home;
  const fs::path state = home.path() / "state";
  fs::create_directories(state);
  write_file_bytes(state / "kelvane.log", "kelvane 0.5.7 started at 1\n");
  const fs::path log = state / "kelvane.log";
  run_unread({"/usr/bin/xvfb-run", "-a", KELVANE_BINARY}, home.path(),
                                {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string()},
                                [&] { return file_bytes(log).starts_with("kelvane 0.5.7 started at ") &&
                                             fs::exists(state / "kelvane.prev.log"); },
                                SIGSEGV);
  EXPECT_EQ(file_bytes(state / "kelvane.prev.log"), "kelvane 0.5.7 started at 1\n");
  const std::string text = file_bytes(log);
  EXPECT_TRUE(text.starts_with("kelvane 0.5.7 started at ")) << text;
  const std::string last = last_line(text);
  EXPECT_TRUE(last.starts_with("kelvane crashed: thread '")) << text;
  EXPECT_TRUE(last.ends_with("' at unknown:0:0: SIGSEGV")) << text;
}

// The windowless game leaves standard error alone: no log, even when nobody reads it.
TEST(WindowLogProgram, HeadlessWritesNoLog) {
  TempFolder home;
  const fs::path state = home.path() / "state";
  fs::create_directories(state);
  const auto start = std::chrono::steady_clock::now();
  run_unread({KELVANE_BINARY, "--headless", "--size", "320x240", "--warmup", "0"}, home.path(),
             {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string()},
             [&] { return std::chrono::steady_clock::now() - start > 3s; }, SIGTERM);
  EXPECT_FALSE(fs::exists(state / "kelvane.log"));
  EXPECT_FALSE(fs::exists(state / "kelvane.prev.log"));
  EXPECT_FALSE(fs::exists(home.path() / ".local/share/kelvane/kelvane.log"));
}

}  // namespace
}  // namespace kelvane
