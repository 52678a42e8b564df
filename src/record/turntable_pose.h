#pragma once
// The posed fish of the species check: one sprite, alone in the middle of a 2l x 2l target, turned
// by a turntable fixture (yaw, pitch, tail, turn) at a time in frames.

#include <array>
#include <cstddef>
#include <cstdint>

#include "render/sprites.h"

namespace kelvane {

inline constexpr std::uint32_t turntable_frames = 120;
inline constexpr std::uint32_t turntable_phases = 3;

// How a species is filmed: its crop side (96 for a long body, else 48), how long its turn takes and
// how far each body point lags the nose, and whether it walks the floor instead of swimming.
struct TurntableBody {
  std::uint32_t side = 48;
  double turn_frames = 120.0;
  std::array<double, pose_points> delays{};
  bool walker = false;
};
TurntableBody turntable_body(std::size_t species);

// The posed fish of a fixture (its index in turntable_fixtures) at time t in frames, centred in
// the 2l x 2l target.
Sprite turntable_sprite(std::size_t species, const TurntableBody& body, std::size_t fixture, double t);

}  // namespace kelvane
