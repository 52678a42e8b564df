#pragma once
// The fish picker's column drawn alone from a scene (record_panel's --collection-page picker):
// the Aquarium's caught species under --hidden and --pick-filter.

#include "render/panel_frame.h"

namespace kelvane {

struct Scene;

PanelFrame draw_picker_page(Scene& scene, const PanelRect& area);

}  // namespace kelvane
