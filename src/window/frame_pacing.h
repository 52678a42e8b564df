#pragma once
// How often the windowed game draws and when a frame is due: the interval the quality dials and
// the display allow, the pacer that asks for frames on a steady beat without catching up missed
// ones, the due test at the head of a frame and the frame's own time step.

#include <chrono>
#include <cstdint>
#include <optional>

#include "render/quality.h"
#include "settings/dials.h"

namespace kelvane {

using PaceClock = std::chrono::steady_clock;
using Instant = PaceClock::time_point;
using Duration = std::chrono::nanoseconds;

struct FramePacing {
  Instant last_frame_at{};
  Instant next_frame_at{};
  bool pacer_asked = false;    // the pacer asked for the frame now being drawn
  float display_hz = 60.0f;    // 30 to 240
  bool away = false;           // session locked, display off or screen saver running
  bool frames_stopped = false; // occluded, hidden or minimised
  bool asleep = false;         // hidden for lock-in or not seen at all
  bool paused = false;         // --paused: the world is stepped by 0
};

// What decides the rate: the player's dials (their quality level among them) and, under the
// automatic level, the rung it stands on.
struct PaceDials {
  QualityDials player;
  std::uint64_t rung = 0;
};

// The player's caps on the render's dials, out of the settings' quality dials.
PlayerCaps player_caps(const QualityDials& dials);

// The time between frames now, or none when no frames are wanted.
std::optional<Duration> frame_interval(const FramePacing& pacing, const PaceDials& dials);

// The display's reported refresh rate: below 24 Hz keeps the old rate, else clamped to 30..240.
float read_display_rate(float old_rate, std::optional<float> reported);

// The pacer's part of the wait: whether a frame is to be drawn now, and when the loop must wake for
// the frames. `idle_checked_at` and `next_watch_at` are the once-a-second checks' and the
// foreground watch's instants, which wake the loop while no frames are wanted.
struct FrameAsk {
  bool draw = false;
  std::optional<Instant> wake;
};
FrameAsk pace_frames(FramePacing& pacing, Instant now, std::optional<Duration> interval, Instant idle_checked_at,
                     Instant next_watch_at);

// The test at the head of a frame: a redraw the pacer asked for runs once half an interval has
// passed, any other (a resize, a paint from the system) once the interval less 2 ms has. Clears
// `pacer_asked`.
bool frame_due(FramePacing& pacing, Instant now, std::optional<Duration> interval, bool has_target);

// The frame's times in seconds: `elapsed` since the last frame, and the world's step, 0 while
// paused and at most 0.25 s so that a stall does not throw the fish across the tank.
struct FrameTime {
  double elapsed = 0.0;
  double step = 0.0;
};
FrameTime begin_frame(FramePacing& pacing, Instant now);

}  // namespace kelvane
