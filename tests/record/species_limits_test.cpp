/*
 * Tests the reader of the species limits table, first on short texts and then on the table that
 * ships with the program. The short texts settle the format: what is skipped, what is refused and
 * with which message, and which row a lookup returns. The shipped table is then checked for
 * completeness against the species list and for a handful of exact values. `read_species_limits`
 * takes a text, or reads the shipped table when given none.
 */
#include "record/species_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/assets.h"
#include "record/species_check.h"

namespace kelvane {
namespace {

TEST(SpeciesLimits, ReadsRowsSkippingCommentsAndBlankLines) {
  // Mixes padding, a tab before a comment and a stray carriage return. The last row shows that
  // exponents and negative numbers are accepted.
  auto rows = read_species_limits("# a comment\n\n  tuna   yaw  1.40 0.55  8.5  \r\n\t# indented comment\nkoi turn 0 1e-1 -2\n");
  ASSERT_TRUE(rows) << rows.error().message;
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].slug, "tuna");
  EXPECT_EQ((*rows)[0].fixture, "yaw");
  EXPECT_EQ((*rows)[0].flip, 1.40);
  EXPECT_EQ((*rows)[0].fresh, 0.55);
  EXPECT_EQ((*rows)[0].area, 8.5);
  EXPECT_EQ((*rows)[1].fresh, 0.1);
}

TEST(SpeciesLimits, RefusesBadLinesWithTheirNumber) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"# one\n\ntuna yaw 1 1 1 # no trailing comments\n", "checks.txt line 3: slug fixture flip new area"},
      {"tuna yaw 1 1\n", "checks.txt line 1: slug fixture flip new area"},
      {"tuna yaw 1 1 1\n# two\ntuna Yaw 1 1 1\n", "checks.txt line 3: no fixture Yaw"},
      {"tuna yaw x y 1\n", "checks.txt line 1: x is not a number"},  // the flip% field is read first
      {"tuna yaw 1 1 nan\n", "checks.txt line 1: nan is not a number"},
      {"tuna yaw 1 0x1p3 1\n", "checks.txt line 1: 0x1p3 is not a number"},
      {"\r\n\r\ntuna turn 1 1 inf\r\n", "checks.txt line 3: inf is not a number"},
  };
  for (const Case& c : cases) {
    auto rows = read_species_limits(c.text);
    ASSERT_FALSE(rows) << c.text;
    EXPECT_EQ(rows.error().message, c.message);
  }
}

TEST(SpeciesLimits, CrlfReadsAsLf) {
  auto lf = read_species_limits("tuna yaw 1 2 3\nkoi tail 4 5 6\n");
  auto crlf = read_species_limits("tuna yaw 1 2 3\r\nkoi tail 4 5 6\r\n");
  ASSERT_TRUE(lf && crlf);
  ASSERT_EQ(lf->size(), crlf->size());
  for (std::size_t i = 0; i < lf->size(); ++i) {
    EXPECT_EQ((*lf)[i].slug, (*crlf)[i].slug);
    // Area is the field next to the line end, where a carriage return left in place would do harm.
    EXPECT_EQ((*lf)[i].area, (*crlf)[i].area);
  }
}

TEST(SpeciesLimits, FirstRowOfAPairWinsAndUnknownSlugsAreKept) {
  auto rows = read_species_limits("tuna yaw 1 1 1\nno-such-fish yaw 2 2 2\ntuna yaw 3 3 3\n");
  ASSERT_TRUE(rows);
  ASSERT_NE(find_species_limit(*rows, "tuna", "yaw"), nullptr);
  // The third row repeats the pair with 3; getting 1 shows that the earlier row is used.
  EXPECT_EQ(find_species_limit(*rows, "tuna", "yaw")->flip, 1.0);
  EXPECT_NE(find_species_limit(*rows, "no-such-fish", "yaw"), nullptr);
  EXPECT_EQ(find_species_limit(*rows, "tuna", "pitch"), nullptr);
  EXPECT_EQ(find_species_limit(*rows, "Tuna", "yaw"), nullptr);
}

TEST(SpeciesLimits, ShippedTableHasEveryFixtureOfEverySpeciesOnce) {
  auto rows = read_species_limits();
  ASSERT_TRUE(rows) << rows.error().message;
  // 107 species times four fixtures.
  EXPECT_EQ(rows->size(), 428u);
  std::set<std::pair<std::string, std::string>> seen;
  for (const SpeciesLimit& row : *rows) {
    // `second` is false when the pair was already in the set, which is how a duplicate row shows
    // up.
    EXPECT_TRUE(seen.emplace(row.slug, row.fixture).second) << row.slug << " " << row.fixture;
    // Written as multiples of 0.05 and 0.5.
    EXPECT_NEAR(row.flip * 20, std::round(row.flip * 20), 1e-9) << row.slug;
    // 0.55 * 20 should be 11, but 0.05 has no exact binary form, hence the small tolerance.
    EXPECT_NEAR(row.fresh * 20, std::round(row.fresh * 20), 1e-9) << row.slug;
    EXPECT_NEAR(row.area * 2, std::round(row.area * 2), 1e-9) << row.slug;
  }
  for (std::string_view slug : species_slugs())
    for (std::string_view fixture : turntable_fixtures) EXPECT_NE(find_species_limit(*rows, slug, fixture), nullptr) << slug;

  const SpeciesLimit given[] = {
      {"tuna", "yaw", 1.40, 0.55, 8.5},        {"tuna", "pitch", 1.70, 1.35, 11.5},
      {"tuna", "tail", 0.55, 0.10, 6.5},       {"tuna", "turn", 1.95, 0.75, 9.0},
      {"snapper", "tail", 0.05, 0.05, 3.0},    {"lionfish", "pitch", 2.10, 0.70, 18.0},
      {"green-moray", "tail", 0.90, 1.15, 15.5}, {"green-moray", "turn", 1.05, 2.75, 16.0},
      {"southern-rock-lobster", "pitch", 0.45, 0.70, 8.0}, {"southern-rock-lobster", "turn", 1.50, 1.05, 6.0},
  };
  // Compared exactly, so changing one of these limits in checks.txt means changing it here too.
  for (const SpeciesLimit& g : given) {
    const SpeciesLimit* row = find_species_limit(*rows, g.slug, g.fixture);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->flip, g.flip) << g.slug << " " << g.fixture;
    EXPECT_EQ(row->fresh, g.fresh) << g.slug << " " << g.fixture;
    EXPECT_EQ(row->area, g.area) << g.slug << " " << g.fixture;
  }
}

TEST(SpeciesLimits, AnErrorOnTheShippedFirstRowIsLineFive) {
  std::string text(builtin_asset("assets/species/checks.txt"));
  const std::size_t at = text.find("yaw");
  ASSERT_NE(at, std::string::npos);
  text[at] = 'Y';
  auto rows = read_species_limits(text);
  ASSERT_FALSE(rows);
  EXPECT_EQ(rows.error().message, "checks.txt line 5: no fixture Yaw");
}

}  // namespace
}  // namespace kelvane
