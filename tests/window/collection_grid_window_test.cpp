// The Collection's grid and a fish card, played in the real window with clicks sent by xdotool:
// unknown and seen tiles take no press, a caught tile's "school" switch takes its species out of
// the school, a tile opens its fish card, the card's pattern cards choose a pattern and its school
// stepper swims one fewer, × closes it, and the sort stepper orders the grid anew. What the game
// shows is read from the screen, what it did from its session record and its saved settings.
#include <algorithm>

#include <gtest/gtest.h>

#include "species/species_table.h"
#include "window/collection_walk.h"

namespace kelvane::test {
namespace {

// A player who has caught five species (one of them also albino) and seen two more; the menu
// opens on the Collection's grid, ordered by depth, while a kingfish visitor waits to swim in.
Collection walked_collection() {
  Collection c;
  c.caught = {{"kingfish", 1'700'000'000, 3},     {"blue-tang", 1'700'100'000, 2},
              {"blue-tang--alb", 1'700'200'000, 1}, {"clownfish", 1'700'300'000, 5},
              {"lionfish", 1'700'400'000, 1},     {"whale-shark", 1'700'500'000, 1}};
  c.seen = {{"sergeant-major", 4}, {"coral-trout", 2}};
  return c;
}

Settings walked_settings(PlaceTab tab) {
  Settings s;
  s.tips = Tips::Off;
  s.visitors = 3;
  s.banked = {"kingfish"};
  s.zazirav_away = true;
  s.menu_tab = Place::Collection;
  s.collection_tab = tab;
  return s;
}

// The 1100 x 700 window keeps the side list beside the panel; under the tabs and the sort row the
// common tier's first row of tiles: kingfish, blue tang, an unknown species, a seen one.
constexpr int tiles_y = 400;
constexpr int kingfish_x = 324;
constexpr int blue_tang_x = 536;
constexpr int unknown_x = 748;
constexpr int seen_x = 960;
constexpr int switch_y = 515;
constexpr int kingfish_switch_x = 295;
constexpr int sort_next_x = 1037;
constexpr int sort_y = 252;
// The blue tang's card: its pattern cards, its school stepper's back arrow and the × button.
constexpr int albino_x = 390;
constexpr int patterns_y = 530;
constexpr int school_back_x = 922;
constexpr int school_y = 413;
constexpr int close_x = 1011;
constexpr int close_y = 276;

TEST(CollectionGridWindow, TheGridsTilesSwitchesCardAndSortAnswerThePlayer) {
  CollectionWalk run(walked_settings(PlaceTab::Grid), walked_collection());
  ASSERT_TRUE(run.ready()) << run.err();
  // The tiles' pictures swim, so what a press changes is read from the pictures' colour, and the
  // page is taken as drawn once its names and switches stand still.
  const ScreenRect first_tile = run.rect(kingfish_x - 40, tiles_y - 48, 80, 96);
  const ScreenRect first_row = run.rect(216, 340, 844, 240);
  const ScreenRect names = run.rect(216, 460, 844, 70);
  const ScreenRect card = run.rect(216, 228, 844, 360);
  const ScreenRect plain_pattern = run.rect(248, 484, 92, 96);
  const ScreenRect albino_pattern = run.rect(344, 484, 92, 96);
  const ScreenRect school_value = run.rect(940, 399, 64, 28);
  std::optional<Screen> grid = run.shot_when(
      [&](const Screen& s) { return lit_pixels(s, first_row) > 800 && vivid_pixels(s, first_tile) > 100; });
  if (grid) grid = run.settled(names);
  run.keep("grid-0");
  ASSERT_TRUE(grid) << "the grid never showed its tiles\n" << run.err();

  // An unknown and a seen species take no press.
  EXPECT_EQ(run.click(unknown_x, tiles_y), "nothing");
  EXPECT_EQ(run.click(seen_x, tiles_y), "nothing");

  // The kingfish's switch takes it out of the school: saved, and its picture greys, the kingfish
  // visitor (put in the tank at start, no member of the school) notwithstanding.
  EXPECT_EQ(run.click(kingfish_switch_x, switch_y), "pick");
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return std::ranges::count(s.hidden, "kingfish") == 1; }))
      << "the switch left the kingfish in the school";
  EXPECT_TRUE(run.shot_when([&](const Screen& s) { return vivid_pixels(s, first_tile) < 10; }))
      << "the kingfish's tile did not dim";
  run.keep("grid-1-kingfish-out");

  // The blue tang's tile opens its card.
  EXPECT_EQ(run.click(blue_tang_x, tiles_y), "other");
  const std::optional<Screen> opened = run.shot_when([&](const Screen& s) {
    return changed_share(s, *grid, card) > 0.15 && vivid_pixels(s, plain_pattern) > 60;
  });
  run.keep("grid-2-card");
  ASSERT_TRUE(opened) << "the caught tile opened no card";

  // Its albino pattern card is chosen: it gains the chosen rim and the plain one greys.
  EXPECT_EQ(run.click(albino_x, patterns_y), "other");
  EXPECT_TRUE(run.shot_when([&](const Screen& s) {
    return vivid_pixels(s, plain_pattern) < 10 && rim_pixels(s, albino_pattern) > 300;
  })) << "choosing the albino pattern changed nothing on the card";
  run.keep("grid-3-albino");

  // The school stepper swims one blue tang fewer: saved, and the stepper shows it.
  const std::optional<Screen> before_step = run.settled(school_value);
  ASSERT_TRUE(before_step);
  EXPECT_EQ(run.click(school_back_x, school_y), "pick");
  EXPECT_TRUE(run.saved_when([](const Settings& s) {
    return std::ranges::any_of(s.school_counts, [](const SchoolMember& m) { return species(m.species).slug == "blue-tang"; });
  })) << "the school stepper saved no count";
  const std::optional<Screen> stepped = run.changed_from(*before_step, school_value, 0.05);
  EXPECT_TRUE(stepped && lit_pixels(*stepped, school_value) > 20) << "the school stepper shows no new count";
  run.keep("grid-4-one-fewer");

  // × gives the grid back, its first tile the greyed kingfish; the sort stepper orders it by most
  // owned, the clownfish first.
  EXPECT_EQ(run.click(close_x, close_y), "other");
  EXPECT_TRUE(run.shot_when([&](const Screen& s) {
    return changed_share(s, *grid, names) < 0.05 && lit_pixels(s, first_row) > 800 && vivid_pixels(s, first_tile) < 10;
  })) << "× did not close the card";
  EXPECT_EQ(run.click(sort_next_x, sort_y), "other");
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.collection_sort == CollectionSort::MostOwned; }))
      << "the sort stepper saved no new order";
  EXPECT_TRUE(run.shot_when([&](const Screen& s) { return vivid_pixels(s, first_tile) > 100; }))
      << "the grid kept its order";
  run.keep("grid-5-most-owned");
}

}  // namespace
}  // namespace kelvane::test
