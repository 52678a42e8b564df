#pragma once
// The bent body of a swimming fish: a few yaws and pitches along its length (its pose) and the
// chain of slabs the solid body is laid along, so that the fish bends through its turns, pitches
// as it climbs or dives and ripples with its swimming wave.
//
// Distances along the body are art pixels from the body's middle column, positive toward the nose;
// angles are radians (yaw 0 faces right, pi left).

#include <array>
#include <cstdint>

#include "species/body_measures.h"
#include "species/solid_body.h"
#include "species/species_table.h"

namespace kelvane {

inline constexpr std::size_t pose_points = 5;  // control points 9 art pixels apart, head first

struct BodyPose {
  float pitch = 0.0f;                         // the fish's current pitch
  std::array<float, pose_points> yaws{};      // at the control points
  std::array<float, pose_points> pitches{};   // relative to `pitch`
  float wave_phase = 0.0f;
  float wave_size = 0.0f;
  std::array<float, 2> fin_ripple{};          // phase, size
};

// What bends one body: a pose, the species' swimming wave and the head limit (the body offset
// ahead of which the head turns as one piece; NaN for none).
struct PoseInputs {
  bool long_body = false;
  float base_pitch = 0.0f;
  std::array<float, pose_points> yaws{};
  std::array<float, pose_points> pitches{};
  float wave_phase = 0.0f;
  float wave_size = 0.0f;
  SwimWave wave{};
  float head_limit = 0.0f;
};

PoseInputs pose_inputs(const BodyPose& pose, bool long_body, const SwimWave& wave, float head_limit);

struct YawPitch {
  float yaw = 0.0f;
  float pitch = 0.0f;
};

// Yaw and pitch of the body at offset x.
YawPitch pose_at_offset(const PoseInputs& inputs, float x);

struct Chain {
  // Each slab's middle point in art pixels from the fish's middle point (x forward along the
  // resting body, y down, z across) and its own yaw; in the slab order of chain::column.
  std::array<std::array<float, 4>, chain::max_slabs> slabs{};
  std::array<float, chain::max_slabs> slab_pitches{};
  bool long_body = false;  // a long body fills all 86 slabs, a normal one the first 38
};

namespace chain {
Chain chain(const PoseInputs& inputs);
}  // namespace chain

// The head limit of a body: its first eye decal's x less the middle column, or the middle column
// less 6 for a body without an eye.
float body_head_limit(const SpeciesBody& body, bool long_body);

}  // namespace kelvane
