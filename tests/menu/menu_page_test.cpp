/*
 * Builds the menu's page content and checks it at two stages. Row functions such as page_tab_rows
 * and credits_items turn state into PageItems; draw_page_item and build_menu_page draw on a
 * Canvas, and the tests read texts, switches, hits and scroll back from its PanelFrame. Rows do
 * not hold their actions: an ActionRef points into a PageActions table, so a row's actions can be
 * read only with the table it was built with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/version.h"
#include "ui/canvas_fixture.h"
#include "menu/menu_page.h"
#include "species/species_table.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using K = PageItemKind;

std::vector<std::string> labels(const PageItem& row) {
  std::vector<std::string> out;
  for (const PageTab& tab : row.tabs) out.push_back(tab.label);
  return out;
}

// The label of the lit tab over all rows, or "" when none is lit.
std::string lit(const PageActions& actions, const std::vector<PageItem>& rows) {
  for (const PageItem& row : rows) {
    // The chosen action can be a separate entry from the tab's own, so the two are compared by
    // what they hold and not by reference. A row with nothing chosen gives null here and lights no
    // tab.
    const PanelAction* selected = find_action(actions, row.selected);
    for (const PageTab& tab : row.tabs)
      if (selected && *find_action(actions, tab.action) == *selected) return tab.label;
  }
  return "";
}

// The tab rows of `menu` and the label of their lit tab.
std::string lit_row(const Canvas& canvas, const MenuState& menu, bool side_list) {
  PageActions actions;
  return lit(actions, page_tab_rows(actions, canvas, menu, {}, 0, 512, side_list));
}

TEST(MenuPage, NarrowTabRowsLightTheOpenPlaceOrCategory) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  MenuState menu;
  menu.place = Place::Settings;
  menu.category = Category::Focus;
  EXPECT_EQ(lit_row(canvas, menu, false), "Focus");
  menu.settings_draft.search = "fish";
  EXPECT_EQ(lit_row(canvas, menu, false), "");
  menu.settings_draft.search.clear();
  menu.category = Category::Admin;
  // Admin has no tab of its own in this row, so Window is lit in its stead.
  EXPECT_EQ(lit_row(canvas, menu, false), "Window");

  menu.place = Place::Aquarium;
  menu.place_tab = PlaceTab::Compose;
  PageActions actions;
  // With the side list shown, the rows hold just the tabs of the open place, so a single row of
  // three is left.
  const std::vector<PageItem> wide = page_tab_rows(actions, canvas, menu, {}, 0, 512, true);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(labels(wide[0]), (std::vector<std::string>{"My fish", "Sets", "Custom schools"}));
  EXPECT_EQ(lit(actions, wide), "Custom schools");

  menu.place_tab = PlaceTab::Grid;  // another place's tab opens the place's first
  EXPECT_EQ(lit_row(canvas, menu, true), "My fish");

  menu.place = Place::Items;
  PageActions none;
  EXPECT_TRUE(page_tab_rows(none, canvas, menu, {}, 0, 512, true).empty());
  EXPECT_TRUE(none.list.empty()) << "a place of one tab makes no actions for a row it does not show";
}

TEST(MenuPage, TabsFlowIntoRowsAndNeverSplit) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  PageActions actions;
  const std::vector<PageTab> tabs = {{"Aquarium", add_action(actions, act::MenuTab{Place::Aquarium})},
                                     {"Collection", add_action(actions, act::MenuTab{Place::Collection})},
                                     {"Items", add_action(actions, act::MenuTab{Place::Items})}};
  // Added a second time for the chosen mark, which makes four entries for three tabs; flowing them
  // into rows passes references on.
  const ActionRef selected = add_action(actions, act::MenuTab{Place::Items});
  EXPECT_EQ(flow_tabs(canvas, tabs, selected, 0, 2000).size(), 1u);
  // No tab fits in 10, so each gets a row to itself rather than being cut.
  const std::vector<PageItem> rows = flow_tabs(canvas, tabs, selected, 0, 10);
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].tabs.size(), 1u);
    EXPECT_EQ(rows[i].tabs[0].action, tabs[i].action);
    EXPECT_EQ(rows[i].selected, selected) << "every row points at the one chosen action";
    EXPECT_TRUE(rows[i].compact);
  }
  EXPECT_EQ(actions.list.size(), 4u) << "flowing copies no action into the table";
}

TEST(MenuPage, WrapRowTextByCharacters) {
  EXPECT_EQ(wrap_row_text("", 5), (std::vector<std::string>{""}));
  // The break falls at the space, which is dropped; a word longer than the limit, as in the next
  // case, is cut every 3 characters.
  EXPECT_EQ(wrap_row_text("ab cd ef", 5), (std::vector<std::string>{"ab cd", "ef"}));
  EXPECT_EQ(wrap_row_text("abcdefg", 3), (std::vector<std::string>{"abc", "def", "g"}));
  // Characters, not bytes: "é" is two bytes and one character.
  EXPECT_EQ(wrap_row_text("ééééé", 2), (std::vector<std::string>{"éé", "éé", "é"}));
  // A limit of 0 still has to take a character, or the text would never be used up.
  EXPECT_EQ(wrap_row_text("a", 0), (std::vector<std::string>{"a"}));
}

TEST(MenuPage, CreditsLightSpeciesHeadingsAndHangTheirIndents) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  const std::string name(species_table()[0].display_name);
  // Four lines: a species name at the margin, the same name indented by one and ended by CRLF, a
  // long run that must wrap, and a last one. The name is a heading at the margin but not when
  // indented, and the carriage return is dropped. The wrapped part is indented by four, two more
  // than the line it continues.
  const std::string text = name + "\n " + name + "\r\n  " + std::string(300, 'x') + "\nlast";
  const std::vector<PageItem> items = credits_items(canvas, text, 400);
  ASSERT_GE(items.size(), 5u);
  EXPECT_TRUE(items[0].flag);
  EXPECT_EQ(items[0].text, name);
  EXPECT_FALSE(items[1].flag);
  EXPECT_EQ(items[1].text, " " + name);
  EXPECT_EQ(items[2].text.substr(0, 3), "  x");
  EXPECT_EQ(items[3].text.substr(0, 5), "    x");
  EXPECT_EQ(items.back().text, "last");
  EXPECT_TRUE(credits_items(canvas, "", 400).empty());
}

TEST(MenuPage, PrestigeHeadsTheRunAboutToBegin) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  auto heading = [&](std::optional<std::uint32_t> count) {
    PageActions actions;
    const std::vector<PageItem> items = prestige_items(actions, canvas, count, 500);
    return items[items.size() - 2].text;
  };
  EXPECT_EQ(heading(std::nullopt), "PRESTIGE 1");
  EXPECT_EQ(heading(2), "PRESTIGE 3");
  // The sum needs more than 32 bits: the largest count would otherwise wrap round to PRESTIGE 0.
  EXPECT_EQ(heading(4294967295u), "PRESTIGE 4294967296");
}

TEST(MenuPage, AboutSaysTheFishAreDrawnHere) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  PageActions actions;
  const std::vector<PageItem> items = about_items(actions, canvas, 500);
  EXPECT_EQ(items.front().text, "Kelvane");
  bool art = false;
  for (const PageItem& item : items) art = art || item.text == "Every fish is Kelvane's own pixel art.";
  EXPECT_TRUE(art);
  EXPECT_EQ(items[items.size() - 2].text, "fish credits");
  EXPECT_TRUE(is_action<act::Credits>(actions, items[items.size() - 2].action));
  EXPECT_EQ(items.back().text, "version " + std::string(kelvane_version));
}

CastFish fish(std::string group, std::string name, std::uint64_t species) {
  CastFish f;
  // The key is put together before name and group are moved out, after which their contents can no
  // longer be relied on.
  f.key = group + "/" + name;
  f.name = std::move(name);
  f.group = std::move(group);
  f.species = species;
  return f;
}

TEST(MenuPage, AgentsListTheSchoolsAndDropAnUnknownSpecies) {
  EXPECT_EQ(agents_items({}).front().text, "SCHOOLS · Zazirav alone");
  // Groups come in the order first met, reef before kelp, and c joins a under reef though b stands
  // between them. Species 5000 is unknown, so bad is neither listed nor counted: 3 fish, 2 of them
  // reef. One heading, two groups and three fish make six items.
  const std::vector<CastFish> named = {fish("reef", "a", 0), fish("kelp", "b", 1), fish("reef", "c", 2),
                                       fish("reef", "bad", 5000)};
  const std::vector<PageItem> items = agents_items(named);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].text, "SCHOOLS · 3 fish");
  EXPECT_EQ(items[1].kind, K::SchoolGroup);
  EXPECT_EQ(items[1].text, "reef");
  EXPECT_EQ(items[1].word, "2");
  EXPECT_EQ(items[2].text, "a");
  EXPECT_EQ(items[3].text, "c");
  EXPECT_EQ(items[4].text, "kelp");
  EXPECT_EQ(items[5].text, "b");
}

std::vector<std::string> texts(const PanelFrame& frame) {
  std::vector<std::string> out;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) out.push_back(t.text);
  return out;
}

bool has(const std::vector<std::string>& all, std::string_view text) {
  return std::ranges::find(all, text) != all.end();
}

TEST(MenuPage, TheTurnerCountsPagesAndAPageIndexPastTheEndShowsTheLast) {
  MenuState menu;
  menu.settings_page = SettingsPage::Prestige;
  // A panel 300 high is too low for the whole prestige page, which is what splits it into three.
  const PanelRect panel{0, 100, 560, 300};
  PanelFrame first;
  Canvas c1 = canvas_on(first);
  build_menu_page(c1, panel, menu, {}, true);
  ASSERT_EQ(first.page_count, 3u);  // RESETS and four lines; the fifth, STAYS and its three; PRESTIGE 3 and its button
  const std::string of = " of " + std::to_string(first.page_count);
  EXPECT_TRUE(has(texts(first), "1 of 3"));
  bool back = false, next = false;
  for (const HitRegion& hit : first.hits) {
    if (const auto* turn = game_action(hit.action).get_if<act::PageTurn>())
      (turn->step == Step::Back ? back : next) = true;
  }
  EXPECT_FALSE(back);
  EXPECT_TRUE(next);

  // An index past the end is drawn as the last page, so a page count that shrinks does not leave
  // the menu blank.
  menu.page = 99;
  PanelFrame last;
  Canvas c2 = canvas_on(last);
  build_menu_page(c2, panel, menu, {}, true);
  EXPECT_TRUE(has(texts(last), std::to_string(last.page_count) + of));
  EXPECT_TRUE(has(texts(last), "confirm") || has(texts(last), "begin again"));
}

TEST(MenuPage, ATierWithNoCaughtFishHasNoSchoolSwitch) {
  const PanelRect panel{0, 0, 560, 600};
  PageItem tier;
  tier.kind = K::TierHeader;
  tier.tier = 2;
  tier.total = 12;
  // Asking for the switch is not enough: count is still 0 here, so neither a switch nor a hit
  // region is made. With 3 of 12 caught below, both appear.
  tier.school_switch = true;
  PanelFrame none;
  Canvas c1 = canvas_on(none);
  PageActions actions;
  draw_page_item(c1, tier, actions, MenuState{}, panel, 100, 48);
  EXPECT_TRUE(none.switches.empty());
  EXPECT_TRUE(none.hits.empty());

  tier.count = 3;
  PanelFrame some;
  Canvas c2 = canvas_on(some);
  draw_page_item(c2, tier, actions, MenuState{}, panel, 100, 48);
  ASSERT_EQ(some.switches.size(), 1u);
  EXPECT_TRUE(has(texts(some), "school"));
  ASSERT_EQ(some.hits.size(), 1u);
  // Tier 2 in the item comes out as Rarity::Rare in the command.
  EXPECT_TRUE(some.hits[0].action == PanelAction(act::Run{command::Group{{GroupKey::Kind::Tier, Rarity::Rare}}}));
}

TEST(MenuPage, AGroupToggleIsOnWhenAllItsMembersAre) {
  const PanelRect panel{0, 0, 560, 600};
  PageItem group;
  group.kind = K::GroupToggle;
  group.tier = 5;
  // A count equal to the total is what turns the switch on; tier 5 is the group labelled
  // originals.
  group.count = 5;
  group.total = 5;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  PageActions actions;
  draw_page_item(canvas, group, actions, MenuState{}, panel, 0, 32);
  ASSERT_EQ(frame.switches.size(), 1u);
  EXPECT_TRUE(frame.switches[0].on);
  EXPECT_TRUE(has(texts(frame), "originals"));
  EXPECT_TRUE(has(texts(frame), "5 of 5"));
}

TEST(MenuPage, ScrollingTabsLeaveAScrollRecordAndTurningPagesNone) {
  const PanelRect panel{0, 100, 560, 500};
  MenuState menu;
  menu.place = Place::Collection;
  menu.place_tab = PlaceTab::Grid;
  PanelFrame grid;
  Canvas c1 = canvas_on(grid);
  build_menu_page(c1, panel, menu, {}, true);
  ASSERT_TRUE(grid.scroll.has_value());
  // No fish are given, so there is nothing to scroll and the furthest offset is 0, but the record
  // is still left: it marks the tab as one that scrolls instead of turning pages.
  EXPECT_EQ(grid.scroll->largest, 0);
  EXPECT_EQ(grid.page_count, 1u);
  EXPECT_TRUE(has(texts(grid), "Collection"));

  menu.place = Place::Aquarium;
  menu.place_tab = PlaceTab::Themes;
  PanelFrame sets;
  Canvas c2 = canvas_on(sets);
  build_menu_page(c2, panel, menu, {}, true);
  EXPECT_FALSE(sets.scroll.has_value());
}

}  // namespace
}  // namespace kelvane
