/*
 * Checks how the menu state changes when schools are composed, saved, swum and deleted, and which
 * command, if any, each action hands back. The helpers act_on and pick_on wrap a menu and the data
 * it reads into PanelInputs and pass on one action, so a test is a series of presses on one
 * MenuState. Actions read the caught counts and shown species from a SchoolView, which
 * refresh_school_view works out beforehand. Edits go to the draft of a saved school while one is
 * open, and otherwise to the user's own school. The closing test covers where the notice of a
 * refused swim change is placed.
 */
#include "menu/pages/school_editor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "menu/cards/picker_column.h"
#include "menu/cards/picker_fixture.h"

namespace kelvane {
namespace {

using S = SchoolAction::Kind;
using Members = std::vector<SchoolMember>;

// What the editor reads beside the menu state: the caught counts and shown species, the counts the
// cast remembers and the tank's fish.
struct Reads {
  SchoolView view;
  Cast cast;
  Collection collection;
  std::vector<std::uint64_t> tank;
};

// The inputs hold pointers to reads and to a page on this stack frame, which is enough because the
// action has finished before either goes away.
MaybeCommand act_on(MenuState& menu, const Reads& reads, S kind, std::uint64_t value = 0, std::uint64_t second = 0) {
  const CollectionPage page{reads.collection, {}, {}, reads.tank, {}};
  PanelInputs in;
  in.school_view = &reads.view;
  in.cast = &reads.cast;
  in.collection = &page;
  return school_action(menu, in, SchoolAction{kind, value, second});
}

// For actions that need no counts. The empty Reads lasts until the call has returned.
MaybeCommand act_on(MenuState& menu, S kind, std::uint64_t value = 0, std::uint64_t second = 0) {
  return act_on(menu, Reads{}, kind, value, second);
}

// Only the school view is set here, so the picker actions tested through it must get by without a
// cast or a collection.
MaybeCommand pick_on(MenuState& menu, const SchoolView& view, const PickerAction& action) {
  PanelInputs in;
  in.school_view = &view;
  return picker_action(menu, in, action);
}

Reads with_caught(std::initializer_list<std::pair<std::uint64_t, std::uint32_t>> counts) {
  Reads reads;
  // The counts are indexed by species number, so the list needs a place for each species before
  // single ones are filled in. Species not named stay at zero.
  reads.view.caught.assign(species_count, 0);
  for (const auto& [species, n] : counts) reads.view.caught[species] = n;
  return reads;
}

// The list stays sorted by species with one entry for each: a new species is put in its place, a
// known one gets the new count, and zero takes it out. A count of 200 is held to 80.
TEST(SetSchoolCount, ReplacesRemovesAndKeepsSpeciesOrder) {
  const Members list{{2, 5}, {9, 1}};
  EXPECT_EQ(set_school_count(list, 4, 3), (Members{{2, 5}, {4, 3}, {9, 1}}));
  EXPECT_EQ(set_school_count(list, 9, 7), (Members{{2, 5}, {9, 7}}));
  EXPECT_EQ(set_school_count(list, 2, 0), (Members{{9, 1}}));
  EXPECT_EQ(set_school_count(list, 5, 200), (Members{{2, 5}, {5, 80}, {9, 1}}));
}

TEST(SetSchoolCount, SortsAListOfAnyLength) {
  Members list;
  // Adding from 60 down to 1 puts each new species in front of the others, so the final order does
  // not come from the order of insertion.
  for (std::uint64_t s = 60; s > 0; --s) list = set_school_count(list, s, 1);
  ASSERT_EQ(list.size(), 60u);
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].species, i + 1);
}

// A chip pressed twice is gone again. Chips of one kind with different values stand side by side,
// as Depth 1 and Depth 3 do at the end.
TEST(ToggleChip, SameChipGoesInAndOutGoWhateverTheirValue) {
  std::vector<PickChip> chips;
  toggle_chip(chips, make_chip(ChipKind::Rarity, 2));
  toggle_chip(chips, make_chip(ChipKind::Rarity, 2));
  EXPECT_TRUE(chips.empty());
  toggle_chip(chips, make_chip(ChipKind::Depth, 1));
  toggle_chip(chips, make_chip(ChipKind::Depth, 3));
  toggle_chip(chips, make_chip(ChipKind::In, 0));
  EXPECT_EQ(chips.size(), 3u);
  toggle_chip(chips, make_chip(ChipKind::In, 0));
  EXPECT_EQ(chips, (std::vector<PickChip>{make_chip(ChipKind::Depth, 1), make_chip(ChipKind::Depth, 3)}));
}

TEST(CountLimit, CaughtCountUpTo80OrOneIfNeverCaught) {
  const Reads reads = with_caught({{5, 3}, {6, 200}});
  EXPECT_EQ(school_count_limit(reads.view, 5), 3u);
  EXPECT_EQ(school_count_limit(reads.view, 6), 80u);
  // A species that was never caught may still be planned, with one fish.
  EXPECT_EQ(school_count_limit(reads.view, 7), 1u);
}

TEST(SchoolAction, CountNextStopsAtTheCaughtCountAndBackLeavesTheSpeciesOut) {
  MenuState menu;
  const Reads reads = with_caught({{5, 3}});
  // Five steps are more than either limit: species 5 stops at its three catches, and species 7,
  // never caught, at one.
  for (int i = 0; i < 5; ++i) {
    act_on(menu, reads, S::Count, 5, 1);
    act_on(menu, reads, S::Count, 7, 1);
  }
  EXPECT_EQ(menu.school.book.own_school, (Members{{5, 3}, {7, 1}}));
  // Three steps back take species 5 from 3 to nothing and out of the list. The other two must
  // change nothing, neither going below zero nor adding it again.
  for (int i = 0; i < 5; ++i) act_on(menu, reads, S::Count, 5, 0);
  EXPECT_EQ(menu.school.book.own_school, (Members{{7, 1}}));
}

// A species the cast remembers a count for takes it; another as many as swim of it in the tank.
TEST(SchoolAction, PickTakesOutThenPutsBackTheDefaultCount) {
  MenuState menu;
  Reads reads = with_caught({{3, 10}, {4, 10}, {8, 2}});
  reads.cast.counts = {{3, 6}};
  reads.tank = {4, 4, 4, 8, 8, 8, 8};
  EXPECT_EQ(act_on(menu, reads, S::Pick, 3), MaybeCommand(command::Own{}));
  act_on(menu, reads, S::Pick, 4);
  act_on(menu, reads, S::Pick, 8);
  act_on(menu, reads, S::Pick, 9);
  // Species 3 gets the remembered 6 and species 4 the three that swim. Four of species 8 swim but
  // two are caught, so it gets 2. Species 9 is in none of the three sources and gets 1.
  EXPECT_EQ(menu.school.book.own_school, (Members{{3, 6}, {4, 3}, {8, 2}, {9, 1}}));
  act_on(menu, reads, S::Pick, 4);
  EXPECT_EQ(menu.school.book.own_school, (Members{{3, 6}, {8, 2}, {9, 1}}));
}

TEST(SchoolAction, ApplyKeepsEveryShownSpeciesOfALongList) {
  MenuState menu;
  Reads reads;
  reads.view.caught.assign(species_count, 50);
  // The species come in falling order, 30 to 1, with mixed tiers, and Apply must reach them all
  // whatever their tier.
  for (std::uint64_t s = 0; s < 30; ++s) reads.view.shown_school.push_back({30 - s, static_cast<std::uint8_t>(s % 5)});
  menu.school.book.all_count = 10;
  act_on(menu, reads, S::Apply);
  ASSERT_EQ(menu.school.book.own_school.size(), 30u);
  for (const SchoolMember& m : menu.school.book.own_school) EXPECT_EQ(m.count, 10u);
  // A count of zero is applied like any other, and by the rule for zero counts it empties the
  // school.
  menu.school.book.all_count = 0;
  act_on(menu, reads, S::Apply);
  EXPECT_TRUE(menu.school.book.own_school.empty());
}

TEST(SchoolAction, ManyInKeepsCountsAndOutRemovesOneTier) {
  MenuState menu;
  Reads reads = with_caught({{1, 9}, {2, 9}, {3, 9}});
  reads.view.shown_school = {{1, 0}, {2, 2}, {3, 2}};
  menu.school.book.own_school = {{2, 7}};
  // The first number is the tier, or every_tier, and the second is 0 for in and 1 for out. Species
  // 2 is in already and keeps its 7, while the newcomers start at 1.
  act_on(menu, reads, S::Many, every_tier, 0);
  EXPECT_EQ(menu.school.book.own_school, (Members{{1, 1}, {2, 7}, {3, 1}}));
  // Tier 2 holds species 2 and 3, so both leave and species 1 of tier 0 stays.
  act_on(menu, reads, S::Many, 2, 1);
  EXPECT_EQ(menu.school.book.own_school, (Members{{1, 1}}));
}

TEST(SchoolAction, AllStepsByFiveWithin0And80) {
  MenuState menu;
  menu.school.book.all_count = 80;
  // At the upper end the step changes nothing, and so no command is given.
  EXPECT_FALSE(act_on(menu, S::All, 1));
  EXPECT_EQ(menu.school.book.all_count, 80u);
  menu.school.book.all_count = 3;
  // From 3, a step of five down must stop at zero and not wrap round.
  act_on(menu, S::All, 0);
  EXPECT_EQ(menu.school.book.all_count, 0u);
}

TEST(SaveSchool, NamesCleansAndCapsTheSavedSchools) {
  std::vector<SavedSchool> saved;
  const Members own{{1, 2}};
  // A save without a name gets one made from its number. Typed names lose the characters that are
  // not allowed and the outer spaces.
  EXPECT_TRUE(save_own_school(saved, own, ""));
  EXPECT_EQ(saved.back().name, "School 1");
  EXPECT_TRUE(save_own_school(saved, own, " Reef!! Team "));
  EXPECT_EQ(saved.back().name, "Reef Team");
  // A school without fish is refused whatever its name.
  EXPECT_FALSE(save_own_school(saved, {}, "empty"));
  while (saved.size() < max_saved_schools) EXPECT_TRUE(save_own_school(saved, own, ""));
  EXPECT_FALSE(save_own_school(saved, own, "thirteenth"));
  EXPECT_EQ(saved.size(), 12u);
}

TEST(SaveSchool, TheThirteenthSaveGivesNoCommand) {
  MenuState menu;
  menu.school.book.own_school = {{1, 2}};
  for (std::size_t i = 0; i < max_saved_schools; ++i) {
    menu.school.compose.name = "x";
    EXPECT_EQ(act_on(menu, S::Save), MaybeCommand(command::Own{}));
    // A successful save clears the name field for the next school.
    EXPECT_TRUE(menu.school.compose.name.empty());
  }
  menu.school.compose.name = "y";
  EXPECT_FALSE(act_on(menu, S::Save));
  // A refused save leaves the typed name, so the user does not lose it.
  EXPECT_EQ(menu.school.compose.name, "y");
}

TEST(SaveSchool, DraftWritesBackOrIsRefusedWhenEmpty) {
  MenuState menu;
  menu.school.book.saved_schools = {{"Reef", {{1, 3}}}, {"Deep", {{2, 1}}}};
  // Opening a saved school copies its name and fish into the draft and moves to the Compose tab.
  EXPECT_EQ(edit_saved_school(menu, 1),
            MaybeCommand(command::SubTab{{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Compose}}));
  EXPECT_EQ(menu.place_tab, PlaceTab::Compose);
  EXPECT_EQ(menu.school.compose.name, "Deep");
  // There are two schools, so index 2 is past the end and is refused.
  EXPECT_FALSE(edit_saved_school(menu, 2));
  act_on(menu, S::Count, 2, 0);  // the draft changes, the saved school does not yet
  EXPECT_EQ(menu.school.book.saved_schools[1].fish, (Members{{2, 1}}));
  // The draft has lost its only fish. The save is refused and the draft stays open, so the user
  // can go on with it.
  EXPECT_FALSE(act_on(menu, S::Save));
  EXPECT_TRUE(menu.school.compose.fish);
  act_on(menu, S::Count, 5, 1);
  menu.school.compose.name = "Abyss";
  // Now the draft replaces the school it came from, at the same index. It is then closed and the
  // menu returns to the Tank tab.
  EXPECT_EQ(act_on(menu, S::Save), MaybeCommand(command::Own{}));
  EXPECT_FALSE(menu.school.compose.fish);
  EXPECT_EQ(menu.place_tab, PlaceTab::Tank);
  EXPECT_EQ(menu.school.book.saved_schools[1], (SavedSchool{"Abyss", {{5, 1}}}));
  // The edits went to the draft and have not touched the user's own school.
  EXPECT_TRUE(menu.school.book.own_school.empty());
}

TEST(SchoolAction, DeletingAnEarlierSchoolKeepsTheSwimmingOneSwimming) {
  MenuState menu;
  menu.school.book.saved_schools = {{"A", {{1, 1}}}, {"B", {{2, 1}}}, {"C", {{3, 1}}}};
  menu.school.aquarium_choice = AquariumKind{AquariumMember::Saved, 2};
  EXPECT_EQ(act_on(menu, S::Delete, 0), MaybeCommand(command::Own{}));
  // Removing school 0 moves the others down by one, so the choice has to follow from 2 to 1 to
  // stay with C.
  EXPECT_EQ(menu.school.aquarium_choice, (AquariumKind{AquariumMember::Saved, 1}));
  EXPECT_EQ(menu.school.book.saved_schools[1].name, "C");
  act_on(menu, S::Delete, 1);
  // When the swimming school itself is deleted, the choice falls back to the caught fish, so it
  // does not point at a school that is gone.
  EXPECT_EQ(menu.school.aquarium_choice, (AquariumKind{AquariumMember::Caught, 0}));
  EXPECT_FALSE(act_on(menu, S::Delete, 5));
}

TEST(SchoolAction, SavedTogglesAndSwimChoosesMineOnce) {
  MenuState menu;
  // Without an aquarium choice in the menu there is nothing to switch, and no command is given.
  EXPECT_FALSE(act_on(menu, S::Saved, 0));
  menu.school.aquarium_choice = AquariumKind{};
  EXPECT_EQ(act_on(menu, S::Saved, 1), MaybeCommand(command::Aquarium{{AquariumMember::Saved, 1}}));
  // The first press stored its choice in the menu, so the same press now reads as switching that
  // school off and goes back to the caught fish.
  EXPECT_EQ(act_on(menu, S::Saved, 1), MaybeCommand(command::Aquarium{{AquariumMember::Caught, 0}}));
  EXPECT_EQ(act_on(menu, S::Swim), MaybeCommand(command::Aquarium{{AquariumMember::Mine, 0}}));
  // The own school is swimming already, so a second press has no effect.
  EXPECT_FALSE(act_on(menu, S::Swim));
}

TEST(PickerAction, ChipsClearSelectAndShelves) {
  MenuState menu;
  SchoolView view;
  view.shown_tank = {{4, 0}, {7, 2}, {9, 2}};
  const auto chip = [](ChipKind kind, std::uint64_t value) {
    // The chip is packed into one number, with the kind above the lowest eight bits and the value
    // in them. The value must stay below 256 or it would change the kind.
    return PickerAction{PickerAction::Kind::Chip, static_cast<std::uint64_t>(kind) << 8 | value, 0};
  };
  pick_on(menu, view, chip(ChipKind::Rarity, 3));
  pick_on(menu, view, chip(ChipKind::Origin, 1));
  EXPECT_EQ(menu.school.picker.chips.size(), 2u);
  pick_on(menu, view, {PickerAction::Kind::Select, 6, 0});
  EXPECT_EQ(menu.school.picker.selected, 6u);
  pick_on(menu, view, {PickerAction::Kind::Search});
  EXPECT_TRUE(menu.school.picker_search_focus);
  menu.school.picker_search = "koi";
  // Clear resets the chips, the search text and its focus together, and gives no command because
  // the school is unchanged.
  EXPECT_FALSE(pick_on(menu, view, {PickerAction::Kind::Clear}));
  EXPECT_TRUE(menu.school.picker.chips.empty());
  EXPECT_TRUE(menu.school.picker_search.empty());
  EXPECT_FALSE(menu.school.picker_search_focus);
  // Shelf 2 picks the shown fish of tier 2, here 7 and 9, and the 1 after it means out. Shown
  // takes the whole list. Both read shown_tank and not shown_school.
  EXPECT_EQ(pick_on(menu, view, {PickerAction::Kind::Shelf, 2, 1}),
            MaybeCommand(command::Many{{7, 9}, Side::Out, {ManyFrom::Kind::Shelf, 2, {}}}));
  EXPECT_EQ(pick_on(menu, view, {PickerAction::Kind::Shown, 0, 0}),
            MaybeCommand(command::Many{{4, 7, 9}, Side::In, {ManyFrom::Kind::Shown, 0, {}}}));
}

// What the editor reads: the caught counts and the species the picker shows, so Apply over a Rarity
// chip acts on the species that chip leaves.
TEST(RefreshSchoolView, WorksOutTheCountsAndTheShownSpecies) {
  test::PickerFixture f;
  f.school = {test::S("kingfish"), test::S("kingfish"), test::S("trout")};
  record_catch(f.collection, test::S("kingfish"), Variant::Normal, 40);
  MenuState menu;
  // The page is made after the catch has been recorded, so that the counts worked out from it
  // include the catch.
  const CollectionPage page = f.page();
  SchoolView view;
  refresh_school_view(view, menu, f.cast, page);
  EXPECT_EQ(view.caught[test::S("kingfish")], 2u);
  EXPECT_EQ(view.caught[test::S("lionfish")], 1u);
  EXPECT_EQ(view.caught[test::S("koi")], 0u);
  const auto has = [](const std::vector<ShownSpecies>& shown, std::uint64_t species) {
    return std::ranges::find(shown, species, &ShownSpecies::species) != shown.end();
  };
  EXPECT_TRUE(has(view.shown_school, test::S("kingfish")));
  EXPECT_FALSE(view.shown_tank.empty());

  pick_on(menu, view, {PickerAction::Kind::Chip, static_cast<std::uint64_t>(ChipKind::Rarity) << 8 | 2, 0});
  // A chip changes the menu alone. The view still holds the old lists until it is refreshed, and
  // actions before that would work on species no longer shown.
  refresh_school_view(view, menu, f.cast, page);
  ASSERT_FALSE(view.shown_school.empty());
  for (const ShownSpecies& s : view.shown_school) EXPECT_EQ(s.tier, 2u) << s.species;
  // An empty draft is not the same as no draft: with one open, Apply writes there and leaves the
  // own school alone.
  menu.school.compose.fish = Members{};
  menu.school.book.all_count = 5;
  Reads reads;
  reads.view = view;
  ASSERT_TRUE(act_on(menu, reads, S::Apply) || menu.school.compose.fish);
  ASSERT_TRUE(menu.school.compose.fish);
  EXPECT_EQ(menu.school.compose.fish->size(), view.shown_school.size());
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

// A refused swim change leaves its notice under the control that asked for it; a single species'
// refusal is told by the panel's note at the tank's middle.
TEST(RefusedSwim, TheNoticeGoesUnderTheControlThatAsked) {
  struct Case {
    const char* name;
    Command command;
    std::optional<SwimTarget> target;
  };
  // A tier's group target is its rarity number, so Rare gives 2. Originals and exotics follow the
  // five tiers as 5 and 6, and the rarity in their keys plays no part.
  const std::vector<Case> cases{
      {"shown", command::Many{{1, 2}, Side::Out, {ManyFrom::Kind::Shown, 0, {}}}, SwimTarget{SwimTargetKind::Shown, 0}},
      {"shelf", command::Many{{1}, Side::Out, {ManyFrom::Kind::Shelf, 3, {}}}, SwimTarget{SwimTargetKind::Shelf, 3}},
      {"fish", command::Pick{42}, SwimTarget{SwimTargetKind::Fish, 42}},
      {"tier row", command::Group{{GroupKey::Kind::Tier, Rarity::Rare}}, SwimTarget{SwimTargetKind::Group, 2}},
      {"originals", command::Group{{GroupKey::Kind::Originals, Rarity::Common}}, SwimTarget{SwimTargetKind::Group, 5}},
      {"exotic", command::Group{{GroupKey::Kind::Exotic, Rarity::Common}}, SwimTarget{SwimTargetKind::Group, 6}},
      {"not a swim change", command::Quit{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(swim_target(c.command), c.target) << c.name;
    // Each case gets its own menu, so a target or note left by the case before cannot make it
    // pass.
    MenuState menu;
    note_refused_swim(menu, c.command, 800, 600);
    EXPECT_EQ(menu.school.picker.refused_target, c.target) << c.name;
    // A fish target sets both the picker's refused target and the panel's note. The other targets
    // set the first alone, and a command that is no swim change sets neither.
    const bool one_species = c.target && c.target->kind == SwimTargetKind::Fish;
    EXPECT_EQ(menu.messages.note.has_value(), one_species) << c.name;
    if (one_species) {
      EXPECT_EQ(menu.messages.note->text, refusal_text);
    }
  }
}

}  // namespace
}  // namespace kelvane
