#pragma once
// The catch's cues that the menu's pages play out: the title naming the catch for a while, the
// owned count ticking up, and the caught species' tile filling in. A catch arms them; the visitor
// cues step them once the player looks.

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

inline constexpr float count_tick_seconds = 0.8f;
inline constexpr float second_cue_seconds = 1.2f;

// Armed by a catch, it waits for the page that shows it, runs, and is over.
enum class CueRun : std::uint8_t { Idle, Waiting, Running };

// A text shown until its countdown reaches 0.
struct TimedCue {
  std::string text;
  float countdown = 0.0f;
  friend bool operator==(const TimedCue&, const TimedCue&) = default;
};

// The collection's owned count ticking up from `from`.
struct CountTick {
  CueRun run = CueRun::Idle;
  std::uint32_t from = 0;
  float elapsed = 0.0f;
  friend bool operator==(const CountTick&, const CountTick&) = default;
};

// The tile of the species caught last filling in on the place's second tab.
struct SecondCue {
  CueRun run = CueRun::Idle;
  std::uint64_t species = 0;
  float elapsed = 0.0f;
  friend bool operator==(const SecondCue&, const SecondCue&) = default;
};

// The tile fill as a page shows it: the species whose colours rise and how far, 0 to 1.
struct TileFill {
  std::uint64_t species = 0;
  float progress = 0.0f;
};

struct MenuCues {
  std::optional<TimedCue> timed;
  CountTick count_tick;
  SecondCue second;
  friend bool operator==(const MenuCues&, const MenuCues&) = default;
};

// The tick's share done, 0 to 1; 0 unless it runs.
float count_tick_progress(const CountTick& tick);

// The tile fill's share done, 0 to 1; 0 unless it runs.
float tile_fill_progress(const SecondCue& cue);

}  // namespace kelvane
