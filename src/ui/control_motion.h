#pragma once
// The motion of the panel's controls, applied to the built quads: a pressed control bounces, one the
// pointer rests on swells and squashes as the rest fills, one the pointer newly reached jiggles, and
// the panel's contents slide up and fade in as it opens. Only boxes, panes and plain glass move;
// glyphs, frost, sheets and shaped glass stay, so labels stay sharp.

#include <span>
#include <vector>

#include "ui/panel_frame.h"
#include "ui/panel_lists.h"
#include "render/ui_quad.h"

namespace kelvane {

// A scaling about a centre (device pixels).
struct Scaling {
  float cx = 0.0f;
  float cy = 0.0f;
  float kx = 1.0f;
  float ky = 1.0f;
};

void scale_quad(Quad& quad, const Scaling& scaling);

// The press bounce's stretch of a region w by h points, t seconds after the press: (kx, ky), or
// nothing to do.
struct Stretch {
  bool moves = false;
  float kx = 1.0f;
  float ky = 1.0f;
};
Stretch bounce_stretch(float t, float w, float h);

// The rest swell and hover jiggle of a region: rest fullness (when resting on it) and the seconds
// since the pointer arrived (negative: no arrival).
Stretch swell_stretch(bool resting, float fullness, float arrived, float w, float h);

// All four motions, in order; nothing under look 0 or reduced motion. `groups` are the frame's
// group quad ranges, which the opening slide leaves to the group transitions.
void apply_control_motion(const PanelFrame& frame, std::vector<Quad>& quads, float dpr, std::uint32_t glass_look,
                          std::span<const GroupQuads> groups);

}  // namespace kelvane
