/*
 * Turns the quality dials and the display's rate into an interval, then tells by it when to ask
 * for a frame and whether to run one. `pace_frames` marks its request in the shared FramePacing
 * and `frame_due` uses the mark up. `begin_frame` comes after a passed test, as it moves the
 * `last_frame_at` that the next test measures from.
 */
#include "window/frame_pacing.h"

#include <algorithm>
#include <utility>

#include "base/numeric.h"
#include "render/quality.h"

namespace kelvane {

namespace {

constexpr Duration redraw_slack = std::chrono::milliseconds(2);
constexpr double longest_step = 0.25;

double seconds(Duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

PlayerCaps player_caps(const QualityDials& dials) {
  return {dials.frame_rate, dials.most_fish, dials.show_size, dials.big_fish_detail != 0};
}

std::optional<Duration> frame_interval(const FramePacing& pacing, const PaceDials& dials) {
  const RenderDials effective = effective_dials(dials.player.quality, dials.rung, player_caps(dials.player));
  float rate = frames_per_second(effective.frame_rate, pacing.display_hz);
  if (pacing.away) {
    if (dials.player.when_away == 2) return std::nullopt;
    if (dials.player.when_away == 1) rate = min_num(rate, 10.0f);
  }
  // Written so that a NaN rate also gives no frames, and nothing divides by zero.
  if (!(rate > 0.0f)) return std::nullopt;
  const float interval = 1.0f / rate;
  return Duration(saturate_cast<std::int64_t>(static_cast<double>(interval) * 1e9));
}

float read_display_rate(float old_rate, std::optional<float> reported) {
  if (!reported || !(*reported >= 24.0f)) return old_rate;
  return clamp_num(*reported, 30.0f, 240.0f);
}

FrameAsk pace_frames(FramePacing& pacing, Instant now, std::optional<Duration> interval, Instant idle_checked_at,
                     Instant next_watch_at) {
  FrameAsk ask;
  if (pacing.asleep || !interval) {
    if (!interval) ask.wake = idle_checked_at + std::chrono::seconds(1);
    if (pacing.asleep && (!ask.wake || next_watch_at < *ask.wake)) ask.wake = next_watch_at;
    return ask;
  }
  if (now < pacing.next_frame_at) {
    ask.wake = pacing.next_frame_at;
    return ask;
  }
  // A late frame moves the beat on from now: missed frames are not caught up.
  pacing.next_frame_at += *interval;
  // With a 10 ms interval and a beat due at 100, a call at 105 sets 110, but one at 125 sets 135.
  if (pacing.next_frame_at < now) pacing.next_frame_at = now + *interval;
  pacing.pacer_asked = true;
  ask.draw = true;
  ask.wake = pacing.next_frame_at;
  return ask;
}

bool frame_due(FramePacing& pacing, Instant now, std::optional<Duration> interval, bool has_target) {
  if (pacing.frames_stopped || !interval) return false;
  const bool asked = std::exchange(pacing.pacer_asked, false);
  // The beat does not shift with a frame that starts a little late, so the next can come early: at
  // 16 ms an asked frame passes after 8 ms, another after 14.
  const Duration slack = asked ? *interval / 2 : redraw_slack;
  if (now - pacing.last_frame_at + slack < *interval) return false;
  return has_target;
}

FrameTime begin_frame(FramePacing& pacing, Instant now) {
  FrameTime t;
  t.elapsed = seconds(now - pacing.last_frame_at);
  // After a 2 s stall `elapsed` still says 2 while the world moves by 0.25.
  t.step = pacing.paused ? 0.0 : std::min(t.elapsed, longest_step);
  pacing.last_frame_at = now;
  return t;
}

}  // namespace kelvane
