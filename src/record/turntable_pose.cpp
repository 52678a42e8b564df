#include "record/turntable_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "species/species_table.h"
#include "species/species_tables.h"

namespace kelvane {

namespace {

enum Fixture : std::size_t { yaw_fixture, pitch_fixture, tail_fixture, turn_fixture };

constexpr double degree = 0.017453292;
constexpr double swim_radians_a_frame = 18.849556 / 60.0;  // one body wave every 20 frames
constexpr double swim_amplitude = 0.35;

// The nose turns first and each later point follows it, so the body bends through the turn.
constexpr std::array<double, pose_points> ordinary_delays{0.0, 5.684211, 11.368422, 17.052631, 22.736843};
constexpr double long_turn_frames = 87.90093;
constexpr std::array<double, pose_points> long_delays{0.0, 13.708978, 27.417955, 41.126934, 54.83591};

struct BodyWave {
  float phase = 0.0f;
  float amplitude = 0.0f;
};

// A swimmer waves its body; a walker holds it straight and lifts its legs once a turntable loop.
BodyWave body_wave(const TurntableBody& body, double t) {
  if (body.walker) return {0.0f, float(1.0 - std::cos(2.0 * std::numbers::pi * t / turntable_frames))};
  return {float(t * swim_radians_a_frame), float(swim_amplitude)};
}

}  // namespace

TurntableBody turntable_body(std::size_t s) {
  TurntableBody body;
  body.walker = species(s).gait == Gait::Walks;
  if (species_is_long(s)) {
    body.side = 96;
    body.turn_frames = long_turn_frames;
    body.delays = long_delays;
  } else if (!body.walker) {
    body.delays = ordinary_delays;
  }  // a walker turns rigidly: every point at once
  return body;
}

Sprite turntable_sprite(std::size_t s, const TurntableBody& body, std::size_t fixture, double t) {
  Sprite sprite;
  sprite.position = {float(body.side), float(body.side)};
  sprite.species = s;
  sprite.size = 1.0f;
  sprite.palette = palette_row_number({s, Variant::Normal, false, 0});
  const BodyWave moving = body_wave(body, t);
  switch (fixture) {
    case yaw_fixture:
      sprite.yaws.fill(float(t * 3.0 * degree));
      break;
    case pitch_fixture: {
      // A walker's legs leave the floor past a gentler tilt.
      const double most = body.walker ? 0.4 : 0.98;
      sprite.pitch = float(most * std::sin(2.0 * std::numbers::pi * t / turntable_frames));
      sprite.yaws.fill(0.3f);
      break;
    }
    case tail_fixture:
      sprite.yaws.fill(0.5f);
      sprite.swim_phase = moving.phase;
      sprite.swim_amplitude = moving.amplitude;
      break;
    default:
      for (std::size_t j = 0; j < pose_points; ++j) {
        const double u = std::clamp((t - body.delays[j]) / body.turn_frames, 0.0, 1.0);
        sprite.yaws[j] = float((1.0 - std::cos(2.0 * std::numbers::pi * u)) * std::numbers::pi / 2.0);
      }
      sprite.swim_phase = moving.phase;
      sprite.swim_amplitude = body.walker ? 0.0f : moving.amplitude;
      break;
  }
  return sprite;
}

}  // namespace kelvane
