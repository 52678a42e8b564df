#pragma once
// Readers of the panel's group transition records: whether a group is opening and how far, whether
// a vanished group is closing, and the fade of what cannot morph. The menu makes and ages the
// records; these only look at them.

#include <optional>
#include <span>

#include "ui/panel_frame.h"

namespace kelvane {

// Kinds 3, 4, 9 and 11 are told apart also by their second byte.
GroupIdentity group_identity(std::uint8_t kind, std::uint8_t index);
GroupIdentity group_identity(const PanelGroup& group);
GroupIdentity group_identity(const GroupTransition& record);

// A group's opening: p in seconds, negative while it waits; the rectangle it grows out of.
struct GroupOpening {
  bool active = false;
  float p = 0.0f;
  PanelRect source;
};
GroupOpening group_transition(const PanelFrame& frame, const PanelGroup& group, bool reduced_motion);

// A vanished group closing into `rect`, q seconds in.
struct GroupClosing {
  bool present = false;
  float q = 0.0f;
  PanelRect rect;
};
GroupClosing closing_transition(std::span<const GroupTransition> transitions, GroupIdentity identity);

bool has_opening(std::span<const GroupTransition> transitions, GroupIdentity identity);

// A ghost lives while its group stays away and a record of it remains.
bool keep_ghost(GroupIdentity identity, std::span<const PanelGroup> groups,
                std::span<const GroupTransition> transitions);

// Whether this frame's first group of that identity is opening.
bool group_moving(const PanelFrame& frame, bool reduced_motion, GroupIdentity identity);

// Sprites in a group cannot morph like quads; they fade in once the group's scale passes 0.92.
struct GroupFade {
  bool present = false;
  PanelRect rect;
  float fade = 0.0f;
};
GroupFade group_fade(const PanelFrame& frame, const PanelGroup& group, bool reduced_motion);

// Where the control `id` (in the group of `previous`) is drawn this frame.
PanelRect slide_rect(std::span<const MoveAnimation> slides, ControlId id, ControlId previous, const PanelRect& rect);

}  // namespace kelvane
