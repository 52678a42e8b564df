#pragma once
// The panel's geometry, derived every time from the window, the menu corner and the open place:
// the panel's rectangle and, beside it, the side list's when the window is wide and tall enough.
// The frame builder, the pointer handling and the show starters all ask the same rule.

#include <vector>

#include "menu/menu_state.h"
#include "school/figure_request.h"
#include "school/figures.h"

namespace kelvane {

// The panel first, then the side list when it is shown. `wide_allowed` false keeps the panel 360
// wide whatever the place (the report form does).
std::vector<PanelRect> panel_layout(const PanelInputs& in, const MenuState& menu, bool wide_allowed = true);

// Whether the point lies in one of the layout's rectangles.
bool point_in_panel(const PanelInputs& in, const MenuState& menu, PanelPoint point);

// The figure of a show put into the wider stretch of open water beside the panel (the left one on
// a tie), or centred in the window when that stretch is under 0.3 of its width.
FigureRequest figure_spot_beside_panel(ShowFigureKind kind, double time_of_day, const PanelInputs& in,
                                       const MenuState& menu);

}  // namespace kelvane
