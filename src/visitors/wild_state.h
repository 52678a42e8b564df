#pragma once
// The game's wild visitors: the ones swimming, the clock that brings the next, the bank that parks
// arrivals, the queues that wait for a free tank, and what of it is saved across a restart.
// `visitor_clock.h` runs the clock and the queues, `visitor_life.h` brings and takes visitors.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "catch/catch_state.h"
#include "catch/visitor_fight.h"
#include "catch/wild_pool.h"
#include "school/cast_fish.h"

namespace kelvane {

// How a visitor came: the first three clock arrivals fight gently and never leave on their own.
enum class ArrivalClass : std::uint8_t { First = 0, Early = 1, Regular = 2 };

inline constexpr std::uint8_t no_tier = 255;

struct Visitor {
  CastFish fish;  // its name is "{slug}-{serial}", its key the visitor prefix and the name
  VisitorEntry entry;
  FightNumbers fight;
  std::optional<std::uint32_t> allowance;  // breakouts it takes before it flees; none: never
  std::uint64_t species = 0;
  float stay_clock = 0.0f;
  float stay = 0.0f;
  std::uint32_t breakouts = 0;
  bool practice = false;  // never leaves on its own; its catch is not saved
  bool lab_fish = false;
  bool by_name = false;   // a chosen species, brought by name: the school keeps it apart
  ArrivalClass arrival = ArrivalClass::Regular;
  std::uint8_t tier = no_tier;  // a Rarity code, or no_tier
};

struct QueuedVisitor {
  VisitorEntry entry;
  ArrivalClass arrival = ArrivalClass::Regular;
  friend bool operator==(const QueuedVisitor&, const QueuedVisitor&) = default;
};

// One visitor brought, for the frame to announce and mark seen unless it is practice.
struct ArrivalNote {
  std::uint64_t species = 0;
  std::uint8_t tier = no_tier;
  bool practice = false;
  friend bool operator==(const ArrivalNote&, const ArrivalNote&) = default;
};

// After focus time the held visitors come one by one over the break.
struct Burst {
  bool active = false;
  float remaining = 0.0f;
  float interval = 0.0f;
  float timer = 0.0f;
};

enum class ClockMode : std::uint8_t { Real = 0, Fixed = 1 };

inline constexpr std::size_t most_banked = 8;
inline constexpr std::size_t most_held = 99;
inline constexpr std::uint32_t early_arrivals = 3;
inline constexpr float base_stay_seconds = 600.0f;

struct WildState {
  VisitorDraw draw;  // the start-up pool, streams A and B, the legendary memory, the variant switches
  std::vector<Visitor> visitors;     // in arrival order
  std::deque<QueuedVisitor> released;  // out of the bank or restored, waiting for a free tank
  std::deque<QueuedVisitor> held;      // came during focus time
  std::vector<ArrivalClass> early_classes;  // of the banked First and Early arrivals, in order
  std::vector<std::string> kept_keys;       // saved bank keys of no pool species, written back as read
  std::vector<ArrivalNote> arrival_log;
  std::vector<std::string> held_names;      // visitors the player is busy with this frame
  std::optional<std::vector<VisitorEntry>> bank;  // none: bank mode off
  Burst burst;
  ClockMode clock_mode = ClockMode::Real;
  std::uint32_t fixed_seconds = 0;
  std::uint64_t lab_position = 0;        // the lab's chosen species, a place in the built-in pool
  std::uint8_t lab_pattern = 255;        // 255: the species' own pattern
  std::uint64_t serial = 0;
  float countdown = 0.0f;
  std::uint32_t early_count = 0;         // clock arrivals so far, held at 3
  std::uint32_t catch_count = 0;         // saturating
  float base_stay = base_stay_seconds;
  bool holding = false;
  bool player_active = true;
  bool paused_by_bait = false;
  bool lab_paused = false;
  bool lab_rings = false;
  FightSetting fight_setting;            // what the fights of new visitors read of the game
};

// What a new wild state starts from.
struct WildStart {
  std::uint64_t seed = 0;  // wild_seed()
  std::uint32_t saved_early_count = 0;  // the `visitors` setting
  std::uint32_t catch_count = 0;        // collection_catch_total()
  std::vector<std::string> legends_seen;  // the `legends_seen` setting
  bool real_only = false;
  bool bank_mode = false;                 // the `bank` setting
  std::vector<std::string> banked;        // the `banked` setting's keys
  FightSetting fight_setting;
};

// The start time in nanoseconds since the epoch (0 for a repeatable run) mixed with the run's seed.
std::uint64_t wild_seed(std::uint64_t start_nanos, std::uint64_t seed);

}  // namespace kelvane
