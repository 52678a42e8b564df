#pragma once
// When a group leaves the panel its last quads live on for a moment as a ghost: cards and bubbles
// shrink back into where they came from, speech and notes float up, wobble and fade. Ghosts are
// drawn over the panel and without scissors, in every glass look.

#include <span>
#include <vector>

#include "ui/panel_frame.h"
#include "ui/panel_lists.h"
#include "render/ui_quad.h"

namespace kelvane {

struct Ghost {
  GroupIdentity identity;
  std::uint8_t kind = 0;
  PanelRect rect;
  std::vector<Quad> quads;  // as drawn in the last frame the group showed
};

// What the last frame drew: its final quads, its groups' quad ranges and its clip spans' ranges.
struct PreviousPanel {
  std::vector<Quad> quads;
  std::vector<GroupQuads> groups;
  std::vector<QuadRange> clips;
};

// Keeps, in order, the ghosts whose group stays away and still has a record; frees the others.
void retain_ghosts(std::vector<Ghost>& ghosts, std::span<const PanelGroup> groups,
                   std::span<const GroupTransition> transitions);

// Makes ghosts of the groups that left since the last frame and drops those that are over. A
// cleared glyph atlas drops them all: their glyphs no longer hold.
void update_ghosts(std::vector<Ghost>& ghosts, const PreviousPanel& previous, const PanelFrame& frame,
                   bool atlas_cleared);

// Appends each ghost's quads as they look this frame.
void append_ghosts(std::span<const Ghost> ghosts, const PanelFrame& frame, float dpr, std::vector<Quad>& quads);

}  // namespace kelvane
