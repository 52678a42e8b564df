#pragma once
// Program entry: runs the whole program and turns an error that reaches the top into
// "kelvane: " and the sentence on standard error, a notice where nobody sees that line, and exit 1.

#include <optional>
#include <span>
#include <string>

#include "base/error.h"

namespace kelvane {

// Everything after the entry: read the command line, choose the mode and run it. `admin_passcode`
// is the passcode taken out of the environment before anything else ran.
Status run_main(std::span<const std::string> args, std::optional<std::string> admin_passcode);

// The process's main routine; returns the exit code.
int program_main(int argc, char** argv);

}  // namespace kelvane
