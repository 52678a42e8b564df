#pragma once
// The scene's schools in the menu: the saved ones and its own.

#include "scene/scene_description.h"
#include "menu/menu_state.h"

namespace kelvane {

void set_up_scene_schools(MenuState& menu, const SceneDescription& options);

}  // namespace kelvane
