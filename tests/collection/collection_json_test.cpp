/*
 * Checks the JSON made from a collection: an object for a species that was met, a row for every
 * species, and the summary figures. An object joins what was caught and seen with the wild pool
 * and the school. Rows stand at their species' index, which is how the tests address them.
 * JsonFields gives a member as raw JSON through at, and a string without its quotes through text.
 */
#include "collection/collection_json.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "json_fields.h"

namespace kelvane {
namespace {

// Both slugs must be in the species table, as the results are used without a check.
const std::size_t clownfish = *find_species("clownfish");
const std::size_t tuna = *find_species("tuna");

// The pointer to a member of one species' row.
std::string row_pointer(std::size_t species, std::string_view key) {
  // Species 5 and the key `wild` give `/5/wild`.
  return "/" + std::to_string(species) + "/" + std::string(key);
}

TEST(CollectionJson, ASpeciesCaughtInTwoColoursAndSeenBefore) {
  Collection c;
  c.seen = {{"clownfish", 1}};
  c.caught = {{"clownfish", 500, 1}, {"clownfish--alb", 400, 2}};
  const std::vector<std::uint64_t> school{clownfish};
  const auto json = species_json(c, builtin_wild_pool(), school, clownfish);
  ASSERT_TRUE(json);
  // The two colours are added, 1 + 2 = 3, and the earlier of 500 and 400 is the first catch. Seen
  // is 3 although the stored entry says 1. The variants list only the albino, not the normal
  // colour.
  EXPECT_EQ(*json,
            R"({"caught":3,"first":400,"in_school":true,"name":"orange clownfish","seen":3,"species":"clownfish",)"
            R"("tier":"common","variants":{"albino":2}})");
}

TEST(CollectionJson, SeenOnlyAndUnmet) {
  Collection c;
  c.seen = {{"clownfish", 2}};
  const test::JsonFields seen(*species_json(c, builtin_wild_pool(), {}, clownfish));
  EXPECT_EQ(seen.at("/caught"), "0");
  EXPECT_EQ(seen.at("/first"), "null");
  EXPECT_EQ(seen.at("/seen"), "2");
  EXPECT_EQ(seen.at("/variants"), "{}");
  EXPECT_EQ(seen.at("/in_school"), "false");
  // A species neither caught nor seen yields no object at all, so an empty collection gives an
  // empty array below.
  EXPECT_FALSE(species_json(c, builtin_wild_pool(), {}, tuna));
  EXPECT_EQ(collection_species_json(Collection{}, builtin_wild_pool(), {}), "[]");
}

TEST(CollectionJson, VariantNamesInNameOrder) {
  Collection c;
  c.caught = {{"clownfish--xan", 1, 1}, {"clownfish--shn", 1, 2}, {"clownfish--mel", 1, 3}, {"clownfish--leu", 1, 4}};
  const test::JsonFields object(*species_json(c, builtin_wild_pool(), {}, clownfish));
  // The keys are sorted by the written-out names, whatever the order of the entries.
  EXPECT_EQ(object.at("/variants"), R"({"leucistic":4,"melanistic":3,"shiny":2,"xanthic":1})");
}

TEST(CollectionJson, SpeciesOutsideThePoolHaveNoTier) {
  Collection c;
  c.caught = {{"tuna", 1, 1}};
  EXPECT_EQ(test::JsonFields(*species_json(c, builtin_wild_pool(), {}, tuna)).at("/tier"), "null");
  const test::JsonFields rows(list_species_rows(c, builtin_wild_pool(), {}, {}));
  // There is a row for each species in the table, met or not.
  ASSERT_EQ(rows.size(""), species_count);
  for (std::string_view slug : {"tuna", "snapper", "mackerel", "zazirav"})
    EXPECT_EQ(rows.at(row_pointer(*find_species(slug), "wild")), "null") << slug;
  EXPECT_EQ(rows.text(row_pointer(clownfish, "wild")), "common");
}

TEST(CollectionJson, SpeciesRows) {
  Collection c;
  c.caught = {{"tuna", 1, 1}};
  c.seen = {{"clownfish", 1}};
  const std::vector<std::uint64_t> owned{tuna}, school{tuna};
  const test::JsonFields rows(list_species_rows(c, builtin_wild_pool(), owned, school));
  // The tuna has no seen entry, yet its row says seen, because catching it is enough.
  EXPECT_EQ(rows.at("/" + std::to_string(tuna)),
            R"({"caught":true,"in_school":true,"mascot":false,"name":"southern bluefin tuna","owned":true,)"
            R"("seen":true,"species":"tuna","wild":null})");
  EXPECT_EQ(rows.at(row_pointer(clownfish, "seen")), "true");
  EXPECT_EQ(rows.at(row_pointer(clownfish, "caught")), "false");
  for (std::size_t s = 0; s < species_count; ++s)
    EXPECT_EQ(rows.at(row_pointer(s, "mascot")), s == zazirav_species ? "true" : "false") << s;
}

TEST(CollectionJson, Figures) {
  // The third figure is the size of the pool, which does not depend on the collection.
  EXPECT_EQ(collection_figures(Collection{}, builtin_wild_pool()),
            (CollectionFigures{0, 0, static_cast<std::uint32_t>(builtin_wild_pool().size())}));
  Collection c;
  // The catches are 2 + 1 + 4 + 5 = 12. The clownfish counts as one species caught, though it has
  // two entries.
  c.caught = {{"clownfish", 1, 2}, {"clownfish--alb", 1, 1}, {"tuna", 1, 4}, {"no-such-fish", 1, 5}};
  const CollectionFigures figures = collection_figures(c, builtin_wild_pool());
  EXPECT_EQ(figures.caught, 1u);    // the tuna swims outside the pool
  EXPECT_EQ(figures.catches, 12u);  // a foreign key's catches count too
  // Together with the 12 above this passes the limit, so the sum must stop at the maximum and not
  // wrap round to a small number.
  c.caught.push_back({"koi--bad", 1, max_collection_count});
  EXPECT_EQ(collection_figures(c, builtin_wild_pool()).catches, max_collection_count);
}

}  // namespace
}  // namespace kelvane
