/*
 * Advances a catch step by step: frost builds or drains by where the pointer stands, break points
 * and timers send the fish into a brace or a dart, and full frost leads through a flash to the
 * catch. `step_catch` runs the phase's own timer first, then the frost with its caps and
 * re-arming, then the darts and the struggle; a step entered in a brace, flash or caught phase
 * skips all but the timer and the closing bookkeeping. `fired` and `darts_made` together decide
 * which break point comes next. The fight numbers are refreshed at the start of a step, so `fired`
 * and `break_count` can differ in length, and code that indexes by either must allow for that.
 */
#include "catch/catch_step.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/numeric.h"
#include "base/steady_math.h"
#include "catch/fight_numbers.h"

namespace kelvane {

namespace {

constexpr float forgive_after = 5.0f;  // seconds lost in chase that forgive one dart

bool in_flight(const Catch& c) { return c.phase.code == PhaseCode::Dart || c.phase.code == PhaseCode::FinalRun; }

// Chase, or a dart or final run whose dart proper is over (its cool-down).
bool chasing_or_cooling(const Catch& c) {
  if (c.phase.code == PhaseCode::Chase) return true;
  return in_flight(c) && c.dart_time >= dart_length(c);
}

bool on_fish(PointerRelation relation) {
  return relation == PointerRelation::OnZone || relation == PointerRelation::InRing;
}

// Break points are stored lowest first, so this is the lowest armed one; a point that has been
// re-armed comes up again before the higher ones.
std::optional<std::size_t> first_unfired(const Catch& c) {
  const auto at = std::ranges::find_if(c.fired, [](std::uint8_t f) { return f != 1; });
  if (at == c.fired.end()) return std::nullopt;
  return static_cast<std::size_t>(at - c.fired.begin());
}

bool fired_at(const Catch& c, std::size_t index) { return index < c.fired.size() && c.fired[index] == 1; }

// An empty `fired` counts as all made, so a fish without break points can struggle and rattle on
// frost alone. Lower points that were re-armed don't matter once the regular darts are used up and
// the last point has fired.
bool last_dart_made(const Catch& c) {
  const std::optional<std::size_t> i = first_unfired(c);
  if (!i) return true;
  const std::uint64_t n = c.fight.break_count;
  return n > 0 && *i < n - 1 && regular_darts_made(c) >= c.fight.darts && fired_at(c, n - 1);
}

// base^exponent by squaring, the exponent held to 32 bits.
float power(float base, std::uint64_t exponent) {
  // An exponent of 0 gives 1. For 5, binary 101, the loop multiplies in the base and its fourth
  // power.
  std::uint32_t e = static_cast<std::uint32_t>(std::min<std::uint64_t>(exponent, std::numeric_limits<std::uint32_t>::max()));
  float result = 1.0f;
  while (e != 0) {
    if (e & 1u) result *= base;
    base *= base;
    e >>= 1u;
  }
  return result;
}

// The first dart flies at `rise_from` of the top, the darts rising evenly to all of it by the last
// dart before a final run.
float rise_factor(const FightNumbers& fight, std::size_t index) {
  // Signed, so that taking 1 from a count of 0 gives -1 and the early return, not a huge number.
  // That return also keeps `r - 1` from being a zero divisor.
  const auto n = static_cast<std::int64_t>(fight.break_count);
  const std::int64_t r = fight.run_on ? n - 1 : n;
  if (r < 2) return 1.0f;
  // With 4 break points, a final run and `rise_from` 0.6, indexes 0, 1 and 2 give 0.6, 0.8 and 1;
  // a higher index is held at 1.
  const auto i = static_cast<float>(std::min<std::int64_t>(static_cast<std::int64_t>(index), r - 1));
  return i * (1.0f - fight.rise_from) / static_cast<float>(r - 1) + fight.rise_from;
}

FinalRunNumbers run_numbers(const FightNumbers& fight) {
  return {fight.run_tell, fight.run_top, fight.run_for, fight.spent_pace, fight.spent_fill};
}

void shed_frost(Catch& c, float loss) { c.frost = max_num(c.frost - loss, 0.0f); }

void clear_chase_timers(Catch& c) {
  c.chase_on_time = 0.0f;
  c.since_dart = 0.0f;
}

// Puts the fish in flight, or returns it to chase with `None` when the numbers no longer allow
// this dart, as can happen after a tuning change during the brace. A case that goes on must set
// the phase and the speed itself; the time, aim and mirror are reset at the end for all of them.
StepResult start_dart(Catch& c, DartKind kind, const DartAim& aim) {
  const FightNumbers& f = c.fight;
  switch (kind) {
    case DartKind::Run:
      if (!f.run_on) {
        c.phase = CatchPhase{};
        return StepResult::None;
      }
      // Marks the run so that `regular_darts_made` can leave it out of the count.
      c.run_made = true;
      ++c.darts_made;
      c.frost_at_dart = c.frost;
      shed_frost(c, f.shed);
      clear_chase_timers(c);
      c.phase = CatchPhase{.code = PhaseCode::FinalRun, .run = run_numbers(f)};
      c.phase.run.spent_pace = 0.0f;  // a run made early leaves the fish fighting on
      c.dart_speed = f.run_top;
      break;
    case DartKind::Extra: {
      ++c.darts_made;
      // Looked up after the count has gone up, so an extra dart that uses up the regular darts
      // already takes the speed of the last break point.
      const std::optional<std::size_t> p = next_break_point(c);
      c.frost_at_dart = c.frost;
      shed_frost(c, f.shed);
      clear_chase_timers(c);
      c.phase = CatchPhase{.code = PhaseCode::Dart};
      // Without a next point the last index is used; taking away at most the count itself keeps 0
      // from wrapping round.
      c.dart_speed = rise_factor(f, p ? *p : f.break_count - std::min<std::uint64_t>(f.break_count, 1));
      break;
    }
    case DartKind::Break: {
      const std::optional<std::size_t> p = next_break_point(c);
      if (!p) {
        c.phase = CatchPhase{};
        return StepResult::None;
      }
      // The index is within `fired`, because `next_break_point` returns only indexes below both
      // lengths. It was looked up before this mark and the count below, since either can change
      // the answer.
      c.fired[*p] = 1;
      const bool last = *p + 1 == f.break_count;
      ++c.darts_made;
      // The point's own level is recorded, since the frost may have gone past it.
      c.frost_at_dart = f.breaks[*p];
      shed_frost(c, last ? f.last_shed : f.shed);
      clear_chase_timers(c);
      if (f.run_on && last) {
        c.phase = CatchPhase{.code = PhaseCode::FinalRun, .run = run_numbers(f)};
        c.dart_speed = f.run_top;
      } else {
        c.phase = CatchPhase{.code = PhaseCode::Dart, .ordinal = *p + 1};
        c.dart_speed = rise_factor(f, *p);
      }
      break;
    }
  }
  c.dart_time = 0.0f;
  c.dart_aim = aim;
  c.dart_mirror = {};
  return StepResult::DartStarted;
}

StepResult begin_dart(Catch& c, DartKind kind, const DartAim& aim) {
  const bool final_run = final_run_next(c, kind).has_value();
  const float tell = dart_tell_time(c, kind);
  if (!(tell > 0.0f)) return start_dart(c, kind, aim);
  // Steps in a brace return before `count_struggle`, and `skip_to_next_break` doesn't reach it, so
  // the flag would otherwise stay on while the fish braces.
  c.struggling = false;
  BraceState brace{.kind = kind};
  // A final run loops whatever its tell; other darts turn below half a second and coil from there
  // up.
  brace.mode = final_run ? BraceMode::Loop : tell < 0.5f ? BraceMode::Turn : BraceMode::Coil;
  if (brace.mode == BraceMode::Coil) {
    brace.dart_heading = aim.dart_heading;
    brace.dive_heading = aim.dive_heading;
    brace.heading = aim.heading;
  }
  c.phase = CatchPhase{.code = PhaseCode::Brace, .brace = brace};
  return StepResult::None;
}

// Looks at the frost in a fixed order: a due break point, then the early final run, then solid. A
// due point returns in every case, even when it has to wait, so the flash can't come before it has
// fired.
StepResult check_breaks(Catch& c, const DartAim& aim) {
  const FightNumbers& f = c.fight;
  const bool chase = c.phase.code == PhaseCode::Chase;
  const std::optional<std::size_t> p = next_break_point(c);
  if (p && c.frost >= f.breaks[*p]) {
    // Outside chase a reached point waits, unless the frost is solid; then it may cut the current
    // dart or its cool-down short.
    if (c.frost < 1.0f && !chase) return StepResult::None;
    // The last point waits for chase and `last_after` even at solid frost.
    if (*p + 1 == f.break_count && (!chase || c.since_dart < f.last_after)) return StepResult::None;
    c.frost = min_num(c.frost, 1.0f);
    return begin_dart(c, DartKind::Break, aim);
  }
  if (f.run_on && f.run_at > 0.0f && !c.run_made && c.frost >= f.run_at && chase && c.since_dart >= f.last_after) {
    return begin_dart(c, DartKind::Run, aim);
  }
  if (c.frost >= 1.0f) {
    c.frost = 1.0f;
    c.phase = CatchPhase{.code = PhaseCode::Flash};
  }
  return StepResult::None;
}

// Frost builds on the fish and drains off it. During a final run it stands still.
void build_and_drain(Catch& c, const Tune& tune, float dt, PointerRelation relation, float closeness) {
  if (c.phase.code == PhaseCode::FinalRun) return;
  const FightNumbers& f = c.fight;
  const float share = f.albino ? tune.albino : 1.0f;
  const bool dart_proper = c.phase.code == PhaseCode::Dart && c.dart_time < dart_length(c);
  // A dart that lasts `long_` times longer fills that many times slower, so it gains as much frost
  // as a plain one. Only the dart proper is slowed, not its cool-down.
  const float divisor = dart_proper ? f.long_ : 1.0f;
  const float rate = (c.spent && f.run_on ? f.spent_fill : 1.0f) / f.fill / divisor;
  const float held = clamp_num(closeness, 0.0f, 1.0f);
  switch (relation) {
    // Closeness 0 fills at the plain rate and closeness 1 at the rate divided by `close`: with
    // `fill` 10 and `close` 0.5, 0.1 and 0.2 a second.
    case PointerRelation::OnZone: c.frost += rate * dt / (1.0f + held * (f.close - 1.0f)); break;
    case PointerRelation::InRing: c.frost += rate * dt * tune.ring; break;
    case PointerRelation::Near:
      // Frost starts to drain only after the pointer has been off for `linger`. The drain then
      // grows with distance from the `near` share to the full rate: with `near` 0.4, half way out
      // drains at 0.7.
      if (c.off_time > f.linger) {
        c.frost = max_num(c.frost - share * dt / f.drain * (tune.near + held * (1.0f - tune.near)), 0.0f);
      }
      break;
    case PointerRelation::Away:
      if (c.off_time > f.linger) c.frost = max_num(c.frost - share * dt / f.drain, 0.0f);
      break;
  }
}

// The frost waits at the last break point until the fish has chased `last_after` since its
// previous dart, and at `run_at` until the final run is made.
void hold_frost(Catch& c) {
  const FightNumbers& f = c.fight;
  const std::uint64_t n = f.break_count;
  if (n > 0 && !c.fired.empty()) {
    // The caps stop the frost exactly at the level. `check_breaks` tests with >=, so the dart
    // comes as soon as the wait is over.
    const bool last_holds =
        c.fired.back() == 0 && (c.phase.code != PhaseCode::Chase || c.since_dart < f.last_after);
    const bool run_holds = f.run_on && f.run_at > 0.0f && !c.run_made;
    const float last = f.breaks[n - 1];
    if (last_holds) {
      // When both hold, the lower level wins: a last point at 0.9 and `run_at` 0.8 stop the frost
      // at 0.8.
      c.frost = min_num(c.frost, run_holds ? min_num(last, f.run_at) : last);
    } else if (run_holds) {
      c.frost = min_num(c.frost, f.run_at);
    }
  }
  // A tuning edit can change the number of darts mid-fight, leaving `fired` longer than the break
  // points; its last entry then no longer stands for the last break point and the hold above can
  // miss. Solid is as far as frost goes whatever the lists say.
  c.frost = min_num(c.frost, 1.0f);
}

void rearm(Catch& c, const Tune& tune) {
  const FightNumbers& f = c.fight;
  const std::size_t count = std::min<std::size_t>(f.break_count, c.fired.size());
  for (std::size_t i = 0; i < count; ++i) {
    // A point at 0.5 with `rearm` 0.1 stays fired at frost 0.45 and is armed again at 0.39. The
    // margin keeps it from firing over and over around its level. The last point is left out; only
    // `count_lost_time` arms it again within a phase.
    if (i + 1 != f.break_count && !(c.frost >= f.breaks[i] - tune.rearm)) c.fired[i] = 0;
  }
}

void enter_phase_two(Catch& c, const Tune& tune, const DartAim& aim) {
  // The flag must be set before the refresh, which reads it from the numbers passed in, and
  // `fired` is sized after it from the new count.
  c.fight.phase2 = true;
  c.fight = refresh_fight(tune, c.fight);
  clear_chase_timers(c);
  c.darts_made = 0;
  c.frost = 0.0f;
  c.frost_at_dart = 0.0f;
  c.fired.assign(c.fight.break_count, 0);
  c.attempt_passed = false;
  c.run_made = false;
  c.spent = false;
  c.lost_time = 0.0f;
  c.burst_on = true;
  c.burst_time = 0.0f;
  c.burst_at = aim.position;
  // The legend bolts.
  c.phase = CatchPhase{.code = PhaseCode::Dart};
  c.dart_time = 0.0f;
  c.dart_aim = aim;
  c.dart_speed = 1.0f;
  c.dart_mirror = {};
}

// Lost for a while, the fish gets its darts back one by one; with none left to give back, its
// last dart is armed again.
void count_lost_time(Catch& c, float dt, PointerRelation relation) {
  // Near the fish the lost time neither grows nor resets; only the zone or the ring clears it.
  if (on_fish(relation)) {
    c.lost_time = 0.0f;
  } else if (relation == PointerRelation::Away && c.phase.code == PhaseCode::Chase && !c.spent) {
    c.lost_time += dt;
  }
  const std::uint64_t runs = c.run_made ? 1 : 0;  // a run made at `run_at` stays made
  // With 2 darts made and no run, 5 seconds lost leave 1 dart; 5 more leave none and arm the last
  // point. The clock then starts again from zero.
  while (c.lost_time >= forgive_after) {
    c.lost_time -= forgive_after;
    if (c.darts_made > runs) --c.darts_made;
    if (c.darts_made <= runs) {
      if (!c.fired.empty()) c.fired.back() = 0;
      c.lost_time = 0.0f;
    }
  }
}

void count_struggle(Catch& c, float dt, const DartAim& aim) {
  if (!in_last_struggle(c)) {
    c.struggle_time = 0.0f;
    c.struggling = false;
    return;
  }
  c.struggle_time += dt;
  const float within = rem_euclid(c.struggle_time, c.fight.struggle_burst + c.fight.struggle_gap);
  // The gap comes first in each cycle: with a gap of 0.6 and a burst of 0.4, the fish bursts from
  // 0.6 to 1.
  const bool bursting = within >= c.fight.struggle_gap;
  // The heading is taken once as a burst begins, so the fish doesn't follow the pointer during it.
  if (bursting && !c.struggling) c.struggle_heading = aim.heading;
  c.struggling = bursting;
}

// What every step ends with, whichever way it went.
void finish_step(Catch& c, const Tune& tune, float frost_before) {
  c.frost_rose = c.frost > frost_before;
  const bool rattle = chasing_or_cooling(c) && last_dart_made(c) && tune.effects.rattle_from <= c.frost && c.frost < 1.0f;
  // Recorded only on the step the rattle begins, because `rattle_offset` measures its swings from
  // this fixed level.
  if (rattle && !c.rattling) c.rattle_start = c.frost;
  c.rattling = rattle;
}

}  // namespace

Catch new_catch(std::string key, const FightNumbers& fight) {
  Catch c;
  c.key = std::move(key);
  c.fight = fight;
  c.fired.assign(fight.break_count, 0);
  return c;
}

std::uint64_t regular_darts_made(const Catch& c) {
  const std::uint64_t runs = c.run_made ? 1 : 0;
  // The count is unsigned, so the subtraction is held at zero.
  return c.darts_made - std::min(c.darts_made, runs);
}

float dart_tell_time(const Catch& c, DartKind kind) {
  const std::optional<FinalRunNumbers> run = final_run_next(c, kind);
  return run ? run->run_tell : c.fight.tell;
}

// With `tire` 1.5 and `extra_every` 4, the wait is 4 seconds before the first dart and 9 after
// two. Forgiven darts shorten it again.
float extra_dart_interval(const Catch& c) { return power(c.fight.tire, c.darts_made) * c.fight.extra_every; }

float dart_length(const Catch& c) {
  const float length = pattern_length(c.fight.pattern) * c.fight.long_;
  return c.phase.code == PhaseCode::FinalRun ? length * c.phase.run.run_for : length;
}

std::optional<std::size_t> next_break_point(const Catch& c) {
  const std::optional<std::size_t> i = first_unfired(c);
  if (!i) return std::nullopt;
  const std::uint64_t n = c.fight.break_count;
  // Once the regular darts are used up, lower points that have been re-armed are passed over and
  // only the last remains. With 4 points, 3 regular darts made and `darts` 3, an armed index 0
  // still gives index 3.
  if (n > 0 && *i < n - 1 && regular_darts_made(c) >= c.fight.darts) {
    // Only indexes below both lengths count: after a tuning edit the last break point may have no
    // entry to mark.
    if (n - 1 >= c.fired.size() || c.fired[n - 1] == 1) return std::nullopt;
    return static_cast<std::size_t>(n - 1);
  }
  if (*i >= n) return std::nullopt;
  return i;
}

// Gives the run's numbers when the next dart of this kind would be a final run: the early run, or
// the break at the last point. `dart_tell_time` and `begin_dart` both rely on it, so the tell and
// the brace's mode agree.
std::optional<FinalRunNumbers> final_run_next(const Catch& c, DartKind kind) {
  const FightNumbers& f = c.fight;
  if (!f.run_on || kind == DartKind::Extra) return std::nullopt;
  if (kind == DartKind::Break) {
    const std::optional<std::size_t> p = next_break_point(c);
    if (!p || *p + 1 != f.break_count) return std::nullopt;
  }
  return run_numbers(f);
}

bool in_last_struggle(const Catch& c) {
  const FightNumbers& f = c.fight;
  return chasing_or_cooling(c) && f.struggle_pace > 0.0f && !c.spent && f.struggle_at <= c.frost &&
         c.frost < 1.0f && last_dart_made(c);
}

// Raises or lowers the frost to the next level where something happens, or to solid. Returns true
// only if a dart starts at once; a brace, a flash or a last point still waiting for `last_after`
// gives false.
bool skip_to_next_break(Catch& c, const DartAim& aim) {
  if (c.phase.code != PhaseCode::Chase) return false;
  const FightNumbers& f = c.fight;
  c.lost_time = 0.0f;
  const std::optional<std::size_t> p = next_break_point(c);
  const float a = p ? f.breaks[*p] : 1.0f;
  const float b = f.run_on && f.run_at > 0.0f && !c.run_made ? f.run_at : 1.0f;
  c.frost = min_num(a, b);
  return check_breaks(c, aim) == StepResult::DartStarted;
}

StepResult step_catch(Catch& c, const Tune& tune, float dt, PointerRelation relation, float closeness,
                      const DartAim& aim) {
  c.fight = refresh_fight(tune, c.fight);
  const float frost_before = c.frost;
  const FightNumbers& f = c.fight;

  // In `Near`, closeness grows outward from the ring, so only the zone's value is used here.
  const float target = relation == PointerRelation::OnZone ? clamp_num(closeness, 0.0f, 1.0f) : 0.0f;
  c.closeness_smooth += (1.0f - steady_exp(-dt / 0.035f)) * (target - c.closeness_smooth);
  c.off_time = on_fish(relation) ? 0.0f : c.off_time + dt;

  if (c.burst_on) {
    c.burst_time += dt;
    if (!f.phases_on || c.burst_time >= f.burst_for) c.burst_on = false;
  }

  StepResult result = StepResult::None;
  // The switch can change the phase, and the early return below goes by the phase the step began
  // in. A dart started from a brace therefore builds no frost in this step, while one that ends
  // here goes on as chase.
  const PhaseCode entered = c.phase.code;
  switch (entered) {
    case PhaseCode::Brace: {
      BraceState& brace = c.phase.brace;
      brace.tell_timer += dt;
      if (dart_tell_time(c, brace.kind) > brace.tell_timer) break;
      // A coil flies by the aim saved at its start, with the current position; a turn or a loop
      // uses the current aim.
      DartAim held = aim;
      if (brace.mode == BraceMode::Coil) {
        held.dart_heading = brace.dart_heading;
        held.dive_heading = brace.dive_heading;
        held.heading = brace.heading;
      }
      result = start_dart(c, brace.kind, held);
      break;
    }
    case PhaseCode::Flash:
      c.phase.flash_timer += dt;
      if (c.phase.flash_timer >= tune.effects.flash_for) {
        c.phase = CatchPhase{.code = PhaseCode::Caught};
        result = StepResult::Caught;
      }
      break;
    case PhaseCode::Caught: break;
    case PhaseCode::Chase: break;
    case PhaseCode::Dart:
    case PhaseCode::FinalRun:
      c.dart_time += dt;
      if (c.dart_time >= dart_length(c) + f.cool) {
        // Read before the phase is reset, which clears the run's numbers.
        const bool spends = c.phase.code == PhaseCode::FinalRun && c.phase.run.spent_pace > 0.0f;
        c.phase = CatchPhase{};
        if (spends) {
          c.spent = true;
          c.spent_floor = c.frost;
        }
      }
      break;
  }
  if (entered == PhaseCode::Brace || entered == PhaseCode::Flash || entered == PhaseCode::Caught) {
    finish_step(c, tune, frost_before);
    return result;
  }

  build_and_drain(c, tune, dt, relation, closeness);
  // Applied straight after draining, so the levels below see the raised value.
  if (c.spent) c.frost = max_num(c.frost, c.spent_floor);
  hold_frost(c);
  rearm(c, tune);

  // Tested before the breaks, so a step that reaches `phase_at` starts the second phase and fires
  // no point of the first.
  if (f.phases_on && !f.phase2 && c.frost >= f.phase_at) {
    enter_phase_two(c, tune, aim);
    finish_step(c, tune, frost_before);
    return StepResult::None;
  }

  if (c.frost > tune.attempt) c.attempt_passed = true;
  if (c.frost > 0.0f && chasing_or_cooling(c)) c.tug_clock += dt;

  result = check_breaks(c, aim);
  // A brace returns `None`, so the phase has to be checked too; otherwise an extra dart could be
  // considered in the same step.
  const bool dart_begun = c.phase.code == PhaseCode::Brace || result == StepResult::DartStarted;

  count_lost_time(c, dt, relation);
  if (c.phase.code == PhaseCode::Chase) {
    c.since_dart += dt;
    if (on_fish(relation)) c.chase_on_time += dt;
  }

  if (!dart_begun) {
    const FightNumbers& now = c.fight;
    const float interval = extra_dart_interval(c);
    const std::uint64_t n = now.break_count;
    // Extra darts come only while the last point is still above the frost, and `chase_on_time`
    // counts only chase with the pointer on the fish.
    if (n > 0 && interval > 0.0f && now.breaks[n - 1] > c.frost && !c.spent && c.phase.code == PhaseCode::Chase &&
        c.chase_on_time >= interval) {
      result = begin_dart(c, DartKind::Extra, aim);
    }
  }

  count_struggle(c, dt, aim);

  // A breakout is reported once for each time the frost passes `attempt` and drains to nothing. A
  // dart or catch in the same step takes precedence, and the flag stays set for a later step.
  if (result == StepResult::None && c.attempt_passed && c.frost <= 0.0f && !c.spent) {
    c.attempt_passed = false;
    result = StepResult::Breakout;
  }
  finish_step(c, tune, frost_before);
  return result;
}

}  // namespace kelvane
