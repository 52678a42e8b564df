/*
 * Checks the limit arithmetic by itself, then the whole path from metrics text to limits that are
 * read back, then the refusals. uniform_metrics builds the input by giving one JSON object to
 * every species and fixture, so any computed row can be predicted from a single set of measures.
 */
#include "limit_rows.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "record/species_check.h"
#include "record/species_limits.h"

namespace kelvane {
namespace {

TEST(LimitRows, AQuarterMoreRoundedUp) {
  struct Case {
    double measure;
    std::int64_t step;
    std::int64_t limit;
  };
  // Measures are in the units of the file, while step and limit are in thousandths. The last rows
  // cover zero, which stays zero, the smallest measure, which still takes a full step, and 8.0,
  // which lands exactly on 10.0.
  const Case cases[] = {
      {1.300, 50, 1650},       // 1.625 up to 1.65
      {1.550, 50, 1950},       // 1.9375 up to 1.95
      {412.550, 500, 516000},  // 515.6875 up to 516.0
      {0.040, 50, 50},         // exactly 0.05 stays 0.05
      {0.0, 50, 0},
      {0.001, 50, 50},
      {8.0, 500, 10000},
  };
  for (const Case& c : cases) EXPECT_EQ(limit_thousandths(c.measure, c.step), c.limit) << c.measure;
}

// A metrics.json with the same measures for every species and fixture.
std::string uniform_metrics(std::string_view fixture_object) {
  std::string text = "{";
  for (std::string_view slug : species_slugs()) {
    // Only the opening brace is there before the first slug, so the comma goes between entries and
    // not before the first.
    if (text.size() > 1) text += ',';
    text += fmt::format(R"("{1}":{{"yaw":{0},"pitch":{0},"tail":{0},"turn":{0}}})", fixture_object, slug);
  }
  return text + "}";
}

TEST(LimitRows, WritesEveryRowKeepingTheIntakesOwn) {
  std::string notes;
  auto text = checks_text(uniform_metrics(R"({"flip":1.300,"new":1.550,"area":412.550,"specks":2.00})"), notes);
  ASSERT_TRUE(text) << text.error().message;
  auto rows = read_species_limits(*text);
  ASSERT_TRUE(rows);
  // The count is species times fixtures, so it changes when the set chosen by "all" grows or
  // shrinks.
  EXPECT_EQ(rows->size(), 428u);
  const SpeciesLimit* koi = find_species_limit(*rows, "koi", "pitch");
  ASSERT_NE(koi, nullptr);
  EXPECT_EQ(koi->flip, 1.65);
  EXPECT_EQ(koi->fresh, 1.95);
  EXPECT_EQ(koi->area, 516.0);
  const SpeciesLimit* tuna = find_species_limit(*rows, "tuna", "pitch");
  EXPECT_EQ(tuna->area, 11.5);
  // Flip is under its kept limit here, but new and area are over, and that is enough for the note.
  EXPECT_NE(notes.find("tuna pitch: measured 1.300/1.550/412.550, over the kept 1.70/1.35/11.5"), std::string::npos);
  // The first row stays on line 5, under the four header lines.
  EXPECT_EQ(text->substr(0, text->find("tuna")).find("# slug     fixture  flip%  new%  area\n"),
            text->find("tuna") - 38);
}

TEST(LimitRows, RefusesMissingOrBadMeasures) {
  std::string notes;
  // In turn: valid JSON without any species, text that does not parse, a measure given as a
  // string, and a negative one.
  EXPECT_FALSE(checks_text("{}", notes));
  EXPECT_FALSE(checks_text("not json", notes));
  EXPECT_FALSE(checks_text(uniform_metrics(R"({"flip":"1","new":1,"area":1})"), notes));
  EXPECT_FALSE(checks_text(uniform_metrics(R"({"flip":-1,"new":1,"area":1})"), notes));
}

}  // namespace
}  // namespace kelvane
