/*
 * Checks how a Collection is read and changed: caught entries are keyed by a slug with an optional
 * variant suffix, and seen entries by the slug alone. The queries add up or list the entries whose
 * key parses to the species asked for, while record_catch and mark_seen add an entry or raise an
 * existing one. Seen counts lean on the caught ones, so the order of those two calls matters.
 * Counts stop at a maximum instead of wrapping, and splitting a number of fish over choices is
 * covered at the end.
 */
#include "collection/collection.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kelvane {
namespace {

// Both are looked up before the tests run, and both slugs must exist, since the results are
// dereferenced unchecked.
const std::size_t tuna = *find_species("tuna");
const std::size_t koi = *find_species("koi");

TEST(Collection, ParseSpeciesKey) {
  struct Case {
    std::string_view key;
    bool valid;
    std::string_view slug;
    Variant variant;
  };
  // Parsing looks at the form alone: the slug may be unknown or even empty, but what follows the
  // double dash must be exactly one known code. A code cut short, one letter too long or followed
  // by a second suffix rejects the whole key.
  const Case cases[] = {
      {"tuna", true, "tuna", Variant::Normal},
      {"tuna--alb", true, "tuna", Variant::Albino},
      {"koi--shn", true, "koi", Variant::Shiny},
      {"koi--xan", true, "koi", Variant::Xanthic},
      {"no-such-fish--mel", true, "no-such-fish", Variant::Melanistic},
      {"--leu", true, "", Variant::Leucistic},
      {"tuna--albi", false, {}, {}},
      {"tuna--al", false, {}, {}},
      {"tuna--abc", false, {}, {}},
      {"tuna--", false, {}, {}},
      {"tuna--alb--mel", false, {}, {}},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_species_key(c.key);
    // Validity is settled first, because a rejected key has no slug or variant to compare.
    ASSERT_EQ(parsed.has_value(), c.valid) << c.key;
    if (!parsed) continue;
    EXPECT_EQ(parsed->slug, c.slug);
    EXPECT_EQ(parsed->variant, c.variant);
  }
}

Collection sample() {
  Collection c;
  // Albino stands before the plain tuna so that tests can tell catch order from variant order. The
  // unknown suffix and the longer slug are there to be passed over.
  c.caught = {{"tuna--alb", 1000, 2}, {"tuna", 2000, 1},      {"tuna--bad", 3000, 5},
              {"tunafish", 3000, 7},  {"koi--xan", 4000, 3}, {"tuna--mel", 5000, 4}};
  return c;
}

TEST(Collection, CaughtCounts) {
  const Collection c = sample();
  EXPECT_EQ(caught_count(c, tuna), 7u);  // alb 2, plain 1, mel 4; the bad and the longer slug do not count
  EXPECT_EQ(caught_count(c, koi), 3u);
  EXPECT_EQ(caught_count(Collection{}, tuna), 0u);

  Collection full;
  // The sum would wrap round to 4 in 32 bits; it has to stay at the maximum.
  full.caught = {{"tuna", 1, std::numeric_limits<std::uint32_t>::max()}, {"tuna--alb", 2, 5}};
  EXPECT_EQ(caught_count(full, tuna), std::numeric_limits<std::uint32_t>::max());

  // The result follows this list and not the order of catches: koi comes first although the
  // sample's first entry is a tuna. Snapper has no entry and drops out.
  const std::vector<std::size_t> list{koi, *find_species("snapper"), tuna};
  EXPECT_EQ(caught_species(list, c), (std::vector<std::size_t>{koi, tuna}));
}

TEST(Collection, CaughtPairs) {
  const std::vector<std::size_t> list{tuna, *find_species("snapper"), koi};
  // Species follow the list and, within a species, variants follow their own order, so Normal
  // leads although the albino was caught earlier.
  EXPECT_EQ(caught_pairs(sample(), list), (std::vector<FishChoice>{{tuna, Variant::Normal, false},
                                                                    {tuna, Variant::Albino, false},
                                                                    {tuna, Variant::Melanistic, false},
                                                                    {koi, Variant::Xanthic, false}}));
  EXPECT_TRUE(caught_pairs(Collection{}, list).empty());
}

TEST(Collection, AnEmptyCollection) {
  const Collection empty;
  EXPECT_EQ(caught_count(empty, tuna), 0u);
  // A species never caught has no first catch at all, which keeps it apart from one caught at time
  // 0.
  EXPECT_FALSE(first_catch(empty, tuna));
  EXPECT_EQ(keys_caught(empty, tuna), 0u);
  EXPECT_TRUE(variants_caught(empty, tuna).empty());
  EXPECT_TRUE(caught_pairs(empty, std::vector<std::size_t>{tuna}).empty());
  EXPECT_EQ(seen_count(empty, tuna), 0u);
}

TEST(Collection, CatchesOfTheTunaInTwoColours) {
  Collection c;
  record_catch(c, tuna, Variant::Albino, 1000);
  record_catch(c, tuna, Variant::Normal, 2000);
  // The second albino raises the count of the existing entry and leaves its time at 1000, so an
  // entry's time is that of its first catch.
  record_catch(c, tuna, Variant::Albino, 3000);
  EXPECT_EQ(c.caught, (std::vector<CaughtEntry>{{"tuna--alb", 1000, 2}, {"tuna", 2000, 1}}));
  EXPECT_EQ(caught_count(c, tuna), 3u);
  EXPECT_EQ(first_catch(c, tuna), 1000u);
  EXPECT_EQ(keys_caught(c, tuna), 2u);
  // The plain colour is not listed as a variant, although keys_caught counts it as a key.
  EXPECT_EQ(variants_caught(c, tuna), (std::vector<std::pair<Variant, std::uint32_t>>{{Variant::Albino, 2}}));
  EXPECT_EQ(caught_pairs(c, std::vector<std::size_t>{tuna}),
            (std::vector<FishChoice>{{tuna, Variant::Normal, false}, {tuna, Variant::Albino, false}}));
  EXPECT_TRUE(variant_caught_count(c, tuna, Variant::Albino));
  EXPECT_TRUE(variant_caught_count(c, tuna, Variant::Normal));
  EXPECT_FALSE(variant_caught_count(c, tuna, Variant::Shiny));
  EXPECT_FALSE(variant_caught_count(c, koi, Variant::Normal));
}

// Without a seen entry the three catches stand in for sightings. The first mark_seen therefore
// stores 3 + 1 = 4 and the next makes it 5, while koi, never caught, starts at 1.
TEST(Collection, SeenCountsStartFromTheCaughtCount) {
  Collection c;
  for (int i = 0; i < 3; ++i) record_catch(c, tuna, Variant::Normal, 10);
  EXPECT_EQ(times_seen(c, tuna), 3u);
  mark_seen(c, tuna);
  EXPECT_EQ(seen_count(c, tuna), 4u);
  mark_seen(c, tuna);
  EXPECT_EQ(c.seen, (std::vector<SeenEntry>{{"tuna", 5}}));
  mark_seen(c, koi);
  EXPECT_EQ(c.seen.back(), (SeenEntry{"koi", 1}));
}

TEST(Collection, ForeignKeysCountForNoSpecies) {
  // "tunafish" would be a longer slug; the suffixes are no variant codes.
  Collection c;
  // Matching by prefix alone would take these for tuna. The catch recorded afterwards gets an
  // entry of its own, and the earlier times 1 to 5 do not become the tuna's first catch.
  c.caught = {
      {"tuna--albx", 1, 5}, {"tuna--al", 2, 5}, {"tuna--abc", 3, 5}, {"tunafish", 4, 5}, {"tunafish--alb", 5, 5}};
  EXPECT_EQ(caught_count(c, tuna), 0u);
  EXPECT_EQ(keys_caught(c, tuna), 0u);
  EXPECT_FALSE(first_catch(c, tuna));
  record_catch(c, tuna, Variant::Normal, 9);
  EXPECT_EQ(keys_caught(c, tuna), 1u);
  EXPECT_EQ(first_catch(c, tuna), 9u);
}

TEST(Collection, CountsHoldAtTheTop) {
  Collection c;
  // Tuna reaches the limit through its caught count and koi through a stored seen count, so both
  // ways into mark_seen have to hold there. The catch at time 2 changes neither the count nor the
  // time.
  c.caught = {{"tuna", 1, max_collection_count}};
  c.seen = {{"koi", max_collection_count}};
  record_catch(c, tuna, Variant::Normal, 2);
  EXPECT_EQ(c.caught[0], (CaughtEntry{"tuna", 1, max_collection_count}));
  mark_seen(c, tuna);
  mark_seen(c, koi);
  EXPECT_EQ(seen_count(c, tuna), max_collection_count);
  EXPECT_EQ(seen_count(c, koi), max_collection_count);
}

TEST(Collection, RealFishOnlyLeavesShinyCatchesOut) {
  Collection saved;
  saved.caught = {{"koi--shn", 1, 1}, {"koi", 2, 1}, {"tuna--alb", 3, 1}, {"koi--bad", 4, 1}};
  saved.seen = {{"koi", 7}};
  // With true the shiny entry alone goes. The rest keep their order, even the key with an unknown
  // suffix, and seen counts are not touched.
  const Collection visible = visible_collection(saved, true);
  EXPECT_EQ(visible.caught, (std::vector<CaughtEntry>{{"koi", 2, 1}, {"tuna--alb", 3, 1}, {"koi--bad", 4, 1}}));
  EXPECT_EQ(visible.seen, saved.seen);
  EXPECT_EQ(visible_collection(saved, false), saved);
}

TEST(Collection, UncaughtSpecies) {
  const std::vector<std::size_t> list{koi, *find_species("snapper"), tuna};
  EXPECT_EQ(uncaught_species(list, sample()), (std::vector<std::size_t>{*find_species("snapper")}));
}

// Draws shares until the split has none left. The choices are all alike because just the sizes
// matter here, and the list is a local that outlives the split.
std::vector<std::uint64_t> shares(std::size_t choices, std::uint64_t count) {
  const std::vector<FishChoice> list(choices, FishChoice{koi, Variant::Normal, false});
  CountSplit split{list, count};
  std::vector<std::uint64_t> out;
  while (const auto next = split_count_next(split)) out.push_back(next->count);
  return out;
}

TEST(Collection, SplitCount) {
  // Five over three is 1 each with 2 left over, and the first choices take the remainder. A choice
  // whose share would be 0 is not returned, so a count of 1 gives a single share; no choices at
  // all gives none.
  EXPECT_EQ(shares(3, 5), (std::vector<std::uint64_t>{2, 2, 1}));
  EXPECT_EQ(shares(3, 1), (std::vector<std::uint64_t>{1}));
  EXPECT_EQ(shares(1, 4), (std::vector<std::uint64_t>{4}));
  EXPECT_TRUE(shares(3, 0).empty());
  EXPECT_TRUE(shares(0, 5).empty());

  // The share goes to the choice it belongs to.
  const std::vector<FishChoice> list{{koi, Variant::Normal, false}, {koi, Variant::Shiny, false}};
  CountSplit split{list, 1};
  const auto first = split_count_next(split);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->choice.variant, Variant::Normal);
  EXPECT_FALSE(split_count_next(split));
}

}  // namespace
}  // namespace kelvane
