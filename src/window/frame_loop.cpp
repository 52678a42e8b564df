#include "window/frame_loop.h"

#include "window/desktop.h"

namespace kelvane {

void start_frame_clock(FrameLoop& frame, Desktop& desktop) {
  const Instant now = desktop.now();
  frame.pacing.last_frame_at = now;
  frame.pacing.next_frame_at = now;
  frame.pacing.display_hz = read_display_rate(frame.pacing.display_hz, desktop.display_rate());
  frame.idle_checked_at = now;
  frame.next_watch_at = now;
  frame.perf = read_perf_env(now);
  frame.summary = new_perf_summary(now);
}

}  // namespace kelvane
