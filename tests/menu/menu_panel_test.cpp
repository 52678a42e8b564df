/*
 * Builds panel frames from a hand-set MenuState and a window's PanelInputs, then checks what each
 * frame holds: its hit regions, groups, sheets, glass rectangles and view key. No GPU is opened; a
 * frame is plain data that can be searched and compared. Building takes the menu as const, so a
 * test sets its state first, builds, changes it and builds again. The one state carried between
 * frames here is menu.motion.panel, which update_frame_lists fills from one frame and the next
 * build reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/panel_inputs_fixture.h"
#include "menu/link_summary.h"
#include "menu/menu_panel.h"
#include "menu/settings_rows.h"
#include "ui/panel_motion.h"
#include "visitors/props_art.h"
#include "visitors/lab_ideas.h"
#include "visitors/props.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::window;

// The world and the look are made anew on each call, so two frames in one test can differ only
// through the menu and the inputs.
PanelFrame build(const MenuState& menu, const PanelInputs& in) {
  const World world;
  LookState look;
  return build_menu_panel(world, menu, in, test::test_fonts(), look, glass_look_liquid);
}

// Compares the whole action, payload included: a MenuTab for Aquarium does not answer a search for
// the MenuTab of Lab.
bool has_region(const PanelFrame& frame, const PanelAction& action) {
  return std::ranges::any_of(frame.hits, [&](const HitRegion& h) { return (h.action == action); });
}

TEST(MenuPanel, ViewKeyNamesWhereTheMenuIs) {
  MenuState menu;
  menu.open = true;
  menu.place = Place::Collection;
  menu.place_tab = PlaceTab::Grid;
  // The place is the key's second word and the place tab its fourth; a closed menu has an empty
  // key.
  EXPECT_EQ(build(menu, window(800, 720)).view_key, "Settings Collection Window Grid 0");
  menu.open = false;
  EXPECT_EQ(build(menu, window(800, 720)).view_key, "");
}

TEST(MenuPanel, LabWhileOffShowsTheAquariumEverywhere) {
  MenuState menu;
  menu.open = true;
  menu.place = Place::Lab;
  const PanelFrame frame = build(menu, window(1200, 800));
  // The menu still says Lab, since building cannot change it; the key names the place that is
  // shown instead.
  EXPECT_EQ(frame.view_key, "Settings Aquarium Window Dive 0");
  // The side list's highlight is keyed to its first row and grouped under the open one: Aquarium's
  // (the page's tab row keeps its own slab beside it).
  ASSERT_EQ(std::ranges::count_if(frame.places, [](const PlacedControl& p) { return control_is<act::MenuTab>(p.group); }), 1);
  EXPECT_TRUE(std::ranges::any_of(frame.places, [](const PlacedControl& p) { return p.group == control_id(act::MenuTab{Place::Aquarium}); }));
  EXPECT_FALSE(has_region(frame, act::MenuTab{Place::Lab}));
}

TEST(MenuPanel, ClosedPanelMakesNoPanelPartsButTheMenuButtonGroup) {
  MenuState menu;
  menu.button.quick_open = true;
  const PanelFrame frame = build(menu, window(800, 720));
  EXPECT_FALSE(has_region(frame, act::MenuClose{}));
  EXPECT_FALSE(has_region(frame, act::MenuTab{Place::Aquarium}));
  EXPECT_TRUE(has_region(frame, act::HoverCog{}));
  EXPECT_TRUE(has_region(frame, act::QuickZone{}));
  EXPECT_EQ(std::ranges::count_if(frame.groups, [](const PanelGroup& g) { return g.kind == 3; }), 4);
}

// The quick fan is left marked open on purpose: the open panel has to hide it whatever that flag
// says.
TEST(MenuPanel, OpenPanelHidesTheMenuButtonGroupAndHasItsLayers) {
  MenuState menu;
  menu.open = true;
  menu.place = Place::Settings;
  menu.button.quick_open = true;
  const PanelFrame frame = build(menu, window(800, 720));
  EXPECT_FALSE(has_region(frame, act::HoverCog{}));
  EXPECT_FALSE(has_region(frame, act::QuickZone{}));
  EXPECT_TRUE(has_region(frame, act::MenuClose{}));
  ASSERT_EQ(frame.groups.size(), 2u);  // the page and the corner buttons
  for (const PanelGroup& g : frame.groups) {
    EXPECT_EQ(g.kind, 0);
    // Both layers have the same rectangle, 16 in from the right and bottom edges of the 800 x 720
    // window: 736 + 48 = 784 and 656 + 48 = 704. The sheet checked below ends at the same two
    // edges, 424 + 360 and 100 + 604.
    EXPECT_EQ(g.rect, (PanelRect{736, 656, 48, 48}));
  }
  ASSERT_FALSE(frame.sheets.empty());
  EXPECT_EQ(frame.sheets.back(), (PanelRect{424, 100, 360, 604}));
}

TEST(MenuPanel, ChestIsARegionOnlyWhileItemsAreOffered) {
  MenuState menu;
  std::optional<PropsState> floor{PropsState{}};
  PropsState& props = *floor;
  props.tank_width = 800;
  props.tank_height = 600;
  props.chest = ChestBody{};
  props.chest->stage = ChestStage::Resting;
  props.chest->x = 300;
  PropItem chest_item;
  chest_item.kind = PropItemKind::Chest;
  chest_item.x = 40;
  chest_item.y = 100;
  props.chest->items.push_back(chest_item);
  PanelInputs in = window(800, 600);
  // The inputs hold only the address of the floor, so it has to outlive every build that uses
  // them.
  in.floor = &floor;
  const bool chest = chest_rect(props, props_art()).has_value();
  EXPECT_TRUE(chest);
  EXPECT_EQ(has_region(build(menu, in), act::Run{command::Bait{{BaitAction::Kind::Grant}}}), chest);
  // The floor still holds the same chest here, so it is the offer alone that takes the region
  // away. It is a named object because the inputs keep its address.
  const BaitOffer no_bait{false, {}};
  in.bait = &no_bait;
  EXPECT_FALSE(has_region(build(menu, in), act::Run{command::Bait{{BaitAction::Kind::Grant}}}));
}

TEST(MenuPanel, FocusRingOnTheFocusedControlOnly) {
  MenuState menu;
  menu.open = true;
  menu.place = Place::Settings;
  menu.controls.focus = control_id(act::MenuClose{});
  PanelFrame frame = build(menu, window(800, 720));
  const auto glass = test::commands_of<cmd::GlassRect>(frame);
  // The ring is the last glass rectangle of the frame. Its radius of 26 is half its side of 52,
  // which makes it a full circle.
  EXPECT_EQ(glass.back().rect, (PanelRect{734, 42, 52, 52}));
  EXPECT_EQ(glass.back().rim_width, 2.0f);
  EXPECT_EQ(glass.back().radius, 26.0f);
  menu.controls.focus = control_id(act::Tile{9});  // no region carries it
  // The count comes from a second build whose focus matches no region: it has one glass rectangle
  // fewer, so the ring was the only thing the focus added.
  const std::size_t before = test::commands_of<cmd::GlassRect>(build(menu, window(800, 720))).size();
  EXPECT_EQ(before + 1, glass.size());
}

TEST(MenuPanel, FirstFrameOpensNothingAndTheFirstUpkeepLaysEveryGroupAtRest) {
  MenuState menu;
  menu.open = true;
  menu.place = Place::Settings;
  PanelFrame first = build(menu, window(800, 720));
  EXPECT_FALSE(first.openings_allowed);
  // Records the first frame's key, groups and places in the menu's motion state. The last build
  // below is allowed openings only because it reads that same menu.
  update_frame_lists(menu.motion.panel, first.view_key, first.groups, first.places, 1.0f / 30.0f, false);
  ASSERT_EQ(menu.motion.panel.regions.size(), 1u);  // the page's and the buttons' layers are one kind
  EXPECT_EQ(menu.motion.panel.regions[0].seconds, 0.9f);
  // A source equal to the rectangle leaves no distance to move, which is what being at rest means
  // here.
  EXPECT_EQ(menu.motion.panel.regions[0].source, menu.motion.panel.regions[0].rect);
  EXPECT_TRUE(build(menu, window(800, 720)).openings_allowed);
}


// A window too short for the side list (the first run's 1024 x 576): every tabbed page is as wide as
// the grid places, so the place and category tabs heading it stand where they stood on the last
// page, and each category's first page holds its own rows under the fixed tabs.
TEST(MenuPanel, WithoutTheSideListTheTabsStayAndEveryCategoryStartsWithItsRows) {
  const PanelInputs in = window(1024, 576);
  MenuState menu;
  menu.open = true;
  // Keeps the regions in the order the frame lists them, so tabs of two frames can be compared
  // index by index. SubTab serves other tab rows too, so its kind is looked at as well, after
  // action_is has shown that get_if will find one.
  const auto tab_regions = [](const PanelFrame& frame) {
    std::vector<HitRegion> tabs;
    for (const HitRegion& h : frame.hits)
      if (action_is<act::MenuTab>(h.action) ||
          (action_is<act::SubTab>(h.action) &&
           game_action(h.action).get_if<act::SubTab>()->choice.kind == SubTabChoice::Kind::Settings))
        tabs.push_back(h);
    return tabs;
  };
  // The yardstick for every category below, taken before the menu is moved to Settings.
  const std::vector<HitRegion> first = tab_regions(build(menu, in));
  ASSERT_GE(first.size(), 11u);
  menu.place = Place::Settings;
  // Walks the categories by number, so the enum has to run without gaps from 0; one numbered above
  // Advanced is not visited.
  for (std::uint8_t c = 0; c <= static_cast<std::uint8_t>(Category::Advanced); ++c) {
    menu.category = static_cast<Category>(c);
    const PanelFrame frame = build(menu, in);
    const std::vector<HitRegion> tabs = tab_regions(frame);
    ASSERT_EQ(tabs.size(), first.size()) << c;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      EXPECT_TRUE((game_action(tabs[i].action) == game_action(first[i].action))) << c;
      EXPECT_EQ(tabs[i].rect, first[i].rect) << c;
    }
    // The first page: the category's title, then rows whose controls answer a click.
    const auto row = std::ranges::count_if(frame.hits, [](const HitRegion& h) {
      // Whatever is not named here counts as a row's control. A new kind of region that belongs to
      // no row has to be added, or it could make a page without rows pass.
      return !action_is<act::MenuTab>(h.action) && !action_is<act::SubTab>(h.action) && !action_is<act::Panel>(h.action) &&
             !action_is<act::Help>(h.action) && !action_is<act::Search>(h.action) && !action_is<act::Reset>(h.action) &&
             !action_is<act::PageTurn>(h.action) && !action_is<act::HoverCog>(h.action) && !action_is<act::MenuClose>(h.action);
    });
    EXPECT_GE(row, 2) << c;
  }
}

// Every control the panel draws over a walk of its places, tabs, categories and sub-pages, in a
// wide and a narrow window: two controls share an id exactly when their actions are equal.
TEST(MenuPanel, ControlIdsDifferExactlyWhenTheActionsDiffer) {
  std::vector<HitRegion> seen;
  const auto visit = [&](const MenuState& menu, const PanelInputs& in) {
    // The loop's range is a member of the temporary frame, which keeps the whole frame alive until
    // the loop ends, so its regions can be moved out.
    for (HitRegion& h : build(menu, in).hits) seen.push_back(std::move(h));
  };
  SettingsRowsInput unlocked;
  unlocked.admin.kind = AdminKind::Unlocked;
  LabState lab;
  lab.on = true;
  const LinkSummary link{LinkLevel::Watch, {{1, "agent"}}};
  // Each window's inputs are a copy with their own menu. The closed panel is visited first, before
  // the lab, link and settings rows are pointed at, and nothing from the wide window's walk
  // reaches the narrow one.
  for (PanelInputs in : {window(1280, 900), window(1024, 576)}) {
    MenuState menu;
    menu.button.quick_open = true;
    menu.button.quick_timers = true;
    visit(menu, in);
    menu.open = true;
    in.lab = &lab;
    in.link = &link;
    in.settings_rows = &unlocked;
    for (const Place place : {Place::Aquarium, Place::Collection, Place::Items, Place::Agents, Place::Lab}) {
      menu.place = place;
      // Every tab is tried at every place, whether or not the two belong together.
      for (std::uint8_t t = 0; t <= static_cast<std::uint8_t>(PlaceTab::Items); ++t) {
        menu.place_tab = static_cast<PlaceTab>(t);
        visit(menu, in);
      }
    }
    menu.place = Place::Settings;
    for (std::uint8_t c = 0; c <= static_cast<std::uint8_t>(Category::Admin); ++c) {
      menu.category = static_cast<Category>(c);
      visit(menu, in);
    }
    for (const SettingsPage page : {SettingsPage::About, SettingsPage::Credits, SettingsPage::Prestige}) {
      menu.settings_page = page;
      visit(menu, in);
    }
    // Leaves the info pages again, so the report opens with the menu on Settings and the last
    // category walked, Admin.
    menu.settings_page = SettingsPage::Settings;
    menu.report.open = true;
    visit(menu, in);
  }
  // Guards the loops below, which would pass without checking anything if the walk had gathered no
  // regions. More than 500 regions means at least 125,250 pairs.
  ASSERT_GT(seen.size(), 500u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The id stored with the action must be the one computed afresh from it, or comparing stored
    // ids would say nothing about control_id.
    ASSERT_EQ(seen[i].action.id, control_id(game_action(seen[i].action))) << action_text(game_action(seen[i].action));
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      // Fails both ways: equal actions with different ids, and different actions sharing an id. A
      // control seen in several frames supplies the equal pairs.
      if ((game_action(seen[i].action) == game_action(seen[j].action)) != (seen[i].action.id == seen[j].action.id))
        FAIL() << action_text(game_action(seen[i].action)) << " and " << action_text(game_action(seen[j].action));
    }
  }
}

}  // namespace
}  // namespace kelvane
