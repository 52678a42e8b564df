#pragma once
// Per-frame upkeep of the panel's short-lived records: group transitions age, turn into closings
// when their group vanishes and end when their animation is over; change records expire; and the
// fades of the groups that have one are collected for the sprites drawn inside them.

#include <span>
#include <vector>

#include "ui/panel_frame.h"

namespace kelvane {

// How long a closing of each group kind runs (seconds); 0 for kinds that vanish at once.
float closing_lifetime(std::uint8_t kind);

// Ages every record by dt and settles vanished and returning groups. The actions of finished
// closings of kinds 0, 2 and 5 are appended to `finished`.
void advance_transitions(std::vector<GroupTransition>& records, float dt, std::span<const PanelGroup> groups,
                         bool reduced_motion, std::vector<ControlId>& finished);

// A control whose state changed, and how long ago.
struct ChangeRecord {
  ControlId id;
  float seconds = 0.0f;
  std::uint8_t state = 0;
  float lifetime = 0.22f;  // the control's `change_seconds`
};

// A control drawn this frame and its state.
struct ControlEntry {
  ControlId id;
  std::uint8_t state = 0;
  float change_seconds = 0.22f;
};

// Keeps the records still young whose control is drawn this frame in the same state.
void expire_change_records(std::vector<ChangeRecord>& records, std::span<const ControlEntry> controls);

}  // namespace kelvane
