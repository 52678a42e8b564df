#pragma once
// One attempt to catch a visitor, advanced one simulation step at a time. While the pointer rests
// on the fish's weak spot its frost builds toward solid; away, the frost drains. At break points
// the fish braces and darts, shedding frost; at solid with no dart left it flashes and is caught.
// Draining to nothing after the attempt mark is a breakout.

#include <optional>
#include <string>

#include "catch/catch_state.h"
#include "tuning/tune.h"

namespace kelvane {

// A fresh attempt: every break point armed, in Chase, no frost.
Catch new_catch(std::string key, const FightNumbers& fight);

// One step of `dt` seconds. The fight is first refreshed from `tune`, the live tuning's copy for
// this step. `closeness` counts only for OnZone and Near (see `PointerRelation`).
StepResult step_catch(Catch& c, const Tune& tune, float dt, PointerRelation relation, float closeness,
                      const DartAim& aim);

// The fish struggles for its last stretch: its last dart made, past any dart proper, from
// `struggle_at` up to solid.
bool in_last_struggle(const Catch& c);

// The final run's numbers when a dart of this kind would be the final run.
std::optional<FinalRunNumbers> final_run_next(const Catch& c, DartKind kind);

// In Chase only: the frost jumps to the next break point (or the run's frost) and the break check
// runs. True when a dart started. For the catch lab's key and scripted recordings.
bool skip_to_next_break(Catch& c, const DartAim& aim);

// Darts made but the run made at `run_at`.
std::uint64_t regular_darts_made(const Catch& c);

// Seconds the fish braces before a dart of this kind: `run_tell` before the final run, else `tell`.
float dart_tell_time(const Catch& c, DartKind kind);

// Seconds of chase on the fish before an extra dart: `tire` ^ darts made x `extra_every`.
float extra_dart_interval(const Catch& c);

// Seconds the current dart lasts: its pattern's length x the fight's `long`, x `run_for` for a
// final run.
float dart_length(const Catch& c);

// The break point the fish fires next: break points fire in order, and once the fish has made all
// its regular darts only the last is left. None when every one has fired.
std::optional<std::size_t> next_break_point(const Catch& c);

}  // namespace kelvane
