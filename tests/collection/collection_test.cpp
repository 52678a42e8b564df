#include "collection/collection.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kelvane {
namespace {

const std::size_t tuna = *find_species("tuna");
const std::size_t koi = *find_species("koi");

TEST(Collection, ParseSpeciesKey) {
  struct Case {
    std::string_view key;
    bool valid;
    std::string_view slug;
    Variant variant;
  };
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
    ASSERT_EQ(parsed.has_value(), c.valid) << c.key;
    if (!parsed) continue;
    EXPECT_EQ(parsed->slug, c.slug);
    EXPECT_EQ(parsed->variant, c.variant);
  }
}

Collection sample() {
  Collection c;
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
  full.caught = {{"tuna", 1, std::numeric_limits<std::uint32_t>::max()}, {"tuna--alb", 2, 5}};
  EXPECT_EQ(caught_count(full, tuna), std::numeric_limits<std::uint32_t>::max());

  const std::vector<std::size_t> list{koi, *find_species("snapper"), tuna};
  EXPECT_EQ(caught_species(list, c), (std::vector<std::size_t>{koi, tuna}));
}

TEST(Collection, CaughtPairs) {
  const std::vector<std::size_t> list{tuna, *find_species("snapper"), koi};
  EXPECT_EQ(caught_pairs(sample(), list), (std::vector<FishChoice>{{tuna, Variant::Normal, false},
                                                                    {tuna, Variant::Albino, false},
                                                                    {tuna, Variant::Melanistic, false},
                                                                    {koi, Variant::Xanthic, false}}));
  EXPECT_TRUE(caught_pairs(Collection{}, list).empty());
}

std::vector<std::uint64_t> shares(std::size_t choices, std::uint64_t count) {
  const std::vector<FishChoice> list(choices, FishChoice{koi, Variant::Normal, false});
  CountSplit split{list, count};
  std::vector<std::uint64_t> out;
  while (const auto next = split_count_next(split)) out.push_back(next->count);
  return out;
}

TEST(Collection, SplitCount) {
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
