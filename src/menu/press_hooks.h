#pragma once
// The presses whose handlers belong to other parts of the menu: the fish picker and the school
// editor (school_editor.h) and Zazirav's bubble. Each is called where its press lands; those still
// to come do nothing yet. Zazirav's are queued in the menu's presses for whoever holds his
// bubble's state (`apply_guide_press`).

#include <cstddef>

#include "menu/command.h"
#include "menu/menu_state.h"
#include "menu/pages/school_editor.h"
#include "school/world.h"

namespace kelvane {

// A click on Zazirav: his tour opens at its first page, where he swims.
void click_guide(MenuState& menu, const World& world, std::size_t fish);
// Zazirav asked for his tour from the menu.
void ask_guide(MenuState& menu, const World& world);
// A button of Zazirav's bubble: what it asks of the game (the menu on the collection, the tips
// answer, never asking to move, moving); its change to the bubble is queued.
MaybeCommand guide_button(MenuState& menu, GuideButton button);
// A click elsewhere starts closing an open glance card.
void start_closing_glance(MenuState& menu);

}  // namespace kelvane
