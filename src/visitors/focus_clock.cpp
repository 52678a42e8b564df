/*
 * Moves one clock through Focus, Break and Idle while the waiting visitors stay in the WildState:
 * start_focus holds them, and both ways out of Focus call end_hold with the break's length.
 */
#include "visitors/focus_clock.h"

#include "visitors/visitor_clock.h"

namespace kelvane {

float focus_seconds(FocusLength length) { return length == FocusLength::Long ? 3000.0f : 1500.0f; }

float break_seconds(FocusLength length) { return length == FocusLength::Long ? 600.0f : 300.0f; }

namespace {

void begin_break(FocusClock& clock, WildState& wild) {
  clock.phase = FocusPhase::Break;
  clock.left = break_seconds(clock.length);
  end_hold(wild, clock.left);
}

}  // namespace

void stop_focus(FocusClock& clock, WildState& wild) {
  const bool in_session = clock.phase == FocusPhase::Focus;
  clock.phase = FocusPhase::Idle;
  // The break's release outlives the timer: the held still come in over it.
  if (in_session) end_hold(wild, break_seconds(clock.length));
}

void start_focus(FocusClock& clock, WildState& wild, FocusLength length) {
  stop_focus(clock, wild);
  hold_arrivals(wild);
  clock = FocusClock{focus_seconds(length), length, FocusPhase::Focus};
}

void step_focus(FocusClock& clock, WildState& wild, float seconds) {
  if (clock.phase == FocusPhase::Idle) return;
  clock.left -= seconds;
  if (clock.left > 0.0f) return;
  if (clock.phase == FocusPhase::Focus) {
    // The break gets its full length however far the step ran past zero: 2 s left and a step of 5
    // s still give a short break of 300 s.
    begin_break(clock, wild);
  } else {
    clock.phase = FocusPhase::Idle;
  }
}

}  // namespace kelvane
