#include "platform/restart.h"

#include <spawn.h>

#include <cerrno>
#include <vector>

#include "platform/files.h"

extern char** environ;

namespace kelvane {

Status start_program_again(std::span<const std::string> args) {
  const std::string self = "/proc/self/exe";
  std::vector<std::string> owned{"kelvane"};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (const int error = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ); error != 0)
    return fail("could not start Kelvane again: {}", describe_os_error(error));
  return {};
}

}  // namespace kelvane
