#pragma once
// The one way the game starts another program: found on PATH, given an argument vector (never a
// shell line, so no text the program passes on can change what runs), and waited for.

#include <span>
#include <string>

#include "base/error.h"

namespace kelvane {

// Runs argv[0] with the arguments and waits for it to end: its exit status (128 and the signal
// when a signal ended it). The error is the system's text for why it could not start or be waited
// for.
Result<int> run_program(std::span<const std::string> argv);

}  // namespace kelvane
