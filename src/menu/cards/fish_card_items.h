#pragma once
// The open fish card as page items: one `FishCard` item a row of the laid-out card, each sharing the
// card's tile details, and the card's items for the menu (none when its species is not found).

#include <optional>
#include <span>
#include <vector>

#include "collection/collection_page.h"
#include "collection/tile_details.h"
#include "menu/cards/fish_card.h"
#include "menu/menu_state.h"
#include "menu/page_items.h"

namespace kelvane {

std::vector<PageItem> fish_card_items(const TileDetails& details, std::span<const CardRow> rows);

// The card of `menu.card` laid out for the width and view height, with the start-overs the prestige
// record counts; none when it is not found.
std::optional<std::vector<PageItem>> open_card_items(const Canvas& canvas, const MenuState& menu,
                                                     const CollectionPage& collection,
                                                     std::optional<std::uint32_t> start_overs, float width,
                                                     float view);

// Whether `menu.card` names a card the collection can show: a card asked for a fish not caught
// leaves the tab's own page as it was.
bool open_card_found(const MenuState& menu, const CollectionPage& collection);

}  // namespace kelvane
