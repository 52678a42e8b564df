#pragma once
// The recording's schools in the menu: --saved, --own, --counts, --edit (a warning past the saved
// schools) and --save-name typed into the Compose page's name box as keys are.

#include "scene/scene_description.h"
#include "menu/menu_state.h"

namespace kelvane {

void set_up_scene_schools(MenuState& menu, const SceneDescription& options);

}  // namespace kelvane
