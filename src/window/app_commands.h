#pragma once
// What the player asks of the windowed game through the panel, the tray and the keys, carried out
// on the App: the settings stepped, recorded and saved with their live effect, the switches, the
// tabs the menu remembers, resets, and the run's own end. Commands the window does not own yet go
// to the scene's own handling, which carries out what it can and says the rest.

#include <cstdint>
#include <string>

#include "menu/command.h"
#include "settings/setting_id.h"

namespace kelvane {

struct App;

// Carries the command out; none does nothing.
void run_command(App& app, const MaybeCommand& command);

// The note at the middle of the tank, also said on standard error as "kelvane: {text}".
void show_note(App& app, std::string text);

// Records the `setting` event, brings the live game in step with the setting and saves.
void apply_setting(App& app, const SettingId& id);

// The fish count dial's next count: no chosen count gives the automatic 0; otherwise one rung of
// 5, 10, 20, 40, 80, 150, 300 up or down, a count at or past either end staying.
std::uint32_t step_fish_count(std::uint32_t count, bool chosen, Step step);

}  // namespace kelvane
