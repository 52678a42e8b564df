#pragma once
// Collection pages drawn alone from the scene, in place of the menu (devtools/record_panel): what a
// page reads comes from the scene's collection, school and menu state, as the menu's page would
// read it.

#include "ui/panel_frame.h"
#include "ui/panel_rect.h"

namespace kelvane {

struct Scene;

// The dive view in `area`: from 640 points wide the filter sheet at the left, the chart beside it
// 272 points in; the chart's band titles and cell labels as plain texts and its caught cells'
// regions (the menu's page draws the chart itself).
PanelFrame scene_dive_page(Scene& scene, const PanelRect& area);

}  // namespace kelvane
