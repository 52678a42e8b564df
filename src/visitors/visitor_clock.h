#pragma once
// The visitor clock: when the next wild visitor comes, whether it swims in at once, waits in the
// bank, waits out a focus cycle or waits for the tank to be free; and the bank's saved keys.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catch/wild_pool.h"
#include "tuning/tune.h"
#include "visitors/wild_state.h"

namespace kelvane {

// A new wild state for the window: streams from the seed, the first countdown, the saved early
// count, legendary memory and bank restored.
WildState new_wild_state(WildPool pool, const WildStart& start, const Tune& tune);

// One frame of the clock; whether a visitor arrived or left.
bool visitor_tick(WildState& state, const Tune& tune, float frame_seconds);

// The next wait: the fixed seconds, else 20 to 70 s for the first three visitors, 900 to 1,500 s after.
void visitor_clock_reset(WildState& state);

// When the tank has just emptied and no burst runs: a fresh wait while early or in fixed mode,
// else the running wait stands.
void rearm_visitor_clock(WildState& state);

// A worm's arrival; whether it brought or banked a visitor.
bool visitor_from_bait(WildState& state, const Tune& tune, const VisitorRequest& request);

// Empties the bank into the released queue, early arrivals keeping their class, and brings the
// first when the tank is free.
void release_bank(WildState& state, const Tune& tune);

// The `Bank` switch: on parks every clock arrival, off lets the banked come as the tank frees.
void set_bank_mode(WildState& state, const Tune& tune, bool on);

void set_visitor_clock(WildState& state, ClockMode mode, std::uint32_t seconds);

// The visitor-pace row's steps: forward 15 s, then 60 s; backward 15 s, then real.
struct ClockSetting {
  ClockMode mode = ClockMode::Real;
  std::uint32_t seconds = 0;
  friend bool operator==(const ClockSetting&, const ClockSetting&) = default;
};
ClockSetting step_visitor_clock(ClockSetting now, bool forward);

// The link's `visitor_stay`: seconds, or none for "real" (600).
void set_visitor_stay(WildState& state, std::optional<float> seconds);

// The link's `clear_visitors`.
void drop_all_visitors(WildState& state);

// Focus time starts: arrivals wait in the held queue.
void hold_arrivals(WildState& state);
// Focus time ends: the held visitors come spread over the window.
void end_hold(WildState& state, float window_seconds);

// A start-over of the collection.
void start_over_visitors(WildState& state);

// The saved bank at start-up: bank mode on keeps it banked, off releases it.
void restore_visitors(WildState& state, const Tune& tune, bool bank_mode, std::span<const std::string> saved_keys);

// The `banked` setting's keys when the window exits.
std::vector<std::string> banked_keys(const WildState& state);

}  // namespace kelvane
