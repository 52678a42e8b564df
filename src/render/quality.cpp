/*
 * Chooses how much to draw from a quality level, the player's caps and, in auto, a rung that
 * follows the measured load. govern_quality is the entry for each frame: it may let step_quality
 * move the rung, then works out the effective dials again. Rung 0 is the richest row of the ladder
 * and top_rung the lightest, so a better rung has a lower number. Rungs the player could not tell
 * apart under the caps and display rate are stepped over as one.
 */
#include "render/quality.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"

namespace kelvane {

namespace {

// Indexed by level minus one, because level 0 is auto and takes its dials from the ladder.
constexpr std::array<RenderDials, 4> level_presets{{
    {100, 1, 0, false},  // Saver
    {400, 2, 1, true},   // Balanced
    {800, 3, 1, true},   // High
    {800, 3, 2, true},   // Max
}};

// Each row changes one dial from the row above, and the fish count is cut only after the other
// dials are at their lowest.
constexpr std::array<RenderDials, top_rung + 1> ladder{{
    {800, 3, 2, true},
    {800, 3, 1, true},
    {800, 3, 0, true},
    {800, 3, 0, false},
    {800, 2, 0, false},
    {800, 1, 0, false},
    {800, 0, 0, false},
    {400, 0, 0, false},
    {200, 0, 0, false},
    {100, 0, 0, false},
    {50, 0, 0, false},
}};

// The player's most-fish choices 1 to 5; 0 (auto) sets no cap.
constexpr std::array<std::uint64_t, 6> most_fish_caps{0, 50, 100, 200, 400, 800};

constexpr std::array<std::string_view, 5> level_words{"auto", "battery saver", "balanced", "high", "max"};
constexpr std::array<std::string_view, 4> show_size_words{"off", "small", "medium", "full"};

// The player's frame rate held against a row's.
float capped_fps(std::uint8_t row_rate, const PlayerCaps& player, float display_rate) {
  return frames_per_second(std::min(row_rate, player.frame_rate), display_rate);
}

// What the player sees of a rung: rungs that agree on all four look the same.
struct RungLook {
  std::uint8_t show_size = 0;
  float fps = 0.0f;
  bool full_detail = false;
  std::uint64_t most_fish = 0;
  friend bool operator==(const RungLook&, const RungLook&) = default;
};

// The caps and the display can make different rows equal: on a 30 Hz display each frame_rate gives
// 30, so rungs that differ only there look the same. Rounding keeps tiny differences in rate from
// counting.
RungLook rung_look(std::uint64_t rung, const PlayerCaps& player, float display_rate) {
  const RenderDials d = effective_dials(auto_level, rung, player);
  return {d.show_size, round_half_away(frames_per_second(d.frame_rate, display_rate)),
          player.full_detail && d.full_detail, d.most_fish};
}

// The lowest rung of the first run of equal-looking rungs above (better than) the current one.
std::optional<std::uint64_t> better_rung(std::uint64_t rung, const PlayerCaps& player, float display_rate) {
  const RungLook here = rung_look(rung, player, display_rate);
  std::uint64_t k = rung;
  while (k > 0 && rung_look(k - 1, player, display_rate) == here) --k;
  if (k == 0) return std::nullopt;
  --k;
  // Having left the current run, walk on to the best end of the next one. With fish capped at 100,
  // the other dials uncapped and a 60 Hz display, rung 10 leads to rung 6, since 6 to 9 all come
  // out the same.
  const RungLook found = rung_look(k, player, display_rate);
  while (k > 0 && rung_look(k - 1, player, display_rate) == found) --k;
  return k;
}

// Takes the nearest rung that looks different, so a step down is not spent on one that changes
// nothing. In the capped case above, rung 6 goes straight to 10. None means nothing lighter is
// left.
std::optional<std::uint64_t> lighter_rung(std::uint64_t rung, const PlayerCaps& player, float display_rate) {
  const RungLook here = rung_look(rung, player, display_rate);
  for (std::uint64_t m = rung + 1; m <= top_rung; ++m) {
    if (rung_look(m, player, display_rate) != here) return m;
  }
  return std::nullopt;
}

}  // namespace

RenderDials level_dials(std::uint8_t level, std::uint64_t rung) {
  // A level out of range is treated as auto, and a rung past the end uses the last row.
  if (level == auto_level || level > max_level) return ladder[std::min(rung, top_rung)];
  return level_presets[static_cast<std::size_t>(level) - 1];
}

RenderDials effective_dials(std::uint8_t level, std::uint64_t rung, const PlayerCaps& player) {
  RenderDials d = level_dials(level, rung);
  // Caps can only lower a dial. A cap of 0 means none and must be skipped, since the minimum with
  // 0 would leave no fish; a choice outside the table also sets no cap.
  const std::uint64_t cap = player.most_fish < most_fish_caps.size() ? most_fish_caps[player.most_fish] : 0;
  if (cap != 0) d.most_fish = std::min(d.most_fish, cap);
  d.show_size = std::min(d.show_size, player.show_size);
  d.frame_rate = std::min(d.frame_rate, player.frame_rate);
  d.full_detail = d.full_detail && player.full_detail;
  return d;
}

// The display bounds every choice: setting 1 gives 60 on a 144 Hz display but 50 on a 50 Hz one.
float frames_per_second(std::uint8_t frame_rate, float display_rate) {
  switch (frame_rate) {
    case 0: return min_num(display_rate, 30.0f);
    case 1: return min_num(display_rate, 60.0f);
    default: return display_rate;
  }
}

float show_budget(std::uint8_t show_size) {
  constexpr std::array<float, 4> budgets{0.0f, 60.0f, 160.0f, 777.6f};
  return budgets[std::min<std::size_t>(show_size, budgets.size() - 1)];
}

std::string display_rate_text(const RenderDials& dials) {
  const std::string rate = dials.frame_rate >= 2 ? "Display rate" : fmt::format("{} fps", dials.frame_rate == 0 ? 30 : 60);
  return fmt::format("{}, {} shows, {} fish{}.", rate, show_size_words[std::min<std::size_t>(dials.show_size, 3)],
                     dials.most_fish, dials.full_detail ? "" : ", big fish simplified");
}

std::string_view level_word(std::uint8_t level) { return level_words[level > max_level ? auto_level : level]; }

AutoRung step_quality(AutoRung s, const QualitySample& sample, const PlayerCaps& player, float display_rate) {
  // A GPU reading of a long frame says more about a stall than about the load.
  if (sample.gpu_ms && sample.interval >= 0.1) return s;
  const float t = capped_fps(ladder[std::min(s.rung, top_rung)].frame_rate, player, display_rate);
  const float dt = static_cast<float>(sample.interval);
  float target = 0.0f;
  // At 60 fps, 5 ms of GPU time gives 4 x 60 x 5 / 1000 = 1.2, which is over the limit of 1.
  if (sample.gpu_ms) {
    // The load reaches 1.0 when the GPU uses a quarter of the frame budget.
    target = 4.0f * t * *sample.gpu_ms / 1000.0f;
  } else {
    // With no GPU reading, only late frames tell of load: one longer than 1.5 frame budgets (25 ms
    // at 60 fps) pulls the load toward 10, and others let it decay to 0.
    target = t * dt > 1.5f ? 10.0f : 0.0f;
  }
  // The load closes a share of the gap equal to the frame's seconds, so it smooths over about one
  // second at any frame rate. The cap of 1 keeps a long frame from overshooting the target.
  s.load += min_num(dt, 1.0f) * (target - s.load);
  s.since += dt;
  s.cooldown = max_num(s.cooldown - dt, 0.0f);

  const std::optional<std::uint64_t> better = better_rung(s.rung, player, display_rate);
  // Estimates the load after stepping up: going from 30 to 60 fps doubles it, so 0.3 is judged as
  // 0.6. When the rate stays the same, the ratio cannot show the added cost, so a stricter
  // threshold applies below.
  const float ratio = better && t > 0.0f ? capped_fps(ladder[*better].frame_rate, player, display_rate) / t : 1.0f;
  s.over = s.load > 1.0f ? s.over + dt : 0.0f;
  const float threshold = ratio > 1.0f ? 0.75f : 0.5f;
  s.under = s.load * ratio < threshold ? s.under + dt : 0.0f;

  // The load must stay above 1 for two seconds on end, as one sample at or below it sets `over`
  // back to 0. max_num ends the cooldown at exactly 0, so the equality test works.
  if (s.over >= 2.0f && s.cooldown == 0.0f) {
    const std::optional<std::uint64_t> lighter = lighter_rung(s.rung, player, display_rate);
    if (!lighter) return s;
    // Stepping down soon after a step up: the headroom was not real, so wait longer next time.
    if (s.since < 30.0f) s.up_wait = min_num(2.0f * s.up_wait, 320.0f);
    // Fewer fish take a moment to leave; judge the load again once they have.
    if (effective_dials(auto_level, *lighter, player).most_fish <
        effective_dials(auto_level, s.rung, player).most_fish)
      s.cooldown = 8.0f;
    // `since` is left running because it counts from the last step up; another step down within 30
    // seconds doubles up_wait again.
    s.rung = *lighter;
    s.over = 0.0f;
    s.under = 0.0f;
    return s;
  }
  if (better && s.under >= s.up_wait) {
    s.rung = *better;
    s.over = 0.0f;
    s.under = 0.0f;
    s.since = 0.0f;
  }
  return s;
}

QualityStep govern_quality(QualityState& state, const std::optional<QualitySample>& sample, double interval) {
  QualityStep step;
  const bool settled = !state.since_focus_change || *state.since_focus_change >= 2.0;
  // The rung moves only in auto, while watched, at least two seconds after a focus change and
  // after a gap shorter than a quarter second. Otherwise its timers stand still.
  if (sample && interval < 0.25 && (state.level == auto_level || state.level > max_level) && state.watched && settled) {
    const std::uint64_t before = state.rung.rung;
    state.rung = step_quality(state.rung, *sample, state.player, state.display_rate);
    if (state.rung.rung != before) {
      step.new_rung = std::min<std::uint64_t>(state.rung.rung, 255);
      const float fps = capped_fps(ladder[std::min(state.rung.rung, top_rung)].frame_rate, state.player,
                                   state.display_rate);
      step.rung_fps = saturate_cast<std::uint16_t>(round_half_away(fps));
    }
  }
  // Worked out on every call, even with no sample, so a new level or cap takes effect at once.
  state.effective = effective_dials(state.level, state.rung.rung, state.player);
  return step;
}

std::optional<std::string> auto_quality_note(std::uint8_t level, const RenderDials& effective) {
  if (level != auto_level && level <= max_level) return std::nullopt;
  return display_rate_text(effective);
}

}  // namespace kelvane
