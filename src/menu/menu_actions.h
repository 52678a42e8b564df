#pragma once
// What pressing a control does to the menu: `carry_out_action` applies a pressed action (or a click
// on the tank, with no action) to the menu state and names the command the game then carries out.
// Only `press_action` calls it. Actions that cannot be undone, or that send the player out of the
// program, arm a `Confirmation` instead, carried out by `confirm_pending` when "yes" is pressed.

#include <optional>

#include "menu/command.h"
#include "menu/menu_state.h"
#include "school/world.h"
#include "menu/panel_action.h"

namespace kelvane {

// Applies the action at the pointer (the panel and the tank share points). Any press ends a key
// capture and takes away the waiting confirmation: only Confirm(Yes) then carries it out.
MaybeCommand carry_out_action(MenuState& menu, std::optional<PanelAction> action, PanelPoint at,
                              const World& world, const PanelInputs& in);

// Whether pressing the action does anything: every action but the ones that only mark a place (the
// cog's fan zone, a help marker, the panel's glass).
bool press_acts(const PanelAction& action);

// What "yes" does for a taken confirmation. A download link is opened only when it is an
// https:// link: it comes from the network. `in` is what the panel pressed read beside the menu state.
MaybeCommand confirm_pending(MenuState& menu, const PanelInputs& in, Confirmation confirmation);

// A confirmation armed by the action at the anchor; none for an action that never asks. `resting`:
// the pointer rested on it (then also a Run of HideAdmin or ForgetAdmin, PrestigeConfirm, Record and a
// school's Delete ask, which a click carries out at once).
std::optional<Confirmation> confirmation_for(const PanelAction& action, PanelPoint anchor, bool resting);

// A Lab page's setting press the menu queued, carried out on the lab whose settings the page shows
// (its preset, legend ring, murmuration override and idea switches).
void apply_lab_press(LabState& lab, const LabAction& press);

// An item of the quick fan under the cog.
MaybeCommand quick_item(MenuState& menu, QuickItem item);

// The aquarium that swims, as the menu knows it: a command only when it changes. Nothing while
// the roster has not told the menu which swims.
MaybeCommand choose_aquarium(MenuState& menu, AquariumMember member, std::uint64_t value);

// The menu's open-close switch: either way the key capture ends, the quick fan closes, the
// history, the search text and the compose draft go, the info page and the report form close, the
// page goes back to 0 (the scrolling tabs to their top) and the focus is dropped.
void toggle_menu(MenuState& menu);

// The glass dials as they are when nothing was changed: the captain preset and the lens off.
Style default_glass(const Style& current);

}  // namespace kelvane
