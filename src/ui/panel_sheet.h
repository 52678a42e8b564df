#pragma once
// The glass every surface of the panel shares (its tint follows the look and, in the Light look,
// the brightness behind the window), and the sheet: a pane of that glass with a frosted backdrop.

#include "ui/panel_frame.h"
#include "text/look_state.h"

namespace kelvane {

struct GlassTint {
  Vec4f fill{};
  Vec4f rim{};
};

GlassTint glass_tint(const LookState& look);

// Appends a command; a GlassRect's rectangle also joins the glass rectangles.
void push_draw(PanelFrame& frame, DrawCommand command);

// A sheet: its frosted backdrop, its glass with a rim, a highlight line along the top, and a hit
// region of `glass`, the panel's own, so a click on empty glass stays on the panel.
void push_sheet(PanelFrame& frame, const PanelRect& rect, const LookState& look, const UiAction& glass);

}  // namespace kelvane
