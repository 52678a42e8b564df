#include "school/cast.h"

#include <gtest/gtest.h>

#include "catch/wild_pool.h"

namespace kelvane {
namespace {

using Hidden = std::vector<std::string>;
using Counts = std::vector<SchoolMember>;
using Ids = std::vector<std::uint64_t>;

std::uint64_t id(std::string_view slug) { return *find_species(slug); }

const Pack builtin_pack{"builtin", "Built-in", {0, 1, 2}};  // tuna, snapper, mackerel

Cast cast_of(const Ids& caught, const Hidden& hidden = {}, std::vector<FishChoice> pairs = {}, Counts counts = {}) {
  Cast cast = build_cast(std::span(&builtin_pack, 1), caught, hidden);
  cast.caught_pairs = std::move(pairs);
  cast.counts = std::move(counts);
  return cast;
}

TEST(Cast, NothingCaught) {
  const Cast cast = cast_of({});
  EXPECT_EQ(cast.owned, (Ids{0, 1, 2}));
  EXPECT_EQ(cast.allowed, (Ids{0, 1, 2}));
  EXPECT_TRUE(cast.caught.empty());
  EXPECT_TRUE(caught_school_rows(cast).empty());
  EXPECT_EQ(swim_count(cast, id("tuna")), 1u);
}

TEST(Cast, OwnedIsPacksAndCatchesSortedOnce) {
  const Pack packs[] = {builtin_pack, {"more", "More", {5, 1}}};
  const Cast cast = build_cast(packs, Ids{9, 5, 9}, Hidden{"snapper"});
  EXPECT_EQ(cast.owned, (Ids{0, 1, 2, 5, 9}));
  EXPECT_EQ(cast.caught, (Ids{5, 9}));
  EXPECT_EQ(cast.allowed, (Ids{0, 2, 5, 9}));
}

TEST(Cast, SwimCount) {
  const std::uint64_t lion = id("lionfish");
  const std::vector<FishChoice> pairs{{lion, Variant::Normal, false}, {lion, Variant::Albino, false}, {1, Variant::Normal, false}};
  const Cast cast = cast_of({1, lion}, {"tuna"}, pairs, {{1, 5}});
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {
      {lion, 2},  // one fish per caught colour
      {1, 5},     // the stored count
      {2, 1},     // owned, never caught
      {0, 0},     // left out
      {id("koi"), 0},  // not owned
  };
  for (const auto& [s, n] : cases) EXPECT_EQ(swim_count(cast, s), n) << species(s).slug;
}

TEST(Cast, CaughtRowsSplitTheCountOverColours) {
  const std::uint64_t lion = id("lionfish");
  const std::vector<FishChoice> pairs{
      {lion, Variant::Normal, false}, {lion, Variant::Albino, false}, {lion, Variant::Shiny, false}};
  const auto rows = [&](std::uint64_t count) { return caught_school_rows(cast_of({lion}, {}, pairs, {{lion, count}})); };
  EXPECT_EQ(rows(7), (std::vector<SchoolRow>{{lion, Variant::Normal, false, 3},
                                             {lion, Variant::Albino, false, 2},
                                             {lion, Variant::Shiny, false, 2}}));
  EXPECT_EQ(rows(2), (std::vector<SchoolRow>{{lion, Variant::Normal, false, 1}, {lion, Variant::Albino, false, 1}}));
  // A caught species with no pairs swims plain; a hidden one does not swim.
  EXPECT_EQ(caught_school_rows(cast_of({1, 2}, {"mackerel"})), (std::vector<SchoolRow>{{1, Variant::Normal, false, 1}}));
}

TEST(Cast, EverySpeciesHiddenSwimsAll) {
  const Cast cast = cast_of({}, {"tuna", "snapper", "mackerel", "koi"});
  EXPECT_EQ(cast.allowed, cast.owned);
  // The next edit starts from an empty hidden list, keeping only the slug of no owned species.
  const Ids snapper{1};
  EXPECT_EQ(set_hidden(cast, Hidden{"tuna", "snapper", "mackerel", "koi"}, snapper, true), (Hidden{"koi", "snapper"}));
}

TEST(Cast, HidingTheLastCaughtSpeciesIsRefused) {
  const Cast cast = cast_of({1});
  EXPECT_EQ(toggle_species(cast, {}, 1), std::nullopt);
  EXPECT_EQ(toggle_species(cast, {}, 0), Hidden{"tuna"});
  // Never caught: hiding it succeeds even when it is the only species shown.
  const Cast only_tuna = cast_of({}, {"snapper", "mackerel"});
  EXPECT_EQ(toggle_species(only_tuna, Hidden{"snapper", "mackerel"}, 0), (Hidden{"snapper", "mackerel", "tuna"}));
  // Bringing back removes its slug.
  EXPECT_EQ(toggle_species(cast_of({1}, {"tuna"}), Hidden{"tuna"}, 0), Hidden{});
}

TEST(Cast, ToggleGroup) {
  const std::uint64_t lion = id("lionfish");
  const Pack packs[] = {{"originals", "Originals", {0, 1, 2, 3, 4}}};
  const SpeciesGroup originals{SpeciesGroupKind::Originals};
  const Cast shown = build_cast(packs, Ids{lion}, {});
  const auto hidden = toggle_group(shown, {}, originals);
  EXPECT_EQ(hidden, (Hidden{"tuna", "snapper", "mackerel", "kingfish", "trout"}));
  EXPECT_EQ(toggle_group(build_cast(packs, Ids{lion}, *hidden), *hidden, originals), Hidden{});
  // With only Originals caught, leaving them all out would empty the caught school.
  EXPECT_EQ(toggle_group(build_cast(packs, Ids{1}, {}), {}, originals), std::nullopt);
  // Partly left out: brought back in full.
  EXPECT_EQ(toggle_group(build_cast(packs, Ids{lion}, Hidden{"trout"}), Hidden{"trout"}, originals), Hidden{});
}

TEST(Cast, SpeciesGroups) {
  const std::uint64_t lion = id("lionfish");
  EXPECT_TRUE(in_species_group(id("trout"), {SpeciesGroupKind::Originals}));
  EXPECT_FALSE(in_species_group(lion, {SpeciesGroupKind::Originals}));
  EXPECT_TRUE(in_species_group(lion, {SpeciesGroupKind::Exotic}));
  const auto tier = wild_rarity(lion);
  ASSERT_TRUE(tier);
  EXPECT_TRUE(in_species_group(lion, {SpeciesGroupKind::Tier, *tier}));
  // Pack species are not wild and in no tier.
  for (std::uint8_t r = 0; r < rarity_count; ++r)
    EXPECT_FALSE(in_species_group(0, {SpeciesGroupKind::Tier, static_cast<Rarity>(r)}));
  const Ids list{0, 1, lion, zazirav_species};
  EXPECT_EQ(count_in_group(list, {SpeciesGroupKind::Originals}), 2u);
  EXPECT_EQ(count_in_group(list, {SpeciesGroupKind::Exotic}), 2u);
}

TEST(Cast, CountStepping) {
  const std::uint64_t snapper = 1;
  const std::vector<FishChoice> two{{snapper, Variant::Normal, false}, {snapper, Variant::Albino, false}};
  const Cast cast = cast_of({snapper}, {}, two, {{snapper, 1}});
  // Up to 2, the default: the entry goes. Down again: (snapper, 1) is stored.
  const Counts up = step_swim_count(cast, cast.counts, snapper, true, 80);
  EXPECT_EQ(up, Counts{});
  EXPECT_EQ(step_swim_count(cast, up, snapper, false, 80), (Counts{{snapper, 1}}));
  // Up stops at `most`, down at 1; other entries stay, sorted by species.
  EXPECT_EQ(step_swim_count(cast, Counts{{0, 3}, {snapper, 5}}, snapper, true, 5), (Counts{{0, 3}, {snapper, 5}}));
  EXPECT_EQ(step_swim_count(cast, Counts{{2, 3}}, snapper, true, 80), (Counts{{snapper, 3}, {2, 3}}));
}

TEST(Cast, StepSpeciesCount) {
  const Cast cast = cast_of({0, 1});
  // Down from 1 leaves it out; up from 0 brings it back with its stored count.
  const auto out = step_species_count(cast, {}, Counts{}, 1, false, 80);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, (HiddenAndCounts{{"snapper"}, {}}));
  const Cast without = cast_of({0, 1}, out->hidden, {}, {{1, 4}});
  const auto back = step_species_count(without, out->hidden, without.counts, 1, true, 80);
  EXPECT_EQ(back, (HiddenAndCounts{{}, {{1, 4}}}));
  EXPECT_EQ(swim_count(cast_of({0, 1}, back->hidden, {}, back->counts), 1), 4u);
  // Up at `most` and down at 0 change nothing; down from 1 of the last caught species is refused.
  EXPECT_EQ(step_species_count(cast, {}, Counts{}, 1, true, 1), (HiddenAndCounts{}));
  EXPECT_EQ(step_species_count(without, out->hidden, without.counts, 1, false, 80), (HiddenAndCounts{{"snapper"}, {{1, 4}}}));
  EXPECT_EQ(step_species_count(cast_of({1}), {}, Counts{}, 1, false, 80), std::nullopt);
  EXPECT_EQ(step_species_count(cast, {}, Counts{}, 1, true, 80), (HiddenAndCounts{{}, {{1, 2}}}));
}

TEST(Cast, AfterCatch) {
  const std::uint64_t lion = id("lionfish");
  const Hidden hidden{"lionfish", "tuna"};
  // First catch: it swims at once with its default count.
  const HiddenAndCounts first = cast_after_catch(cast_of({}), hidden, Counts{{lion, 3}}, lion, 1);
  EXPECT_EQ(first, (HiddenAndCounts{{"tuna"}, {}}));
  // Later catches raise the count by one, up to its caught count.
  const std::vector<FishChoice> one{{lion, Variant::Normal, false}};
  const Cast owned = cast_of({lion}, {}, one);
  EXPECT_EQ(cast_after_catch(owned, hidden, Counts{}, lion, 2), (HiddenAndCounts{hidden, {{lion, 2}}}));
  EXPECT_EQ(cast_after_catch(owned, hidden, Counts{{lion, 2}}, lion, 2), (HiddenAndCounts{hidden, {{lion, 2}}}));
  // Written even when it equals the default; never lowered.
  EXPECT_EQ(cast_after_catch(owned, {}, Counts{}, lion, 1), (HiddenAndCounts{{}, {{lion, 1}}}));
  EXPECT_EQ(cast_after_catch(owned, {}, Counts{{lion, 6}}, lion, 3), (HiddenAndCounts{{}, {{lion, 6}}}));
}

TEST(Cast, FishRecords) {
  const CastFish z = new_cast_fish("mascot", "Zazirav", std::nullopt, 0, false);
  EXPECT_EQ(z.key, "mascot/Zazirav");
  EXPECT_EQ(z.name, "Zazirav");
  EXPECT_EQ(z.group, "mascot");
  EXPECT_FALSE(z.fixed || z.herder || z.tinted || z.text);

  const CastFish placed = place_cast_fish(new_cast_fish("g", "fish-1", "guard", 4, false), 110);
  EXPECT_EQ(placed.species, 3u);
  EXPECT_TRUE(placed.tinted);
  EXPECT_EQ(placed.place, 110u);
  EXPECT_EQ(placed.text, "guard");

  const NamedPalette palettes[] = {{"firstmate", 0}, {"reef", 7}, {"deep", 12}};
  const CastFish herder = herder_fish("deep", palettes);
  EXPECT_EQ(herder.key, "deep/@herder");
  EXPECT_EQ(herder.palette, 12u);
  EXPECT_EQ(herder.place, 2u);
  EXPECT_EQ(herder.species, 2u);
  EXPECT_TRUE(herder.herder);
  EXPECT_EQ(herder_fish("lost", palettes).palette, 0u);
}

TEST(Cast, PlacingRule) {
  const Pack five{"five", "Five", {3, 8, 20, 30, 40}};
  const Cast cast = build_cast(std::span(&five, 1), Ids{}, {});
  School school;
  school.fish.push_back(place_cast_fish(new_cast_fish("g", "a", std::nullopt, 0, false), 7));
  school.more_fish.push_back(place_cast_fish(new_cast_fish("g", "b", std::nullopt, 0, false), 12));
  CastFish fixed = new_cast_fish("g", "c", std::nullopt, 0, false);
  fixed.species = 50;
  fixed.variant = Variant::Shiny;
  fixed.fixed = true;
  school.fish.push_back(fixed);
  place_school_fish(school, cast);
  EXPECT_EQ(school.fish[0].species, 20u);  // the third allowed species, on the second round
  EXPECT_TRUE(school.fish[0].tinted);
  EXPECT_EQ(school.more_fish[0].species, 20u);
  EXPECT_FALSE(school.more_fish[0].tinted);
  EXPECT_EQ(school.fish[1], fixed);  // set by its source

  CastFish lone = new_cast_fish("g", "d", std::nullopt, 0, false);
  place_by_cast(lone, Cast{});
  EXPECT_EQ(lone.species, zazirav_species);
}

TEST(Cast, KeepListedIds) {
  EXPECT_EQ(keep_listed_ids(Ids{5, 1, 9, 3}, Ids{3, 5}), (Ids{5, 3}));
}

}  // namespace
}  // namespace kelvane
