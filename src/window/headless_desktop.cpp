/*
 * Runs posted work on the thread that waits, with `mutex_` guarding the queue and the closing
 * flag. `post` and `close` change one of them under the lock and then wake the waiter.
 * `wait_until` runs what was queued, even when closing, before it answers whether to go on.
 */
#include "window/headless_desktop.h"

namespace kelvane {

Desktop::~Desktop() = default;

std::optional<std::uint64_t> unix_seconds(std::chrono::system_clock::time_point now) {
  const auto since = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  if (since < 0) return std::nullopt;
  return static_cast<std::uint64_t>(since);
}

HeadlessDesktop::HeadlessDesktop() : signals_([this] { close(); }) {}

Instant HeadlessDesktop::now() { return PaceClock::now(); }

std::optional<std::uint64_t> HeadlessDesktop::wall_seconds() { return unix_seconds(std::chrono::system_clock::now()); }

bool HeadlessDesktop::wait_until(std::optional<Instant> deadline) {
  std::deque<std::function<void()>> work;
  {
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return closing_ || !posted_.empty(); };
    if (deadline) {
      woken_.wait_until(lock, *deadline, ready);
    } else {
      woken_.wait(lock, ready);
    }
    work.swap(posted_);
  }
  // Run without the lock, as a job may itself call `post` or `close`, which take it. Work posted
  // meanwhile waits for the next call.
  for (auto& job : work) job();
  std::lock_guard lock(mutex_);
  return !closing_;
}

void HeadlessDesktop::post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
  }
  woken_.notify_one();
}

void HeadlessDesktop::close() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  woken_.notify_one();
}

}  // namespace kelvane
