/*
 * Checks that the range texts in the built-in facts open with a short region name, cut off at the
 * first " from ", with a fixed example for one fish.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "species/facts.h"

namespace kelvane {
namespace {

// The glance card's region: the part of `range` before the first " from ".
std::string_view region_of(std::string_view range) { return range.substr(0, range.find(" from ")); }

TEST(FactsRangeTest, EveryBuiltInRangeOpensWithAShortRegion) {
  for (const Fact& fact : facts_table()) {
    const std::string_view range = fact.range;
    // Must come before the cut: with no " from ", `find` gives npos and `region_of` would hand
    // back the whole text as the region.
    ASSERT_NE(range.find(" from "), std::string_view::npos) << fact.slug << ": " << range;
    const std::string_view region = region_of(range);
    EXPECT_FALSE(region.empty()) << fact.slug;
    EXPECT_LE(region.size(), 40u) << fact.slug << ": " << region;
    EXPECT_NE(region.front(), ' ') << fact.slug << ": " << region;
    EXPECT_EQ(region.find_first_of(",;:"), std::string_view::npos) << fact.slug << ": " << region;
  }
}

TEST(FactsRangeTest, ClownfishShowsWesternPacific) {
  const Fact* clownfish = find_fact("clownfish");
  ASSERT_NE(clownfish, nullptr);
  EXPECT_EQ(region_of(clownfish->range), "Western Pacific");
}

}  // namespace
}  // namespace kelvane
