#pragma once
// The windowed game's clocks in its world step: the focus timer's focus and break, and the local
// minute of the day that the hourly and word shows read.

#include <cstdint>
#include <functional>
#include <optional>

#include "menu/menu_state.h"
#include "visitors/wild_state.h"

namespace kelvane {

struct FocusTimer {
  FocusPhase phase = FocusPhase::Idle;
  float left = 0.0f;        // seconds
  bool long_cycle = false;  // the 50-minute focus with its 10-minute break
};

// Counts the timer down by `dt`. When the focus ends the break starts, and the visitors held back
// during the focus come one at a time over it: the first after half a spacing, then every spacing.
void step_focus_timer(FocusTimer& timer, float dt, WildState& visitors);

// The break's length for the cycle: 600 s after the long focus, else 300 s.
float break_seconds(const FocusTimer& timer);

// The fish keep to the tank's edges with clear-centre on, else exactly while the focus runs.
bool keep_to_edges(const FocusTimer& timer, bool clear_centre);

// The menu's copy of the timer.
void show_focus_timer(const FocusTimer& timer, MenuState& menu);

// The local minute of the day, 0 to 1,439, at Unix time `seconds` in a zone `offset` seconds east.
std::uint32_t local_minute_of_day(std::int64_t seconds, std::int64_t offset);

// The minute last seen, so the zone is asked at most once a UTC minute.
struct MinuteClock {
  std::optional<std::int64_t> utc_minute;
  std::optional<std::uint32_t> local_minute;
};

// The local minute for the world at the wall clock's `seconds` (none before 1970), asking
// `zone_offset` only when the UTC minute changed.
std::optional<std::uint32_t> tick_local_minute(MinuteClock& clock, std::optional<std::uint64_t> seconds,
                                               const std::function<std::int64_t(std::int64_t)>& zone_offset);

}  // namespace kelvane
