#include "scene/scene_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/scene.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

std::size_t S(std::string_view slug) { return *find_species(slug); }

struct Built {
  Collection collection;
  SceneCatches catches;
};

Built set_up(const CollectionOptions& options) {
  Built built;
  set_up_scene_collection(built.collection, built.catches, options);
  return built;
}

std::vector<std::string> caught_keys(const Collection& c) {
  std::vector<std::string> keys;
  for (const CaughtEntry& e : c.caught) keys.push_back(e.key);
  return keys;
}

// Each --caught species, plain then in each --variant colour in order, once each, all on the
// recorded day.
TEST(SceneCollection, EachCaughtSpeciesPlainThenInEachVariant) {
  struct Case {
    std::vector<std::size_t> caught;
    std::vector<Variant> variants;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases{
      {{S("kingfish"), S("clownfish")},
       {Variant::Albino},
       {"kingfish", "kingfish--alb", "clownfish", "clownfish--alb"}},
      {{S("kingfish")}, {Variant::Melanistic, Variant::Albino}, {"kingfish", "kingfish--mel", "kingfish--alb"}},
      {{S("clownfish")}, {}, {"clownfish"}},
  };
  for (const Case& c : cases) {
    const Built built = set_up({nullptr, c.caught, c.variants, {}, false});
    EXPECT_EQ(caught_keys(built.collection), c.keys);
    for (const CaughtEntry& e : built.collection.caught) {
      EXPECT_EQ(e.first, recorded_catch_day) << e.key;
      EXPECT_EQ(e.count, 1u) << e.key;
    }
    EXPECT_TRUE(built.catches.log.empty());
  }
}

// --seen entries are appended as given, after the stock's, a species' second entry not merged.
TEST(SceneCollection, SeenEntriesAppendedUnmerged) {
  Stock stock;
  stock.collection.seen.push_back({"kingfish", 2});
  const std::vector<SeenOption> seen{{S("kingfish"), 3}, {S("clownfish"), 1}};
  const Built built = set_up({&stock, {}, {}, seen, false});
  EXPECT_EQ(built.collection.seen,
            (std::vector<SeenEntry>{{"kingfish", 2}, {"kingfish", 3}, {"clownfish", 1}}));
}

// The stock's collection and catch log come into the scene, its log's random state with them, and
// the --caught catches add to the stock's.
TEST(SceneCollection, TheStockComesWithItsCatchLog) {
  Stock stock;
  record_catch(stock.collection, S("kingfish"), Variant::Normal, 5);
  stock.catch_log.push_back(CatchLogEntry{});
  stock.log_state = 77;
  const std::vector<std::size_t> caught{S("kingfish")};
  const Built built = set_up({&stock, caught, {}, {}, false});
  ASSERT_EQ(built.collection.caught.size(), 1u);
  EXPECT_EQ(built.collection.caught[0].count, 2u);
  EXPECT_EQ(built.collection.caught[0].first, 5u);
  EXPECT_EQ(built.catches.log.size(), 1u);
  EXPECT_EQ(built.catches.log_state, 77u);
}

// --again: a plain catch at time 0 beside whatever else the species has.
TEST(SceneCollection, AnEarlierCatchAtTimeZero) {
  Collection c;
  count_earlier_catch(c, S("kingfish"));
  ASSERT_EQ(c.caught.size(), 1u);
  EXPECT_EQ(c.caught[0], (CaughtEntry{"kingfish", 0, 1}));
}

}  // namespace
}  // namespace kelvane
