/*
 * Checks the parts of the species check that need no rendering: choosing species by name, judging
 * measures against a limit row, and laying out the report and metrics text. The measures are made
 * up by hand, so each verdict and each rounded figure can be worked out from the test alone.
 */
#include "record/species_check.h"

#include <gtest/gtest.h>

#include "species/species_table.h"

namespace kelvane {
namespace {

// The slug must be in the species table, as the result is used unchecked.
std::size_t index_of(std::string_view slug) { return *find_species(slug); }

TEST(SpeciesCheck, SelectsBySlugOrAll) {
  const std::vector<std::size_t> all = select_check_species("all");
  ASSERT_EQ(all.size(), 107u);
  EXPECT_EQ(all.front(), 0u);
  EXPECT_EQ(all.back(), 106u);
  EXPECT_EQ(select_check_species("snapper"), std::vector<std::size_t>{index_of("snapper")});
  // Matching is exact: a capital, a trailing space or an empty word selects nothing. zazirav is
  // refused although the table has an entry for it, as the check after the loop shows.
  for (std::string_view word : {"Tuna", "zazirav", "", "tuna ", "ALL"})
    EXPECT_TRUE(select_check_species(word).empty()) << word;
  EXPECT_EQ(species(zazirav_species).slug, "zazirav");
  const std::vector<std::string_view> slugs = species_slugs();
  ASSERT_EQ(slugs.size(), 107u);
  EXPECT_EQ(slugs.front(), "tuna");
}

TEST(SpeciesCheck, AMeasureAtItsLimitPassesAndTheVerdictShowsTheLimit) {
  const SpeciesLimit row{"tuna", "yaw", 1.300, 1.550, 412.550};
  const TurntableMeasures at{1.300, 1.550, 412.550, 3.0, 200.0};
  FixtureVerdict verdict = fixture_verdict(&row, at, false);
  EXPECT_EQ(verdict.text, "1.30/1.55/412.6  ok");
  EXPECT_FALSE(verdict.failed);
  // Raises one measure at a time by a billionth. The printed limits stay the same, yet each
  // verdict turns to OVER, so the comparison must use the unrounded values and not the 412.6 shown
  // for 412.550.
  for (double TurntableMeasures::*measure : {&TurntableMeasures::flip, &TurntableMeasures::fresh, &TurntableMeasures::area}) {
    TurntableMeasures over = at;
    over.*measure += 1e-9;
    verdict = fixture_verdict(&row, over, false);
    EXPECT_EQ(verdict.text, "1.30/1.55/412.6  OVER");
    EXPECT_TRUE(verdict.failed);
  }
  TurntableMeasures specks = at;
  specks.specks = 1e9;  // specks have no limit
  EXPECT_FALSE(fixture_verdict(&row, specks, false).failed);
}

TEST(SpeciesCheck, NoRowOrNothingDrawnFails) {
  const TurntableMeasures none{};
  const FixtureVerdict missing = fixture_verdict(nullptr, none, false);
  EXPECT_EQ(missing.text, "no limit in checks.txt");
  EXPECT_TRUE(missing.failed);
  // A fixture that draws nothing measures no flicker at all, and must not pass for it.
  const SpeciesLimit row{"tuna", "yaw", 1.4, 0.55, 8.5};
  // All zeros would pass limits of 1.40/0.55/8.5, so only the last argument makes this fail.
  const FixtureVerdict empty = fixture_verdict(&row, none, true);
  EXPECT_EQ(empty.text, "1.40/0.55/8.5  draws nothing");
  EXPECT_TRUE(empty.failed);
  EXPECT_EQ(fixture_verdict(nullptr, none, true).text, "no limit in checks.txt; draws nothing");
}

TEST(SpeciesCheck, ReportAndMetricsText) {
  EXPECT_EQ(species_report_header(), "species      fixture   flip%    new%    area  specks   limits flip/new/area\n");
  // 1.2346 prints as 1.23 in the report and 1.235 in the metrics; 3.04 as 3.0 and 3.04. The fifth
  // value appears in neither.
  const TurntableMeasures m{1.2346, 0.5, 8.25, 3.04, 100.0};
  EXPECT_EQ(species_report_line("tuna", "pitch", m, "1.40/0.55/8.5  ok"),
            "tuna         pitch     1.23    0.50    8.25     3.0   1.40/0.55/8.5  ok\n");
  // A slug longer than its column is not cut; it pushes the rest of the row to the right.
  EXPECT_EQ(species_report_line("southern-rock-lobster", "yaw", m, "x"),
            "southern-rock-lobster yaw       1.23    0.50    8.25     3.0   x\n");
  EXPECT_EQ(fixture_metrics(m), R"({"flip":1.235,"new":0.500,"area":8.250,"specks":3.04})");
  EXPECT_EQ(fixture_metrics(TurntableMeasures{}), R"({"flip":0.000,"new":0.000,"area":0.000,"specks":0.00})");
}

}  // namespace
}  // namespace kelvane
