#pragma once
// The open page of the menu panel: which page it is, its head (title, tab rows), its items, their
// layout into a fixed head and pages that turn, and their drawing. Rebuilt from the menu state every
// frame.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "menu/page_draw.h"
#include "menu/page_items.h"
#include "menu/side_list.h"

namespace kelvane {

struct CastFish;
struct World;

// Every place and category of the side list, in its order, as tabs; their actions go into `actions`.
std::vector<PageTab> menu_tabs(PageActions& actions, std::span<const SideListEntry> entries);

// The place's own tabs in the order Dive, Grid, School, Themes, Tank, Items.
std::vector<PlaceTab> place_tabs(Place place);

// Those tabs as page tabs, each sending `SubTab` (1, tab); their actions go into `actions`.
std::vector<PageTab> place_tab_entries(PageActions& actions, Place place);

// The place's open tab: the menu state's when it belongs to the place, else the place's first.
PlaceTab open_place_tab(const MenuState& menu, Place place);

// Tabs flowed into compact `Tabs` rows between `left` and `right`; a tab never splits. Every row
// carries `selected`, a place in the same table as the tabs' actions.
std::vector<PageItem> flow_tabs(const Canvas& canvas, std::span<const PageTab> tabs, ActionRef selected, float left,
                                float right);

// The tab rows of the page's head: without the side list the menu tabs first, then the place tabs
// (Aquarium, Collection and Items; none for a place of one tab).
std::vector<PageItem> page_tab_rows(PageActions& actions, const Canvas& canvas, const MenuState& menu,
                                    const PanelInputs& in, float left, float right, bool side_list);

// How many cells of the body style's "0" fit the width (at least 1): what wrap_row_text cuts at.
std::size_t cells_in(const Canvas& canvas, float width);

// Text cut into lines of ⌊width / cell⌋ characters (at least 1) at single spaces, a word too long
// cut by characters; always at least one line.
std::vector<std::string> wrap_row_text(std::string_view text, std::size_t per_line);

// The page items after the head of About, Credits and Prestige; `credits` is the credits text.
std::vector<PageItem> about_items(PageActions& actions, const Canvas& canvas, float width);
std::vector<PageItem> credits_items(const Canvas& canvas, std::string_view credits, float width);
// Prestige counts on from the prestige record's `count` (none: no record).
std::vector<PageItem> prestige_items(PageActions& actions, const Canvas& canvas, std::optional<std::uint32_t> count,
                                     float width);

// The Lab page's rows as page items: each heading a `Heading`, each tool row a `LabTool`.
std::vector<PageItem> lab_items(const LabState& lab);

// The cast's named fish as the Agents page lists them: the world's school and agents' fish, leaving
// out wild visitors, a show's extra fish and Zazirav, in world order.
std::vector<CastFish> named_cast_fish(const World& world);

// The Agents page: "SCHOOLS · {n} fish" (or "Zazirav alone"), then each school's line and its fish.
// A fish whose species lies past the species table (from a school file or the agent link) is left
// out here, before any page item holds it.
std::vector<PageItem> agents_items(std::span<const CastFish> named);

// A scrolling page's body laid out in `view`: the placed body items (from `first_body` of `items`),
// the layout the drawing loop follows and the frame's scroll record. A pending jump to a band
// places the items from the top and scrolls the figures to the band's mark.
struct ScrollLayout {
  std::vector<PlacedItem> placed;
  PageLayout layout;
  ScrollRecord record;
};
ScrollLayout lay_out_scrolling(std::span<const PageItem> items, std::size_t first_body, const PanelRect& view,
                               const MenuState& menu);

// The tank's school as the Aquarium head's card shows it: each species once, in the order first
// met, leaving out wild visitors and Zazirav, and how many such fish swim.
struct SwimmingSchool {
  std::vector<PageFish> species;
  std::uint64_t fish = 0;
};
SwimmingSchool swimming_school(const World& world);

// Fills the frame with the open page: its sheet on `panel`, then its head and items; `named` is
// the cast's named fish, `swimming` the school the Aquarium head's card shows, `help` the labels'
// help texts.
void build_menu_page(Canvas& canvas, const PanelRect& panel, const MenuState& menu, const PanelInputs& in,
                     bool side_list, std::span<const CastFish> named = {}, const SwimmingSchool& swimming = {},
                     const HelpLookup& help = {});

}  // namespace kelvane
