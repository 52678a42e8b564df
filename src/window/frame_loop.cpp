/*
 * Keeps the frame loop's clocks, sleep flags, timing records and quality state consistent as the
 * window sleeps, hides and returns. start_frame_clock sets the starting times that the later
 * checks compare against. Whenever frames resume, the last and next frame times are set to now
 * together, so the pause does not count as frame time. The periodic checks refresh the display
 * rate and the away flag, which govern_frame then passes to the quality governor.
 */
#include "window/frame_loop.h"

#include <utility>

#include "window/desktop.h"

namespace kelvane {

namespace {

constexpr auto watch_every = std::chrono::milliseconds(250);
constexpr auto checks_every = std::chrono::seconds(1);
constexpr double active_within = 120.0;  // seconds since the last input that count as present

void frames_start_now(FrameLoop& frame, Instant now) {
  frame.pacing.last_frame_at = now;
  frame.pacing.next_frame_at = now;
}

}  // namespace

void start_frame_clock(FrameLoop& frame, Desktop& desktop) {
  const Instant now = desktop.now();
  frames_start_now(frame, now);
  frame.pacing.display_hz = read_display_rate(frame.pacing.display_hz, desktop.display_rate());
  frame.idle_checked_at = now;
  frame.next_watch_at = now;
  frame.perf = read_perf_env(now);
  frame.summary = new_perf_summary(now);
}

void start_stopwatch(FrameLoop& frame, const Gpu& gpu) { frame.stopwatch = new_stopwatch(gpu); }

void drop_stopwatch(FrameLoop& frame) { frame.stopwatch.reset(); }

PaceDials pace_dials(const FrameLoop& frame, const QualityDials& player) {
  PaceDials dials;
  dials.player = player;
  dials.rung = frame.quality.rung.rung;
  return dials;
}

void set_asleep(FrameLoop& frame, Desktop& desktop, bool asleep) {
  frame.pacing.asleep = asleep;
  // Forgets the last frame's time, so the sleep is not measured as one long frame interval.
  if (frame.perf) frame.perf->last_frame.reset();
  if (!asleep) frames_start_now(frame, desktop.now());
}

void show_frames(FrameLoop& frame, Desktop& desktop, bool shown) {
  // Tested before the flag is overwritten below, so the clocks restart only on a change from
  // stopped to shown. Showing does not clear asleep; that takes set_asleep.
  if (frame.pacing.frames_stopped && shown) frames_start_now(frame, desktop.now());
  frame.pacing.frames_stopped = !shown;
  if (!shown && !frame.pacing.asleep) set_asleep(frame, desktop, true);
}

void frames_occluded(FrameLoop& frame) {
  // Unlike show_frames, this leaves asleep as it was.
  frame.pacing.frames_stopped = true;
  if (frame.perf) frame.perf->last_frame.reset();
}

void picture_lost(FrameLoop& frame) { frame.show_again = true; }

bool take_picture_lost(FrameLoop& frame) { return std::exchange(frame.show_again, false); }

void note_step_time(FrameLoop& frame, Duration took) {
  frame.step_ms = std::chrono::duration<double, std::milli>(took).count();
}

std::uint64_t count_frame(FrameLoop& frame, Instant now, bool drawn) {
  if (frame.perf) {
    if (drawn) {
      frame_interval_ms(*frame.perf, now);
    } else {
      frame.perf->last_frame.reset();
    }
  }
  // Frames that were not drawn are counted too.
  return ++frame.count;
}

void restart_quality_governor(FrameLoop& frame) { frame.quality = QualityState{}; }

void take_quality_dials(FrameLoop& frame, const QualityDials& player) {
  frame.quality.player = player_caps(player);
  frame.quality.level = player.quality;
}

QualityStep govern_frame(FrameLoop& frame, const QualityDials& player, double elapsed, std::optional<float> gpu_ms) {
  take_quality_dials(frame, player);
  frame.quality.display_rate = frame.pacing.display_hz;
  frame.quality.watched = !frame.pacing.away;
  std::optional<QualitySample> sample;
  // Without a stopwatch, each frame gives a sample holding the elapsed time alone. With one, a
  // frame whose GPU time has not come gives no sample, though its elapsed time still reaches the
  // governor.
  if (!frame.stopwatch) {
    sample = QualitySample{std::nullopt, elapsed};
  } else if (gpu_ms) {
    sample = QualitySample{gpu_ms, elapsed};
  }
  return govern_quality(frame.quality, sample, elapsed);
}

bool foreground_due(FrameLoop& frame, Instant now) {
  if (now < frame.next_watch_at) return false;
  // Counted from now and not from the missed time, so a late look causes no burst: due at 1000 ms
  // but reached at 1400, the next is due at 1650.
  frame.next_watch_at = now + watch_every;
  return true;
}

void once_a_second(FrameLoop& frame, Desktop& desktop, Instant now, bool pointer_inside, const QualityDials& player) {
  if (now - frame.idle_checked_at < checks_every) return;
  frame.idle_checked_at = now;
  const std::optional<double> idle = desktop.idle_seconds();
  // An idle time of 119 s counts as active and 120 does not; when it cannot be told, the pointer
  // being inside decides.
  frame.recently_active = idle ? *idle < active_within : pointer_inside;
  frame.pacing.away = desktop.screen_away();
  if (desktop.has_window()) frame.pacing.display_hz = read_display_rate(frame.pacing.display_hz, desktop.display_rate());
  // Asked after the away flag and display rate are refreshed, since both belong to the pacing it
  // reads.
  const bool off = !frame_interval(frame.pacing, pace_dials(frame, player)).has_value();
  if (off != frame.frames_off) {
    frame.frames_off = off;
    // Moved to now when frames turn off and when they turn on, so the time without frames is left
    // out.
    frame.pacing.last_frame_at = now;
  }
}

const std::optional<std::string>& quality_note(FrameLoop& frame, std::uint8_t level) {
  std::optional<FrameLoop::QualityNote>& kept = frame.quality_note;
  const RenderDials& dials = frame.quality.effective;
  // The words are made again only when the level or dials differ. The returned reference is to the
  // kept note, so a later call can change what it shows.
  if (!kept || kept->level != level || kept->dials != dials)
    kept = FrameLoop::QualityNote{level, dials, auto_quality_note(level, dials)};
  return kept->words;
}

}  // namespace kelvane
