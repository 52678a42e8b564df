#pragma once
// The focus timer: a 25- or 50-minute session in which arriving visitors wait in the held queue,
// then a break over which they come in one by one, then nothing. The window's world step and a
// recording's frame step both run it, and the focus commands start and stop it.

#include <cstdint>

#include "visitors/wild_state.h"

namespace kelvane {

enum class FocusPhase : std::uint8_t { Focus, Break, Idle };

enum class FocusLength : std::uint8_t { Short = 0, Long = 1 };

struct FocusClock {
  float left = 0.0f;  // seconds of the phase
  FocusLength length = FocusLength::Short;
  FocusPhase phase = FocusPhase::Idle;
  friend bool operator==(const FocusClock&, const FocusClock&) = default;
};

// 1500 s for a short session, 3000 s for a long one; its break 300 s or 600 s.
float focus_seconds(FocusLength length);
float break_seconds(FocusLength length);

// Stops whatever runs: a session ends into its break, its held visitors let in over it.
void stop_focus(FocusClock& clock, WildState& wild);

// Stops whatever runs, then starts a session: visitors held, a release in progress cancelled.
void start_focus(FocusClock& clock, WildState& wild, FocusLength length);

// Counts the clock down; a session that runs out becomes its break, a break nothing.
void step_focus(FocusClock& clock, WildState& wild, float seconds);

}  // namespace kelvane
