#pragma once
// The school editor's and the fish picker's actions on the menu state: picking fish into the own
// school or a saved school's draft, their counts, saving, naming, deleting and swimming a saved
// school, and the picker's search, chips and whole shelves in or out of the tank.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "menu/command.h"
#include "menu/menu_state.h"
#include "menu/cards/picker_entries.h"
#include "school/schools.h"

namespace kelvane {

// The most fish of a species a school takes: its caught count up to 80, or 1 if never caught.
std::uint64_t school_count_limit(const SchoolView& view, std::uint64_t species);

// The list the editor changes: the draft of a saved school, else the own school.
const std::vector<SchoolMember>& working_school(const MenuState& menu);

// The list without `species`, then with it at `count` (up to 80) unless that is 0, in species
// order; the list may hold any number of species.
std::vector<SchoolMember> set_school_count(std::span<const SchoolMember> list, std::uint64_t species,
                                           std::uint64_t count);

// A depth, origin or rarity chip goes if on, else comes on; In and Out go whatever their value.
void toggle_chip(std::vector<PickChip>& chips, PickChip chip);

// Adds the own school under the cleaned name (or the next free "School n"); refused with 12 saved
// schools or an empty school.
bool save_own_school(std::vector<SavedSchool>& saved, std::span<const SchoolMember> own, std::string_view name);

// School `index` takes `fish` and, when the cleaned name is not empty, that name; refused past the
// list or with no fish.
bool update_saved_school(std::vector<SavedSchool>& saved, std::uint64_t index, std::string_view name,
                         std::span<const SchoolMember> fish);

// Opens saved school `index` on a draft in the Compose tab.
MaybeCommand edit_saved_school(MenuState& menu, std::uint64_t index);

// Saves the own school as a new saved school, or the draft back into its saved school.
MaybeCommand save_school(MenuState& menu);

// The editor's Save as the player presses it (its button, or Enter in the name box): `save_school`,
// and when every place for a saved school is taken, the panel's note over the tank of `width` by
// `height` points says so.
MaybeCommand press_save(MenuState& menu, float width, float height);

// The school editor's handler of a school action. A species picked in takes the count the cast
// remembers for it, else its fish in the tank (the collection page's school), within its caught
// limit; what it reads beside the menu state comes through `in`.
MaybeCommand school_action(MenuState& menu, const PanelInputs& in, const SchoolAction& action);

// Works out what the editor reads before the panel is built: each species' caught count, and the
// species the picker shows in the Aquarium and while a school is edited (over the menu's picker and
// the school being composed).
void refresh_school_view(SchoolView& view, const MenuState& menu, const Cast& cast, const CollectionPage& page);

// The fish picker's handler of a picker action over the menu's picker state.
MaybeCommand picker_action(MenuState& menu, const PanelInputs& in, const PickerAction& action);

// The control a swim change came from, where its refusal is shown: Many's `from`, a species' own
// switch (Pick) or a group row (Group); none for any other command.
std::optional<SwimTarget> swim_target(const Command& command);

// A swim change that would have left no caught species swimming was refused: the picker says so
// under the control that asked, until the next press; a single species' own control (its card's
// switch or school count, a tile) has no room for it, so the panel's note over the tank of `width`
// by `height` points says it.
void note_refused_swim(MenuState& menu, const Command& command, float width, float height);

}  // namespace kelvane
