#pragma once
// SIGINT and SIGTERM asking a run with no window to end: while a `StopSignals` lives, either signal
// calls `on_stop` once on a thread of its own, instead of killing the process, so the run can end
// as closing the window ends it and save what it keeps.

#include <functional>
#include <memory>

namespace kelvane {

class StopSignals {
 public:
  explicit StopSignals(std::function<void()> on_stop);
  ~StopSignals();  // the earlier handlers come back
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace kelvane
