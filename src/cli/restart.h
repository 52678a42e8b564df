#pragma once
// The arguments a restart hands the program it starts again: this run's own arguments less the ones
// that only made sense at the first start. Finding the program itself is the window's.

#include <span>
#include <string>
#include <vector>

namespace kelvane {

// One argument as the system gave it, and whether it is known to be valid text: only valid text is
// ever matched against an option's spelling.
struct ProgramArgument {
  std::string bytes;
  bool valid_text = true;
  friend bool operator==(const ProgramArgument&, const ProgramArgument&) = default;
};

// The arguments after the program's own name, in order, without "--at" and the argument after it
// (the window is where the player left it) and without "--transparent" (the see-through switch is
// the settings' by now). Only those exact spellings are matched ("--at=10,20" is passed on);
// everything else, text or not, is copied unchanged.
std::vector<ProgramArgument> restart_arguments(std::span<const ProgramArgument> arguments);

}  // namespace kelvane
