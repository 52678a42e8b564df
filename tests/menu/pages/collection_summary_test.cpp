/*
 * Checks the figures at the head of the collection page. collection_summary counts from the page's
 * collection and pool, takes the badge number from an optional argument, and lets a CountTick
 * replace or accompany the owned count while an animation waits or runs.
 */
#include "menu/pages/collection_summary.h"

#include <gtest/gtest.h>

#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection.h"

namespace kelvane {
namespace {

// Holds the data a page is made from. Tests record catches first and call page() for each summary.
struct Summed {
  Collection collection;
  std::vector<std::uint64_t> school;
  CollectionPage page() const { return CollectionPage{collection, {}, builtin_wild_pool(), school, {}}; }
};

TEST(CollectionSummary, CaughtOfCollectableOwnedAndPrestige) {
  Summed s;
  const auto pool = builtin_wild_pool();
  // Two catches of one species and one of another: caught counts species and gives 2, owned counts
  // fish and gives 3.
  record_catch(s.collection, pool[0].species, Variant::Normal, 1);
  record_catch(s.collection, pool[0].species, Variant::Normal, 2);
  record_catch(s.collection, pool[1].species, Variant::Normal, 3);
  const CollectionSummary summary = collection_summary(s.page(), 2, {}, true);
  EXPECT_EQ(summary.caught, 2u);
  EXPECT_EQ(summary.total, pool.size());
  EXPECT_EQ(summary.owned, 3u);
  EXPECT_EQ(summary.badge, 2u);
  EXPECT_FALSE(summary.owned_before);
  EXPECT_EQ(collection_summary(s.page(), std::nullopt, {}, true).badge, 0u);
}

TEST(CollectionSummary, TheTickFlipsFromItsCountOnlyWithTheIdeaOn) {
  Summed s;
  record_catch(s.collection, builtin_wild_pool()[0].species, Variant::Normal, 1);
  // A running tick reports its old count of 7 beside the new one, with 0.4 as half way and 3.0
  // capped at 1.
  const CountTick running{CueRun::Running, 7, 0.4f};
  const CollectionSummary ticking = collection_summary(s.page(), std::nullopt, running, true);
  EXPECT_EQ(ticking.owned_before, 7u);
  EXPECT_FLOAT_EQ(ticking.progress, 0.5f);
  EXPECT_FLOAT_EQ(collection_summary(s.page(), std::nullopt, CountTick{CueRun::Running, 7, 3.0f}, true).progress, 1.0f);
  // While the tick waits, the old count of 7 stands in for the real 1.
  const CollectionSummary waiting = collection_summary(s.page(), std::nullopt, CountTick{CueRun::Waiting, 7, 0.0f}, true);
  EXPECT_EQ(waiting.owned, 7u);
  EXPECT_FALSE(waiting.owned_before);
  const CollectionSummary off = collection_summary(s.page(), std::nullopt, running, false);
  EXPECT_EQ(off.owned, 1u);
  EXPECT_FALSE(off.owned_before);
}

}  // namespace
}  // namespace kelvane
