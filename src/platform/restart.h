#pragma once
// Starting this program again, as the Restart command asks once the run has ended.

#include <span>
#include <string>

#include "base/error.h"

namespace kelvane {

// Starts a new copy of this program's executable with `args` (the program name not included), its
// output where this one's goes; this one goes on to end. An argv, never a shell.
Status start_program_again(std::span<const std::string> args);

}  // namespace kelvane
