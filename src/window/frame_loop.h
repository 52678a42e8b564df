#pragma once
// The App's frame loop: how frames are paced and how long they take, the frames taken, the world's
// step time and local minute, and the instants of the once-a-second and idle checks.

#include <cstdint>
#include <optional>

#include "render/perf_log.h"
#include "render/quality.h"
#include "render/stopwatch.h"
#include "session/frame_summary.h"
#include "window/frame_pacing.h"
#include "window/world_clock.h"

namespace kelvane {

class Desktop;

struct FrameLoop {
  FramePacing pacing;
  QualityState quality;
  std::optional<Stopwatch> stopwatch;  // the frame's GPU time, where the device has timestamps
  std::optional<PerfLog> perf;
  PerfSummary summary;  // the session record's perf and hitch lines
  std::uint64_t count = 0;  // frames taken, drawn or (showing the last picture again) not
  bool show_again = false;  // the window lost its picture: the next frame presents it even unchanged
  double step_ms = 0.0;
  MinuteClock minute;
  Instant idle_checked_at{};
  Instant next_watch_at{};
  bool recently_active = true;  // keyboard or mouse used within the last 120 s (present until told)
  bool frames_off = false;      // the dials gave no frames at the last once-a-second check
};

// The frame clock started now, so the first frame does not see the time spent opening.
void start_frame_clock(FrameLoop& frame, Desktop& desktop);

}  // namespace kelvane
