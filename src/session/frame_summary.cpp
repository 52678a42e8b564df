/*
 * Gathers frame times into an interval of at least a second, then sorts them and decides whether
 * the interval earns a perf line. A hitch is judged on each frame by itself, apart from the
 * interval. The caller keeps one state and passes it to each call.
 */
#include "session/frame_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numeric.h"

namespace kelvane {

namespace {

// Tenths of a millisecond, rounded half away from zero and held to 0..65535.
std::uint16_t tenths(double ms) { return saturate_cast<std::uint16_t>(round_half_away(ms * 10.0)); }

// Needs at least one sample, sorted upward. With 256 samples, 0.95 gives 242.25 and so index 242.
float sample_at(const PerfSummary& state, double fraction) {
  const double index = round_half_away(static_cast<double>(state.sample_count - 1) * fraction);
  return state.samples[static_cast<std::size_t>(index)];
}

}  // namespace

PerfSummary new_perf_summary(std::chrono::steady_clock::time_point now) {
  PerfSummary state;
  state.interval_start = now;
  state.last_perf = now;
  return state;
}

FrameEvents perf_summary(PerfSummary& state, std::chrono::steady_clock::time_point now, double frame_ms,
                         double sim_ms, double budget_ms, std::uint64_t fish, QualityByte quality) {
  using std::chrono::seconds;
  FrameEvents events;
  if (frame_ms < 1000.0) {
    // Past 256 frames the percentiles and maximum rest on the first samples, while the count and
    // mean go on over all frames.
    if (state.sample_count < state.samples.size()) state.samples[state.sample_count++] = static_cast<float>(frame_ms);
    if (state.frames < std::numeric_limits<std::uint32_t>::max()) ++state.frames;
    state.sim_sum += sim_ms;
    if (frame_ms > 100.0 && frame_ms > 2.0 * budget_ms) {
      events.hitch = HitchEvent{saturate_cast<std::uint16_t>(frame_ms)};
    }
  }
  // An interval without a counted frame stays open; this also keeps the division by frames below
  // from meeting zero.
  if (now - state.interval_start < seconds(1) || state.sample_count == 0) return events;

  std::sort(state.samples.begin(), state.samples.begin() + static_cast<std::ptrdiff_t>(state.sample_count));
  const float p50 = sample_at(state, 0.5);
  const float p95 = sample_at(state, 0.95);
  const float max = state.samples[state.sample_count - 1];
  const double mean_sim = state.sim_sum / state.frames;
  // At a budget of 16 ms, a p95 above 24 ms is slow.
  const bool slow = p95 > 1.5 * budget_ms || mean_sim > 8.0;
  if (slow || now - state.last_perf >= seconds(60)) {
    events.perf = PerfEvent{
        .n = static_cast<std::uint16_t>(std::min<std::uint32_t>(state.frames, 65535)),
        .p50 = tenths(p50),
        .p95 = tenths(p95),
        .max = tenths(max),
        .sim = tenths(mean_sim),
        .fish = static_cast<std::uint16_t>(std::min<std::uint64_t>(fish, 65535)),
        .quality = quality,
    };
    state.last_perf = now;
  }
  // The interval starts afresh even when no line was written; last_perf then stays, so the minute
  // keeps running.
  state.sample_count = 0;
  state.sim_sum = 0.0;
  state.frames = 0;
  state.interval_start = now;
  return events;
}

}  // namespace kelvane
