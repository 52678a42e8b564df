#pragma once
// The panel's draw list as ui quads, in the draw list's order (the painter's order of the ui pass):
// one quad per box, glass, pane, ring or frosted backdrop, one or two per glyph of a text run.
// Boxes that are controls turn into glass or, standing on a sheet, into panes; a sheet's own box
// turns into sheet glass. Lengths become device pixels.

#include <cstdint>
#include <vector>

#include "ui/panel_frame.h"
#include "render/glyph_runs.h"
#include "render/ui_quad.h"
#include "text/glyph_atlas.h"
#include "text/look_state.h"

namespace kelvane {

struct QuadContext {
  float dpr = 1.0f;
  std::uint32_t glass_look = glass_look_liquid;  // the run's LOOK
  LookState look;
};

// What one draw list became. `starts` holds, for each draw command, the number of quads made
// before it, then the total.
struct DrawQuads {
  std::vector<Quad> quads;
  std::vector<std::uint32_t> starts;
  std::uint32_t fish_marker = 0;  // quad index of the last fish picture; 0 without one
  std::vector<Quad> scratch;      // glyphs waiting behind their halos
};

// A rectangle in points snapped to whole device pixels, each edge rounded on its own.
Vec4f snap_rect(const PanelRect& rect, float dpr);

// Text is measured and rasterised with `fonts` into `atlas`.
// With `runs`, text runs are taken from the last frame's where they match (ui/glyph_run.h).
void build_draw_quads(const PanelFrame& frame, const QuadContext& context, UiFonts& fonts, GlyphAtlas& atlas,
                      DrawQuads& out, GlyphRuns* runs = nullptr);

}  // namespace kelvane
