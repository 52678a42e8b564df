#pragma once
// Collection pages drawn alone from a scene, in place of the menu (record_panel's
// --collection-page): the open fish card (--card, with --pattern's colour chosen) and the sets page.

#include "ui/panel_frame.h"

namespace kelvane {

struct Scene;

// The fish card of the menu's open species, stacked from the area's top; an empty sheet when no
// card of a caught wild species is open.
PanelFrame draw_card_page(Scene& scene, const PanelRect& area);

// The sets page: its hint, then rows of set cards, or one compact line a set when the area is too
// short for a row of cards.
PanelFrame draw_sets_page(Scene& scene, const PanelRect& area);

}  // namespace kelvane
