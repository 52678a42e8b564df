#pragma once
// A fish's swim motion: its tail beat and bend, the yaw and pitch its side-view body is shown at, a
// slow wobble, and the history of its last 256 steps that the pose bends the body along. Also the
// turning of a heading toward what the fish wants, and the behaviour factors of its temper.
//
// Every per-fish random number here is drawn from the hash of the fish's key, so a fish beats,
// wobbles and flicks the same way on every run.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "school/vec2.h"

namespace kelvane {

inline constexpr std::size_t swim_trail_length = 256;

struct SwimMotion {
  std::uint32_t turn_kind = 0;  // tail bend: 0 none, 1 held, 2 flick (wind-up, burst, settle)
  float turn_clock = 0.0f;      // held: the bend's level; flick: seconds since its peak (negative in the wind-up)
  float turn_sign = 0.0f;       // side of the bend, +1 or -1
  float turn_size = 0.0f;       // 0 to 1
  std::uint32_t gait = 0;       // 0 swimming, 1 walking
  float gait_clock = 0.0f;
  std::uint64_t seed = 0;       // FNV-1a 64 of the fish's key
  std::uint64_t trail_head = 0;  // newest entry
  std::uint64_t trail_len = 0;   // entries recorded, at most 256
  float stretch = 95.0f;         // speed of the last step, points per second
  float yaw = 0.0f;              // 0 faces right, pi faces left
  float wobble = 0.0f;
  float pitch_aim = 0.0f;
  float pitch = 0.0f;            // pitch_aim in steps of pi/16, with hysteresis: the pitch drawn
  float tail_phase = 0.0f;       // 0 to 2 pi
  float tail_rate = 1.0f;        // the fish's own beat-rate factor
  std::array<float, 2> tail_size{1.0f, 0.0f};  // own stroke-size factor; stroke level 0 to 1
  float tail_factor = 1.0f;      // speed factor of the tail bend
  float accel = 0.0f;            // smoothed, in units of 95 points per second per second
  float last_alert = 0.0f;
  float flick_cooldown = 0.0f;
  float turn_sum = 0.0f;         // turn gathered in the current hard turn, radians
  std::array<float, 2> fin_ripple{0.0f, 0.5f};  // phase, size
  bool still = false;            // a walker: never bent, pitch within +-0.4
  // The seed's draws every step reads (the wobble tones' periods and starts, the stroke cycle's),
  // drawn once for `drawn_seed`.
  bool drawn = false;
  std::uint64_t drawn_seed = 0;
  std::array<double, 3> tone_period{};
  std::array<double, 3> tone_start{};
  double stroke_cycle = 0.0;
  double stroke_start = 0.0;
  // The rings last, after the numbers every step reads and writes: a step touches one entry of
  // each.
  std::array<float, swim_trail_length> yaw_trail{};
  std::array<float, swim_trail_length> pitch_trail{};
  std::array<float, swim_trail_length> step_trail{};  // seconds of each recorded step
};

// What the caller hands the swim motion each step, after the fish has moved.
struct MotionInput {
  bool hold = false;          // hold a tail bend this step
  float hold_target = 0.0f;   // level the held bend rises toward
  float hold_sign = 1.0f;
  float hold_size = 0.0f;
  std::uint32_t gait = 0;
  float gait_clock = 0.0f;
  double time = 0.0;          // world time, seconds
  float heading = 0.0f;       // after this step's move
  float turn_rate = 0.0f;     // radians per second
  float speed = 0.0f;         // points per second
  float max_turn = 0.0f;      // the turn rate that counts as full turning
  float beat = 1.0f;          // factor on the tail-beat rate
  float alert = 0.0f;
  float dt = 0.0f;            // the fish's own step, not negative
  bool reversed = false;      // the fish moves tail first
  bool walking = false;
  std::optional<Vec2> heading_dir;  // (cos, sin) of `heading`, when the caller has it at hand
};

// One record's update in a batch.
struct SwimStep {
  SwimMotion* motion = nullptr;
  MotionInput input;
};

// A heading and its (cos, sin), kept so that a heading read again in a later pass or step is
// not turned into a direction again. `heading_dir` answers from it while the heading is bit for
// bit the one it holds, else works the direction out and keeps it; steady_sincos gives the very
// bits steady_sin and steady_cos give, so which of them first made a direction does not matter.
struct HeadingDir {
  std::uint32_t bits = 0;
  bool set = false;
  Vec2 dir;
};
Vec2 heading_dir(HeadingDir& memo, float heading);

// Draw k (1, 2, ...) of a fish's seed: a number in [0, 1).
float draw(std::uint64_t seed, std::uint64_t k);

SwimMotion init_swim_motion(std::string_view key, float heading, float speed, bool walking);
void step_swim_motion(SwimMotion& motion, const MotionInput& input);
// The same for many records (each at most once), each as step_swim_motion would leave it. The
// update of one fish is a long chain of dependent sums; taken a stage at a time over the batch, the
// chains of neighbouring fish run side by side.
void step_swim_motions(std::span<const SwimStep> steps);

struct Fish;

// Turns the fish's heading toward `desire` plus `correction` (the desire twisted by `twist`, the
// correction not), at most `max_turn` rad/s and with the turn rate changing by at most 14 rad/s
// per second; updates its heading, turn rate and steering vector. The caller keeps max_turn >= 0
// and dt >= 0.
void steer_heading(Fish& fish, Vec2 desire, Vec2 correction, float twist, float max_turn, float dt);

// One fish's turn in a batch: what steer_heading takes, with the (cos, sin) of the fish's heading
// and the steering vector's smoothing step 1 - e^(-dt / 0.2) at hand.
struct HeadingTurn {
  Fish* fish = nullptr;
  Vec2 along;
  Vec2 desire;
  Vec2 correction;
  float twist = 0.0f;
  float max_turn = 0.0f;
  float dt = 0.0f;
  float ease = 0.0f;
};
// The same for many fish (each at most once), each as steer_heading would leave it. A turn is a
// long chain of dependent sums; taken a stage at a time over the batch, the chains of neighbouring
// fish run side by side.
void steer_headings(std::span<const HeadingTurn> turns);

// The nine behaviour factors a fish takes from its species' temper and a grit of its own.
struct TemperFactors {
  float pace = 1.0f;           // cruising speed
  float agility = 1.0f;        // turn rate
  float align_weight = 1.0f;
  float cohere_weight = 1.0f;
  float spacing = 1.0f;        // personal space
  float wander = 1.0f;
  float shyness = 1.0f;        // of the pointer
  float jumpiness = 0.0f;      // chance of a sudden spook
  float darting = 0.0f;        // strength of random darts
  friend bool operator==(const TemperFactors&, const TemperFactors&) = default;
};

// The defaults for Zazirav, a species without facts and every wild visitor.
TemperFactors temper_factors(std::uint64_t species_index, std::string_view key);

// A fish's grit, 0.6 to 1.4, from its key.
float temper_grit(std::string_view key);

}  // namespace kelvane
