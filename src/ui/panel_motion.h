#pragma once
// What makes the immediate panel move between frames: the switches' flips (`SwitchChanges`) and
// the press flares, group openings and closings, gliding highlights and the page key
// (`PanelMotion`). The window and the recording keep both in the menu state and bring them up to
// date once a frame, after the panel was built, with the frame step that moved the world; the next
// frame's builder copies them into its frame.

#include <optional>
#include <string>
#include <vector>

#include "ui/panel_frame.h"
#include "ui/panel_upkeep.h"

namespace kelvane {

struct SwitchChanges {
  std::vector<ControlEntry> last_states;  // the switches the last frame drew, in its order
  std::vector<ChangeRecord> changes;      // flips still running
  bool animations_off = false;            // the desktop's animations are off
};

struct PanelMotion {
  std::vector<ActionTime> flashes;           // press flares, kept 0.98 s
  std::vector<GroupTransition> regions;      // group openings and closings
  std::vector<MoveAnimation> highlights;     // highlights gliding to a newly chosen control
  std::optional<std::string> page_key;       // what the last frame showed
  std::optional<ControlId> pressed;          // the control pressed last
  PanelRect pressed_rect;
  float since_press = 0.0f;
  bool key_changed = false;  // for 0.268 s after the page key changed
  float key_clock = 0.0f;
  bool has_run = false;  // false until update_frame_lists has run once
  // Kept by the pointer code.
  std::vector<HoverAmount> glows;
  std::vector<ActionTime> hover_ages;
  std::optional<ControlId> hovered;
};

// Ages the flips, keeps those whose control is still drawn in the state it flipped to, and starts
// one for each switch drawn in a new state (none while animations are off). The frame's list
// becomes the last states.
void track_switch_changes(SwitchChanges& changes, std::vector<SwitchState> frame_switches, float dt);

// Brings the highlights, flares, page key and group motions up to date with a built frame. Until
// it has run once the frame opens nothing: its first run lays every group down at rest.
void update_frame_lists(PanelMotion& motion, std::optional<std::string> page_key,
                        std::span<const PanelGroup> groups, std::span<const PlacedControl> places, float dt,
                        bool animations_off);

// A press on a control: its flare starts, and groups that open in the next moments grow out of it.
void flash_press(PanelMotion& motion, ControlId id, const PanelRect& rect);

// Copies what lasts into a frame that is about to be built.
void load_motion(PanelFrame& frame, const PanelMotion& motion, const SwitchChanges& changes);

}  // namespace kelvane
