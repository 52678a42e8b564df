/*
 * Finds the path of the running executable through /proc/self/exe, and spawns a given program as a
 * new process with this one's environment, without waiting for it to end.
 */
#include "platform/restart.h"

#include <spawn.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/files.h"

extern char** environ;

namespace kelvane {

Result<std::string> running_program() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return fail(error.message());
  if (self.empty()) return fail("the system gave no path");
  return self.string();
}

Status start_program_again(const RestartRequest& request) {
  std::vector<std::string> owned{"kelvane"};
  owned.insert(owned.end(), request.args.begin(), request.args.end());
  std::vector<char*> argv;
  // These pointers refer into owned, which must not grow from here on: a reallocation would leave
  // argv dangling.
  for (std::string& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (const int error = posix_spawn(&child, request.program.c_str(), nullptr, nullptr, argv.data(), environ);
      error != 0)
    return fail("could not start Kelvane again: {}", describe_os_error(error));
  return {};
}

}  // namespace kelvane
