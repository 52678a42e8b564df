/*
 * Plays whole catch fights with a scripted hand in place of a pointer and turns each into a line
 * of text. The fights are gathered first, from one species or from each difficulty, and each is
 * then run for both players. A run feeds step_catch one fixed time step after another and lets the
 * results that come back steer the lagging hand. Nothing here draws on a clock or random source of
 * its own, and each run starts from a fresh catch.
 */
#include "harness.h"

#include <array>
#include <numbers>

#include <fmt/format.h>

#include "catch/catch_step.h"
#include "catch/fight_numbers.h"
#include "catch/visitor_fight.h"
#include "tuning/live_tune.h"

namespace kelvane::catch_harness {

namespace {

// 7200 steps of 1/60 s make the header's give_up_seconds, so the two must change together.
constexpr std::uint64_t most_steps = 7200;  // 120 s
constexpr float lag_after = 0.5f;           // the lagging hand finds the fish this long after a dart proper

std::string_view player_word(Player player) { return player == Player::Steady ? "steady" : "lagging"; }

}  // namespace

FightOutcome run_fight(const Tune& tune, const FightNumbers& fight, Player player) {
  const float dt = static_cast<float>(step_seconds);
  // The fish keeps still at the tank's middle; where it would dart does not change the fight.
  const DartAim aim{{400.0f, 300.0f}, 0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
  Catch c = new_catch("\x1fwild/harness", fight);
  FightOutcome out;
  // Before any step's time, so the lagging player starts on the zone.
  double lag_until = -1.0;
  for (std::uint64_t step = 0; step < most_steps; ++step) {
    // Worked out from the step count rather than summed, so rounding errors don't build up over a
    // long fight.
    const double now = static_cast<double>(step) * step_seconds;
    PointerRelation relation = PointerRelation::OnZone;
    float closeness = 1.0f;
    if (player == Player::Lagging) {
      const bool lagging = now < lag_until;
      relation = lagging ? PointerRelation::Near : PointerRelation::OnZone;
      closeness = lagging ? 0.5f : 0.6f;
    }
    const StepResult result = step_catch(c, tune, dt, relation, closeness, aim);
    const double after = static_cast<double>(step + 1) * step_seconds;
    if (result == StepResult::DartStarted) {
      ++out.darts;
      // Counted from the end of the step that began the dart: one starting at 2.0 s with length
      // 0.4 lags until 2.9 s. A later dart overwrites the end.
      lag_until = after + dart_length(c) + lag_after;
    } else if (result == StepResult::Breakout) {
      ++out.breakouts;
    } else if (result == StepResult::Caught) {
      out.seconds = after;
      break;
    }
  }
  // Without a catch, seconds stays empty but the darts and breakouts counted so far are kept.
  return out;
}

std::string fight_line(const Tune& tune, const FightNumbers& fight, Player player) {
  const FightOutcome out = run_fight(tune, fight, player);
  const std::string seconds = out.seconds ? fmt::format("{:.2f}", *out.seconds) : "none";
  return fmt::format("{} {} {} {} darts={} breakouts={}  {}\n", difficulty_word(fight.difficulty),
                     pattern_word(fight.pattern), player_word(player), seconds, out.darts, out.breakouts,
                     fight_summary(tune, {"", Rarity::Common, &fight, false}, nullptr)->numbers);
}

std::string harness_lines(const Tune& tune, const HarnessRun& run) {
  std::vector<FightNumbers> fights;
  if (run.species) {
    const FightSetting setting{run.level, profiles_mode(tune, false, run.tuning_named), false, run.tuning_named};
    FightNumbers fight = visitor_catch_set_up(tune, setting, *run.species, 255);
    // The species' own pattern stands unless one was asked for; run.pattern alone can't tell, as
    // it holds Dart by default.
    if (run.pattern_given) fight = refight_with_pattern(tune, fight, run.pattern);
    fights.push_back(fight);
  } else {
    for (std::uint8_t code = 0; code < difficulty_count; ++code) {
      // The cast needs the difficulties numbered from 0 without gaps.
      fights.push_back(evaluate_fight(tune, static_cast<Difficulty>(code), run.level, run.pattern, false,
                                      decide_phases(false)));
    }
  }
  std::string lines;
  for (const FightNumbers& fight : fights) {
    for (Player player : {Player::Steady, Player::Lagging}) lines += fight_line(tune, fight, player);
  }
  return lines;
}

}  // namespace kelvane::catch_harness
