#include "school/swim_motion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/world.h"
#include "species/facts.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float two_pi = 2.0f * pi;
constexpr float pitch_step = pi / 16.0f;
constexpr float steepest_level = 0.8304974f;  // sin 0.98
constexpr float steep_slope = 1.4909583f;     // tan 0.98
constexpr float pitch_limit = 0.98f;
constexpr float walking_pitch_limit = 0.4f;

float ease01(float x) { return smoothstep(0.0f, 1.0f, x); }

// The fraction of 1 - e^(-dt / tau) that every smoothing steps by.
float ease_step(float dt, float tau) { return 1.0f - steady_exp(-dt / tau); }

double frac(double x) { return x - std::trunc(x); }

// An angle brought into [0, 2 pi). Nearly every step's angle already lies there, and for those
// the remainder is the angle itself: the library's fmod is only asked for the rest.
float into_turn(float a) { return a >= 0.0f && a < two_pi ? a : rem_euclid(a, two_pi); }

struct Pose {
  float yaw = 0.0f;
  float pitch = 0.0f;
};

// A fish climbing or diving steeper than 0.98 rad keeps that pitch and shows the rest of the slope
// by turning its body toward or away from the viewer. Inlined, as are the directions below, so the
// stages that call them per fish keep their floats in registers across them.
[[gnu::always_inline]] inline Pose pose_from_turn(Vec2 turn) {
  const float s = turn.y, c = turn.x;
  // Whether it faces left or right is a coin toss from fish to fish: picked, not branched on.
  if (std::fabs(s) <= steepest_level) return {choose(c < 0.0f, pi, 0.0f), -steady_asin(s)};
  return {steady_acos(clamp_num(c / std::fabs(s) * steep_slope, -1.0f, 1.0f)), -pitch_limit * sign(s)};
}

// The cosine of a pose's yaw. A pose within the steepest level faces exactly right (0) or left
// (pi): those two need no call, and which of them is picked.
float yaw_cos(float yaw) {
  const bool right = yaw == 0.0f;
  if (right || yaw == pi) return choose(right, 1.0f, -1.0f);
  return steady_cos(yaw);
}

[[gnu::always_inline]] inline Vec2 direction_of(float heading) {
  const SinCos sc = steady_sincos(heading);
  return {sc.cos, sc.sin};
}

Pose pose_from_heading(float heading) { return pose_from_turn(direction_of(heading)); }

float pitch_bound(bool walking) { return walking ? walking_pitch_limit : pitch_limit; }

float stepped_pitch(float pitch_aim) { return round_half_away(pitch_aim / pitch_step) * pitch_step; }

// The draws of the wobble tones and the stroke cycle: each tone's draw pair (3 and 4, 5 and 6,
// 7 and 8) sets its period (6 to 15 s) and its start; draws 1 and 2 the stroke cycle's.
void draw_rhythms(SwimMotion& m) {
  for (std::uint64_t t = 0; t < 3; ++t) {
    m.tone_period[t] = 6.0 + 9.0 * static_cast<double>(draw(m.seed, 3 + 2 * t));
    m.tone_start[t] = static_cast<double>(draw(m.seed, 4 + 2 * t));
  }
  m.stroke_cycle = 1.4 + 0.8 * static_cast<double>(draw(m.seed, 1));
  m.stroke_start = static_cast<double>(draw(m.seed, 2));
  m.drawn = true;
  m.drawn_seed = m.seed;
}

double wobble_tone(const SwimMotion& m, std::size_t t, double time) {
  return steady_sin_turns(m.tone_start[t] + time / m.tone_period[t]);
}

// The smoothing steps of one step length: 1 - e^(-dt / tau) for each of the record's time
// constants. Most fish of a step step by the same length, so they are worked out once for it.
struct Eases {
  struct Steps {
    float accel = 0.0f;
    float tail = 0.0f;
    float ripple = 0.0f;
    float yaw = 0.0f;
  };
  std::uint32_t dt_bits = 0;
  bool set = false;
  Steps steps;

  const Steps& of(float dt) {
    const auto bits = std::bit_cast<std::uint32_t>(dt);
    if (!set || dt_bits != bits) {
      steps = {ease_step(dt, 0.08f), ease_step(dt, 0.04f), 1.0f - steady_exp(-3.0f * dt), 1.0f - steady_exp(-20.0f * dt)};
      dt_bits = bits;
      set = true;
    }
    return steps;
  }
};

// The first stage of a step: acceleration, tail bend and flick, beat, stroke and fin ripple.
void step_rhythm(SwimMotion& m, const MotionInput& in, const Eases::Steps& eases) {
  if (!m.drawn || m.drawn_seed != m.seed) draw_rhythms(m);
  const float dt = in.dt, v = in.speed;

  // Acceleration, and a sudden fright from a fast rise of the alert.
  float a = 0.0f;
  bool sudden = false;
  if (dt > 0.0f && m.trail_len > 0) {
    a = ((v - m.stretch) / dt) / 95.0f;
    sudden = (in.alert - m.last_alert) / dt > 3.0f;
  }
  m.accel += eases.accel * (a - m.accel);
  m.stretch = v;
  m.last_alert = in.alert;

  // Tail bend: a held bend rises toward its target; let go, it turns into a flick.
  std::uint32_t kind = m.turn_kind;
  float clock = m.turn_clock;
  float bend_factor = 1.0f;
  bool done = false;
  if (in.hold) {
    const float rate = 4.0f * dt;
    if (kind == 1) {
      const float old = clock;
      clock += clamp_num(in.hold_target - clock, -rate, rate);
      if (!(old > 0.05f)) m.turn_sign = in.hold_sign;
    } else {
      clock = min_num(in.hold_target, rate);
      m.turn_sign = in.hold_sign;
    }
    kind = 1;
    m.turn_size = in.hold_size;
    bend_factor = 1.0f - 0.9f * m.turn_size * ease01((clock - 0.05f) / 0.55f);
  } else if (kind == 1) {
    m.turn_size *= ease01((clock - 0.05f) / 0.55f);
    kind = 2;
    clock = 0.0f;
    bend_factor = 1.0f + 1.5f * m.turn_size;
  } else if (kind == 2) {
    clock += dt;
    if (clock >= 0.2f) {
      kind = 0;
      done = true;
    } else if (clock < 0.0f) {
      bend_factor = 1.0f - 0.9f * m.turn_size * ease01(clock / 0.06f + 1.0f);  // the wind-up
    } else {
      bend_factor = 1.0f + 1.5f * m.turn_size * max_num(1.0f - clock / 0.2f, 0.0f);  // the burst
    }
  } else {
    done = true;
  }
  m.tail_factor += eases.tail * (bend_factor - m.tail_factor);

  m.still = in.walking;
  m.gait = in.gait;
  m.gait_clock = in.gait_clock;

  // Turning: a hard turn gathers its angle, handed on once the turn eases off.
  const float turnfrac = min_num(std::fabs(in.turn_rate) / max_num(in.max_turn, 0.000001f), 1.0f);
  m.flick_cooldown = max_num(m.flick_cooldown - dt, 0.0f);
  // How hard a fish turns changes from fish to fish at random: the sum is picked, not branched on.
  const float sum = choose(turnfrac > 0.5f, m.turn_sum + dt * in.turn_rate, m.turn_sum);
  const bool release = turnfrac < 0.2f;
  const float released = choose(release, sum, 0.0f);
  m.turn_sum = choose(release, 0.0f, sum);

  // A flick of its own after a fright or at the end of a hard turn; the side is mirrored by the
  // way the body faces.
  if (!in.walking && !in.hold && done && m.flick_cooldown <= 0.0f) {
    // Asked only for a flick that comes: most steps bring none.
    const auto facing = [&m] { return steady_cos(m.yaw) >= 0.0f ? -1.0f : 1.0f; };
    float side = 0.0f, size = 0.0f;
    if (sudden) {
      side = std::fabs(in.turn_rate) <= 0.05f ? (draw(m.seed, 14) < 0.5f ? 1.0f : -1.0f)
                                              : facing() * sign(in.turn_rate);
      size = 0.6f;
    } else if (std::fabs(released) > 1.2f) {
      side = facing() * sign(released);
      size = 0.3f;
    }
    if (size > 0.0f) {
      kind = 2;
      clock = -0.06f;
      m.turn_sign = side;
      m.turn_size = size;
      m.flick_cooldown = 0.8f;
    }
  }
  m.turn_kind = kind;
  m.turn_clock = clock;

  // Beat: faster when turning, and a slow fish still fans its tail.
  const float r = v / 95.0f;
  float beat_rate = (turnfrac + 1.0f) * 3.0f * in.beat * r;
  if (r < 0.3f && !in.walking) beat_rate = max_num(beat_rate, (1.0f - r / 0.3f) * 0.9f);
  m.tail_phase = into_turn(m.tail_phase + m.tail_rate * beat_rate * two_pi * dt);

  // Stroke level: a cruising fish strokes for 60 % of its cycle and glides for the rest, and stops
  // stroking while it brakes hard.
  const bool cycle_on = frac(m.stroke_start + in.time / m.stroke_cycle) < 0.6;
  const bool stroking = (turnfrac > 0.5f) | (cycle_on & (m.accel >= -0.6f));
  const float stroke_target = choose(stroking, 1.0f, 0.0f);
  const float stroke_step = dt / 0.15f;
  m.tail_size[1] += clamp_num(stroke_target - m.tail_size[1], -stroke_step, stroke_step);

  // Fin ripple, 1.2 turns a second.
  const float ripple_target = min_num(turnfrac * 0.5f + (1.0f - clamp_num(r, 0.0f, 1.0f)) * 0.6f + 0.4f, 1.0f);
  m.fin_ripple[1] += eases.ripple * (ripple_target - m.fin_ripple[1]);
  m.fin_ripple[0] = into_turn(m.fin_ripple[0] + 7.539823f * dt);
}

void step_wobble(SwimMotion& m, double time) {
  m.wobble = static_cast<float>(0.25 * wobble_tone(m, 0, time) + 0.15 * wobble_tone(m, 1, time) +
                                0.1 * wobble_tone(m, 2, time));
}

// The yaw eased toward the pose, at most 10/3 turns a second; a walker turning about flips at once.
void step_yaw(SwimMotion& m, const MotionInput& in, Pose pose, float yaw_ease) {
  const float yaw_target = pose.yaw + m.wobble * yaw_cos(pose.yaw);
  if (in.reversed && in.walking) {
    m.yaw = yaw_target;
  } else {
    const float most = 20.94395f * in.dt;
    m.yaw += clamp_num(yaw_ease * (yaw_target - m.yaw), -most, most);
  }
}

// The last stage: the pitch of the pose of the heading's direction `turn`, with `facing` the cosine
// of the new yaw, and the history.
void step_pitch(SwimMotion& m, const MotionInput& in, Pose pose, Vec2 turn, float facing) {
  const float dt = in.dt;
  // Pitch: while the body faces the viewer the pitch falls back to the pose's.
  const float q = turn.x, y = facing;
  float p = pose.pitch;
  if (q * y > 0.0001f) p = steady_atan(clamp_num(-y * turn.y / q, -steep_slope, steep_slope));
  const float w = min_num(2.0f * std::fabs(y), 1.0f);
  m.pitch_aim = clamp_num(pose.pitch + w * (p - pose.pitch), -pitch_bound(in.walking), pitch_bound(in.walking));
  if (std::fabs(m.pitch_aim - m.pitch) / pitch_step > 0.75f) m.pitch = stepped_pitch(m.pitch_aim);

  m.trail_head = (m.trail_head + 1) % swim_trail_length;
  m.yaw_trail[m.trail_head] = m.yaw;
  m.pitch_trail[m.trail_head] = m.pitch;
  m.step_trail[m.trail_head] = dt;
  m.trail_len = std::min<std::uint64_t>(m.trail_len + 1, swim_trail_length);
}

}  // namespace

float draw(std::uint64_t seed, std::uint64_t k) {
  return top24_fraction(splitmix64(seed ^ (k * splitmix_gamma)));
}

SwimMotion init_swim_motion(std::string_view key, float heading, float speed, bool walking) {
  SwimMotion m;
  const Pose pose = pose_from_heading(heading);
  m.yaw = pose.yaw;
  m.pitch_aim = clamp_num(pose.pitch, -pitch_bound(walking), pitch_bound(walking));
  m.pitch = stepped_pitch(m.pitch_aim);
  m.seed = fnv1a64(key);
  m.stretch = speed;
  m.wobble = 0.0f;
  m.tail_phase = two_pi * draw(m.seed, 11);
  m.tail_rate = 1.0f + 0.12f * (2.0f * draw(m.seed, 12) - 1.0f);
  m.tail_size = {1.0f + 0.15f * (2.0f * draw(m.seed, 13) - 1.0f), 0.0f};
  m.fin_ripple = {two_pi * draw(m.seed, 9), 0.5f};
  m.still = walking;
  return m;
}

void step_swim_motion(SwimMotion& m, const MotionInput& in) { step_swim_motions({{SwimStep{&m, in}}}); }

void step_swim_motions(std::span<const SwimStep> steps) {
  // A batch is taken in slices small enough for the stages' notes to stay at hand.
  constexpr std::size_t slice = 32;
  Eases eases;
  std::array<Pose, slice> poses;
  std::array<Vec2, slice> turns;
  std::array<float, slice> facing;
  for (std::size_t first = 0; first < steps.size(); first += slice) {
    const std::span<const SwimStep> part = steps.subspan(first, std::min(slice, steps.size() - first));
    for (const SwimStep& step : part) step_rhythm(*step.motion, step.input, eases.of(step.input.dt));
    for (const SwimStep& step : part) step_wobble(*step.motion, step.input.time);
    for (std::size_t k = 0; k < part.size(); ++k) {
      const MotionInput& in = part[k].input;
      const float heading = in.reversed ? in.heading + pi : in.heading;
      turns[k] = in.heading_dir && !in.reversed ? *in.heading_dir : direction_of(heading);
      poses[k] = pose_from_turn(turns[k]);
    }
    for (std::size_t k = 0; k < part.size(); ++k) {
      const MotionInput& in = part[k].input;
      step_yaw(*part[k].motion, in, poses[k], eases.of(in.dt).yaw);
    }
    for (std::size_t k = 0; k < part.size(); ++k) facing[k] = steady_cos(part[k].motion->yaw);
    for (std::size_t k = 0; k < part.size(); ++k) step_pitch(*part[k].motion, part[k].input, poses[k], turns[k], facing[k]);
  }
}

Vec2 heading_dir(HeadingDir& memo, float heading) {
  const auto bits = std::bit_cast<std::uint32_t>(heading);
  if (!memo.set || memo.bits != bits) memo = {bits, true, direction_of(heading)};
  return memo.dir;
}

void steer_heading(Fish& fish, Vec2 desire, Vec2 correction, float twist, float max_turn, float dt) {
  steer_headings({{HeadingTurn{&fish, direction_of(fish.heading), desire, correction, twist, max_turn, dt,
                               ease_step(dt, 0.2f)}}});
}

void steer_headings(std::span<const HeadingTurn> turns) {
  constexpr std::size_t slice = 16;
  std::array<float, slice> wanted;
  for (std::size_t first = 0; first < turns.size(); first += slice) {
    const std::span<const HeadingTurn> part = turns.subspan(first, std::min(slice, turns.size() - first));
    // The steering vector eased toward the pull, the desire mixed with the present heading and
    // twisted; a combined pull of 0.5 or more counts fully.
    for (const HeadingTurn& t : part) {
      const float n = norm(t.desire + t.correction);
      const float h = n > 0.000001f ? min_num(n, 0.5f) * 2.0f / n : 0.0f;
      const Vec2 u = t.along;
      const Vec2 mixed = u * (1.0f - n * h) + t.desire * h;
      const SinCos turn = steady_sincos(t.twist);
      const Vec2 twisted{mixed.x * turn.cos - mixed.y * turn.sin, mixed.x * turn.sin + mixed.y * turn.cos};
      const Vec2 target = twisted + 0.45f * u + t.correction * h;
      t.fish->dir += (target - t.fish->dir) * t.ease;
    }
    // The turn rate the steering vector asks for.
    for (std::size_t k = 0; k < part.size(); ++k) {
      const Fish& fish = *part[k].fish;
      float w = 0.0f;
      if (std::fabs(fish.dir.x) + std::fabs(fish.dir.y) >= 0.000001f) {
        const float off = steady_atan2(fish.dir.y, fish.dir.x) - fish.heading;
        w = 5.0f * steady_wrap(off);
      }
      wanted[k] = clamp_num(w, -part[k].max_turn, part[k].max_turn);
    }
    // The turn rate moves toward it by at most 14 rad/s per second, and the heading turns by it.
    for (std::size_t k = 0; k < part.size(); ++k) {
      Fish& fish = *part[k].fish;
      const float dt = part[k].dt;
      const float most = 14.0f * dt;
      fish.turn_rate += clamp_num(wanted[k] - fish.turn_rate, -most, most);
      fish.heading = into_turn(fish.heading + dt * fish.turn_rate);
    }
  }
}

float temper_grit(std::string_view key) {
  const std::uint64_t z = splitmix64(fnv1a64("/grit", fnv1a64(key)));
  return 1.0f + 0.4f * (static_cast<float>(z >> 40) * (1.0f / 8388608.0f) - 1.0f);
}

TemperFactors temper_factors(std::uint64_t species_index, std::string_view key) {
  if (species_index == zazirav_species || is_visitor_key(key)) return {};
  const Fact* fact = species_fact(species_index);
  if (fact == nullptr) return {};

  // One column per temper: bold, skittish, follower, loner, fierce, slow.
  using Column = std::array<float, temper_count>;
  static constexpr Column pace{0.08f, 0.0f, 0.0f, -0.05f, 0.22f, -0.22f};
  static constexpr Column agility{0.1f, 0.3f, 0.0f, -0.1f, 0.35f, -0.3f};
  static constexpr Column align{0.0f, 0.1f, 0.4f, -0.45f, -0.1f, 0.1f};
  static constexpr Column cohere{-0.15f, 0.3f, 0.3f, -0.5f, -0.2f, 0.0f};
  static constexpr Column spacing{-0.1f, 0.1f, -0.15f, 0.6f, 0.2f, 0.0f};
  static constexpr Column wander{0.0f, 0.5f, -0.4f, 0.5f, 0.2f, -0.4f};
  static constexpr Column shyness{-0.6f, 0.8f, 0.0f, -0.2f, -0.7f, -0.3f};
  static constexpr Column jumpiness{0.0f, 0.12f, 0.0f, 0.0f, 0.08f, 0.0f};
  static constexpr Column darting{0.0f, 1.1f, 0.0f, 0.0f, 0.25f, 0.0f};

  const auto t = static_cast<std::size_t>(fact->temper);
  const float g = temper_grit(key);
  return TemperFactors{1.0f + g * pace[t],    1.0f + g * agility[t], 1.0f + g * align[t],
                       1.0f + g * cohere[t],  1.0f + g * spacing[t], 1.0f + g * wander[t],
                       1.0f + g * shyness[t], g * jumpiness[t],      darting[t]};
}

}  // namespace kelvane
