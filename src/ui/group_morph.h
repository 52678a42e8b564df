#pragma once
// A group of the panel opening as a drop of liquid glass: a bubble at the control it came from, then
// the group swelling out of the bubble's centre with an elastic overshoot, stretched along its way,
// its text fading in last. The pieces (the morph, the squash, the card and the bubble) also serve
// the closing ghosts.

#include <optional>
#include <span>
#include <vector>

#include "ui/panel_frame.h"
#include "ui/panel_lists.h"
#include "render/ui_quad.h"

namespace kelvane {

// P ↦ ((P − c) × m + c − B) × k + B, in device pixels.
struct Morph {
  float cx = 0.0f;
  float cy = 0.0f;
  float m = 1.0f;
  float bx = 0.0f;
  float by = 0.0f;
  float kx = 1.0f;
  float ky = 1.0f;
};

// A glyph only moves (to whole pixels); any other quad scales with its corners, lens, neck and pill.
void morph_quad(Quad& quad, const Morph& morph);

// A rectangle (left, top, width, height) through the morph.
Vec4f morph_rect(const Vec4f& rect, const Morph& morph);

// The squash of a box that travelled from c to its centre B, S points by S points, by an amount:
// thinner along the way it went, wider across it (the vertical axis on a tie).
struct Squash {
  float kx = 1.0f;
  float ky = 1.0f;
};
Squash squash_of(float cx, float cy, float bx, float by, float width_points, float height_points, float amount);

// Over the quads of some ranges, glyphs and empty quads left out: their union, and the first quad of
// the largest area that is not frost.
struct CardExtent {
  std::uint32_t card = 0;
  Vec4f extent{};
};
std::optional<CardExtent> card_and_extent(std::span<const Quad> quads, std::span<const QuadRange> ranges);

// Turns the card into a drop at (dx, dy) of radius r joined by a neck n; not for glyphs, frost or
// glass that already has a shape, nor for a drop under half a pixel.
void make_bubble(Quad& card, float dx, float dy, float r, float neck, float dpr);

// The morph a group got this frame, for the clip spans inside it.
struct GroupMorph {
  std::vector<QuadRange> ranges;
  Morph morph;
};

// Opens every group of the frame that is opening; look 0 opens nothing.
std::vector<GroupMorph> apply_openings(const PanelFrame& frame, std::vector<Quad>& quads,
                                       std::span<const GroupQuads> groups, float dpr, std::uint32_t glass_look);

}  // namespace kelvane
