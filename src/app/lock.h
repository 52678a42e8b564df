#pragma once
// The start-up's use of the one-at-a-time lock (the lock itself is in platform/lock.h).
//
// Call `lock_for_run` for the windowed game only: never on the way to a recording and never with
// --headless. Call it right after the older data folder was copied over, with what that move came
// to, before any other thread starts. Keep the returned `held` lock alive until the game ends.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "platform/lock.h"

namespace kelvane {

inline constexpr std::string_view already_running_text =
    "Kelvane is already running.\n\nLook for its fish on your screen.";

struct RunLock {
  std::optional<HeldLock> held;  // the lock, when this copy owns the player's files
  bool already_running = false;  // another copy holds it: end the program with exit code 0
};

// The warning printed when the lock could not be taken: the game then runs without it.
std::string lock_failed_line(const Error& failure);

// The end of the windowed game's run: the lock given up first, then, when the run asked for it, the
// program started again, so that the new copy finds the lock free.
Status release_then_restart(RunLock& lock, bool restart, const std::function<Status()>& start_again);

// Takes running.lock in the run's data folder. Busy: writes the already-running text and a line
// feed to standard error, shows it in the notice box and answers already_running. Failed: writes
// the warning and answers no lock. No data folder: no lock and no message.
RunLock lock_for_run(OldFolderMove move);

}  // namespace kelvane
