#pragma once
// Where the menu is and how a press moves it: the location snapshot behind the NavBack button, the
// history of at most 8 of them, and the moves between places, tabs, pages and fish cards.

#include <cstdint>
#include <optional>
#include <vector>

#include "collection/collection_page.h"
#include "menu/card_order.h"
#include "menu/command.h"
#include "menu/menu_state.h"
#include "school/world.h"
#include "menu/panel_action.h"

namespace kelvane {

inline constexpr std::size_t history_limit = 8;

// The menu's location now (the open flag is not part of it).
Location location_of(const MenuState& menu);

// Same place, info page, report form and card open or not, and same category or tab where the
// place has them; the page, the scroll and which card is open do not count.
bool same_location(const Location& a, const Location& b);

// Records a move from `before` to `after`: nothing when they are the same location; a move back
// to the newest entry's location removes it; otherwise `before` is appended, the oldest dropped
// past 8.
void push_history(std::vector<Location>& history, const Location& before, const Location& after);

// Every press goes through here: the press flare starts, the action is carried out and, while the
// menu stays open, the move is recorded in the history (NavBack records none). `in` is what the
// panel that was pressed read beside the menu state.
MaybeCommand press_action(MenuState& menu, std::optional<PanelAction> action, PanelPoint at, const World& world,
                          const PanelInputs& in);

// Opens the menu on the place (opening it first when closed); its tab is kept when it belongs to
// the place, else the place's first tab.
Command open_menu_place(MenuState& menu, Place place);

// Settings with a category, or the place a tab belongs to with that tab.
void set_sub_place(MenuState& menu, const SubTabChoice& choice);

// Closes the menu; the place, tab and category stay for the next opening.
void close_menu(MenuState& menu);

// Back to the newest history entry; none with an empty history.
MaybeCommand nav_back(MenuState& menu);

// The lists the fish cards step through, from the collection page as the menu shows it: every wild
// species tier by tier in the grid's sort (`entries`, with its catches) and the dive's order.
void refresh_card_order(CardOrder& order, const CollectionPage& page, CollectionSort sort);

// Opens the fish card of a species of the collection; none when the cards' order (`card_order` of
// the inputs) holds no entry of it.
MaybeCommand open_card(MenuState& menu, const PanelInputs& in, std::uint64_t species);
// The same from a glance card: the menu opens whether or not the species was found.
MaybeCommand glance_card(MenuState& menu, const PanelInputs& in, std::uint64_t species);
// The card of the previous or next caught species, wrapping; none without an open card.
MaybeCommand step_card(MenuState& menu, const PanelInputs& in, Step step);
// One page on, or back but not below 0, and not past `count` - 1 (0 counts as 1).
void turn_page(MenuState& menu, Step step, std::uint64_t count);

// The scrolling tabs start from their top: Dive, Grid, School and Compose.
bool scrolls_from_top(PlaceTab tab);
// The scroll at the top and no glide or step waiting.
void reset_scroll(MenuState& menu);
// The school being composed is dropped.
void drop_compose_draft(MenuState& menu);
// The place a tab belongs to.
Place place_of_tab(PlaceTab tab);

// The open place (Items, Agents or Lab) is no longer offered: the menu goes back to the Aquarium,
// keeping the Compose, Tank, Themes or School page, else on School with the side list at its top.
// What is offered is what the panel reads in `in` (the link's agents, the bait record).
void leave_missing_place(MenuState& menu, const PanelInputs& in);

}  // namespace kelvane
