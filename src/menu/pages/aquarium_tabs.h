#pragma once
// The Aquarium place's Custom schools tab: the "New school" card, then a card for each saved school,
// in rows of as many cards as the width takes, or one compact row a card on a short page.

#include <span>
#include <vector>

#include "collection/collection_page.h"
#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "menu/page_items.h"
#include "school/schools.h"

namespace kelvane {

// The card grid's rows: "New school", then each saved school's card as `build_custom_school_cards`
// makes it, as many a row as the width takes.
std::vector<PageItem> custom_school_items(const MenuState& menu, const CollectionPage& page, float width);

// The cards of the compact form: each saved school in list order, then "New school". Before any
// aquarium is chosen no school swims and none counts as owned.
std::vector<SchoolCardEntry> build_custom_school_cards(const MenuState& menu, const CollectionPage& page);

// The tab's items: its one-line introduction, then the card rows when the view leaves them 152
// points, else one 48-point `CustomSchoolRow` a card.
std::vector<PageItem> custom_schools_tab(const Canvas& canvas, const MenuState& menu, const CollectionPage& page,
                                         float width, float view_height);

// The Sets tab's items: the finished-set hint while this run keeps a bait record, then the themed
// sets as rows of cards (`SetCards`, one or two a row) when the view leaves them a card's height,
// else one compact `SetCard` line a set.
std::vector<PageItem> sets_tab(const Canvas& canvas, const MenuState& menu, const PanelInputs& in,
                               const CollectionPage& page, float width, float view_height);

// A card as a compact row: "New school ›" opening the editor, or the saved school's name, its owned
// count and (with any owned) its Swim pill.
void draw_custom_school_row(Canvas& canvas, const PanelRect& rect, float left, float right, const SchoolCardEntry& card);

}  // namespace kelvane
