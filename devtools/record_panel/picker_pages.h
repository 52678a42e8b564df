#pragma once
// The fish picker's column drawn alone from a scene (record_panel's --collection-page picker):
// the Aquarium's caught species under --hidden and --pick-filter; and the custom schools' cards
// (--collection-page schools).

#include "ui/panel_frame.h"

namespace kelvane {

struct Scene;

PanelFrame draw_picker_page(Scene& scene, const PanelRect& area);

// The custom schools grid: "New school", then each --saved school, rows of cards from the top.
PanelFrame draw_schools_page(Scene& scene, const PanelRect& area);

}  // namespace kelvane
