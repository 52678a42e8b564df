#include "app/lock.h"

#include <cstdio>

#include "platform/notice.h"

namespace kelvane {

std::string lock_failed_line(const Error& failure) {
  return fmt::format("kelvane: could not take the one-at-a-time lock ({}): running without it\n",
                     failure.message);
}

RunLock lock_for_run() {
  RunLock run;
  auto path = lock_path();
  if (!path) return run;
  LockOutcome outcome = take_lock(*path);
  if (auto* held = std::get_if<HeldLock>(&outcome)) {
    run.held.emplace(std::move(*held));
  } else if (std::holds_alternative<LockBusy>(outcome)) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(already_running_text.size()),
                 already_running_text.data());
    std::fflush(stderr);
    show_notice("Kelvane", already_running_text);
    run.already_running = true;
  } else {
    std::fputs(lock_failed_line(std::get<Error>(outcome)).c_str(), stderr);
  }
  return run;
}

}  // namespace kelvane
