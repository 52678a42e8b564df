#pragma once
// Starting this program again, as the Restart command asks once the run has ended.

#include <span>
#include <string>
#include <vector>

#include "base/error.h"

namespace kelvane {

// The program to start again and its arguments (the program name not included).
struct RestartRequest {
  std::string program;
  std::vector<std::string> args;
  friend bool operator==(const RestartRequest&, const RestartRequest&) = default;
};

// The running program's path; the error is the system's text.
Result<std::string> running_program();

// Starts the request's program with its arguments, its output where this one's goes; this one goes
// on to end. An argv, never a shell.
Status start_program_again(const RestartRequest& request);

}  // namespace kelvane
