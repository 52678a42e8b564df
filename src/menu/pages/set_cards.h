#pragma once
// The collection's sets page: the themed sets with the player's progress, as rows of cards (one or
// two to a row) or, on a page too short for a row of cards, as one compact line each; and the pill
// button that makes a set the aquarium, which the custom schools page shares.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "collection/collection.h"
#include "collection/set_rows.h"
#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "menu/panel_action.h"

namespace kelvane {

// The hint the page writes above the sets.
inline constexpr std::string_view set_page_hint = "Finish a set: 1 worm, of any kind.";

// Every built-in set's row in table order, over the school's owned species, the
// collection's first catches and the menu's aquarium choice; `local_offset` gives the local-time
// offset of a Unix time (none: dates in UTC).
std::vector<SetRow> list_sets(const MenuState& menu, std::span<const std::uint64_t> owned, const Collection& collection,
                              const std::function<std::int64_t(std::int64_t)>& local_offset);

// A card's width on a page this wide: half the page less 6 from 812 points on, else the page.
float set_card_width(float page_width);

// How many cards share a row on a page this wide: 2 from 812 points on, else 1.
std::size_t set_cards_per_row(float page_width);

// The height of one row of cards: room for the largest set's 16 members.
float set_grid_height(float page_width);

// One row of cards from (left, top), each next one a card width and 12 further right.
void build_set_cards(Canvas& canvas, float left, float top, float page_width, std::span<const SetRow> rows);

// One set as a compact line in `rect`, its text from `text_left` and its button ending at `right`.
void draw_set_card(Canvas& canvas, const PanelRect& rect, float text_left, float right, const SetRow& row);

// A pill button with a centred label, accented while `active`.
void draw_set_card_frame(Canvas& canvas, const PanelRect& rect, std::string_view label, bool active,
                         const PanelAction& action);

}  // namespace kelvane
