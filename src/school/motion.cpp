#include "school/motion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/focus.h"
#include "school/steering.h"
#include "school/swim_motion.h"
#include "school/visitor_motion.h"
#include "school/walkers.h"
#include "school/world.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float two_pi = 2.0f * pi;

float ease01(float x) { return smoothstep(0.0f, 1.0f, x); }
float wrap(float a) { return steady_wrap(a); }
// Most headings already lie in [0, 2 pi), where the remainder is the heading itself.
float reduce(float a) { return a >= 0.0f && a < two_pi ? a : rem_euclid(a, two_pi); }
Vec2 along(float heading) {
  const SinCos sc = steady_sincos(heading);
  return {sc.cos, sc.sin};
}

void set_heading(Fish& fish, float heading) {
  fish.heading = reduce(heading);
  fish.dir = along(fish.heading);
}

// Slows a fish over the last 30 points before the lines it heads toward (lo and hi per axis) and
// stops it on them: 1 far from them, 0 on one it heads straight into. Which way a fish heads is a
// coin toss from fish to fish, so the line is picked by a mask, not a branch; a fish heading along
// an axis takes 1 for it, and min(m, 1) is m to the bit for an m of at most 1.
[[gnu::always_inline]] inline float wall_brake(Vec2 pos, Vec2 heading, Vec2 lo, Vec2 hi) {
  const float c = heading.x, s = heading.y;
  const auto share = [](float distance, float component) {
    return min_num(max_num(distance / 30.0f, 0.0f), 1.0f) / std::fabs(component);
  };
  const float across = choose(c != 0.0f, share(choose(c < 0.0f, pos.x - lo.x, hi.x - pos.x), c), 1.0f);
  const float along = choose(s != 0.0f, share(choose(s < 0.0f, pos.y - lo.y, hi.y - pos.y), s), 1.0f);
  return min_num(min_num(1.0f, across), along);
}

// What a fish's move hands its swim motion.
struct Moved {
  float speed = 0.0f;
  float max_turn = 0.0f;
  float dt = 0.0f;
  BendRequest bend;
  bool reversed = false;
};

// The smoothing steps of one fish step length `own`, for all the fish that step by it (most
// fish step by the step's own length).
struct Eases {
  std::uint32_t own_bits = 0;
  bool set = false;
  float depth = 0.0f;       // 1 - e^(-own / 0.3)
  float alert_rise = 0.0f;  // tau 0.12
  float alert_fall = 0.0f;  // tau 0.7
  float steer = 0.0f;       // tau 0.2
};

const Eases& eases_for(Eases& memo, float own) {
  const auto bits = std::bit_cast<std::uint32_t>(own);
  if (!memo.set || memo.own_bits != bits) {
    memo = {bits, true, 1.0f - steady_exp(-own / 0.3f), 1.0f - steady_exp(-own / 0.12f), 1.0f - steady_exp(-own / 0.7f),
            1.0f - steady_exp(-own / 0.2f)};
  }
  return memo;
}

struct Pass {
  World& world;
  const StepPlan& plan;
  const StepScratch& scratch;
  std::span<HeadingDir> dirs;  // per fish place
  float smoothing = 1.0f;      // e^(-dt/0.8), the wander twist's memory
  Eases* eases = nullptr;      // of the fish moved last
  std::vector<SwimStep>* swim_steps = nullptr;  // the swim motions' updates, made once every fish has moved
};

const Desire& desire_at(const std::vector<Desire>& desires, std::size_t i) {
  static constexpr Desire none{};
  return i < desires.size() ? desires[i] : none;
}

// The catch's dart begins with a turn on the spot toward the dart heading.
Moved dart_turn(const Pass& pass, Fish& fish, const CatchCourse& course) {
  const float dt = pass.plan.dt;
  const CoilPose& turn = *course.dart_turn;
  const float heading = turn.heading + wrap(turn.target - turn.heading) * ease01(min_num(turn.progress / 0.55f, 1.0f));
  fish.turn_rate = wrap(heading - fish.heading) / dt;
  set_heading(fish, heading);
  fish.turn_about = TurnAbout{true, turn.side, 0.0f, turn.progress};
  return {course.body_length / 0.35f, pass.plan.turn_limit, dt, course.bend, false};
}

// A dart swum as a loop: the turn toward the dart heading, with a whole extra circle on the
// dart's later steps, spread over the dart's progress.
Moved dart_loop(const Pass& pass, Fish& fish, const CatchCourse& course) {
  const World& world = pass.world;
  const float dt = pass.plan.dt;
  const float extra = *course.dart_step == 0 ? 0.0f : two_pi;
  const float progress = min_num(course.dart_progress + dt / course.dart_duration, 1.0f);
  const float wanted = wrap(course.dart_heading - fish.heading);
  if (!fish.turn_about.set) fish.turn_about = TurnAbout{true, wanted >= 0.0f ? 1.0f : -1.0f, extra, 0.0f};
  const float side = fish.turn_about.side, remaining = fish.turn_about.remaining, start = fish.turn_about.progress;
  const float toward = wrap(wanted + side * (extra - remaining));
  const float f = clamp_num((progress - start) / max_num(1.0f - start, 0.000001f), 0.0f, 1.0f);
  const float turn = (toward + side * remaining) * f;
  fish.turn_about.remaining = (1.0f - f) * remaining;
  fish.turn_about.progress = max_num(start, progress);
  set_heading(fish, fish.heading + turn);
  fish.turn_rate = turn / dt;

  const float half = course.body_length / 2.0f;
  const Vec2 ahead = along(fish.heading);
  const float brake = wall_brake(fish.pos, ahead, {half, half}, {world.width - half, world.height - half});
  const float speed = 0.5f * course.body_length * std::fabs(fish.turn_rate) * brake;
  fish.pos += ahead * (speed * dt);
  return {speed, pass.plan.turn_limit, dt, course.bend, false};
}

// Before and after the catch's opening the visitor darts along its pace direction.
Moved pace_dart(const Pass& pass, Fish& fish, const CatchCourse& course) {
  const float dt = pass.plan.dt;
  const float turn = (1.0f - steady_exp(-dt / course.pace_step)) * wrap(course.pace->heading - fish.heading);
  set_heading(fish, fish.heading + turn);
  fish.turn_rate = turn / dt;
  const float speed = fish.size * pass.plan.cruise_speed * course.pace->speed;
  fish.pos += along(fish.heading) * (speed * dt);
  return {speed, pass.plan.turn_limit, dt, {}, course.turn};
}

// A short wriggle toward the escape heading, on its side for the whole beat.
void struggle_beat(const Pass& pass, Fish& fish, const CatchCourse& course) {
  const float dt = pass.plan.dt;
  const StruggleBeat& beat = course.beat;
  const float wanted = wrap(course.escape_heading - fish.heading);
  float side = 0.0f;
  if (fish.beat_state.running && fish.beat_state.count == beat.count) {
    side = fish.beat_state.side;
  } else if (std::fabs(wanted) > 0.3f) {
    side = sign(wanted);
  } else {
    side = beat.count % 2 == 0 ? 1.0f : -1.0f;
  }
  fish.beat_state = BeatState{true, beat.count, side};
  const float next = min_num(beat.progress + dt / beat.length, 1.0f);
  const float turn = side * 0.9f * beat.strength * (ease01(next) - ease01(beat.progress));
  fish.heading = reduce(fish.heading + turn);
  const SinCos sc = steady_sincos(turn);
  const float c = sc.cos, s = sc.sin;
  fish.dir = {fish.dir.x * c - fish.dir.y * s, fish.dir.x * s + fish.dir.y * c};
  fish.pos += along(fish.heading) * (course.body_length * 1.2f * beat.strength * steady_sin(pi * beat.progress) * dt);
  fish.turn_rate += turn / dt;
}

// The release swim of a landed visitor: a circle spiralling out round where it was caught, then a
// turn outward and a shot along it. Runs on the step's own time.
Moved follow_leg(const Pass& pass, Fish& fish) {
  const float dt = pass.plan.dt;
  const Landing& landing = pass.plan.tune.landing;
  ReleasePath& path = fish.path;
  const Vec2 before = fish.pos;
  fish.presence = min_num(fish.presence + dt / 0.8f, 1.0f);
  Moved moved{0.0f, pass.plan.turn_limit, dt, {}, false};

  const auto second_leg_bend = [&](float target) {
    const float turn = wrap(path.end_heading - path.start_heading);
    const float side = steady_cos(path.start_heading) >= 0.0f ? -sign(turn) : sign(turn);
    return BendRequest{true, target, side, 1.0f};
  };

  if (fish.phase == first_leg) {
    path.leg_clock += dt;
    const float spin = path.side * two_pi / 3.0f;
    fish.turn_rate = spin;
    const float angle = path.start_angle + spin * path.leg_clock;
    const float radius = path.circle_radius * ease01(min_num(path.leg_clock / 0.6f, 1.0f));
    fish.pos = path.centre + along(angle) * radius;
    moved.speed = norm(fish.pos - before) / dt;
    set_heading(fish, angle + path.side * pi / 2.0f);
    if (path.leg_clock >= landing.hold_for) {
      begin_second_leg(fish, angle);
      moved.bend = second_leg_bend(0.0f);
    }
    return moved;
  }

  const float length = landing.break_for;
  path.leg_clock += dt;
  const float heading = path.start_heading +
                        wrap(path.end_heading - path.start_heading) * ease01(min_num(path.leg_clock / (0.6f * length), 1.0f));
  fish.turn_rate = wrap(heading - fish.heading) / dt;
  set_heading(fish, heading);
  const float shot = clamp_num((path.leg_clock - 0.6f * length) / (0.4f * length), 0.0f, 1.0f);
  fish.pos = path.start_point + along(path.end_heading) * (0.4f * path.outer_radius * shot * shot);
  moved.speed = max_num(norm(fish.pos - before) / dt, path.circle_radius * two_pi / 3.0f);
  if (path.leg_clock >= length) {
    // Let go, the held bend turns into a flick as the fish breaks free.
    fish.phase = swimming_free;
    fish.burst = 1.0f;
    if (is_visitor_key(fish.key)) fish.leaving = true;
  } else {
    moved.bend = second_leg_bend(min_num(path.leg_clock / length, 1.0f));
  }
  return moved;
}

// The three kinds of swim that turn by steering: the sinking extra, the fish leaving for good
// and every other free fish.
enum class SwimKind : std::uint8_t { sinking, leaving, free };

// A swim between its first part (the fish's own time, its slow state and what it steers by) and
// its turn. The turn and what follows it are each a long chain of dependent sums for one fish, and
// independent of the next fish's: the school's fish are taken a few at a time through each part,
// so that their chains run side by side.
struct SwimTurn {
  std::size_t index = 0;
  const CatchCourse* course = nullptr;
  SwimKind kind = SwimKind::free;
  Moved moved;               // its dt is the fish's own time
  float limit = 0.0f;        // the turn limit
  float ease = 0.0f;         // the steering vector's smoothing step
  Vec2 desire;
  Vec2 correction;
  float twist = 0.0f;
  float cruise = 0.0f;
  float guided = 1.0f;       // free fish: the guide's and a calm visitor's speed factor
  float show_boost = 1.0f;   // free fish: 1 + the show's weight times its boost
  float formation = 1.0f;    // free fish: the group formation's speed factor
};

// The first part of the ordinary swim (and of the sinking extra, the leaving fish and the walker):
// the fish's own time, its slow state and what it steers by. The walker moves here at once and
// its move is returned; every other fish's swim goes on in `turn`.
std::optional<Moved> begin_swim(const Pass& pass, Fish& fish, std::size_t i, const CatchCourse* course,
                                SwimTurn& turn) {
  World& world = pass.world;
  const StepPlan& plan = pass.plan;
  const float dt = plan.dt;
  const Steer& steer = pass.scratch.steers[i];
  const Desire& group = desire_at(pass.scratch.group_desires, i);
  const Desire& show = desire_at(pass.scratch.show_desires, i);
  const float bw = show.weight;
  const TemperFactors& temper = fish.temper;
  const bool guide = plan.guide.guide == i;
  const bool calm = (world.style_flags & style_aloof_visitors) != 0 && !fish.leaving && is_visitor_key(fish.key);

  float limit = (1.0f + 0.8f * bw) * temper.agility * plan.turn_limit;
  const float boost = min_num(max_num(show.gain, show.turn_hint / (fish.size * plan.cruise_speed * temper.pace)), 2.6f) - 1.0f;

  const bool settling = show.arrived || (guide && world.guide_holds && !fish.leaving);
  fish.settle = clamp_num(fish.settle + (settling ? dt : -dt) / 0.6f, 0.0f, 1.0f);

  // The fish's own time: slowed by focus, stopped by a full look, the catch's own for its visitor.
  const float slow = 1.0f - focus_share(world.tracker, fish.id) * (1.0f - plan.tune.focus.floor);
  float rate = slow;
  if (world.look_key && *world.look_key == fish.key) {
    rate = slow * (1.0f - world.look_blend);
  } else if (course != nullptr) {
    rate = course->speed_factor;
  }
  const float own = dt * rate * (1.0f - 0.65f * fish.settle);

  const Eases& eases = eases_for(*pass.eases, own);
  const float depth_target = fish.rising && fish.leaving ? -1.0f : bw * show.param;
  fish.depth += (depth_target - fish.depth) * eases.depth;
  if (std::fabs(fish.depth) < 0.001f && bw == 0.0f) fish.depth = 0.0f;

  fish.alert += (steer.alert - fish.alert) * (steer.alert > fish.alert ? eases.alert_rise : eases.alert_fall);

  // A jumpy fish is now and then spooked out of nowhere, less so while the pointer holds it.
  if (temper.jumpiness > 0.0f && !fish.leaving) {
    const float u = splitmix_draw(world.rng_darts);
    if (u < (1.0f - focus_hold(world.tracker, fish.id)) * temper.jumpiness * plan.dart_factor * own) {
      fish.alert = max_num(fish.alert, 0.6f);
      const float dart = temper.darting * plan.dart_factor;
      fish.twist += splitmix_draw(world.rng_darts) < 0.5f ? -dart : dart;
    }
  }

  if (fish.species == floor_walker_species) {
    const auto& lines = pass.scratch.floor_lines;
    const FloorLine line = i < lines.size() ? lines[i] : walker_floor(world, fish);
    return Moved{walk_floor(world, fish, line, own, plan.cruise_speed), limit, own, {}, false};
  }

  turn = SwimTurn{i, course, SwimKind::free, Moved{0.0f, plan.turn_limit, own, {}, false}, limit, eases.steer,
                  steer.desire, steer.correction, 0.0f, fish.size * plan.cruise_speed};
  if (fish.rising && fish.leaving) {
    // An extra figure fish sinking away below the tank.
    turn.kind = SwimKind::sinking;
    turn.desire = {0.0f, 1.0f};
    turn.correction = {};
  } else if (fish.leaving && !fish.staying) {
    turn.kind = SwimKind::leaving;
    turn.limit = limit * 1.5f;
  } else {
    // Wander: a sum of four draws, roughly normal, eased by the twist's memory.
    const std::uint64_t state = world.rng_wander;
    world.rng_wander += 4 * splitmix_gamma;
    if (calm) {
      fish.twist = static_cast<float>(0.55 * steady_sin(2.0 * std::numbers::pi * world.time / 7.0 + 3.0 * fish.jitter));
    } else {
      float sum = 0.0f;
      for (std::uint64_t k = 1; k <= 4; ++k) sum += top24_fraction(splitmix64(state + k * splitmix_gamma));
      fish.twist = (sum - 2.0f) * std::sqrt(3.0f) * plan.wander_factor * temper.wander * std::sqrt(own) +
                   fish.twist * pass.smoothing;
    }
    turn.twist = fish.twist * (1.0f - max_num(bw, 0.8f * group.weight));
    turn.guided = calm ? 0.65f : 1.0f;
    if (plan.guide.aim && guide) turn.guided = 1.3f;
    turn.show_boost = 1.0f + bw * boost;
    turn.formation = max_num(1.0f + 0.5f * group.alignment * group.weight, 0.5f);
  }
  return std::nullopt;
}

HeadingTurn heading_turn(const Pass& pass, const SwimTurn& turn) {
  Fish& fish = pass.world.fish[turn.index];
  return {&fish,      heading_dir(pass.dirs[turn.index], fish.heading), turn.desire, turn.correction, turn.twist,
          turn.limit, turn.moved.dt,                                     turn.ease};
}

// The rest of the swim once the fish has turned: its presence, its speed and its move.
Moved end_swim(const Pass& pass, Fish& fish, const SwimTurn& turn) {
  const World& world = pass.world;
  const float own = turn.moved.dt;
  const Vec2 ahead = heading_dir(pass.dirs[turn.index], fish.heading);
  const float turning_share = 1.0f - 0.25f * min_num(std::fabs(fish.turn_rate) / turn.limit, 1.0f);
  Moved moved = turn.moved;
  if (turn.kind == SwimKind::sinking) {
    fish.presence = max_num(fish.presence - own / 2.5f, 0.0f);
    moved.speed = turn.cruise * turning_share;
  } else if (turn.kind == SwimKind::leaving) {
    fish.presence = max_num(fish.presence - own / 1.8f, 0.0f);
    const float b = fish.burst;
    moved.speed = (1.0f + 1.4f * b * b) * turn.cruise * 1.7f * turning_share;
    fish.burst = max_num(fish.burst - own / 0.6f, 0.0f);
  } else {
    if (fish.rising) {
      fish.presence += own / 1.5f;
    } else if (fish.staying) {
      fish.presence += (fish.leaving ? -own : own) / 2.5f;
    } else {
      fish.presence += own / 0.8f;
    }
    fish.presence = clamp_num(fish.presence, 0.0f, 1.0f);

    const Vec2 rm = pass.plan.return_margin;
    const float brake = wall_brake(fish.pos, ahead, Vec2{0.0f, 0.0f} - rm, Vec2{world.width, world.height} + rm);

    // Only a settled fish bobs in place.
    const float bob = fish.settle == 0.0f ? 0.0f
                          : static_cast<float>(1.5 * fish.settle * steady_sin(2.0 * std::numbers::pi * 0.4 * world.time + 5.0 * fish.jitter));
    fish.pos.y += bob - fish.bob;
    fish.bob = bob;

    const float b = fish.burst;
    fish.burst = max_num(fish.burst - own / 0.6f, 0.0f);
    moved.speed = brake * (1.0f + 0.8f * fish.alert) * turn.guided * (1.0f - ease01(fish.settle)) * turn.cruise *
                  fish.temper.pace * turn.show_boost * turn.formation * (1.0f + 1.4f * b * b) * turning_share;
    moved.max_turn = turn.limit;
  }
  fish.pos += ahead * (own * moved.speed);
  return moved;
}

// What every fish's move ends with: its speed, and its swim motion's update handed to the batch.
void hand_on(const Pass& pass, Fish& fish, std::size_t i, const Moved& moved, bool beat) {
  if (!beat) fish.beat_state.running = false;
  fish.speed = moved.speed;
  const Gait gait = species(fish.species).gait;
  // Made in its place in the batch, not copied there.
  SwimStep& step = pass.swim_steps->emplace_back();
  step.motion = &fish.motion;
  MotionInput& input = step.input;
  input.hold = moved.bend.on;
  input.hold_target = moved.bend.target;
  input.hold_sign = moved.bend.side;
  input.hold_size = moved.bend.size;
  input.gait = static_cast<std::uint32_t>(gait);
  input.gait_clock = input.gait > 1 ? (fish.jitter + 1.0f) / 2.0f : 0.0f;
  input.time = pass.world.time;
  input.heading = fish.heading;
  input.turn_rate = fish.turn_rate;
  input.speed = moved.speed;
  input.max_turn = moved.max_turn;
  input.beat = 1.0f;
  input.alert = fish.alert;
  input.dt = moved.dt;
  input.reversed = moved.reversed;
  input.walking = gait == Gait::Walks;
  if (!input.reversed) input.heading_dir = heading_dir(pass.dirs[i], fish.heading);
}

// A fish's move up to its swim's turn; every other move is made here whole. True when the fish's
// swim goes on in `turn`.
bool begin_move(const Pass& pass, std::size_t i, SwimTurn& turn) {
  World& world = pass.world;
  const StepPlan& plan = pass.plan;
  Fish& fish = world.fish[i];
  const bool visitor = !fish.leaving && is_visitor_key(fish.key);
  const bool held = world.skip_visitors || (world.lab_paused && std::find(world.lab_keys.begin(), world.lab_keys.end(),
                                                                             fish.key) != world.lab_keys.end());
  if (held && visitor && fish.phase == swimming_free) {
    fish.beat_state.running = false;
    return false;
  }
  const CatchCourse* course =
      plan.course && plan.course->key == fish.key && fish.species != floor_walker_species ? &*plan.course : nullptr;

  Moved moved;
  if (course != nullptr && course->dart_step && (*course->dart_step != 2 || course->dart_turn)) {
    moved = *course->dart_step == 2 ? dart_turn(pass, fish, *course) : dart_loop(pass, fish, *course);
  } else {
    const bool turn_about = fish.turn_about.set;
    fish.turn_about.set = false;
    if (turn_about && course != nullptr && course->turn) set_heading(fish, fish.heading + pi);

    if (course != nullptr && course->pace) {
      moved = pace_dart(pass, fish, *course);
    } else if (fish.phase != swimming_free) {
      moved = follow_leg(pass, fish);
    } else if (const std::optional<Moved> walked = begin_swim(pass, fish, i, course, turn)) {
      // Only the walker is done here, and no catch course is ever the walker's.
      moved = *walked;
    } else {
      return true;
    }
  }
  hand_on(pass, fish, i, moved, false);
  return false;
}

void end_move(const Pass& pass, const SwimTurn& turn) {
  Fish& fish = pass.world.fish[turn.index];
  const CatchCourse* course = turn.course;
  Moved moved = end_swim(pass, fish, turn);
  bool beat = false;
  if (course != nullptr) moved.bend = course->bend;
  if (course != nullptr && course->beat.on) {
    struggle_beat(pass, fish, *course);
    beat = true;
  }
  hand_on(pass, fish, turn.index, moved, beat);
}

}  // namespace

void move_school(World& world, const StepPlan& plan, StepScratch& scratch) {
  if (scratch.heading_dirs.size() < world.fish.size()) scratch.heading_dirs.resize(world.fish.size());
  Eases eases;
  // A fish's swim motion reads only its own record and what its move hands it, so the updates
  // wait until every fish has moved and then run as one batch.
  scratch.swim_steps.clear();
  const Pass pass{world, plan, scratch, scratch.heading_dirs, steady_exp(-plan.dt / 0.8f), &eases, &scratch.swim_steps};
  const std::size_t count = std::min(world.fish.size(), scratch.steers.size());
  // A move reads and changes only its own fish, apart from the world's random streams, which the
  // first part draws from in fish order.
  constexpr std::size_t slice = 16;
  std::array<SwimTurn, slice> turns;
  std::array<HeadingTurn, slice> heading_turns;
  for (std::size_t first = 0; first < count; first += slice) {
    std::size_t swimming = 0;
    for (std::size_t i = first; i < std::min(first + slice, count); ++i) {
      if (begin_move(pass, i, turns[swimming])) ++swimming;
    }
    for (std::size_t k = 0; k < swimming; ++k) heading_turns[k] = heading_turn(pass, turns[k]);
    steer_headings(std::span(heading_turns).first(swimming));
    for (std::size_t k = 0; k < swimming; ++k) end_move(pass, turns[k]);
  }
  step_swim_motions(scratch.swim_steps);
  scratch.swim_steps.clear();
}

}  // namespace kelvane
