#pragma once
// What the player asks of the windowed game through the panel, the tray and the keys, carried out
// on the App: the settings stepped, recorded and saved with their live effect, the switches, the
// tabs the menu remembers, resets, and the run's own end. Commands the window does not own yet go
// to the scene's own handling, which carries out what it can and says the rest.

#include <cstdint>
#include <span>
#include <string>

#include "base/error.h"
#include "menu/command.h"
#include "window/run_window.h"  // restart_request
#include "settings/admin.h"
#include "settings/setting_id.h"

namespace kelvane {

struct App;

// Carries the command out; none does nothing.
void run_command(App& app, const MaybeCommand& command);

// The note at the middle of the tank, also said on standard error as "kelvane: {text}".
void show_note(App& app, std::string text);

// The settings saved (a failure is said and the change kept in memory), and the panel's and the
// tank's copies of them brought in step.
void settings_changed(App& app);

// The scene takes the App's settings as they stand: the panel's copy, the look, the tank's opacity,
// sizes, pace and shows, the glass being edited and the player's schools. Once, when the scene is
// made; each command then keeps its own part in step.
void bring_scene_to_settings(App& app);

// Zazirav's buttons pressed on the panel since the last step carried out, the tenth-catch step
// and the "theme done" line (the first of `themes`, the names of the sets the step's first such
// catch completed) after a step that `caught` a wild visitor, and what he learnt (the tips answer,
// the hints said, the notices and the tenth-catch step) kept in the settings and saved when it
// changed.
void keep_guide_answers(App& app, bool caught, std::span<const std::string> themes = {});

// Records the `setting` event, brings the live game in step with the setting and saves.
void apply_setting(App& app, const SettingId& id);

// The fish count dial's next count: no chosen count gives the automatic 0; otherwise one rung of
// 5, 10, 20, 40, 80, 150, 300 up or down, a count at or past either end staying.
std::uint32_t step_fish_count(std::uint32_t count, bool chosen, Step step);

}  // namespace kelvane
