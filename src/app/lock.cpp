/*
 * Takes the one-at-a-time lock for a run, reports why when it cannot, and gives it up before a
 * restart. A busy lock sets a flag that ends the program, while a failed attempt only warns and
 * lets the game go on.
 */
#include "app/lock.h"

#include <fmt/format.h>

#include "base/program_line.h"
#include "platform/notice.h"

namespace kelvane {

std::string lock_failed_line(const Error& failure) {
  return program_line(
      fmt::format("could not take the one-at-a-time lock ({}): running without it", failure.message));
}

RunLock lock_for_run(OldFolderMove move) {
  RunLock run;
  auto path = lock_path(move);
  if (!path) return run;
  LockOutcome outcome = take_lock(*path);
  if (auto* held = std::get_if<HeldLock>(&outcome)) {
    // Moved out because `outcome` dies on return; the caller's RunLock then owns the lock.
    run.held.emplace(std::move(*held));
  } else if (std::holds_alternative<LockBusy>(outcome)) {
    write_whole_line(std::string(already_running_text) + "\n");
    show_notice("Kelvane", already_running_text);
    run.already_running = true;
  } else {
    write_whole_line(lock_failed_line(std::get<Error>(outcome)));
  }
  return run;
}

Status release_then_restart(RunLock& lock, bool restart, const std::function<Status()>& start_again) {
  lock.held.reset();
  if (!restart) return {};
  return start_again();
}

}  // namespace kelvane
