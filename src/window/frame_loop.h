#pragma once
// The App's frame loop: how frames are paced and how long they take, the frames taken, the world's
// step time and local minute, and the instants of the once-a-second and idle checks. Its fields
// change here alone, or through the functions of the records it holds (the pacing, the perf log and
// summary, the stopwatch, the minute).

#include <cstdint>
#include <optional>
#include <string>

#include "render/perf_log.h"
#include "render/quality.h"
#include "render/stopwatch.h"
#include "render/warm_draws.h"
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
  std::optional<WarmDraws> warm;  // the programs' first draws, between frames; dropped with the device
  // Automatic quality's note as last worded, with the level and dials it was worded from: the rows
  // show it every frame, and it changes only with the rung.
  struct QualityNote {
    std::uint8_t level = 0;
    RenderDials dials;
    std::optional<std::string> words;
  };
  std::optional<QualityNote> quality_note;
};

// Automatic quality's note for the quality level `level` (auto_quality_note, render/quality.h), worded
// again only when the level or the effective dials changed.
const std::optional<std::string>& quality_note(FrameLoop& frame, std::uint8_t level);

// The frame clock started now, so the first frame does not see the time spent opening.
void start_frame_clock(FrameLoop& frame, Desktop& desktop);

// The GPU's frame time measured where the device has timestamps; dropped with the device.
void start_stopwatch(FrameLoop& frame, const Gpu& gpu);
void drop_stopwatch(FrameLoop& frame);

// The rate dials in force: the player's quality dials and the automatic rung.
PaceDials pace_dials(const FrameLoop& frame, const QualityDials& player);

// Asleep (hidden, minimised or locked in), the perf log forgets its last frame; awake again, the
// frames' clock starts from now.
void set_asleep(FrameLoop& frame, Desktop& desktop, bool asleep);

// The window's frames stopped (minimised or occluded) or shown again. Frames that resume start
// their clock afresh: the time hidden is no step for the fish. Stopped, the loop sleeps at once
// rather than at the watch's next look.
void show_frames(FrameLoop& frame, Desktop& desktop, bool shown);

// The window's surface is hidden behind others: no frame until it is shown again.
void frames_occluded(FrameLoop& frame);

// The window lost its picture: the next frame presents it whole, even unchanged.
void picture_lost(FrameLoop& frame);

// Whether the next frame must present the whole picture; asked once.
bool take_picture_lost(FrameLoop& frame);

// The world's step of this frame took `took`.
void note_step_time(FrameLoop& frame, Duration took);

// One more frame taken: drawn (the perf log times it at `now`), or the last picture kept (then no
// drawn frame for the perf log). Its number.
std::uint64_t count_frame(FrameLoop& frame, Instant now, bool drawn);

// The quality governor starts afresh, as the player chose a quality level of their own.
void restart_quality_governor(FrameLoop& frame);

// The governor reads the player's dials again at the frame's end.
void take_quality_dials(FrameLoop& frame, const QualityDials& player);

// The quality governor after a drawn frame, `elapsed` seconds since the last. With a stopwatch it
// goes by the GPU's time, skipping frames whose reading is not back yet; without one, by the frame
// interval.
QualityStep govern_frame(FrameLoop& frame, const QualityDials& player, double elapsed, std::optional<float> gpu_ms);

// Whether the foreground watch looks at `now` (every 250 ms); its next look set when it does.
bool foreground_due(FrameLoop& frame, Instant now);

// Once a second in a window's run: the player's idle time (none known: whether the pointer is
// over the window), the screen's lock or blank, the display's rate, and frames that stop or start
// again counting their first step from here, not from the last frame.
void once_a_second(FrameLoop& frame, Desktop& desktop, Instant now, bool pointer_inside, const QualityDials& player);

}  // namespace kelvane
