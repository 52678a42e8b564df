/*
 * Follows a menu through its places, tabs, cards and pages, by press_action or by calling the
 * navigation functions directly. A move to another place or tab records where the menu was in
 * menu.history, and NavBack takes the newest entry off and returns the command for the place it
 * lands on. The history keeps at most eight entries, and closing the menu empties it. Scrolling,
 * turning pages and stepping between cards leave it alone.
 */
#include "menu/menu_navigation.h"
#include "menu/panel_action.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

Command settings_tab(Category c) { return command::SubTab{{SubTabChoice::Kind::Settings, c}}; }
// Kind::Collection serves the aquarium's tabs as well; for this kind the tab decides where the
// menu goes, not the category.
Command collection_tab(PlaceTab t) { return command::SubTab{{SubTabChoice::Kind::Collection, Category::Window, t}}; }

MaybeCommand press(MenuState& menu, PanelAction action, const CardOrder& cards = {}) {
  PanelInputs in;
  in.cards = &cards;
  return press_action(menu, std::move(action), {}, World{}, in);
}

PanelAction category(Category c) { return act::SubTab{{SubTabChoice::Kind::Settings, c}}; }

MenuState open_on_settings() {
  MenuState menu;
  open_menu_place(menu, Place::Settings);
  return menu;
}

// The refusal notice shows until the next press of any control, a press with no control keeps it.
TEST(PressAction, APressClearsTheRefusalNotice) {
  for (const bool on_a_control : {true, false}) {
    MenuState menu = open_on_settings();
    menu.school.picker.refused_target = SwimTarget{SwimTargetKind::Shown, 0};
    press_action(menu, on_a_control ? std::optional<PanelAction>(category(Category::Focus)) : std::nullopt, {},
                 World{}, PanelInputs{});
    EXPECT_EQ(menu.school.picker.refused_target.has_value(), !on_a_control) << on_a_control;
  }
}

TEST(History, NavBackWithNothingBehindChangesNothing) {
  MenuState menu = open_on_settings();
  EXPECT_FALSE(press(menu, act::NavBack{}));
  EXPECT_EQ(menu.place, Place::Settings);
}

TEST(History, GoingToBAndBackToALeavesItAsItWas) {
  MenuState menu = open_on_settings();
  // The menu opened on Window, so Window is the entry recorded here. Going back there by its own
  // tab takes that entry off again instead of adding a second one.
  press(menu, category(Category::Focus));
  ASSERT_EQ(menu.history.size(), 1u);
  press(menu, category(Category::Window));
  EXPECT_TRUE(menu.history.empty());
}

TEST(History, NineMovesKeepTheNewestEight) {
  MenuState menu = open_on_settings();
  const Category walk[] = {Category::Appearance, Category::School, Category::Murmurations,
                           Category::Catching,   Category::Focus,  Category::Zazirav,
                           Category::Performance, Category::Advanced, Category::Window};
  // The nine moves leave nine categories behind, Window first and Advanced last; the cap drops
  // Window. NavBack then takes Advanced, leaving seven.
  for (const Category c : walk) press(menu, category(c));
  ASSERT_EQ(menu.history.size(), 8u);
  EXPECT_EQ(menu.history.front().sub->category, Category::Appearance);  // Window's entry is gone
  EXPECT_EQ(press(menu, act::NavBack{}), settings_tab(Category::Advanced));
  EXPECT_EQ(menu.category, Category::Advanced);
  EXPECT_EQ(menu.history.size(), 7u);
}

TEST(History, TurningPagesScrollingAndSteppingCardsAddNothing) {
  MenuState menu = open_on_settings();
  const CardOrder cards{{{3, 1}, {9, 2}}, {3, 9}};
  press(menu, act::Tile{3}, cards);
  // Counted after the card opens, because opening one may itself add an entry.
  const std::size_t after_card = menu.history.size();
  press(menu, act::PageTurn{Step::Next}, cards);
  press(menu, act::Scroll{Step::Next}, cards);
  press(menu, act::CardStep{Step::Next}, cards);
  EXPECT_EQ(menu.card, 9u);
  EXPECT_EQ(menu.history.size(), after_card);
}

TEST(History, NavBackRestoresTheLocationAndItsScroll) {
  MenuState menu;
  open_menu_place(menu, Place::Collection);
  menu.scroll.at = 120.0f;
  menu.page = 2;
  press(menu, act::MenuTab{Place::Settings});
  EXPECT_EQ(press(menu, act::NavBack{}), collection_tab(PlaceTab::Dive));
  EXPECT_EQ(menu.place, Place::Collection);
  EXPECT_EQ(menu.scroll.at, 120.0f);
  // Position and target come back equal, so no scrolling is left to do.
  EXPECT_EQ(menu.scroll.target, 120.0f);
  EXPECT_EQ(menu.page, 2u);
}

TEST(OpenMenuPlace, APlaceKeepsItsOwnTabElseTakesItsFirst) {
  // Tabs belong to a place: School, Compose and Themes to the aquarium, Dive and Grid to the
  // collection. A tab of the place being opened is kept, otherwise the place's first is taken.
  // Settings has none of these, so Grid stays untouched.
  const struct {
    PlaceTab before;
    Place place;
    PlaceTab after;
  } cases[] = {
      {PlaceTab::Dive, Place::Aquarium, PlaceTab::School},    {PlaceTab::Grid, Place::Collection, PlaceTab::Grid},
      {PlaceTab::Grid, Place::Settings, PlaceTab::Grid},      {PlaceTab::Themes, Place::Collection, PlaceTab::Dive},
      {PlaceTab::Compose, Place::Aquarium, PlaceTab::Compose}, {PlaceTab::Dive, Place::Items, PlaceTab::Items},
  };
  for (const auto& c : cases) {
    MenuState menu;
    menu.place_tab = c.before;
    EXPECT_EQ(open_menu_place(menu, c.place), Command{command::MenuTab{c.place}});
    EXPECT_TRUE(menu.open);
    EXPECT_EQ(menu.place, c.place);
    EXPECT_EQ(menu.place_tab, c.after);
  }
}

TEST(OpenMenuPlace, TheAquariumKeepsADraftBeingComposedAndTheCollectionDropsIt) {
  MenuState menu;
  open_menu_place(menu, Place::Aquarium);
  set_sub_place(menu, {SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Compose});
  menu.school.compose.fish = std::vector<SchoolMember>{{1, 1}, {2, 1}};
  // Pressing the place that is already open keeps the draft; the move to the collection is what
  // drops it.
  press(menu, act::MenuTab{Place::Aquarium});
  ASSERT_TRUE(menu.school.compose.fish);
  EXPECT_EQ(menu.school.compose.fish->size(), 2u);
  press(menu, act::MenuTab{Place::Collection});
  EXPECT_FALSE(menu.school.compose.fish);
}

TEST(Cards, ATileOpensOnGridFromTheSchoolTabAndStaysOnThemes) {
  MenuState menu;
  const CardOrder cards{{{3, 1}}, {}};
  open_menu_place(menu, Place::Aquarium);
  EXPECT_EQ(press(menu, act::Tile{3}, cards), collection_tab(PlaceTab::Grid));
  EXPECT_EQ(menu.place, Place::Collection);
  EXPECT_EQ(menu.place_tab, PlaceTab::Grid);
  // Themes is a tab of the aquarium, so this call moves the menu there, and the tile then opens
  // its card in place instead of going to Grid.
  set_sub_place(menu, {SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Themes});
  press(menu, act::Tile{3}, cards);
  EXPECT_EQ(menu.place, Place::Aquarium);
  EXPECT_EQ(menu.place_tab, PlaceTab::Themes);
  EXPECT_EQ(menu.card, 3u);
  EXPECT_FALSE(press(menu, act::Tile{50}, cards));  // not in the collection
}

TEST(Cards, CardStepWrapsOverTheCaughtAndDoesNothingWithoutACard) {
  MenuState menu;
  // The second number is how many are caught: 4 has 0, so stepping goes from 9 to 3 and back to 9,
  // passing it over.
  const CardOrder cards{{{3, 1}, {4, 0}, {9, 2}}, {}};
  open_menu_place(menu, Place::Collection);
  set_sub_place(menu, {SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Grid});
  EXPECT_FALSE(press(menu, act::CardStep{Step::Next}, cards));
  press(menu, act::Tile{9}, cards);
  press(menu, act::CardStep{Step::Next}, cards);
  EXPECT_EQ(menu.card, 3u);  // 4 is only seen
  press(menu, act::CardStep{Step::Back}, cards);
  EXPECT_EQ(menu.card, 9u);
}

TEST(Cards, AGlanceOpensTheMenuEvenForASpeciesItDoesNotKnow) {
  MenuState menu;
  // The inputs hold no cards, so 77 is unknown: no command comes back, yet the menu opens.
  EXPECT_FALSE(glance_card(menu, PanelInputs{}, 77));
  EXPECT_TRUE(menu.open);
}

TEST(Pages, PageTurnBackOnTheFirstPageStaysAndTheCountCapsNext) {
  MenuState menu;
  turn_page(menu, Step::Back, 5);
  EXPECT_EQ(menu.page, 0u);
  // Two pages are indexes 0 and 1, so the second Next stays on 1. A count of 0 has no last index,
  // and the page goes to 0 rather than below it.
  turn_page(menu, Step::Next, 2);
  turn_page(menu, Step::Next, 2);
  EXPECT_EQ(menu.page, 1u);
  turn_page(menu, Step::Next, 0);
  EXPECT_EQ(menu.page, 0u);
}

TEST(CloseMenu, KeepsWhereItWasForTheNextOpening) {
  MenuState menu;
  open_menu_place(menu, Place::Settings);
  // Gives the close something to keep, the category, and something to clear, the history entry.
  press(menu, category(Category::Focus));
  menu.pending = Confirmation{};
  press(menu, act::MenuClose{});
  EXPECT_FALSE(menu.open);
  EXPECT_TRUE(menu.history.empty());
  EXPECT_FALSE(menu.pending);
  EXPECT_EQ(menu.category, Category::Focus);
}

}  // namespace
}  // namespace kelvane
