#pragma once
// The desktop of a run with no window: the real clocks, a wait on a condition variable that a post
// or the end of the run wakes, and SIGINT and SIGTERM ending the run as closing the window does.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/stop_signals.h"
#include "window/desktop.h"

namespace kelvane {

class HeadlessDesktop final : public Desktop {
 public:
  HeadlessDesktop();
  Instant now() override;
  std::optional<std::uint64_t> wall_seconds() override;
  bool wait_until(std::optional<Instant> deadline) override;
  void post(std::function<void()> work) override;
  void close() override;
  bool has_window() const override { return false; }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  std::deque<std::function<void()>> posted_;
  bool closing_ = false;
  StopSignals signals_;  // last: stopped first, before what it posts to goes
};

// The wall clock in whole seconds since 1970; none before it.
std::optional<std::uint64_t> unix_seconds(std::chrono::system_clock::time_point now);

}  // namespace kelvane
