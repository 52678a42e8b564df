#pragma once
// What the visitor cues leave over the tank: the short-lived sprites (sparkles, rising bubbles,
// arrival ripples, and a landed catch's shards, bubbles and ripples), a "new" tag over each visitor
// of a species not caught yet, and with the edge-arrow idea a glass disc with an arrowhead where a
// tracked visitor is about to swim in. Registers no hit region.

#include <optional>
#include <span>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "school/world.h"

namespace kelvane {

struct EdgeArrow {
  Vec2 at;       // the disc's centre, rounded
  Vec2 inward;   // the arrow's direction
  float strength = 0.0f;
};

// The arrow for a fish at `pos` in the window; none beyond 24 points of every edge.
std::optional<EdgeArrow> edge_arrow(Vec2 pos, const PanelInputs& in);

// A cue's strength at age a of life L: in within a tenth of a second, out over its second half.
float cue_strength(float age, float life);

// The sparkle's grid point: the position held to the 2-point grid.
Vec2 sparkle_point(Vec2 pos);

// The cue sprites, the "new" tags and the edge arrows. A tag is left out where it would cover one of
// `covers` (what the panel puts over the tank for the player to press); the tags drawn, in order.
std::vector<PanelRect> draw_visitor_cues(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in,
                                         std::span<const PanelRect> covers = {});

}  // namespace kelvane
