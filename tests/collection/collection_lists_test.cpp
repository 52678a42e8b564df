/*
 * Checks the lists behind the collection page: tiles, recent catches, filters, the filter bar and
 * the rows of saved schools. These work from a CollectionPage, which joins the collection, the
 * wild pool, the school and the owned species. Catches of one species in several colours are taken
 * together, and a species outside the pool, such as the tuna, is left out of the recent list and
 * the filters. The start-up trim needs no page and changes its lists in place.
 */
#include "collection/collection_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvane {
namespace {

// The slug must be in the species table, as the result is used without a check.
std::size_t S(std::string_view slug) { return *find_species(slug); }

// Holds what a page is made from. Tests fill the fields first and call page() again after changing
// them.
struct PageFixture {
  Collection collection;
  std::vector<std::uint64_t> school, owned;
  CollectionPage page() const { return CollectionPage{collection, {}, builtin_wild_pool(), school, owned}; }
};

TEST(GridTiles, OnePerSpeciesOfTheGroupInPoolOrder) {
  PageFixture f;
  f.collection.caught = {{"koi--alb", 5, 2}, {"koi--shn", 6, 1}, {"lionfish", 7, 1}};
  f.collection.seen = {{"mahi-mahi", 1}};
  f.school = {S("koi")};
  const std::vector<GridTile> tiles = grid_group_counts(f.page(), 1);
  std::size_t uncommon = 0;
  // Adds one for each uncommon species, so the expected number follows the pool and need not be
  // changed with it. Group 1 holds that rarity.
  for (const WildSpecies& entry : builtin_wild_pool()) uncommon += entry.rarity == Rarity::Uncommon;
  ASSERT_EQ(tiles.size(), uncommon);
  EXPECT_EQ(tiles[0].species, S("emperor-angelfish"));
  EXPECT_EQ(tiles[0].status, TileStatus::NeverSeen);
  const auto tile_of = [&](std::string_view slug) {
    // Only for slugs that are in this group: the result of the search is used without checking
    // that it was found.
    return *std::ranges::find(tiles, static_cast<std::uint64_t>(S(slug)), &GridTile::species);
  };
  // Albino 2 and shiny 1 give one tile with a total of 3, and the tile shows a single colour. The
  // first true is for being in the school, which the lionfish below is not.
  EXPECT_EQ(tile_of("koi"), (GridTile{TileStatus::Caught, S("koi"), Variant::Albino, 1, true, true, 3, 3}));
  EXPECT_EQ(tile_of("lionfish"), (GridTile{TileStatus::Caught, S("lionfish"), Variant::Normal, 1, false, true, 1, 1}));
  EXPECT_EQ(tile_of("mahi-mahi"), (GridTile{.status = TileStatus::Seen, .species = S("mahi-mahi"), .group = 1,
                                            .times_seen = 1}));
}

TEST(GridTiles, RecentAreTheLastThreeWildSpeciesCaught) {
  PageFixture f;
  f.collection.caught = {{"koi", 1, 1}, {"goldfish", 2, 1}, {"guppy", 3, 1}, {"tuna", 4, 1},
                         {"betta", 5, 1}, {"guppy--alb", 6, 1}, {"koi--bad", 7, 1}};
  // Going back from the newest: `koi--bad` has no valid colour, then come the guppy and the betta,
  // the tuna is outside the pool, the older guppy is a repeat, and the goldfish is third. The koi
  // at 1 no longer fits.
  EXPECT_EQ(recent_species(f.page()), (std::vector<std::size_t>{S("guppy"), S("betta"), S("goldfish")}));
}

TEST(CollectionFilterTest, TheTestInOrder) {
  PageFixture f;
  f.collection.caught = {{"koi", 1, 1}, {"koi--alb", 1, 1}, {"goldfish", 1, 2}, {"tuna", 1, 1}};
  f.collection.seen = {{"guppy", 1}};
  f.school = {S("goldfish")};
  const CollectionPage page = f.page();
  const auto shows = [&](const CollectionFilter& filter, std::string_view slug) {
    return passes_collection_filters(filter, page, S(slug));
  };
  // With nothing set the filter lets every species of the pool through, even those never met.
  CollectionFilter all;
  for (const WildSpecies& entry : builtin_wild_pool()) EXPECT_TRUE(passes_collection_filters(all, page, entry.species));
  EXPECT_FALSE(shows(all, "tuna"));  // outside the pool
  CollectionFilter none;
  none.tiers = {false, false, false, false, false};
  for (const WildSpecies& entry : builtin_wild_pool())
    EXPECT_FALSE(passes_collection_filters(none, page, entry.species));

  CollectionFilter search;
  // Spaces at the ends and the case of the letters are ignored, so this finds the goldfish.
  search.search = "  GOLD ";
  EXPECT_TRUE(shows(search, "goldfish"));
  EXPECT_FALSE(shows(search, "golden-perch"));  // never met
  search.search = "gupp";
  EXPECT_TRUE(shows(search, "guppy"));  // seen is enough
  // Lower case is Unicode's: the Kelvin sign (U+212A) lowers to "k".
  search.search = "\u212AOI";
  EXPECT_TRUE(shows(search, "koi"));

  CollectionFilter patterns;
  // This needs catches in at least two colours, not merely two catches.
  patterns.has_patterns = true;
  EXPECT_TRUE(shows(patterns, "koi"));
  EXPECT_FALSE(shows(patterns, "goldfish"));  // caught twice, one colour

  CollectionFilter caught_only;
  caught_only.caught_only = true;
  EXPECT_TRUE(shows(caught_only, "koi"));
  EXPECT_FALSE(shows(caught_only, "guppy"));
  CollectionFilter mine;
  mine.in_my_school = true;
  EXPECT_TRUE(shows(mine, "goldfish"));
  EXPECT_FALSE(shows(mine, "koi"));
}

TEST(FilterBarTest, RowsPlacesAndCounts) {
  PageFixture f;
  const FilterBar empty = build_filter_bar(f.page(), CollectionSort::Newest);
  EXPECT_EQ(empty.height, 912.0f);
  ASSERT_EQ(empty.rows.size(), 21u);
  // The five rarity rows begin at 96 and are 44 apart. The heading of the depth groups is at 332,
  // and its six rows follow from 368 at steps of 36.
  const std::vector<float> tops{0,   60,  96,  140, 184, 228, 272, 332, 368, 404, 440,
                                476, 512, 548, 600, 636, 684, 732, 796, 832, 880};
  for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(empty.rows[i].y, tops[i]) << i;
  EXPECT_EQ(empty.rows.back().label, "latest catch first");
  EXPECT_EQ(empty.rows[19].label, "newest");
  EXPECT_EQ(empty.rows[19].action, FilterAction::Sort);
  EXPECT_EQ(empty.rows[13].label, "legendary");
  std::uint32_t total = 0;
  // Rows 2 to 6 are the rarities. Each species of the pool has one rarity, so their totals must
  // add up to the pool.
  for (std::size_t i = 2; i < 7; ++i) {
    EXPECT_EQ(empty.rows[i].caught, 0u);
    total += empty.rows[i].total;
  }
  EXPECT_EQ(total, builtin_wild_pool().size());

  // The clownfish was caught only as an albino, and that is enough to count the species as caught.
  f.collection.caught = {{"whale-shark", 1, 1}, {"clownfish--alb", 1, 1}, {"tuna", 1, 1}};
  const FilterBar bar = build_filter_bar(f.page(), CollectionSort::Depth);
  EXPECT_EQ(bar.rows[2].caught, 1u);   // common: the clownfish
  EXPECT_EQ(bar.rows[6].caught, 1u);   // legendary: the whale shark
  EXPECT_EQ(bar.rows[13].caught, 1u);  // the legendary depth group
}

TEST(FilterBarTest, AnEmptyRarityHasNoRowAndTheRestMoveUp) {
  PageFixture f;
  // A copy, so that taking out the epic species leaves the built-in pool as it is for other tests.
  std::vector<WildSpecies> pool = builtin_wild_pool();
  std::erase_if(pool, [](const WildSpecies& w) { return w.rarity == Rarity::Epic; });
  const CollectionPage page{f.collection, {}, pool, f.school, f.owned};
  const FilterBar bar = build_filter_bar(page, CollectionSort::Depth);
  // One row of 44 is gone, and what stood below it moves up by as much: legendary from 272 to 228,
  // the depth heading from 332 to 288 and the last row from 880 to 836.
  EXPECT_EQ(bar.height, 912.0f - 44.0f);
  ASSERT_EQ(bar.rows.size(), 20u);
  EXPECT_EQ(bar.rows[5].label, "legendary");
  EXPECT_EQ(bar.rows[5].y, 228.0f);
  EXPECT_EQ(bar.rows[6].label, "DEPTH");
  EXPECT_EQ(bar.rows[6].y, 288.0f);
  EXPECT_TRUE(bar.rows[6].heading);
  EXPECT_EQ(bar.rows.back().y, 288.0f + 548.0f);
  EXPECT_FALSE(bar.rows.back().heading);  // the sort's hint
}

TEST(StartUpTrim, CountsFitTheCollection) {
  Collection c;
  c.caught = {{"koi", 1, 3}, {"goldfish", 1, 200}};
  std::vector<SchoolMember> counts{{S("koi"), 10}, {S("goldfish"), 10}, {S("guppy"), 5}};
  std::vector<SchoolMember> mine{{S("koi"), 10}, {S("goldfish"), 100}, {S("guppy"), 5}};
  std::vector<SavedSchool> saved{{"Reef", {{S("koi"), 20}, {S("guppy"), 2}}}};
  trim_school_lists(counts, mine, saved, c);
  // The koi falls from 10 to the 3 caught, the goldfish keeps 10 as 200 were caught, and the
  // guppy, never caught, is removed.
  EXPECT_EQ(counts, (std::vector<SchoolMember>{{S("koi"), 3}, {S("goldfish"), 10}}));
  // Here the guppy stays with a count of 1 instead of being removed. The goldfish falls from 100
  // to 80 although 200 were caught, so there is also a fixed limit. Saved schools below keep their
  // uncaught guppy in the same way.
  EXPECT_EQ(mine, (std::vector<SchoolMember>{{S("koi"), 3}, {S("goldfish"), 80}, {S("guppy"), 1}}));
  EXPECT_EQ(saved, (std::vector<SavedSchool>{{"Reef", {{S("koi"), 3}, {S("guppy"), 1}}}}));
}

TEST(SchoolEditorRows, MarksAndTheSwimmingSchool) {
  PageFixture f;
  f.collection.caught = {{"koi", 1, 1}};
  f.owned = {S("koi"), S("goldfish")};
  // Puts the owned species in index order, which the order of the slugs above does not promise.
  std::sort(f.owned.begin(), f.owned.end());
  CollectionPage page = f.page();
  // Saved schools are numbered from 0, so 1 marks Pond as the one swimming.
  page.aquarium = AquariumKind{AquariumMember::Saved, 1};
  const std::vector<SavedSchool> saved{{"Reef", {{S("guppy"), 2}}}, {"Pond", {{S("koi"), 3}, {S("goldfish"), 1}}}};
  const auto rows = school_species_fold(saved, page);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Reef");
  EXPECT_FALSE(rows[0].swimming);
  EXPECT_FALSE(rows[0].has_owned);
  EXPECT_EQ(rows[1].number, 1u);
  EXPECT_TRUE(rows[1].swimming);
  EXPECT_TRUE(rows[1].has_owned);
  EXPECT_EQ(rows[1].subtitle, "your own");
  // Both fish are owned, which is the first mark. Only the koi was caught, so the second mark is
  // false for the goldfish.
  EXPECT_EQ(rows[1].members, (std::vector<EditorMember>{{S("koi"), 3, true, true}, {S("goldfish"), 1, true, false}}));
}

}  // namespace
}  // namespace kelvane
