#pragma once
// The catch of one wild visitor: the numbers the visitor fights by (`FightNumbers`) and the state of
// one attempt to freeze it (`Catch`). The school keeps at most one `Catch`, and a copy of each
// visitor's numbers, matched to its fish by key. Plain data; `fight_numbers.h` makes the numbers,
// `catch_step.h` advances a catch and `catch_motion.h` reads it for the fish's swimming.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catch/catch_level.h"
#include "catch/fight_words.h"
#include "tuning/profiles.h"

namespace kelvane {

inline constexpr std::size_t max_break_points = 12;

// The numbers one fish fights by, computed from the tuning for its difficulty, the player's catch
// level and its dart pattern. A default record is the calm default: the First fight with pattern
// glide and no break points, for a fish that has no numbers of its own. Every number is refreshed
// from the tuning before the catch uses it, so only the words, the flags and the empty break list
// of a default record matter.
struct FightNumbers {
  bool phases_on = false;  // a legend's two phases are on
  float phase_at = 0.0f;
  float burst = 0.0f;
  float burst_for = 0.0f;
  bool run_on = false;  // the fight ends with a final run
  float run_tell = 0.0f;
  float run_top = 0.0f;
  float run_for = 0.0f;
  float spent_pace = 0.0f;
  float spent_fill = 0.0f;
  std::optional<DartProfile> profile{};  // the species' dart personality, when one applies
  std::array<float, max_break_points> breaks{};  // lowest first; unused entries 0
  std::uint64_t break_count = 0;                 // at most 12
  std::uint64_t darts = 0;                       // regular darts
  float tire = 0.0f;
  float shed = 0.0f;
  float last_shed = 0.0f;
  float last_after = 0.0f;
  float top = 0.0f;  // at least 1
  float surge = 0.0f;
  float cool = 0.0f;
  float fill = 0.0f;
  float drain = 0.0f;
  float grace = 0.0f;  // points past the ring that still count as near the fish
  float keep = 0.0f;
  float close = 0.0f;
  float speed = 0.0f;  // a legend's phase-two swim speed, else 1
  float struggle_at = 0.0f;
  float struggle_pace = 0.0f;
  float struggle_burst = 0.0f;
  float struggle_gap = 0.0f;
  float struggle_turn = 0.0f;
  float open_pace = 0.0f;
  float open_for = 0.0f;
  float extra_every = 0.0f;
  float tug = 0.0f;
  float tug_every = 0.0f;
  float tug_for = 0.0f;
  float tell = 0.0f;
  float rise_from = 0.0f;
  float run_at = 0.0f;
  float linger = 0.0f;
  float long_ = 0.0f;  // "long": how many times longer each dart lasts (far darters)
  bool albino = false;  // an albino visitor drains slower
  bool phase2 = false;  // the legend is in its second phase
  bool far = false;     // the far-darter numbers apply
  CatchLevel level = CatchLevel::Normal;
  Difficulty difficulty = Difficulty::First;
  DartPattern pattern = DartPattern::Glide;
};

// How the pointer stands to the fish's weak spot.
enum class PointerRelation : std::uint8_t {
  Away = 0,    // no pointer, or past the ring and the fish's grace
  OnZone = 1,  // within `zone` points; closeness 1 at the centre, 0 at the zone's edge
  InRing = 2,  // within `ring_size` points
  Near = 3,    // past the ring within grace; closeness 0 at the ring, 1 at the grace's edge
};

// Where a dart would go, as the school works it out each step. Radians; points.
struct DartAim {
  std::array<float, 2> position{};
  float dart_heading = 0.0f;  // away from the pointer, turned back from a near tank edge
  float dive_heading = 0.0f;  // +pi/2, or -pi/2 near the tank's bottom
  float heading = 0.0f;       // the fish's own heading
};

enum class DartKind : std::uint8_t {
  Break = 0,  // a break point fired
  Extra = 1,  // an extra dart after `extra_every` of chase
  Run = 2,    // the final run made at `run_at`
};

enum class BraceMode : std::uint8_t {
  Turn = 0,  // turning on the spot to face the dart
  Loop = 1,  // before a final run
  Coil = 2,  // a coil on the spot
};

enum class PhaseCode : std::uint32_t { Dart = 0, FinalRun = 1, Chase = 2, Brace = 3, Flash = 5, Caught = 6 };

// The final run's numbers, copied when it begins.
struct FinalRunNumbers {
  float run_tell = 0.0f;
  float run_top = 0.0f;
  float run_for = 0.0f;
  float spent_pace = 0.0f;  // 0 for a run made at `run_at`: no spent state after it
  float spent_fill = 0.0f;
};

// The brace before a dart.
struct BraceState {
  BraceMode mode = BraceMode::Turn;
  float dart_heading = 0.0f;  // the aim saved for a coil
  float dive_heading = 0.0f;
  float heading = 0.0f;
  float tell_timer = 0.0f;  // seconds braced
  DartKind kind = DartKind::Break;
};

// The phase of a catch; each phase reads only its own data.
struct CatchPhase {
  PhaseCode code = PhaseCode::Chase;
  std::uint64_t ordinal = 0;  // Dart: the break point's number from 1 (0 for an extra dart)
  FinalRunNumbers run{};      // FinalRun
  BraceState brace{};         // Brace
  float flash_timer = 0.0f;   // Flash
};

// One attempt to catch a visitor fish, from the moment the pointer turns to it.
struct Catch {
  std::string key{};  // the caught-at fish's key
  std::vector<std::uint8_t> fired{};  // per break point: 1 fired and not re-armed, 0 armed
  FightNumbers fight{};  // refreshed from the tuning every step
  bool burst_on = false;  // a legend's phase-two burst is showing
  float burst_time = 0.0f;
  std::array<float, 2> burst_at{};
  bool struggling = false;  // in a struggle burst
  float struggle_heading = 0.0f;
  bool spent = false;  // after a final run with a spent pace
  float spent_floor = 0.0f;  // the frost a spent fish never falls under
  bool rattling = false;
  float rattle_start = 0.0f;
  CatchPhase phase{};
  float dart_time = 0.0f;  // seconds since the current dart began
  DartAim dart_aim{};
  float dart_speed = 0.0f;  // the current dart's top speed, as a share of the fight's `top`
  std::array<bool, 2> dart_mirror{};  // the school flips the dart's course at tank edges
  std::uint64_t darts_made = 0;  // break, extra and run darts, less those forgiven while lost
  float frost = 0.0f;  // 0 none to 1 solid
  float frost_at_dart = 0.0f;
  float closeness_smooth = 0.0f;  // for drawing only
  float chase_on_time = 0.0f;  // seconds of chase on the fish since the last dart
  float since_dart = 0.0f;     // seconds of chase since the last dart
  float struggle_time = 0.0f;
  float tug_clock = 0.0f;
  float off_time = 0.0f;   // seconds with the pointer neither on the zone nor in the ring
  float lost_time = 0.0f;  // seconds Away in chase, toward forgiving darts
  bool attempt_passed = false;
  bool run_made = false;
  bool frost_rose = false;
};

enum class StepResult : std::uint8_t { None = 0, DartStarted = 1, Caught = 2, Breakout = 3 };

}  // namespace kelvane
