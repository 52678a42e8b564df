#include "species/chain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "species/species_tables.h"

namespace kelvane {

PoseInputs pose_inputs(const BodyPose& pose, bool long_body, const SwimWave& wave, float head_limit) {
  return PoseInputs{long_body, pose.pitch, pose.yaws, pose.pitches, pose.wave_phase, pose.wave_size, wave, head_limit};
}

YawPitch pose_at_offset(const PoseInputs& in, float x) {
  const float body = in.long_body ? long_length_factor : 1.0f;

  // Between the control points; ahead of the head limit the head turns as one piece.
  const float limited = min_num(x, in.head_limit);
  const float t = clamp_num((18.0f - limited / body) / 9.0f, 0.0f, 4.0f);
  const std::size_t k = std::min<std::size_t>(saturate_cast<std::size_t>(t), pose_points - 2);
  const float r = t - static_cast<float>(k);

  // The swimming wave runs from the head toward the tail, grown in from W1 to W0.
  const SwimWave& w = in.wave;
  const float along = x / body;
  const float size = (1.0f - smoothstep(w[0], w[1], along)) * in.wave_size;
  const float theta = in.wave_phase - (18.0f - along) * w[2] * (2.0f * std::numbers::pi_v<float>) / 36.0f;
  const float wave = std::sin(theta) * size;

  YawPitch out;
  out.yaw = in.yaws[k] + (in.yaws[k + 1] - in.yaws[k]) * r + std::cos(w[5]) * w[3] * wave;
  out.pitch = in.pitches[k] + (in.pitches[k + 1] - in.pitches[k]) * r + in.base_pitch;
  if (w[4] != 0.0f || w[5] != 0.0f) out.pitch += w[4] * std::cos(theta) * size + std::sin(w[5]) * w[3] * wave;
  return out;
}

namespace chain {

Chain chain(const PoseInputs& in) {
  Chain out;
  out.long_body = in.long_body;
  const std::uint32_t mid = middle(in.long_body);
  const YawPitch at_middle = pose_at_offset(in, 0.0f);

  // Two runs out from the middle: toward the nose, then toward the tail, each starting half a step
  // off the middle so the two middle slabs sit either side of it.
  std::array<float, 3> point{};
  YawPitch previous = at_middle;
  for (std::uint32_t k = 0; k < slab_count(in.long_body); ++k) {
    const std::uint32_t c = column(k, in.long_body);
    const float x = static_cast<float>(c) + 0.5f - static_cast<float>(mid);
    const bool fresh = c == mid || c + 1 == mid;
    if (fresh) {
      point = {};
      previous = at_middle;
    }
    const YawPitch here = pose_at_offset(in, x);
    const float yaw = (previous.yaw + here.yaw) / 2.0f;
    const float pitch = (previous.pitch + here.pitch) / 2.0f;
    float step = c >= mid ? 1.0f : -1.0f;
    if (fresh) step *= 0.5f;
    point[0] += std::cos(yaw) * std::cos(pitch) * step;
    point[1] -= std::sin(pitch) * step;
    point[2] += std::sin(yaw) * std::cos(pitch) * step;
    out.slabs[k] = {point[0], point[1], point[2], here.yaw};
    out.slab_pitches[k] = here.pitch;
    previous = here;
  }
  return out;
}

}  // namespace chain

float body_head_limit(const SpeciesBody& body, bool long_body) {
  const float mid = static_cast<float>(chain::middle(long_body));
  for (const Decal& decal : body.decals) {
    if (decal.role == role_eye) return decal.x - mid;
  }
  return mid - 6.0f;
}

}  // namespace kelvane
