// The Aquarium place in the real window, played with clicks and keys sent by xdotool: the fish
// picker's FIND box and a tier's "Remove all" / "Add all" change what swims (and a change that
// would leave no caught fish swimming is refused with its notice); its filter chips narrow the list; a new school is composed,
// named, saved, shown among the custom schools and swum from its card. What the game shows is read
// back from screenshots, what it changed from its saved settings.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "school/aquarium.h"
#include "species/species_table.h"

#include "window/aquarium_playtest.h"

namespace kelvane::test {
namespace {

// The player's collection: two common wild species, palette surgeonfish then orange clownfish in
// the pool's order.
Collection two_commons() {
  Collection c;
  for (const char* slug : {"blue-tang", "clownfish"}) c.caught.push_back({slug, 1'700'000'000, 3});
  return c;
}

// The menu left on the Aquarium, on no tab of its own yet: a first arrival shows "My fish".
Settings on_aquarium() {
  Settings s;
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.menu_tab = Place::Aquarium;
  return s;
}

Settings on_aquarium_tab(PlaceTab tab) {
  Settings s = on_aquarium();
  s.collection_tab = tab;
  return s;
}

// The 1100 x 700 window keeps the side list beside the panel; on the Aquarium its page runs from x
// 224 to 1060 under the head's school card, with the picker's column on the left of the body.
constexpr Box page_body{464, 300, 596, 320};
// My fish: the FIND box at the column's top, and the common tier's buttons under its header.
constexpr int find_x = 335, find_y = 372;
constexpr int add_all_x = 501, remove_all_x = 602, tier_buttons_y = 404;
// The common tier's second tile (orange clownfish), and the start of the line under the tier's
// buttons (clear of the question, which stands further right).
constexpr Box second_tile{564, 445, 80, 85};
constexpr Box under_buttons{464, 426, 160, 14};
// The column's depth chips "reef" and "the deep", and the common tier's row of tiles.
constexpr int reef_chip_x = 264, reef_chip_y = 484;
constexpr int deep_chip_x = 282, deep_chip_y = 524;
constexpr Box tiles{464, 440, 190, 95};
// A confirmation stands at the press, its "yes" 341 right and 42 down of it.
constexpr int yes_dx = 341, yes_dy = 42;
// Custom schools: "New school" on the first card; the editor's common "Add all" (before the name
// row shows), its name field and "‹ Tank" (after); the Swim pill of the first saved school's card.
constexpr int new_school_x = 359, new_school_y = 388;
constexpr int compose_add_all_x = 501, compose_add_all_y = 508;
constexpr int name_x = 650, name_y = 370;
constexpr int back_x = 500, back_y = 324;
constexpr int swim_x = 736, swim_y = 356;
// A caught member's picture on that card: palette surgeonfish, after the three pack fish the player
// has not caught, drawn as outlines.
constexpr int member_x = 661, member_y = 401;
constexpr Box editor_head{540, 300, 420, 50};
constexpr Box second_card{507, 333, 268, 150};
// Left of the "Swim" pill, where the wider "swimming" pill's label starts.
constexpr Box swimming_label{678, 346, 24, 20};

// The editor's "Save as…", the first saved school's only member (palette surgeonfish), and that
// fish card's "school" back arrow.
constexpr int save_as_x = 940, save_as_y = 324;
constexpr int only_member_x = 539, only_member_y = 401;
constexpr int school_back_x = 922, school_back_y = 414;
// The panel's note stands at the tank's middle.
constexpr Box note{420, 336, 260, 28};

bool drawn(const Picture& p) { return box_lit(p, page_body) > 200; }

// On the first arrival at "My fish" (no tab clicked yet), FIND takes what the player types and
// narrows the list to it, a tier's "Remove all" leaves out only the species shown, a "Remove all"
// that would leave no caught fish swimming is refused with the notice under the buttons, and "Add
// all" lets them swim again.
TEST(AquariumWindow, FindAndATiersButtonsChangeWhatSwimsAndAnEmptyTankIsRefused) {
  AquariumPlaytest run(on_aquarium(), two_commons());
  ASSERT_TRUE(run.ready()) << run.err();
  const std::optional<Picture> all = run.shot_when(drawn, "picker-0-my-fish");
  ASSERT_TRUE(all);

  ASSERT_TRUE(run.click(find_x, find_y));
  run.type("surgeon");
  // The page stays open: no typed letter reaches the menu's own keys.
  const std::optional<Picture> found = run.shot_when(
      [&](const Picture& p) { return drawn(p) && box_difference(p, *all, second_tile) > 8.0; }, "picker-1-find-surgeon");
  ASSERT_TRUE(found) << "typing into FIND left the orange clownfish shown";

  const auto answer_yes = [&](int x, int y, const Picture& before, const char* name) {
    EXPECT_TRUE(run.click(x, y));
    // "Remove all" asks first; the answer is pressed once the question shows.
    EXPECT_TRUE(run.shot_when(
        [&](const Picture& p) { return box_difference(p, before, {x + 100, y - 60, 280, 120}) > 6.0; }, name))
        << "no question came at " << x << ", " << y;
    EXPECT_TRUE(run.click(x + yes_dx, y + yes_dy));
  };
  answer_yes(remove_all_x, tier_buttons_y, *found, "picker-2-remove-asks");
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.hidden == std::vector<std::string>{"blue-tang"}; }))
      << "hidden: " << fmt::format("{}", fmt::join(run.saved().hidden, ","));

  // FIND again, Escape empties it: both commons show, one of them swimming.
  ASSERT_TRUE(run.click(find_x, find_y));
  run.key("Escape");
  const std::optional<Picture> both = run.shot_when(
      [&](const Picture& p) { return box_difference(p, *found, second_tile) > 8.0; }, "picker-3-find-emptied");
  ASSERT_TRUE(both) << "Escape left FIND's text";

  answer_yes(remove_all_x, tier_buttons_y, *both, "picker-4-remove-all-asks");
  EXPECT_TRUE(run.shot_when([&](const Picture& p) { return box_lit(p, under_buttons) > box_lit(*both, under_buttons) + 100; },
                            "picker-5-refused"))
      << "no notice under the tier's buttons said the change was refused";
  EXPECT_EQ(run.saved().hidden, std::vector<std::string>{"blue-tang"});

  EXPECT_TRUE(run.click(add_all_x, tier_buttons_y));
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.hidden.empty(); }))
      << "Add all left out " << fmt::format("{}", fmt::join(run.saved().hidden, ","));
  EXPECT_TRUE(run.shot_when([&](const Picture& p) { return box_lit(p, under_buttons) < box_lit(*both, under_buttons) + 50; },
                            "picker-6-added"))
      << "the refusal's notice outlived the next press";
}

// The filter chips narrow the list: "the deep" leaves neither reef fish shown, "reef" beside it
// (chips of one group widen each other) brings both back, and "the deep" switched off again keeps
// them; what swims does not change.
TEST(AquariumWindow, TheFilterChipsNarrowAndWidenWhatTheListShows) {
  AquariumPlaytest run(on_aquarium_tab(PlaceTab::School), two_commons());
  ASSERT_TRUE(run.ready()) << run.err();
  const std::optional<Picture> all = run.shot_when(drawn, "chips-0-my-fish");
  ASSERT_TRUE(all);
  // The tiles' fish swim in place and sparkle: shown again is as lit as at first, give or take.
  const auto same_tiles = [&](const Picture& p) { return box_lit(p, tiles) * 4 > box_lit(*all, tiles) * 3; };

  ASSERT_TRUE(run.click(deep_chip_x, deep_chip_y));
  const std::optional<Picture> deep = run.shot_when(
      [&](const Picture& p) { return box_difference(p, *all, tiles) > 8.0; }, "chips-1-the-deep");
  ASSERT_TRUE(deep) << "the deep left the reef fish shown";
  EXPECT_LT(box_lit(*deep, tiles), box_lit(*all, tiles) / 2) << "tiles stayed under the deep";

  ASSERT_TRUE(run.click(reef_chip_x, reef_chip_y));
  EXPECT_TRUE(run.shot_when(same_tiles, "chips-2-and-reef")) << "reef beside the deep did not bring the reef fish back";
  ASSERT_TRUE(run.click(deep_chip_x, deep_chip_y));
  EXPECT_TRUE(run.shot_when(same_tiles, "chips-3-reef-alone")) << "reef alone left the reef fish out";
  EXPECT_TRUE(run.saved().hidden.empty());
}

// "New school" opens the editor; "Add all" puts the common fish in (the own school is saved at
// once); a typed name and Enter save it as a custom school under the cleaned name; its card shows
// among the custom schools, and its Swim pill makes it swim, the card then saying "swimming"; a
// caught member's picture on the card opens that fish's card in the Collection.
TEST(AquariumWindow, ANewSchoolIsComposedNamedSavedAndSwumFromItsCard) {
  AquariumPlaytest run(on_aquarium_tab(PlaceTab::Tank), two_commons());
  ASSERT_TRUE(run.ready()) << run.err();
  const std::optional<Picture> cards = run.shot_when(drawn, "schools-0-cards");
  ASSERT_TRUE(cards);

  ASSERT_TRUE(run.click(new_school_x, new_school_y));
  const std::optional<Picture> editor = run.shot_when(
      [&](const Picture& p) { return box_difference(p, *cards, editor_head) > 6.0; }, "schools-1-editor");
  ASSERT_TRUE(editor) << "New school opened no editor";

  ASSERT_TRUE(run.click(compose_add_all_x, compose_add_all_y));
  EXPECT_TRUE(run.saved_when([](const Settings& s) {
    const auto has = [&](std::uint64_t species) {
      return std::ranges::any_of(s.school_mine, [&](const SchoolMember& m) { return m.species == species && m.count > 0; });
    };
    return has(*find_species("blue-tang")) && has(*find_species("clownfish"));
  })) << "Add all put no common fish into the own school";

  // The name row comes with the first fish.
  ASSERT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *editor, {520, 355, 360, 30}) > 6.0; },
                            "schools-2-name-row"));
  ASSERT_TRUE(run.click(name_x, name_y));
  run.type("Reef!! Team");
  run.key("Return");
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.school_saved.size() == 1 && s.school_saved[0].name == "Reef Team"; }))
      << "Enter saved no school named Reef Team";

  ASSERT_TRUE(run.click(back_x, back_y));
  const std::optional<Picture> saved = run.shot_when(
      [&](const Picture& p) { return box_lit(p, second_card) > 150 && box_lit(p, swimming_label) < 10; }, "schools-3-card");
  ASSERT_TRUE(saved) << "the saved school's card did not show among the custom schools";

  ASSERT_TRUE(run.click(swim_x, swim_y));
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.aquarium == AquariumKind{AquariumMember::Saved, 0}; }))
      << "Swim left the aquarium at " << aquarium_label(run.saved().aquarium);
  EXPECT_TRUE(run.shot_when([&](const Picture& p) { return box_lit(p, swimming_label) >= 10; }, "schools-4-swimming"))
      << "the card of the school that swims does not say \"swimming\"";

  ASSERT_TRUE(run.click(swim_x, swim_y));
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.aquarium == AquariumKind{AquariumMember::Caught, 0}; }))
      << "\"swimming\" pressed again left the aquarium at " << aquarium_label(run.saved().aquarium);

  ASSERT_TRUE(run.click(member_x, member_y));
  EXPECT_TRUE(run.saved_when(
      [](const Settings& s) { return s.menu_tab == Place::Collection && s.collection_tab == PlaceTab::Grid; }))
      << "the member's picture opened no fish card";
  EXPECT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *saved, second_card) > 6.0; },
                            "schools-5-fish-card"));
}

// A refusal says why in the panel's note: "Save as…" with every place for a saved school taken
// saves nothing and says so; on a fish card, taking the only caught species that swims out of the
// school is refused and says so.
TEST(AquariumWindow, ARefusedSaveAndARefusedLastFishSayWhy) {
  Settings settings = on_aquarium_tab(PlaceTab::Tank);
  const std::uint64_t tang = *find_species("blue-tang");
  settings.hidden = {"clownfish"};
  settings.school_mine = {{tang, 1}};
  for (int i = 1; i <= 12; ++i) settings.school_saved.push_back({fmt::format("School {}", i), {{tang, 1}}});
  AquariumPlaytest run(settings, two_commons());
  ASSERT_TRUE(run.ready()) << run.err();
  const std::optional<Picture> cards = run.shot_when(drawn, "refusals-0-cards");
  ASSERT_TRUE(cards);

  ASSERT_TRUE(run.click(new_school_x, new_school_y));
  const std::optional<Picture> editor = run.shot_when(
      [&](const Picture& p) { return box_difference(p, *cards, editor_head) > 6.0; }, "refusals-1-editor");
  ASSERT_TRUE(editor) << "New school opened no editor";
  ASSERT_TRUE(run.click(save_as_x, save_as_y));
  EXPECT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *editor, note) > 6.0; },
                            "refusals-2-save-refused"))
      << "the thirteenth Save as said nothing";
  EXPECT_EQ(run.saved().school_saved.size(), 12u);

  ASSERT_TRUE(run.click(back_x, back_y));
  ASSERT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *cards, editor_head) < 2.0; },
                            "refusals-3-cards-again"));
  ASSERT_TRUE(run.click(only_member_x, only_member_y));
  ASSERT_TRUE(run.saved_when([](const Settings& s) { return s.collection_tab == PlaceTab::Grid; }))
      << "the member's picture opened no fish card";
  const std::optional<Picture> card = run.shot_when(
      [&](const Picture& p) { return box_difference(p, *cards, second_card) > 6.0; }, "refusals-4-fish-card");
  ASSERT_TRUE(card);
  ASSERT_TRUE(run.click(school_back_x, school_back_y));
  EXPECT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *card, note) > 6.0; },
                            "refusals-5-last-fish-refused"))
      << "taking the last swimming fish out said nothing";
  EXPECT_EQ(run.saved().hidden, std::vector<std::string>{"clownfish"});
}

}  // namespace
}  // namespace kelvane::test
