#pragma once
// Runs the built kelvane (or a wrapper of it, like xvfb-run) with nobody reading its output, until a
// condition holds, then sends the kelvane process a signal.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "program_runner.h"

namespace kelvane {

namespace unread_detail {
// The kelvane process of the process group (under xvfb-run it is not the group's leader).
inline pid_t kelvane_in_group(pid_t group) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path binary = fs::canonical(kelvane::test::kelvane_binary(), error);
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    std::error_code unreadable;
    if (::getpgid(pid) == group && fs::read_symlink(entry.path() / "exe", unreadable) == binary) return pid;
  }
  return -1;
}

}  // namespace unread_detail

// Starts argv with standard error (and output) on /dev/null, so nobody reads it, in `home` with the
// extra environment; once `ready` holds (or after `limit`) the kelvane process in it gets `signal`.
inline void run_unread(const std::vector<std::string>& argv, const std::filesystem::path& home,
                       const std::vector<std::string>& env, const std::function<bool()>& ready, int signal,
                       std::chrono::seconds limit = std::chrono::seconds(60)) {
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
      const pid_t target = unread_detail::kelvane_in_group(pid);
      ::kill(target > 0 ? target : pid, signal);
      sent = true;
    } else if (late && std::chrono::steady_clock::now() - start > 2 * limit) {
      ::kill(-pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}


}  // namespace kelvane
