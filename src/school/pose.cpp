#include "school/pose.h"

#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/swim_motion.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

float ease01(float x) { return smoothstep(0.0f, 1.0f, x); }

// How the bend is shared out from head to tail: the head holds its line, the tail swings most.
constexpr std::array<float, pose_points> bend_weights{0.0f, 0.0f, -0.32f, -1.04f, -1.6f};

struct PathSample {
  float yaw = 0.0f;
  float pitch = 0.0f;
};

// The yaw and pitch the fish had `seconds` ago, between the two recorded steps around that moment.
// Samples are asked for in growing times, so one walk back along the rings serves all five.
class TrailWalk {
 public:
  explicit TrailWalk(const SwimMotion& m) : m_(m) {}

  PathSample at(float seconds) {
    if (!(seconds >= last_)) {  // not growing (or NaN): walk again from the newest entry
      j_ = 0;
      acc_ = 0.0f;
    }
    last_ = seconds;
    const std::uint64_t n = m_.trail_len;
    for (; j_ + 1 < n; ++j_) {
      const std::size_t newer = index(j_), older = index(j_ + 1);
      const float duration = m_.step_trail[newer];
      if (acc_ + duration >= seconds) {
        const float f = duration > 0.0f ? clamp_num((seconds - acc_) / duration, 0.0f, 1.0f) : 0.0f;
        return {m_.yaw_trail[newer] + (m_.yaw_trail[older] - m_.yaw_trail[newer]) * f,
                m_.pitch_trail[newer] + (m_.pitch_trail[older] - m_.pitch_trail[newer]) * f};
      }
      acc_ += duration;
    }
    const std::size_t oldest = index(n - 1);
    return {m_.yaw_trail[oldest], m_.pitch_trail[oldest]};
  }

 private:
  std::size_t index(std::uint64_t back) const {
    return static_cast<std::size_t>((m_.trail_head + swim_trail_length - back % swim_trail_length) % swim_trail_length);
  }

  const SwimMotion& m_;
  std::uint64_t j_ = 0;
  float acc_ = 0.0f;
  float last_ = 0.0f;
};

}  // namespace

float tail_bend(const SwimMotion& m) {
  const float t = m.turn_clock, s = m.turn_size * m.turn_sign;
  switch (m.turn_kind) {
    case 1:
      return ease01((t - 0.05f) / 0.55f) * s;
    case 2:
      // A flick rises over 0.06 s, swings through to -0.4 of its peak by 0.08 s and settles by 0.2 s.
      if (t < 0.0f) return ease01(t / 0.06f + 1.0f) * s;
      if (t < 0.08f) return (1.0f - 1.4f * t / 0.08f) * s;
      return -0.4f * max_num(1.0f - (t - 0.08f) / 0.12f, 0.0f) * s;
    default:
      return 0.0f;
  }
}

BodyPose fish_pose_at(const SwimMotion& m, float display_scale, bool long_body) {
  BodyPose pose;
  const float bend = tail_bend(m);

  if (m.still) {
    pose.yaws.fill(m.yaw);  // a walker's body is never bent along its path
  } else {
    // A body distance becomes a time back along the path at the fish's present speed, so a slow
    // fish follows a longer stretch of its path in time but the same stretch in space.
    std::array<PathSample, pose_points> samples{};
    if (m.trail_len == 0) {
      samples.fill({m.yaw, m.pitch});
    } else {
      const float body = long_body ? long_length_factor : 1.0f;
      TrailWalk walk(m);
      for (std::size_t k = 0; k < pose_points; ++k) {
        const float distance = 9.0f * static_cast<float>(k) * display_scale * body;
        samples[k] = walk.at(distance / max_num(m.stretch, 1.0f));
      }
    }
    const float y0 = samples[0].yaw;
    for (std::size_t k = 0; k < pose_points; ++k) {
      const float most = 0.3f * static_cast<float>(k);
      pose.yaws[k] = samples[k].yaw + std::fabs(steady_sin(y0)) * bend * bend_weights[k];
      pose.pitches[k] = clamp_num(samples[k].pitch - m.pitch, -most, most) +
                        std::fabs(steady_cos(y0)) * bend * bend_weights[k];
    }
  }

  switch (m.gait) {
    case 0:
      pose.wave_phase = m.tail_phase;
      pose.wave_size = (0.25f + 0.75f * m.tail_size[1]) * m.tail_size[0] * 0.35f * m.tail_factor;
      break;
    case 1:
      pose.wave_phase = 0.0f;
      pose.wave_size = 2.0f * m.gait_clock;
      break;
    default: {
      // A stepping gait: the body rocks back, snaps through and eases forward once a cycle.
      constexpr float quarter = std::numbers::pi_v<float> / 2.0f;
      const float f = rem_euclid(m.gait_clock, 1.0f);
      if (f < 0.45f) {
        pose.wave_phase = -quarter * ease01(f / 0.45f);
      } else if (f < 0.55f) {
        pose.wave_phase = steady_sin((f - 0.45f) / 0.1f * quarter) * std::numbers::pi_v<float> - quarter;
      } else {
        pose.wave_phase = quarter * (1.0f - ease01((f - 0.55f) / 0.45f));
      }
      pose.wave_size = 0.35f;
      break;
    }
  }
  pose.pitch = m.pitch;
  pose.fin_ripple = m.fin_ripple;
  return pose;
}

}  // namespace kelvane
