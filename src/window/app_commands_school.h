#pragma once
// The App's commands on what swims: which species hide, how many of each swim, the aquarium and
// the player's own schools, the tank's fish count, figures and the landing bubble. Each stores
// what belongs in the settings and lets the tank's cast and school source catch up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/command.h"
#include "menu/cards/picker_entries.h"

namespace kelvane {

struct App;
struct World;

// The tank follows the settings' hidden list and school counts: the cast's allowed species and
// counts, and an aquarium source's members, looked at again at the next step.
void refresh_aquarium(App& app);

// The window has the focus again: the caught school and the cast are made anew from the settings
// and the run's collection (a brought visitor's catch, never saved, counts too), the live source
// takes them with the player's own and saved schools, and the roster follows at once.
void refresh_school(App& app);

// A hide edit's answer stored: none (refused) becomes the menu's edit note `tried` and changes
// nothing; an unchanged list does nothing; a new one is saved and the tank follows it.
void apply_hidden_edit(App& app, std::optional<std::vector<std::string>> hidden, const Command& asked);

// The most of a species a school may hold: its caught count over all its colours, at least 1 and
// at most 80.
std::uint64_t school_count_bound(const App& app, std::uint64_t species);

void each_command(App& app, const command::Each& each);
void keep_command(App& app, const command::Keep& keep);
void aquarium_command(App& app, const AquariumKind& choice);
void own_command(App& app);

// The fish count dial: a chosen count steps along its ladder and a made-up school takes the new
// size; then the world takes the pace and sizes. Nothing when the tank has no fish dial.
void fish_dial(App& app, Step step);

// A figure in the open water beside the panel.
void show_command(App& app, const ShowFigure& figure);

}  // namespace kelvane
