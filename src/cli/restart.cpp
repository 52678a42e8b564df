/*
 * Copies the arguments that should survive a restart into a new list in one pass.
 */
#include "cli/restart.h"

namespace kelvane {

std::vector<ProgramArgument> restart_arguments(std::span<const ProgramArgument> arguments) {
  std::vector<ProgramArgument> kept;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const ProgramArgument& argument = arguments[i];
    // When "--at" is the last argument, skipping its value just ends the loop.
    if (argument.valid_text && argument.bytes == "--at") {
      ++i;  // its value goes with it
      continue;
    }
    if (argument.valid_text && argument.bytes == "--transparent") continue;
    kept.push_back(argument);
  }
  return kept;
}

}  // namespace kelvane
