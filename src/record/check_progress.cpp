/*
 * Shows a long check's progress on a stdio stream and words the note about a loaded machine.
 * step() redraws one line at a terminal or writes throttled plain lines elsewhere; clear() ends
 * the output for good.
 */
#include "record/check_progress.h"

#include <fmt/format.h>

#include "base/counted.h"
#include "platform/process.h"

namespace kelvane {

CheckProgress::CheckProgress() : CheckProgress(stderr, stderr_is_terminal()) {}

CheckProgress::CheckProgress(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

// May still write to out_, so the stream has to stay open for as long as this object lives.
CheckProgress::~CheckProgress() { clear(); }

void CheckProgress::step(std::string_view line, Clock::time_point now) {
  if (done_) return;
  std::string text;
  if (terminal_) {
    text = fmt::format("\r\x1b[K{}", line);
  } else {
    // Skipped steps leave last_shown_ alone, so of steps at 0, 3 and 6 s the first and third show.
    if (last_shown_ && now - *last_shown_ < check_progress_every) return;
    text = fmt::format("{}\n", line);
  }
  last_shown_ = now;
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

void CheckProgress::clear() {
  if (!done_ && terminal_ && last_shown_) {
    std::fputs("\r\x1b[K", out_);
    std::fflush(out_);
  }
  done_ = true;
}

std::optional<std::string> busy_machine_note(std::optional<double> load_average, unsigned processors) {
  if (!load_average || processors == 0) return std::nullopt;
  if (*load_average < 0.5 * processors) return std::nullopt;
  return fmt::format(
      "check-perf on a busy machine (a load average of {:.1f} over {}): its measures may miss baselines "
      "taken on an idle one for that alone",
      *load_average, counted(processors, "processor", "processors"));
}

}  // namespace kelvane
