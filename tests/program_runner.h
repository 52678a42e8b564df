#pragma once
// Runs the built kelvane with arguments and extra environment, in a temporary data folder, and
// collects its exit code, standard output and standard error.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "temp_folder.h"

namespace kelvane {

struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// `env` entries are "NAME=value"; HOME and XDG_DATA_HOME point into `home` unless given.
inline ProgramRun run_kelvane(const std::vector<std::string>& args, const std::filesystem::path& home,
                              const std::vector<std::string>& env = {}, const std::string& input = "") {
  namespace fs = std::filesystem;
  fs::path out_file = home / ".run-stdout", err_file = home / ".run-stderr", in_file = home / ".run-stdin";
  write_file_bytes(in_file, input);
  std::vector<std::string> environment{"HOME=" + home.string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
  for (const auto& e : env) environment.push_back(e);
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(in_file.c_str(), O_RDONLY);
    int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(KELVANE_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    ::execve(KELVANE_BINARY, argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = file_bytes(out_file);
  run.err = file_bytes(err_file);
  fs::remove(out_file), fs::remove(err_file), fs::remove(in_file);
  return run;
}

}  // namespace kelvane
