#pragma once
// Two small routines of the school's show motion, kept beside the catch: the mood timer each
// group of the school runs, and the orbit path of a fish in an orbit show. The school owns the
// records; these only advance them and compute places.

#include <array>
#include <cstdint>

namespace kelvane {

// One group's mood: switched on and off at random times, with a smoothed level.
struct GroupMood {
  std::uint32_t kind = 0;  // 0, 1 or 2, drawn when the mood turns on
  float param = 0.0f;      // kind 1: a side, +1 or -1; kinds 0 and 2: the draw 3u that chose the kind
  double next = 0.0;       // world time (seconds) of the next switch
  float level = 0.0f;      // 0 to 1, the mood's smoothed strength
  bool on = false;
};

// Advances the mood to world time `time` over a step of `dt` seconds. Draws come from the
// school's splitmix64 stream `rng`, which keeps every advance.
void step_group_mood(GroupMood& mood, double time, float dt, std::uint64_t& rng);

// One orbit show as the school passes it.
struct OrbitShow {
  std::array<float, 2> start{};  // where the show began, points
  std::uint64_t members = 0;     // fish taking part
  float age = 0.0f;              // seconds since it began
  float turn = 0.0f;             // turn rate, +1 or -1 in the school's shows
  float phase = 0.0f;
};

struct OrbitPlace {
  std::array<float, 2> pos{};
  float depth = 0.0f;  // -1 (behind) to 1 (in front)
};

// The place of a fish with slot `slot` and radius share `share` (each -1 to 1) on the show's ring,
// in a tank of `width` x `height` points.
OrbitPlace orbit_position(const OrbitShow& show, float slot, float share, float width, float height);

// What every place of one show at one moment shares, worked out once for all its fish; then
// `orbit_place(orbit_frame(show, width, height), slot, share)` is `orbit_position(...)`.
struct OrbitFrame {
  float radius = 0.0f;
  float share_radius = 0.0f;           // 0.45 of the radius
  float wave_radius = 0.0f;            // 0.4 of the radius
  float wave_time = 0.0f;              // 1.7 times the age
  float phase = 0.0f;
  std::array<float, 2> alpha{};        // (cos, sin) of the first tilt
  std::array<float, 2> beta{};         // of the second
  std::array<float, 2> psi{};          // of the turn about the view axis
  std::array<float, 2> centre{};       // the ring's centre, gliding in from the start
};
OrbitFrame orbit_frame(const OrbitShow& show, float width, float height);
OrbitPlace orbit_place(const OrbitFrame& frame, float slot, float share);

}  // namespace kelvane
