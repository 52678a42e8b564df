/*
 * Checks the printed table of drop odds, from the rounding of one number up to the whole text.
 * print_odds turns drop weights into a section for each tier present, with a row for each fish and
 * kind, and takes the built-in weights when given none. Percentages are shares of the sum of all
 * weights passed in, so removing a tier raises the others.
 */
#include "collection/drop_odds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_line.h"

namespace kelvane {
namespace {

std::uint64_t S(std::string_view slug) { return *find_species(slug); }

TEST(FixedDecimal, ExactValueRoundedTiesToEven) {
  struct Case {
    double value;
    int decimals;
    std::string text;
  };
  // Rounding works on the exact value the double holds. 0.125 and 0.375 are exact in binary and so
  // true ties, going to the even digits 2 and 8, whereas 2.675 is stored slightly low and rounds
  // down.
  for (const Case& c : std::vector<Case>{{0.5, 0, "0"},
                                         {1.5, 0, "2"},
                                         {2.5, 0, "2"},
                                         {0.125, 2, "0.12"},  // exact ties
                                         {0.375, 2, "0.38"},
                                         {2.675, 2, "2.67"},  // just below 2.675 as a double
                                         {1612800.0000001, 0, "1612800"},
                                         {1e22, 0, "10000000000000000000000"},
                                         {0.0000625, 5, "0.00006"}}) {
    EXPECT_EQ(fixed_decimal(c.value, c.decimals), c.text) << c.value;
  }
}

TEST(DropOdds, BuiltInTable) {
  const std::string text = print_odds();
  const std::vector<std::string_view> lines = split_lines(text);
  // Six lines up to the blank before COMMON, 5 tier headings, 208 fish rows and 4 blanks between
  // tiers make 223.
  ASSERT_EQ(lines.size(), 223u);
  EXPECT_TRUE(text.starts_with(
      "Kelvane: the odds of each fish a visitor brings\n\n"
      "Every visitor drops one fish, at most one each 15 minutes of play. The odds below are exact and the\n"
      "same for every player. Bait in the game changes only the game's own visitors, never these drops.\n"
      "Generated from the game's data by `scripts/run --odds`.\n\nCOMMON (57.45%, 1 in 2 visitors)\n"
      "  Yellowtail kingfish                        1.84985%   1 in 54\n"
      "  Albino yellowtail kingfish                 0.00331%   1 in 30219\n"));
  // The legendary tier is 1 in 480, is shared by 6 species, and gives an albino 1 time in 560: 480
  // x 6 x 560 = 1612800.
  EXPECT_TRUE(text.ends_with("\n  Albino swordfish                           0.00006%   1 in 1612800\n"));
  std::vector<std::string_view> tiers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      ASSERT_LT(i + 1, lines.size());
      ASSERT_FALSE(lines[i + 1].empty());
      // The blank after the title, at index 1, opens no tier; each later blank is followed by a
      // heading.
      if (i > 1) tiers.push_back(lines[i + 1]);
    } else if (i > 5 && lines[i].starts_with("  ")) {
      EXPECT_EQ(lines[i].find('%'), 2u + 40 + 1 + 9) << lines[i];  // every share in the same columns
    }
  }
  EXPECT_EQ(tiers, (std::vector<std::string_view>{
                       "COMMON (57.45%, 1 in 2 visitors)", "UNCOMMON (25.00%, 1 in 4 visitors)",
                       "RARE (13.91%, 1 in 7 visitors)", "EPIC (3.44%, 1 in 29 visitors)",
                       "LEGENDARY (0.21%, 1 in 480 visitors)"}));
}

// A tier without species leaves no section; the shares are over the tiers present.
TEST(DropOdds, TierWithoutSpeciesIsLeftOut) {
  // The weights add up to 3 + 1 + 4 = 8. Plain koi has 3/8 = 37.5%, and 8/3 = 2.67 is shown as 1
  // in 3; the common tier has 4/8.
  const std::vector<DropWeight> drops{{S("koi"), Rarity::Common, 3, 3, 0},
                                      {S("koi"), Rarity::Common, 1, 3, 1},
                                      {S("trout"), Rarity::Rare, 4, 1, 0}};
  const std::string text = print_odds(drops);
  EXPECT_TRUE(text.ends_with(
      "the game's data by `scripts/run --odds`.\n"
      "\nCOMMON (50.00%, 1 in 2 visitors)\n"
      "  Koi                                       37.50000%   1 in 3\n"
      "  Albino koi                                12.50000%   1 in 8\n"
      "\nRARE (50.00%, 1 in 2 visitors)\n"
      "  Rainbow trout                             50.00000%   1 in 2\n"))
      << text;
}

}  // namespace
}  // namespace kelvane
