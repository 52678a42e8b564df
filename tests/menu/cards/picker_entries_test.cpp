/*
 * Checks which species the picker lists, in what order and with what figures, and then which of
 * them pass the filter. PickerFixture holds the catches, the left out species and the filter
 * state; entries gives the full list and shown the same list after the find text and chips. The
 * aquarium picker lists caught species and takes counts from the cast, while school mode adds
 * owned pack species and takes membership and counts from the members. Expected lists are written
 * out by slug or worked out from the unfiltered entries.
 */
#include "menu/cards/picker_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menu/cards/picker_fixture.h"
#include "species/facts.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

using test::PickerFixture;
using test::S;

std::vector<std::string> slugs_of(std::span<const PickerEntry> entries) {
  std::vector<std::string> out;
  for (const PickerEntry& e : entries) out.emplace_back(species(e.species).slug);
  return out;
}

TEST(PickerEntries, AquariumListsCaughtByTierInPoolOrder) {
  PickerFixture f;
  const auto entries = f.entries(false);
  EXPECT_EQ(slugs_of(entries),
            (std::vector<std::string>{"kingfish", "blue-tang", "blue-gold-fusilier", "sergeant-major", "clownfish",
                                      "threadfin-butterflyfish", "lionfish", "moorish-idol", "mahi-mahi", "trout",
                                      "ocean-sunfish", "leafy-sea-dragon"}));
  // Of the 12 caught species 5 are hidden, which leaves 7.
  const auto in_count = std::ranges::count_if(entries, &PickerEntry::in);
  EXPECT_EQ(in_count, 7);
  EXPECT_EQ(entries[9].rarity, 2);
  EXPECT_EQ(entries[0].count, 1u);  // one caught colour, no stored count
  EXPECT_EQ(entries[0].caught, 1u);
  // the three caught last are new while they have no stored count
  EXPECT_TRUE(entries.back().is_new);
  EXPECT_FALSE(entries.front().is_new);
}

TEST(PickerEntries, StoredCountWinsAndClearsNew) {
  PickerFixture f;
  // Set straight on the cast after the fixture was built; a later rebuild would replace the cast
  // and lose it. The stored 6 is used as it stands, though one colour was caught.
  f.cast.counts = {{S("leafy-sea-dragon"), 6}};
  const auto entries = f.entries(false);
  EXPECT_EQ(entries.back().count, 6u);
  EXPECT_FALSE(entries.back().is_new);
}

TEST(PickerEntries, OwnedUncaughtSpeciesNeverInTheAquariumPicker) {
  PickerFixture f;
  // Makes sure the species really is owned, or the loop below would pass for the wrong reason. The
  // binary search needs the owned list sorted.
  ASSERT_TRUE(std::ranges::binary_search(f.cast.owned, S("tuna")));
  for (const PickerEntry& e : f.entries(false)) EXPECT_NE(e.species, S("tuna"));
}

TEST(PickerEntries, SchoolModeListsPackSpeciesAsCommonAfterTheWildCommons) {
  PickerFixture f;
  f.members = {{S("tuna"), 3}, {S("trout"), 2}};
  const auto entries = f.entries(true);
  // Returns an iterator, so that comparing two results with less than compares their places in the
  // list.
  const auto at = [&](std::string_view slug) {
    return std::ranges::find(entries, S(slug), &PickerEntry::species);
  };
  // Guards the dereferences below, as a missing species would give the end iterator.
  ASSERT_NE(at("tuna"), entries.end());
  EXPECT_EQ(at("tuna")->rarity, 0);
  EXPECT_TRUE(at("tuna")->in);
  EXPECT_EQ(at("tuna")->count, 3u);
  EXPECT_LT(at("threadfin-butterflyfish"), at("tuna"));  // after the wild commons
  EXPECT_LT(at("tuna"), at("lionfish"));                 // before the uncommons
  // The clownfish is caught but is no member: in school mode it is listed as out, with count 0 and
  // never as new, whatever the catches say.
  EXPECT_FALSE(at("clownfish")->in);
  EXPECT_EQ(at("clownfish")->count, 0u);
  EXPECT_FALSE(at("clownfish")->is_new);
  for (const PickerEntry& e : entries) EXPECT_LT(e.species, 107u);
  EXPECT_EQ(std::ranges::count(entries, S("tuna"), &PickerEntry::species), 1);
}

TEST(PickerEntries, FactsGiveZoneAndOrigin) {
  PickerFixture f;
  for (const PickerEntry& e : f.entries(true)) {
    const Fact* fact = find_fact(species(e.species).slug);
    // A species without a fact gets no_zone and counts as a sea fish; being fresh takes a fact
    // that says so.
    EXPECT_EQ(e.zone, fact ? static_cast<std::uint8_t>(fact->zone) : no_zone);
    EXPECT_EQ(e.origin, fact && fact->fresh ? PickOrigin::Fresh : PickOrigin::Sea);
  }
}

TEST(PickerFilter, FindIsTrimmedLowerCasedSubstringOfTheName) {
  PickerFixture f;
  f.caught_slugs = {"yellowfin-tuna", "atlantic-bluefin-tuna", "clownfish"};
  f.hidden = {};
  // The constructor has already built the cast from the default lists, so changed slugs take
  // effect only after another rebuild.
  f.rebuild();
  struct Case {
    std::string find;
    std::vector<std::string> shown;
  };
  // Matching is done on the display name, with outer spaces trimmed and inner ones kept. That is
  // why "bluefin t" finds two fish, one of them with the plain slug tuna, while "tuna-" finds none
  // although it occurs in no slug's place in the name.
  const std::vector<Case> cases{
      {"  Tuna ", {"tuna", "yellowfin-tuna", "atlantic-bluefin-tuna"}},
      {"bluefin t", {"tuna", "atlantic-bluefin-tuna"}},
      {"   ", {}},  // filters nothing: every entry
      {"TUNA", {"tuna", "yellowfin-tuna", "atlantic-bluefin-tuna"}},
      {"tuna-", {}},
  };
  // Taken while the find text and chips are still unset, so this is the size of the unfiltered
  // list.
  const std::size_t all = f.entries(true).size();
  for (const Case& c : cases) {
    f.find = c.find;
    const auto shown = slugs_of(f.shown(true));
    // For a blank find text the empty expected list isn't used; the size of the full list is
    // compared instead.
    if (c.find.find_first_not_of(' ') == std::string::npos) {
      EXPECT_EQ(shown.size(), all) << c.find;
      continue;
    }
    // Both sides are sorted because this test is about which species match, not about their order.
    std::vector<std::string> sorted_shown = shown, expected = c.shown;
    std::ranges::sort(sorted_shown);
    std::ranges::sort(expected);
    EXPECT_EQ(sorted_shown, expected) << c.find;
  }
  f.find = "atlantic-bluefin";  // the slug is not searched
  EXPECT_TRUE(f.shown(true).empty());
}

TEST(PickerFilter, ChipsOrInsideAGroupAndAcrossGroups) {
  PickerFixture f;
  const auto entries = f.entries(true);
  // Builds the expected species by filtering the full list, so it has the same order as the shown
  // list and the two can be compared directly.
  const auto every = [&](auto pred) {
    std::vector<std::uint64_t> out;
    for (const PickerEntry& e : entries)
      if (pred(e)) out.push_back(e.species);
    return out;
  };
  const auto shown_species = [&] {
    std::vector<std::uint64_t> out;
    for (const PickerEntry& e : f.shown(true)) out.push_back(e.species);
    return out;
  };
  f.state.chips = {PickChip::Reef, PickChip::TheDeep};
  EXPECT_EQ(shown_species(), every([](const PickerEntry& e) { return e.zone == 2 || e.zone == 4; }));
  // Rare belongs to another group than the two depth chips, so an entry now has to be in zone 2 or
  // 4 and also have rarity 2.
  f.state.chips.push_back(PickChip::Rare);
  const auto rare_deep = every([](const PickerEntry& e) { return (e.zone == 2 || e.zone == 4) && e.rarity == 2; });
  EXPECT_EQ(shown_species(), rare_deep);
  // Keeps the comparison above from passing on two empty lists.
  EXPECT_FALSE(rare_deep.empty());

  // In and Out together show every entry; chips off again restore the list
  f.state.chips = {PickChip::InAquarium, PickChip::LeftOut};
  EXPECT_EQ(f.shown(true).size(), entries.size());
  f.state.chips = {};
  EXPECT_EQ(f.shown(true), entries);
}

TEST(PickerFilter, NoFactMeansNoDepthChipButSea) {
  PickerEntry e;
  e.zone = no_zone;
  PickerState s;
  // Group 0 holds the depth chips. Each is tried alone, and none may let an entry without a zone
  // through.
  for (PickChip chip : filter_groups()[0].chips) {
    s.chips = {chip};
    EXPECT_FALSE(picker_entry_matches(PickerFilter{"", s.chips}, e));
  }
  s.chips = {PickChip::Sea};
  EXPECT_TRUE(picker_entry_matches(PickerFilter{"", s.chips}, e));
  s.chips = {PickChip::FreshWater};
  EXPECT_FALSE(picker_entry_matches(PickerFilter{"", s.chips}, e));
}

TEST(PickerFilter, ChipKindsValuesAndLabels) {
  for (const FilterGroup& g : filter_groups())
    for (PickChip chip : g.chips) EXPECT_EQ(make_chip(chip_kind(chip), chip_value(chip)), chip);
  EXPECT_EQ(chip_kind(PickChip::FreshWater), ChipKind::Origin);
  // Values are counted within a kind, so they say nothing without it.
  EXPECT_EQ(chip_value(PickChip::FreshWater), 1);
  EXPECT_EQ(chip_value(PickChip::Epic), 3);
  EXPECT_EQ(chip_label(PickChip::InAquarium, false), "in the Aquarium");
  EXPECT_EQ(chip_label(PickChip::InAquarium, true), "in the school");
  EXPECT_EQ(chip_label(PickChip::FreshWater, true), "fresh water");
  EXPECT_EQ(filter_groups()[3].name, "show");
}

TEST(PickerFilter, ShownSpeciesByTier) {
  PickerFixture f;
  const CollectionPage p = f.page();
  // Built once and used again after the chips change below, so the inputs must refer to the
  // fixture's state and not hold a copy; the page has to outlive them as well.
  const PickerInputs in{f.state, f.cast, p, std::nullopt, f.members};
  EXPECT_EQ(shown_picker_species(in, false).size(), 12u);
  EXPECT_EQ(shown_of_tier(shown_picker_species(in, false), 2),
            (std::vector<std::uint64_t>{S("trout"), S("ocean-sunfish"), S("leafy-sea-dragon")}));
  f.state.chips = {PickChip::Rare, PickChip::LeftOut};
  const std::vector<ShownSpecies> shown = shown_picker_species(in, false);
  // The Rare and LeftOut chips are in different groups, so both must hold: trout is rare but in,
  // and drops out.
  EXPECT_EQ(shown_of_tier(shown, every_tier), (std::vector<std::uint64_t>{S("ocean-sunfish"), S("leafy-sea-dragon")}));
  EXPECT_TRUE(shown_of_tier(shown, 0).empty());
}

}  // namespace
}  // namespace kelvane
