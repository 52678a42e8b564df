#pragma once
// The Items place: the worm kinds shown, the chosen one, the buttons that put a worm to use, the
// compact worm rows, the worm in use's status rows and the page's items, as one worm picker on a
// wide, tall enough page or one row a kind.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menu_state.h"
#include "menu/page_items.h"
#include "menu/panel_action.h"
#include "visitors/bait.h"

namespace kelvane {

// What a kind lures, as the rows say it ("any fish" for Plain).
std::string_view worm_luring(WormKind kind);

// The kinds held or in use, in kind order; Plain alone when that leaves none.
std::vector<WormKind> usable_worm_kinds(const BaitView& bait);

// The menu's chosen kind when it is usable, else the first usable kind.
WormKind chosen_worm_kind(const BaitView& bait, WormKind selected);

struct WormButton {
  std::string label;
  PanelAction action;
};

// "use", then "use as plain" for every kind but Plain; none before the first visitors have come,
// with none of the kind held, or while a worm is in use.
std::vector<WormButton> worm_buttons(const BaitView& bait, WormKind kind);

// One `WormRow` a kind, in the order given: "{kind} worm", "{n} held, luring {what}", its buttons
// (the item's `tabs`) and the kind (the item's `variant`).
std::vector<PageItem> worm_rows(PageActions& actions, const BaitView& bait, std::span<const WormKind> kinds);

// "lasts" "10 visits", then "in use": "none", or "{kind}, {n} left · {countdown}".
std::vector<PageItem> worm_status_rows(const BaitView& bait, bool clock_running);

// The chosen kind's detail: luring, its rule line, the status rows, "held {n}" with its buttons and
// the page's notes.
std::vector<PageItem> worm_detail_items(PageActions& actions, const BaitView& bait, WormKind chosen,
                                        bool clock_running);

// The worm picker's height for the detail items and the number of kinds it lists.
float bait_picker_height(std::span<const PageItem> detail, std::size_t kinds);

// The Items page's body for a content `width` and a body `view` height: one `BaitPicker` (its
// detail items in `detail`) from 600 points wide when the view holds it, else one row a kind, the
// status rows and the notes, from the inputs' bait view. Nothing while bait is off this run.
std::vector<PageItem> items_page_items(PageActions& actions, const MenuState& menu, const PanelInputs& in, float width,
                                       float view);

}  // namespace kelvane
