#pragma once
// What a press in a recording asks of the game (by the --dwell pointer's rests and the --click
// clicks), carried out on the scene where a recording can show it: a few switches, a strike on a
// wild visitor, the cog's corner. Everything else is left undone and said on standard error, so a
// script that presses something a recording cannot show says so.

#include <string>

#include "menu/command.h"
#include "menu/menu_state.h"
#include "settings/settings.h"

namespace kelvane {

struct Scene;

// "--dwell or --click pressed Quit, which a recording leaves as it is", without the "kelvane: ".
std::string left_undone_sentence(const Command& command);

// Carries the command out on the scene, or says it is left undone, whoever runs the scene.
void apply_scene_command(Scene& scene, const Command& command);

// The tips switch flipped on the scene's settings (what the tips row shows).
void toggle_scene_tips(Scene& scene);

}  // namespace kelvane
