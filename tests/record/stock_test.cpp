/*
 * Checks the ready-made collection that `stock_collection` builds from the wild pool, and what a
 * scene takes over from it. The collection's totals and its catch log must tell the same story:
 * one log entry for each catch, an hour apart, from a fixed start. The last test passes the stock
 * to a scene with and without the real-only option and compares what remains.
 */
#include "record/stock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/scene_catch.h"

namespace kelvane {
namespace {

// The slug must be known, as the lookup is used unchecked.
std::size_t S(std::string_view slug) { return *find_species(slug); }

TEST(Stock, TheClownfish) {
  const Stock stock = stock_collection(builtin_wild_pool());
  const Collection& c = stock.collection;
  // The key must be present: the result of the search is dereferenced without comparing it to the
  // end.
  const auto entry = [&](std::string_view key) { return *std::ranges::find(c.caught, key, &CaughtEntry::key); };
  EXPECT_EQ(entry("clownfish").count, 40u);
  EXPECT_EQ(entry("clownfish--alb").count, 3u);
  EXPECT_EQ(entry("clownfish--mel").count, 2u);
  EXPECT_EQ(entry("clownfish--shn").count, 1u);
  // One hour apart, in the order they were caught.
  EXPECT_EQ(entry("clownfish--alb").first, entry("clownfish").first + 40 * 3600);
  // 40 plain, 3 albino and 2 melanistic catches come first and take hours 0 to 44, so the shiny
  // one falls on hour 45.
  EXPECT_EQ(entry("clownfish--shn").first, entry("clownfish").first + 45 * 3600);
  EXPECT_FALSE(variant_caught_count(c, S("clownfish"), Variant::Xanthic));
}

TEST(Stock, AboutHalfCaughtSomeSeenEveryCatchLogged) {
  const Stock stock = stock_collection(builtin_wild_pool());
  std::uint32_t catches = 0, caught = 0;
  for (const CaughtEntry& entry : stock.collection.caught) catches += entry.count;
  // Adds one for each species with a catch, however many fish were caught.
  for (const WildSpecies& wild : builtin_wild_pool()) caught += caught_count(stock.collection, wild.species) > 0;
  EXPECT_EQ(stock.catch_log.size(), catches);
  EXPECT_GT(caught, builtin_wild_pool().size() / 3);
  EXPECT_LT(caught, builtin_wild_pool().size() * 3 / 4);
  EXPECT_FALSE(stock.collection.seen.empty());
  for (const SeenEntry& seen : stock.collection.seen) {
    EXPECT_GE(seen.count, 1u);
    EXPECT_LE(seen.count, 6u);
    // A species is listed as seen only while none of it has been caught. The key here must be a
    // plain slug, as it is looked up directly.
    EXPECT_EQ(caught_count(stock.collection, *find_species(seen.key)), 0u) << seen.key;
  }
  // The start is a constant and not the current time, in keeping with the next test, which needs
  // two builds to be equal.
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

// The stock in a scene: with --real-only no caught entry names the made-up shiny colour, while every
// plain, albino and melanistic catch stays; without it the shiny catches stay too.
TEST(Stock, RealOnlyLeavesOutTheShinyCatchesOnly) {
  const Stock stock = stock_collection(builtin_wild_pool());
  const auto shiny = [](const CaughtEntry& e) { return e.key.ends_with("--shn"); };
  // Without a shiny catch in the stock, both rounds of the loop would expect the same list and the
  // option would go untested.
  ASSERT_TRUE(std::ranges::any_of(stock.collection.caught, shiny));
  for (const bool real_only : {false, true}) {
    Collection scene;
    SceneCatches catches;
    set_up_scene_collection(scene, catches, CollectionOptions{&stock, {}, {}, {}, real_only});
    std::vector<CaughtEntry> expected;
    for (const CaughtEntry& e : stock.collection.caught) {
      if (!real_only || !shiny(e)) expected.push_back(e);
    }
    EXPECT_EQ(scene.caught, expected) << "real only " << real_only;
    EXPECT_EQ(scene.seen, stock.collection.seen);
    // The log is not filtered: its length stays that of the stock even when the shiny entries are
    // left out of `caught`.
    EXPECT_EQ(catches.log.size(), stock.catch_log.size());
  }
}

}  // namespace
}  // namespace kelvane
