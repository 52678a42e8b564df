/*
 * Starts a program in a child process with a built environment and redirected streams, waits for
 * it, and gathers what it wrote. The run_ functions at the end differ only in which arguments they
 * hand to program_runner_detail::run, which forks, sets up the child's descriptors and calls
 * execve. The parent then either polls under a SignalPlan or waits with an optional limit, and
 * turns the wait status into an exit code. Input and output pass through files in the home folder,
 * so two runs at the same time need separate homes.
 */
#include "program_runner.h"

namespace kelvane {

// Variables that are not set are left out rather than passed on as empty.
std::vector<std::string> sanitizer_environment() {
  std::vector<std::string> settings;
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) settings.push_back(std::string(name) + "=" + value);
  }
  return settings;
}

SignalPlan signal_when(std::string err_has, int signal) {
  SignalPlan plan;
  plan.err_has = std::move(err_has);
  plan.signal = signal;
  return plan;
}

namespace program_runner_detail {

namespace {

// Polls every 20 ms until the child ends. The limit counts from the start, not from the signal, so
// a program that ignores its signal is still killed.
int wait_with_plan(pid_t pid, const SignalPlan& plan, const std::filesystem::path& err_file, bool& timed_out) {
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  bool sent = false;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed >= plan.limit) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      timed_out = true;
      break;
    }
    // Both files are read afresh at each poll, since the child is still writing; `sent` keeps the
    // signal and its hook to one time. With no texts to wait for and `after` at 0, the signal goes
    // out at the first poll that finds the child running.
    if (!sent && elapsed >= plan.after &&
        (plan.err_has.empty() || file_bytes(err_file).find(plan.err_has) != std::string::npos) &&
        (plan.file.empty() || file_bytes(plan.file).find(plan.file_has) != std::string::npos)) {
      if (plan.before_signal) plan.before_signal();
      ::kill(pid, plan.signal);
      sent = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status;
}

// Without a limit this blocks in waitpid; with one it polls every 5 ms, and after the kill waits
// again to reap the child and get its status.
int wait_exit_status(pid_t pid, std::optional<std::chrono::seconds> limit, bool& timed_out) {
  int status = 0;
  if (!limit) {
    ::waitpid(pid, &status, 0);
    return status;
  }
  auto deadline = std::chrono::steady_clock::now() + *limit;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

}  // namespace

ProgramRun run(const std::vector<std::string>& args, const std::filesystem::path& home,
               const std::vector<std::string>& env, const std::string& input, std::optional<std::chrono::seconds> limit,
               StdoutTo stdout_to, const std::optional<std::filesystem::path>& cwd, const char* binary,
               const SignalPlan* plan) {
  namespace fs = std::filesystem;
  fs::path out_file = home / ".run-stdout", err_file = home / ".run-stderr", in_file = home / ".run-stdin";
  write_file_bytes(in_file, input);
  std::vector<std::string> environment{"HOME=" + home.string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
  for (auto& e : sanitizer_environment()) environment.push_back(std::move(e));
  for (const auto& e : env) environment.push_back(e);
  int merged[2] = {-1, -1};
  // Made before the fork so that both processes hold the pipe. On failure nothing is started and
  // exit_code keeps its -1.
  if (stdout_to == StdoutTo::PipeWithStderr && ::pipe(merged) != 0) return ProgramRun{};
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) {
    // A test that ctest kills for its time must not leave the game running on.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect would send no signal, so the child checks that
    // it still has the same one.
    if (::getppid() != parent) ::_exit(127);
    int in = ::open(in_file.c_str(), O_RDONLY);
    int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (stdout_to == StdoutTo::DevFull) out = ::open("/dev/full", O_WRONLY);
    // With the reading end closed, a write fails with EPIPE. An ignored signal stays ignored
    // across execve, so SIGPIPE does not end the program first.
    if (int ends[2]; stdout_to == StdoutTo::ClosedPipe && ::pipe(ends) == 0) {
      ::close(ends[0]);
      out = ends[1];
      ::signal(SIGPIPE, SIG_IGN);
    }
    if (stdout_to == StdoutTo::PipeWithStderr) {
      ::close(merged[0]);
      out = err = merged[1];
    }
    // Comes after the opens, so a relative `home` still resolves against the parent's folder; a
    // relative `binary` would resolve against `cwd`. Exit code 126 tells this failure from the 127
    // of a failed execve.
    if (cwd && ::chdir(cwd->c_str()) != 0) ::_exit(126);
    ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(binary)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    ::execve(binary, argv.data(), envp.data());
    ::_exit(127);
  }
  ProgramRun run;
  std::string piped;
  // The parent must close its own writing end, or read would not reach end of file. Draining the
  // pipe before waiting keeps a child with much output from blocking on a full one.
  if (stdout_to == StdoutTo::PipeWithStderr) {
    ::close(merged[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(merged[0], buffer, sizeof buffer)) != 0;) {
      if (got > 0)
        piped.append(buffer, static_cast<std::size_t>(got));
      else if (errno != EINTR)
        break;
    }
    ::close(merged[0]);
  }
  // A plan brings its own limit, so `limit` is not used when there is one.
  int status = plan ? wait_with_plan(pid, *plan, err_file, run.timed_out) : wait_exit_status(pid, limit, run.timed_out);
  // Death by a signal is reported as a shell does it: SIGKILL, 9, gives 137 and SIGTERM, 15, gives
  // 143.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = stdout_to == StdoutTo::PipeWithStderr ? piped : file_bytes(out_file);
  run.err = stdout_to == StdoutTo::PipeWithStderr ? std::string() : file_bytes(err_file);
  // Removed so that a later plan in the same home cannot match its text in this run's output.
  fs::remove(out_file), fs::remove(err_file), fs::remove(in_file);
  return run;
}

}  // namespace program_runner_detail

ProgramRun run_kelvane(const std::vector<std::string>& args, const std::filesystem::path& home,
                       const std::vector<std::string>& env, const std::string& input) {
  return program_runner_detail::run(args, home, env, input, std::nullopt);
}

ProgramRun run_kelvane_within(std::chrono::seconds limit, const std::vector<std::string>& args,
                              const std::filesystem::path& home, const std::vector<std::string>& env,
                              const std::string& input) {
  return program_runner_detail::run(args, home, env, input, limit);
}

ProgramRun run_kelvane_with_stdout(StdoutTo stdout_to, const std::vector<std::string>& args,
                                   const std::filesystem::path& home, const std::vector<std::string>& env) {
  return program_runner_detail::run(args, home, env, "", std::nullopt, stdout_to);
}

ProgramRun run_kelvane_in(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                          const std::filesystem::path& home, const std::vector<std::string>& env,
                          const std::string& input) {
  return program_runner_detail::run(args, home, env, input, std::nullopt, StdoutTo::Collected, cwd);
}

ProgramRun run_program(const char* binary, const std::vector<std::string>& args, const std::filesystem::path& home,
                       const std::vector<std::string>& env) {
  return program_runner_detail::run(args, home, env, "", std::nullopt, StdoutTo::Collected, std::nullopt, binary);
}

ProgramRun run_kelvane_until(const SignalPlan& plan, const std::vector<std::string>& args,
                             const std::filesystem::path& home, const std::vector<std::string>& env) {
  return program_runner_detail::run(args, home, env, "", std::nullopt, StdoutTo::Collected, std::nullopt,
                                    kelvane::test::kelvane_binary(), &plan);
}

}  // namespace kelvane
