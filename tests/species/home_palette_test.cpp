/*
 * Checks the palette table, the distances between colours and schemes, and how palettes are handed
 * to names. The assignment returns firstmate with palette 0 first, then each new name in order of
 * first appearance. The first 39 new names take palettes 1 to 39 in the fixed sequence of
 * farthest_order, whatever they are called; a name after that shares a palette chosen by its hash.
 */
#include "species/home_palette.h"

#include <set>

#include <gtest/gtest.h>

#include "base/hash.h"

namespace kelvane {
namespace {

// The order in which new names receive palettes while free palettes remain.
constexpr std::array<std::uint64_t, 39> farthest_order{
    38, 4, 11, 7, 22, 37, 13, 10, 5, 6, 26, 18, 27, 23, 39, 25, 15, 14, 3, 2,
    12, 36, 19, 9, 28, 1, 33, 29, 31, 32, 17, 35, 16, 24, 34, 8, 21, 20, 30};

std::vector<std::string> numbered_names(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back("name-" + std::to_string(i));
  return names;
}

TEST(HomePalettes, NamedTable) {
  const auto& schemes = colour_schemes();
  EXPECT_EQ(schemes[0].name, "slate");
  EXPECT_EQ(schemes[0].colours, (std::array<std::uint32_t, 6>{0x181425, 0x262B44, 0x3A4466, 0x5A6988, 0x8B9BB4, 0xEAD4AA}));
  EXPECT_EQ(schemes[0].colours[scheme_b], 0x3A4466u);
  EXPECT_EQ(schemes[19].name, "silver");
  EXPECT_EQ(schemes[37].name, "berry");
  EXPECT_EQ(schemes[37].colours[scheme_u], 0xFF0044u);
  EXPECT_EQ(schemes[39].name, "pearl");
  EXPECT_EQ(schemes[39].colours[scheme_shade], 0x8B93AFu);
  EXPECT_EQ(schemes[39].colours[5], 0xFFFFFFu);
  std::set<std::string_view> names;
  // insert reports false for a name already in the set, so a duplicate in the table fails here and
  // is printed.
  for (const ColourScheme& p : schemes) EXPECT_TRUE(names.insert(p.name).second) << p.name;
  EXPECT_EQ(&colour_scheme(38), &schemes[38]);
}

TEST(HomePalettes, Distances) {
  EXPECT_EQ(colour_distance(0x123456, 0x123456), 0.0);
  // Pure green differs by 4 * 255^2 under the redmean weights.
  EXPECT_DOUBLE_EQ(colour_distance(0x000000, 0x00FF00), 510.0);
  const auto& p = colour_schemes();
  EXPECT_EQ(scheme_distance(p[3], p[3]), 0.0);
  EXPECT_DOUBLE_EQ(scheme_distance(p[3], p[9]), scheme_distance(p[9], p[3]));
}

TEST(HomePalettes, TunaSnapperMackerel) {
  const std::vector<std::string> names{"tuna", "snapper", "mackerel"};
  const std::vector<NamedPalette> expected{{"firstmate", 0}, {"tuna", 38}, {"snapper", 4}, {"mackerel", 11}};
  EXPECT_EQ(assign_colour_schemes(names), expected);
}

TEST(HomePalettes, FarthestFirstOrderWhateverTheNames) {
  for (const std::string& prefix : {std::string("name-"), std::string("x"), std::string("")}) {
    std::vector<std::string> names;
    // Multiples of 7 from 0 to 266 keep the 39 names distinct under each prefix.
    for (std::size_t i = 0; i < 39; ++i) names.push_back(prefix + std::to_string(i * 7));
    auto result = assign_colour_schemes(names);
    ASSERT_EQ(result.size(), 40u);
    // Entry 0 is firstmate, so the name at position k is found at k + 1.
    for (std::size_t k = 0; k < 39; ++k) EXPECT_EQ(result[k + 1].palette, farthest_order[k]) << prefix << " " << k;
  }
}

TEST(HomePalettes, RepeatsFirstmateAndEmptyNames) {
  // The second tuna and koi add nothing, firstmate uses up no free palette, and the empty string
  // counts as a name of its own, taking the third palette in the order, 11.
  const std::vector<std::string> names{"tuna", "firstmate", "koi", "tuna", "", "koi"};
  const std::vector<NamedPalette> expected{{"firstmate", 0}, {"tuna", 38}, {"koi", 4}, {"", 11}};
  EXPECT_EQ(assign_colour_schemes(names), expected);
  EXPECT_EQ(assign_colour_schemes(std::vector<std::string>{}), (std::vector<NamedPalette>{{"firstmate", 0}}));
}

TEST(HomePalettes, SharedOnceAllAreUsed) {
  auto names = numbered_names(39);
  const std::string extra[] = {"late", ""};
  for (const std::string& name : extra) {
    // Each extra goes into a fresh copy, so it is the 40th new name: firstmate, 39 names and the
    // extra make 41 entries.
    auto with_extra = names;
    with_extra.push_back(name);
    auto result = assign_colour_schemes(with_extra);
    ASSERT_EQ(result.size(), 41u);
    std::uint64_t home = name.empty() ? 14 : fnv1a64(name) % 39;
    EXPECT_EQ(result.back().name, name);
    // The remainder runs from 0 to 38, so adding 1 gives 1 to 39 and palette 0 stays with
    // firstmate.
    EXPECT_EQ(result.back().palette, home + 1);
  }
}

TEST(HomePalettes, GroupsUseTheirNames) {
  // Group numbers play no part: groups 9 and 12 are both tuna and share one entry.
  const std::vector<DemoGroup> groups{{7, "firstmate"}, {9, "tuna"}, {11, "snapper"}, {12, "tuna"}};
  const std::vector<NamedPalette> expected{{"firstmate", 0}, {"tuna", 38}, {"snapper", 4}};
  EXPECT_EQ(assign_group_palettes(groups), expected);
}

TEST(HomePalettesDeathTest, NumberAbove39StopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(colour_scheme(40), "colour scheme 40 is out of range");
}

}  // namespace
}  // namespace kelvane
