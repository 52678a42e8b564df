#pragma once
// Runs the built kelvane with arguments and extra environment, in a temporary data folder, and
// collects its exit code, standard output and standard error. The bodies are compiled once, in
// the tests' support library (program_runner.cpp).

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "build_paths.h"
#include "temp_folder.h"

namespace kelvane {

struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
  bool timed_out = false;  // killed for running past the limit of run_kelvane_within
};

// Where the run's standard output goes. Collected fills `out`; DevFull and ClosedPipe make every
// write fail: /dev/full with "no space", and a pipe whose reading end is closed with EPIPE (SIGPIPE
// ignored, as a shell or a parent that ignores it passes on). PipeWithStderr sends standard output
// and standard error into one pipe, as `kelvane ... 2>&1 | cat` does: `out` holds both in the order
// written and `err` stays empty.
enum class StdoutTo { Collected, DevFull, ClosedPipe, PipeWithStderr };

// The sanitizers' settings of the test's own environment, handed on to the program it runs, so a
// sanitized build's program is checked as its tests are (the GL driver's suppressed leaks included).
std::vector<std::string> sanitizer_environment();

// For a run that goes on until it is told to stop (--headless): once standard error holds `err_has`
// and the file `file` holds `file_has` (each at once when empty) and `after` has passed, the program
// gets `signal`; past `limit` it is killed and the run says timed_out.
struct SignalPlan {
  std::string err_has;
  std::filesystem::path file;
  std::string file_has;
  std::chrono::milliseconds after{0};
  int signal = SIGTERM;
  std::chrono::seconds limit{120};
  std::function<void()> before_signal;  // run once, in the test, just before the signal is sent
};

// The plan of a run ended by `signal` once standard error holds `err_has`.
SignalPlan signal_when(std::string err_has, int signal = SIGTERM);

namespace program_runner_detail {

ProgramRun run(const std::vector<std::string>& args, const std::filesystem::path& home,
               const std::vector<std::string>& env, const std::string& input,
               std::optional<std::chrono::seconds> limit, StdoutTo stdout_to = StdoutTo::Collected,
               const std::optional<std::filesystem::path>& cwd = std::nullopt,
               const char* binary = kelvane::test::kelvane_binary(), const SignalPlan* plan = nullptr);

}  // namespace program_runner_detail

// `env` entries are "NAME=value"; HOME points at `home` and XDG_DATA_HOME is unset unless given.
ProgramRun run_kelvane(const std::vector<std::string>& args, const std::filesystem::path& home,
                       const std::vector<std::string>& env = {}, const std::string& input = "");

// As run_kelvane, for a run that might hang: past `limit` the program is killed and the run says
// timed_out, so the test fails instead of waiting for ever.
ProgramRun run_kelvane_within(std::chrono::seconds limit, const std::vector<std::string>& args,
                              const std::filesystem::path& home, const std::vector<std::string>& env = {},
                              const std::string& input = "");

// As run_kelvane, with standard output sent elsewhere (StdoutTo); `out` stays empty where every
// write fails.
ProgramRun run_kelvane_with_stdout(StdoutTo stdout_to, const std::vector<std::string>& args,
                                   const std::filesystem::path& home, const std::vector<std::string>& env = {});

// As run_kelvane, started in the working folder `cwd`.
ProgramRun run_kelvane_in(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                          const std::filesystem::path& home, const std::vector<std::string>& env = {},
                          const std::string& input = "");

// As run_kelvane, for another built program: a tool's test that also runs the game.
ProgramRun run_program(const char* binary, const std::vector<std::string>& args, const std::filesystem::path& home,
                       const std::vector<std::string>& env = {});

// As run_kelvane, for a run that ends only when signalled (SignalPlan).
ProgramRun run_kelvane_until(const SignalPlan& plan, const std::vector<std::string>& args,
                             const std::filesystem::path& home, const std::vector<std::string>& env = {});

}  // namespace kelvane
