/*
 * Reads a `Catch` and works out how its fish swims: a speed factor, a course, a cue and coil pose
 * before a dart, a lift and a ring offset. Nothing here writes to the `Catch`, so the readings can
 * be taken in any order, except that the course takes the speed factor as its `x`. Darts are
 * placed by `dart_time` divided by their stretch, and their side comes from whether `darts_made`
 * is odd or even. The cue for an unbraced dart is a forecast that mirrors the fill rate and waits
 * in catch_step.cpp, so a change there must be matched here.
 */
#include "catch/catch_motion.h"

#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "catch/catch_step.h"
#include "catch/swim_path.h"

namespace kelvane {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float cue_rise = 0.3f;  // seconds over which the cue rises before an unbraced dart

// Stays true through the cool-down, because `step_catch` keeps the phase until `dart_length` plus
// `cool` has passed.
bool in_flight(const Catch& c) { return c.phase.code == PhaseCode::Dart || c.phase.code == PhaseCode::FinalRun; }

// The pattern's own clock: a far darter's and a final run's darts last longer at the same speed.
float pattern_time(const Catch& c) {
  // These are the factors `dart_length` multiplies by, so pattern time reaches the pattern's
  // length just as the dart proper ends. With `long_` 2 and `run_for` 1.5, 3 seconds of a final
  // run are 1 second of pattern.
  const float stretch = c.phase.code == PhaseCode::FinalRun ? c.fight.long_ * c.phase.run.run_for : c.fight.long_;
  return c.dart_time / stretch;
}

// The side of a dart in flight (already counted): the same direction as its cue side before it.
float course_side(const Catch& c) { return c.darts_made % 2 == 1 ? 1.0f : -1.0f; }

struct Facing {
  float target = 0.0f;
  float side = 1.0f;
};

// Which way the fish turns to face its coming dart: the cue side when the target lies nearly
// straight ahead or behind, else the nearer way round as the fish sees it.
Facing facing(const Catch& c, float dart_heading, float dive_heading, float heading) {
  const float side = cue_side(c);
  const float target = facing_target(c.fight.pattern, dart_heading, dive_heading, side);
  const float d = wrap_angle(target - heading);
  // Near 0 or pi a small change of heading could flip the sign of `d` and make the fish waver, so
  // the cue side decides there.
  if (std::fabs(d) < 0.3f || std::fabs(d) > pi - 0.3f) return {target, side};
  // A fish heading left sees the turn mirrored: for `d` = 1.1 the side is +1 at heading 0 but -1
  // at heading pi.
  return {target, std::cos(heading) < 0.0f ? -sign(d) : sign(d)};
}

// Seconds to the next dart that comes without a brace, when one is due.
std::optional<float> time_to_unbraced_dart(const Catch& c) {
  const FightNumbers& f = c.fight;
  std::optional<float> soonest;
  const auto take = [&](float t) { soonest = soonest ? min_num(*soonest, t) : t; };
  if (const std::optional<std::size_t> p = next_break_point(c); p && dart_tell_time(c, DartKind::Break) == 0.0f) {
    // Seconds to the break point at the fill rate of closeness 1, where frost gains 1 / (fill *
    // close) a second. From frost 0.4 to a break at 0.5 with `fill` 10 and `close` 0.5 that is 0.5
    // seconds.
    float t = (f.breaks[*p] - c.frost) * f.fill * f.close;
    // `check_breaks` also makes the last break point wait for `last_after`, so the later of the
    // two times counts.
    if (*p + 1 == f.break_count) t = max_num(t, f.last_after - c.since_dart);
    take(t);
  }
  const float interval = extra_dart_interval(c);
  if (f.tell == 0.0f && f.break_count > 0 && interval > 0.0f && f.breaks[f.break_count - 1] > c.frost) {
    take(interval - c.chase_on_time);
  }
  return soonest;
}

}  // namespace

// With 2 darts made the cue is +1; `start_dart` raises the count to 3 and `course_side` gives +1
// again, so the turn and the flight agree.
float cue_side(const Catch& c) { return c.darts_made % 2 == 0 ? 1.0f : -1.0f; }

float pattern_target(DartPattern pattern, float heading, float dive, float side) {
  switch (pattern) {
    case DartPattern::Zigzag: return heading + 1.1f * side;
    case DartPattern::Dive: return dive;
    case DartPattern::Tailflip: {
      const float c = std::cos(heading);
      // The two targets mirror each other left to right (pi + 0.6 against -0.6). When the heading
      // is close to vertical, with a cosine from -0.25 to 0.25, the side chooses.
      return c > 0.25f || (c >= -0.25f && side > 0.0f) ? -0.6f : 3.741593f;
    }
    default: return heading;
  }
}

float facing_target(DartPattern pattern, float heading, float dive, float side) {
  const float target = pattern_target(pattern, heading, dive, side);
  return pattern == DartPattern::Reverse || pattern == DartPattern::Tailflip ? target + pi : target;
}

float catch_speed_scale(const Catch& c, float x) {
  const FightNumbers& f = c.fight;
  const float frost = c.frost;
  const float cube = frost * frost * frost;
  float scale = 0.0f;
  // The coil is tested first, so it overrides the spent, struggle and opening paces.
  if (brace_coil_pose(c)) {
    scale = 0.06f;
  } else if (c.spent && f.run_on) {
    scale = (1.0f - cube) * f.spent_pace;
  } else {
    // `open_for` is an amount of frost, not a time: with 0.2, frost 0.05 leaves three quarters of
    // `open_pace`. The floor of 0.001 avoids dividing by zero.
    const float opening = max_num(1.0f - frost / max_num(f.open_for, 0.001f), 0.0f) * f.open_pace;
    // The fastest pace wins. At frost 0.5 with `keep` 0.4 and `x` 1, the kept pace is 0.35 and the
    // focus pace 0.5, so 0.5 is used unless the struggle or the opening is faster.
    scale = max_num(max_num((1.0f - cube) * f.keep, x * (1.0f - frost)),
                    max_num(in_last_struggle(c) ? f.struggle_pace : 0.0f, opening));
  }
  return scale * f.speed;
}

std::optional<SwimCourse> catch_swim_course(const Catch& c, float x) {
  const FightNumbers& f = c.fight;
  if (in_flight(c)) {
    const float t = pattern_time(c);
    const float side = course_side(c);
    const float length = pattern_length(f.pattern);
    const DartAim& aim = c.dart_aim;
    std::optional<SwimPath> path;
    const float u = t / length;
    if (f.surge > 1.0f && u >= 0.0f && u < 1.0f) {
      // The surge: straight along the pattern's target, gaining to `surge` by half way; then the
      // pattern's course at its full length, `surge` times over.
      if (u < 0.5f) {
        // With `surge` 3 the envelope is 2 at `u` = 0.25 and nears 3 at half way.
        path = SwimPath{pattern_target(f.pattern, aim.dart_heading, aim.dive_heading, side),
                        1.0f + (f.surge - 1.0f) * 2.0f * u};
      } else if ((path = visitor_swim_path(f.pattern, (u - 0.5f) * 2.0f * length, aim.dart_heading,
                                           aim.dive_heading, side))) {
        path->envelope *= f.surge;
      }
    } else {
      path = visitor_swim_path(f.pattern, t, aim.dart_heading, aim.dive_heading, side);
    }
    if (path) {
      float heading = path->heading;
      if (c.dart_mirror[0]) heading = pi - heading;
      if (c.dart_mirror[1]) heading = -heading;
      // The envelope blends from `x` to the dart's speed: `x` 0.4, `dart_speed` 0.8 and `top` 5
      // give 2.2 at envelope 0.5. A surge takes the envelope past 1, and so the speed past that
      // top.
      return SwimCourse{heading, x + path->envelope * (max_num(c.dart_speed * f.top, 1.0f) - x)};
    }
  }
  if (c.struggling) {
    const float b = c.struggle_time / (f.struggle_burst + f.struggle_gap);
    // One cycle is a gap and a burst, and the turn changes sign with each cycle. With a cycle of 1
    // second, time 2.7 is in cycle 2, which is even, so the turn is positive.
    const bool odd = saturate_cast<std::uint64_t>(std::floor(b)) % 2 == 1;
    return SwimCourse{c.struggle_heading + (odd ? -f.struggle_turn : f.struggle_turn), x * 1.8f};
  }
  return std::nullopt;
}

std::optional<TellCue> dart_tell_cue(const Catch& c, const DartAim& aim) {
  TellCue cue;
  float dart_heading = aim.dart_heading;
  float dive_heading = aim.dive_heading;
  float heading = aim.heading;
  if (c.phase.code == PhaseCode::Brace) {
    const BraceState& brace = c.phase.brace;
    if (brace.mode == BraceMode::Loop) return std::nullopt;
    cue.strength = min_num(brace.tell_timer / dart_tell_time(c, brace.kind), 1.0f);
    cue.amplitude = brace.mode == BraceMode::Turn ? 0.75f : 1.0f;
    if (brace.mode == BraceMode::Coil) {
      dart_heading = brace.dart_heading;
      dive_heading = brace.dive_heading;
      heading = brace.heading;
    }
  } else if (c.phase.code == PhaseCode::Chase && !c.spent) {
    const std::optional<float> time = time_to_unbraced_dart(c);
    if (!time) return std::nullopt;
    // A dart more than `cue_rise` away gives strength 0, one 0.075 seconds away gives 0.75, and an
    // overdue one gives 1.
    cue.strength = max_num(1.0f - max_num(*time, 0.0f) / cue_rise, 0.0f);
    cue.amplitude = 0.75f;
  } else {
    return std::nullopt;
  }
  cue.side = facing(c, dart_heading, dive_heading, heading).side;
  return cue;
}

std::optional<CoilPose> brace_coil_pose(const Catch& c) {
  if (c.phase.code != PhaseCode::Brace || c.phase.brace.mode != BraceMode::Coil) return std::nullopt;
  const BraceState& brace = c.phase.brace;
  const Facing face = facing(c, brace.dart_heading, brace.dive_heading, brace.heading);
  return CoilPose{min_num(brace.tell_timer / dart_tell_time(c, brace.kind), 1.0f), brace.heading, face.target,
                  face.side};
}

float tailflip_lift(const Catch& c) {
  if (c.fight.pattern != DartPattern::Tailflip || !in_flight(c) || !(c.dart_time < dart_length(c))) return 0.0f;
  const float u = pattern_time(c);
  // The bounds are in pattern time, so a stretched dart lifts for longer. With an ease from 0 to 1
  // the pieces meet: up to 1 at 0.06, held to 0.12, down to 0.3 at 0.18, then a slow settling.
  if (u < 0.06f) return swim_ease(u / 0.06f);
  if (u < 0.12f) return 1.0f;
  if (u < 0.18f) return 1.0f - 0.7f * swim_ease((u - 0.12f) / 0.06f);
  return 0.3f * (1.0f - swim_ease((u - 0.18f) / 0.3f));
}

std::optional<float> rattle_offset(const Catch& c, const Tune& tune) {
  const float start = c.rattle_start;
  if (!c.rattling || !c.frost_rose || !(c.frost >= start)) return std::nullopt;
  const Effects& effects = tune.effects;
  const FightNumbers& f = c.fight;
  std::uint64_t rattles = 0;
  if (effects.rattle_swing > 0.0f) {
    // Each rattle takes an equal share of the stretch left; a short stretch has fewer of them.
    const float build = c.spent && f.run_on ? f.spent_fill : 1.0f;
    // The seconds left to solid at closeness 1, divided by the time per rattle. `fill` 10, start
    // 0.8, `close` 0.5 and `rattle_every` 0.25 give 1 second and 4 rattles.
    const float periods = f.fill * (1.0f - start) * f.close / build / effects.rattle_every;
    rattles = std::min(effects.rattles, saturate_cast<std::uint64_t>(std::floor(periods)));
  }
  // `finish_step` records the start only while frost is under 1, so the divisor stays above zero.
  const float d = (c.frost - start) / (1.0f - start) * static_cast<float>(rattles);
  const float whole = std::floor(d);
  // The ring moves only in the first `rattle_shake` of each share: with 0.4, `d` = 2.1 is a
  // quarter of the way through the swing of rattle 2, where the sine peaks.
  const float swing = (d - whole) / effects.rattle_shake;
  // With no rattles, or at solid frost, `whole` is not below the count and the ring keeps still.
  if (!(whole < static_cast<float>(rattles)) || !(swing < 1.0f)) return std::nullopt;
  const float value = std::sin(2.0f * pi * swing);
  return saturate_cast<std::uint64_t>(whole) % 2 == 1 ? -value : value;
}

}  // namespace kelvane
