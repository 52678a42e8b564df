#pragma once
// What a press in a recording asks of the game (by the --dwell pointer's rests and the --click
// clicks), carried out on the scene where a recording can show it: a few switches, a strike on a
// wild visitor, the cog's corner and the glass settings' copy and paste over a clipboard of the
// scene's own. Everything else is left undone and said on standard error, so a script that presses
// something a recording cannot show says so.

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/option_values.h"
#include "menu/command.h"
#include "menu/menu_state.h"
#include "settings/settings.h"

namespace kelvane {

struct Scene;

struct SceneCommands {
  std::deque<Click> clicks;              // --click at scene times (S + warm-up), earliest first
  std::optional<std::string> clipboard;  // the glass line the last copy left; read, never emptied, by a paste
};

// The clicks at their scene times, sorted by time (clicks at one time keep their order).
std::deque<Click> scheduled_clicks(std::span<const Click> clicks, double warmup);

// Whether the first click is due at the scene clock.
bool click_due(const SceneCommands& commands, double clock);

// "--dwell or --click pressed Quit, which a recording leaves as it is", without the "kelvane: ".
std::string left_undone_sentence(const Command& command);

// Carries the command out on the scene, or says it is left undone, whoever runs the scene.
void apply_scene_command(Scene& scene, const Command& command);

// The tips switch flipped on the scene's settings (what the tips row shows).
void toggle_scene_tips(Scene& scene);

}  // namespace kelvane
