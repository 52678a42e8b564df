/*
 * Checks the orders a species list can be shown in, by comparing sorted lists with written-out or
 * independently built ones. Most tests go through sorted(), which gives sort_species a copy of the
 * list and a Collection of caught and seen entries; sort_tiles and species_less are held to the
 * same results. Species that compare equal keep their places from the input, so the order of slugs
 * in an input list matters as much as the collection does.
 */
#include "collection/collection_sort.h"

#include <gtest/gtest.h>

#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection.h"

namespace kelvane {
namespace {

// The slug has to name a known species, because the lookup's result is dereferenced without a
// check.
std::size_t S(std::string_view slug) { return *find_species(slug); }

// The list comes in by value because sort_species works in place; the caller's own list stays as
// it was and can serve as the expected value.
std::vector<std::uint64_t> sorted(CollectionSort order, std::vector<std::uint64_t> list, const Collection& c) {
  sort_species(order, list, c);
  return list;
}

std::vector<std::uint64_t> ids(std::initializer_list<std::string_view> slugs) {
  std::vector<std::uint64_t> out;
  for (std::string_view slug : slugs) out.push_back(S(slug));
  return out;
}

// The long-list test takes its orders from here, so an order left out of this array is never
// compared with the insertion sort.
constexpr CollectionSort all_orders[] = {CollectionSort::Depth, CollectionSort::MostOwned, CollectionSort::Name,
                                         CollectionSort::Newest, CollectionSort::Rarity};

TEST(CollectionSortWords, WordsLabelsAndDescriptions) {
  EXPECT_EQ(parse_collection_sort("most"), CollectionSort::MostOwned);
  EXPECT_EQ(parse_collection_sort("pool"), CollectionSort::Depth);
  // Words are matched by case, so the capital makes this one unknown.
  EXPECT_FALSE(parse_collection_sort("Most"));
  EXPECT_EQ(word(CollectionSort::MostOwned), "most");
  EXPECT_EQ(collection_sort_label(CollectionSort::MostOwned), "most owned");
  EXPECT_EQ(collection_sort_description(CollectionSort::Depth), "by zone, top down");
  EXPECT_EQ(collection_sort_description(CollectionSort::Rarity), "rarest first");
}

TEST(CollectionSortWords, StepsWrapBothWays) {
  // The second argument is the direction, true for forward. Depth is first in the cycle and Rarity
  // last, so a step back from Depth lands on Rarity.
  EXPECT_EQ(step_collection_sort(CollectionSort::Depth, false), CollectionSort::Rarity);
  EXPECT_EQ(step_collection_sort(CollectionSort::Rarity, true), CollectionSort::Depth);
  EXPECT_EQ(step_collection_sort(CollectionSort::Depth, true), CollectionSort::MostOwned);
  EXPECT_EQ(step_collection_sort(CollectionSort::Name, false), CollectionSort::MostOwned);
}

TEST(CollectionSort, ShortListsAndDepthStayAsTheyAre) {
  Collection c;
  c.caught = {{"koi", 1, 9}};
  // Koi is the one species met but stands second, so an order that looked at the collection would
  // move it to the front. Depth has to leave it there.
  const auto scrambled = ids({"tuna", "koi", "clownfish", "albacore"});
  for (CollectionSort order : all_orders) {
    EXPECT_TRUE(sorted(order, {}, c).empty());
    EXPECT_EQ(sorted(order, ids({"koi"}), c), ids({"koi"}));
  }
  EXPECT_EQ(sorted(CollectionSort::Depth, scrambled, c), scrambled);
  // With nothing met, every order but rarity keeps the list.
  for (CollectionSort order : {CollectionSort::MostOwned, CollectionSort::Name, CollectionSort::Newest})
    EXPECT_EQ(sorted(order, scrambled, Collection{}), scrambled);
}

TEST(CollectionSort, MostOwned) {
  Collection c;
  // Variants add up per species: clownfish 3 + 2 = 5, guppy 4, koi 2 + 1 = 3, goldfish 3, tuna 2.
  // Koi and goldfish tie and keep their list order. Albacore was seen five times but never caught,
  // so it ranks below the tuna's 2.
  c.caught = {{"koi", 1, 2}, {"koi--alb", 1, 1}, {"tuna", 1, 2}, {"goldfish", 1, 3},
              {"clownfish", 1, 3}, {"clownfish--shn", 1, 2}, {"guppy", 1, 4}};
  c.seen = {{"albacore", 5}};
  const auto list = ids({"albacore", "tuna", "koi", "goldfish", "betta", "clownfish", "guppy"});
  EXPECT_EQ(sorted(CollectionSort::MostOwned, list, c),
            ids({"clownfish", "guppy", "koi", "goldfish", "tuna", "albacore", "betta"}));
  Collection full;
  // The tuna's total has to stop at the cap and tie with koi. A sum that went on to the cap plus 3
  // would put tuna first.
  full.caught = {{"koi", 1, max_collection_count}, {"tuna", 1, max_collection_count}, {"tuna--alb", 1, 3}};
  EXPECT_EQ(sorted(CollectionSort::MostOwned, ids({"koi", "tuna"}), full), ids({"koi", "tuna"}));
}

TEST(CollectionSort, NameByBytesMetFirst) {
  Collection c;
  // Names are compared as shown, not as slugs, and capitals come before small letters in byte
  // order. Seen and caught species form one group: koi, merely seen, follows albacore by name, and
  // spanish-mackerel, also merely seen, leads.
  c.caught = {{"albacore", 1, 1}, {"viperfish", 1, 1}, {"atlantic-bluefin-tuna", 1, 1}, {"zazirav", 1, 1}};
  c.seen = {{"spanish-mackerel", 1}, {"koi", 1}};
  // John Dory sorts first by name but was never met.
  const auto list =
      ids({"john-dory", "albacore", "koi", "atlantic-bluefin-tuna", "viperfish", "spanish-mackerel", "zazirav"});
  EXPECT_EQ(sorted(CollectionSort::Name, list, c),
            ids({"spanish-mackerel", "atlantic-bluefin-tuna", "viperfish", "zazirav", "albacore", "koi", "john-dory"}));
  EXPECT_TRUE(species_less(CollectionSort::Name, c, S("viperfish"), S("albacore")));  // "Sloane's viperfish" before "albacore"
  Collection one_seen;
  // One met species comes to the front, and the unmet rest keep their list order: tuna stays ahead
  // of albacore although its name sorts later.
  one_seen.seen = {{"koi", 1}};
  EXPECT_EQ(sorted(CollectionSort::Name, ids({"tuna", "albacore", "koi"}), one_seen), ids({"koi", "tuna", "albacore"}));
}

TEST(CollectionSort, NewestByTheEarliestFirstCatch) {
  Collection c;
  // Koi counts from 100, its earliest entry, not from the albino's 900, so it falls behind tuna at
  // 101. Goldfish has a date through its variant alone and ties with guppy at 500, where list
  // order decides. Albacore has no catch and goes last.
  c.caught = {{"koi", 100, 1}, {"koi--alb", 900, 1}, {"tuna", 101, 1}, {"goldfish--xan", 500, 1},
              {"guppy", 500, 1}};
  c.seen = {{"albacore", 3}};
  EXPECT_EQ(sorted(CollectionSort::Newest, ids({"albacore", "koi", "guppy", "tuna", "goldfish"}), c),
            ids({"guppy", "goldfish", "tuna", "koi", "albacore"}));
}

TEST(CollectionSort, RarityReadsOnlyThePool) {
  std::vector<std::uint64_t> pool;
  for (const WildSpecies& entry : builtin_wild_pool()) pool.push_back(entry.species);
  std::vector<std::uint64_t> expected;
  // Walking the pool once for each tier, from the highest value down, gives a stable sort by
  // rarity without calling the code under test.
  for (int tier = 4; tier >= 0; --tier)
    for (const WildSpecies& entry : builtin_wild_pool())
      if (static_cast<int>(entry.rarity) == tier) expected.push_back(entry.species);
  Collection c;
  c.caught = {{"koi", 1, 9}};
  EXPECT_EQ(sorted(CollectionSort::Rarity, pool, Collection{}), expected);
  EXPECT_EQ(sorted(CollectionSort::Rarity, pool, c), expected);
  // Species outside the pool stand among the common ones, in their places.
  const auto list = ids({"tuna", "clownfish", "snapper", "zazirav", "mackerel"});
  EXPECT_EQ(sorted(CollectionSort::Rarity, list, c), list);
}

// Every order over every list length gives what a straight insertion sort under its relation gives.
TEST(CollectionSort, LongListsAsInsertionSorts) {
  Collection c;
  std::vector<std::uint64_t> list;
  // 37 is prime, so this visits each species once in a scattered order unless species_count is a
  // multiple of 37. The lengths below need at least 108 entries.
  for (std::size_t s = 0; s < species_count; ++s) list.push_back((s * 37) % species_count);
  for (std::size_t i = 0; i < species_count; i += 3) {
    const std::size_t s = list[i];
    // Times take 13 values and counts 4, which makes many ties for the sort to keep in order. For
    // i = 3 the time is 23757 % 13 = 6 and the count 3 % 4 + 1 = 4.
    c.caught.push_back({std::string(species(s).slug), (i * 7919) % 13, static_cast<std::uint32_t>(i % 4 + 1)});
    if (i % 2 == 0) c.seen.push_back({std::string(species(list[i + 1]).slug), 1});
  }
  for (CollectionSort order : all_orders) {
    for (std::size_t n : {21u, 40u, 108u}) {
      std::vector<std::uint64_t> input(list.begin(), list.begin() + n), expected = input;
      // An element moves left just while it is strictly less than its neighbour, so equal ones
      // never pass each other and the expected list is stable.
      for (std::size_t i = 1; i < expected.size(); ++i)
        for (std::size_t j = i; j > 0 && species_less(order, c, expected[j], expected[j - 1]); --j)
          std::swap(expected[j], expected[j - 1]);
      EXPECT_EQ(sorted(order, input, c), expected) << word(order) << " " << n;

      // Tiles carrying the same species must end up in the same order as the plain list.
      std::vector<GridTile> tiles;
      for (std::uint64_t s : input) tiles.push_back(GridTile{.species = s});
      sort_tiles(order, tiles, c);
      for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(tiles[i].species, expected[i]) << word(order) << " " << n;
    }
  }
}

TEST(CollectionSort, TilesOfOneSpeciesKeepTheirOrder) {
  Collection c;
  // Counts are per species, so both koi tiles compare with 2 and tie, whatever variant they show.
  // Tuna with 7 goes ahead, and Albino stays before Normal as in the input.
  c.caught = {{"koi", 1, 1}, {"koi--alb", 2, 1}, {"tuna", 5, 7}};
  std::vector<GridTile> tiles{{.species = S("koi"), .variant = Variant::Albino},
                              {.species = S("tuna")},
                              {.species = S("koi"), .variant = Variant::Normal}};
  sort_tiles(CollectionSort::MostOwned, tiles, c);
  EXPECT_EQ(tiles[0].species, S("tuna"));
  EXPECT_EQ(tiles[1].variant, Variant::Albino);
  EXPECT_EQ(tiles[2].variant, Variant::Normal);
}

}  // namespace
}  // namespace kelvane
