#include "record/stock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvane {
namespace {

std::size_t S(std::string_view slug) { return *find_species(slug); }

TEST(Stock, TheClownfish) {
  const Stock stock = stock_collection(builtin_wild_pool());
  const Collection& c = stock.collection;
  const auto entry = [&](std::string_view key) { return *std::ranges::find(c.caught, key, &CaughtEntry::key); };
  EXPECT_EQ(entry("clownfish").count, 40u);
  EXPECT_EQ(entry("clownfish--alb").count, 3u);
  EXPECT_EQ(entry("clownfish--mel").count, 2u);
  EXPECT_EQ(entry("clownfish--shn").count, 1u);
  // One hour apart, in the order they were caught.
  EXPECT_EQ(entry("clownfish--alb").first, entry("clownfish").first + 40 * 3600);
  EXPECT_EQ(entry("clownfish--shn").first, entry("clownfish").first + 45 * 3600);
  EXPECT_FALSE(variant_caught_count(c, S("clownfish"), Variant::Xanthic));
}

TEST(Stock, AboutHalfCaughtSomeSeenEveryCatchLogged) {
  const Stock stock = stock_collection(builtin_wild_pool());
  std::uint32_t catches = 0, caught = 0;
  for (const CaughtEntry& entry : stock.collection.caught) catches += entry.count;
  for (const WildSpecies& wild : builtin_wild_pool()) caught += caught_count(stock.collection, wild.species) > 0;
  EXPECT_EQ(stock.catch_log.size(), catches);
  EXPECT_GT(caught, builtin_wild_pool().size() / 3);
  EXPECT_LT(caught, builtin_wild_pool().size() * 3 / 4);
  EXPECT_FALSE(stock.collection.seen.empty());
  for (const SeenEntry& seen : stock.collection.seen) {
    EXPECT_GE(seen.count, 1u);
    EXPECT_LE(seen.count, 6u);
    EXPECT_EQ(caught_count(stock.collection, *find_species(seen.key)), 0u) << seen.key;
  }
  EXPECT_EQ(stock.catch_log.front().time, 1792108800u);
  for (std::size_t i = 1; i < stock.catch_log.size(); ++i)
    ASSERT_EQ(stock.catch_log[i].time, stock.catch_log[i - 1].time + 3600);
}

TEST(Stock, TheSameEveryRun) {
  const Stock a = stock_collection(builtin_wild_pool()), b = stock_collection(builtin_wild_pool());
  EXPECT_EQ(a.collection, b.collection);
  EXPECT_EQ(a.catch_log, b.catch_log);
  EXPECT_EQ(a.log_state, b.log_state);
}

TEST(CatchLength, WithinTheSpeciesRange) {
  std::uint64_t state = stock_log_state;
  std::uint32_t low = 4294967295u, high = 0;
  for (int i = 0; i < 4000; ++i) {
    const CatchLogEntry entry = roll_catch_length(state, S("neon-tetra"), Variant::Normal, 5);
    low = std::min(low, entry.length), high = std::max(high, entry.length);
  }
  EXPECT_GE(low, 18u);
  EXPECT_LE(high, 31u);
  EXPECT_LT(low, 21u);   // the range is used, not one value
  EXPECT_GT(high, 28u);  // the one catch in 40 runs large
  // Without a typical length a species measures around 30 cm.
  const CatchLogEntry guide = roll_catch_length(state, zazirav_species, Variant::Shiny, 9);
  EXPECT_EQ(guide.key, "zazirav--shn");
  EXPECT_GE(guide.length, 210u);
  EXPECT_LE(guide.length, 375u);
}

TEST(CatchLength, TheLogKeepsTwentyThousand) {
  std::vector<CatchLogEntry> log(catch_log_max_entries, CatchLogEntry{"koi", 1, 300});
  std::uint64_t state = 1;
  const CatchLogEntry added = log_catch_length(log, state, S("koi"), Variant::Albino, 77);
  ASSERT_EQ(log.size(), catch_log_max_entries);
  EXPECT_EQ(log.back(), added);
  EXPECT_EQ(added.key, "koi--alb");
  EXPECT_EQ(added.time, 77u);
  EXPECT_NE(state, 1u);
}

}  // namespace
}  // namespace kelvane
