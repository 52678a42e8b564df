#pragma once
// How a long check says it is alive on standard error. At a terminal, one line redrawn in place as
// the check moves on; anywhere else (a pipe, a file, a CI log) plain lines: the first step's at
// once, then one whenever a step starts at least `check_progress_every` after the last line shown,
// never a carriage return.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

inline constexpr std::chrono::seconds check_progress_every{5};

class CheckProgress {
 public:
  using Clock = std::chrono::steady_clock;

  // For standard error, redrawn when it is a terminal.
  CheckProgress();
  CheckProgress(std::FILE* out, bool terminal);
  CheckProgress(const CheckProgress&) = delete;
  CheckProgress& operator=(const CheckProgress&) = delete;
  ~CheckProgress();

  // A step starts: `line` is the whole line, without its line end.
  void step(std::string_view line, Clock::time_point now = Clock::now());
  // Takes the redrawn line away before anything else is written; shows nothing from then on.
  void clear();

 private:
  std::FILE* out_;
  bool terminal_;
  bool done_ = false;
  std::optional<Clock::time_point> last_shown_;
};

// The line --check-perf says before it starts when the machine is too busy for its measures to be
// held against baselines taken on an idle one: a load average of half the processors or more.
// Nothing when the machine is quiet or does not say.
std::optional<std::string> busy_machine_note(std::optional<double> load_average, unsigned processors);

}  // namespace kelvane
