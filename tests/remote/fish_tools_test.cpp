/*
 * Runs the fish tools on snapshots built in memory, passing arguments as JSON text and checking
 * the JSON answer or the LinkError. The list tests rest on the order of keys: a page ends at some
 * key, and the next one starts after it. Filters, row writing, the single fish lookup and the
 * counts each get a small tank of their own, in which a fish's kind is a number from 0 to 3 that
 * the answers write as a word.
 */
#include "remote/fish_tools.h"

#include <numbers>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "read_tool_support.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

using namespace read_test;

TankSnapshot numbered_fish(int count) {
  TankSnapshot s;
  // Three digits with leading zeros make the order of the keys the order of the numbers. The
  // species goes round 0, 1 and 2.
  for (int i = 0; i < count; ++i) s.fish.push_back(fish(fmt::format("k{:03}", i), std::uint64_t(i % 3)));
  return s;
}

TEST(ListFish, ThreeHundredFishPageInHundredsAndEndWithNull) {
  const TankSnapshot s = numbered_fish(300);
  std::set<std::string> seen;
  std::string args = "{}";
  for (int page = 0; page < 3; ++page) {
    // No limit is given, so the pages of 100 come from the default.
    auto answer = read_test::call_tool(list_fish, s, args);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->at("/total"), "300");
    ASSERT_EQ(answer->size("/fish"), 100u);
    // insert reports false for a key it already holds, so an overlap between pages fails here, and
    // the 300 keys at the end show that none was left out.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(seen.insert(*answer->text(fmt::format("/fish/{}/key", i))).second);
    if (page < 2) {
      // The cursor is the last key of this page, not the first of the next.
      EXPECT_EQ(answer->at("/next"), answer->at("/fish/99/key"));
    } else {
      EXPECT_EQ(answer->at("/next"), "null");
    }
    // at() gives the value as JSON text with its quotation marks, so it fits straight into the
    // next arguments.
    args = R"({"cursor":)" + answer->at("/next").value_or("") + "}";
  }
  EXPECT_EQ(seen.size(), 300u);
}

TEST(ListFish, CursorsAndLimits) {
  const TankSnapshot five = numbered_fish(5);
  // Rows start strictly after the cursor, which need not be a key itself: "k001x" sorts between
  // k001 and k002 and leaves k002 to k004. A limit that just reaches the end gives null, as does
  // an empty page. The total stays 5 wherever the cursor stands, and null arguments count as not
  // given.
  const struct {
    std::string args;
    std::size_t rows;
    std::string next;
  } cases[] = {
      {R"({"limit":5})", 5, "null"},
      {R"({"limit":4})", 4, R"("k003")"},
      {R"({"cursor":"k004"})", 0, "null"},  // the last key
      {R"({"cursor":"l"})", 0, "null"},     // past every key
      {R"({"cursor":"k001x"})", 3, "null"},
      {R"({"cursor":"a","limit":1})", 1, R"("k000")"},
      {R"({"limit":null,"cursor":null})", 5, "null"},
  };
  for (const auto& c : cases) {
    auto answer = read_test::call_tool(list_fish, five, c.args);
    ASSERT_TRUE(answer) << c.args;
    EXPECT_EQ(answer->size("/fish"), c.rows) << c.args;
    EXPECT_EQ(answer->at("/next"), c.next) << c.args;
    EXPECT_EQ(answer->at("/total"), "5") << c.args;
  }
  TankSnapshot named = numbered_fish(0);
  for (const char* key : {"apple", "mango", "melon", "zebra"}) named.fish.push_back(fish(key));
  // "m" sorts after apple and before mango, so the page begins with mango.
  auto answer = read_test::call_tool(list_fish, named, R"({"cursor":"m"})");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->text("/fish/0/key"), "mango");
}

TEST(ListFish, ArgumentFaultsHaveTheirMessages) {
  const TankSnapshot s = numbered_fish(3);
  // The form is checked before the range: -1 and 2.0 are told to be whole numbers, while 0 and 251
  // lie just outside 1 to 250.
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {R"({"limit":0})", "limit is 1 to 250"},
      {R"({"limit":251})", "limit is 1 to 250"},
      {R"({"limit":-1})", "limit is a whole number"},
      {R"({"limit":2.0})", "limit is a whole number"},
      {R"({"limit":"5"})", "limit is a whole number"},
      {R"({"species":3})", "species is a string"},
      {R"({"species":"Tuna"})", "no species Tuna: list_species names them"},
      {R"({"kind":"fish"})", "kind is zazirav, school, visitor or agent"},
      {R"({"kind":true})", "kind is a string"},
      {R"({"cursor":1})", "cursor is a string"},
  };
  for (const auto& c : cases) {
    auto answer = read_test::call_tool(list_fish, s, c.args);
    ASSERT_FALSE(answer) << c.args;
    EXPECT_EQ(answer.error(), (LinkError{c.message, ErrorCode::BadArgs})) << c.args;
  }
}

TEST(ListFish, FiltersBySpeciesAndKind) {
  TankSnapshot s;
  // The last number is the kind: 0 zazirav, 1 school, 2 visitor, 3 agent. Species 107 is the
  // zazirav, and b and d share species 0.
  s.fish = {fish("a", 107, 0, 0, 0), fish("b", 0, 0, 0, 1, "reef"), fish("c", 1, 0, 0, 2), fish("d", 0, 0, 0, 3)};
  auto zazirav = read_test::call_tool(list_fish, s, R"({"species":"zazirav"})");
  ASSERT_TRUE(zazirav);
  ASSERT_EQ(zazirav->size("/fish"), 1u);
  EXPECT_EQ(zazirav->text("/fish/0/kind"), "zazirav");
  // Both filters must hold at once: b has the species but is a school fish, so only d is left, and
  // the total counts just the fish that pass.
  auto agents = read_test::call_tool(list_fish, s, fmt::format(R"({{"kind":"agent","species":{}}})", quoted(species(0).slug)));
  ASSERT_TRUE(agents);
  EXPECT_EQ(agents->at("/total"), "1");
  EXPECT_EQ(agents->text("/fish/0/key"), "d");
  // Takes out c, the only visitor. A filter that nothing passes still gives an answer, with an
  // empty list.
  s.fish.erase(s.fish.begin() + 2);
  EXPECT_EQ(read_test::call_tool(list_fish, s, R"({"kind":"visitor"})")->at(""), R"({"fish":[],"next":null,"total":0})");
}

TEST(FishRow, WritesDegreesRoundedAndSchoolByKind) {
  // The values are chosen so that rounding shows: 10.04 becomes 10.0, 20.06 becomes 20.1 and 33.36
  // becomes 33.4, while alpha keeps two places and 0.456 becomes 0.46. The heading is held in
  // radians, so half of pi is written as 90.0.
  FishRow row = fish("k", 1, 10.04f, 20.06f, 1, "reef");
  row.heading = std::numbers::pi_v<float> / 2;
  row.alpha = 0.456f;
  row.speed = 33.36f;
  row.leads = true;
  EXPECT_EQ(written_fish_row(row),
            fmt::format(R"({{"alpha":0.46,"heading":90.0,"key":"k","kind":"school","leads":true,"leaving":false,)"
                        R"("name":{},"school":"reef","species":{},"speed":33.4,"x":10.0,"y":20.1}})",
                        quoted(species(1).display_name), quoted(species(1).slug)));
  // The row still holds "reef", but a zazirav or a visitor has no school to show, so null is
  // written.
  for (const std::uint8_t kind : {0, 2}) {
    row.kind = kind;
    EXPECT_EQ(JsonFields(written_fish_row(row)).at("/school"), "null");
  }
  row.kind = 3;
  // For an agent the school is written as it stands, so an empty one is an empty string and not
  // null.
  row.school = "";
  EXPECT_EQ(JsonFields(written_fish_row(row)).text("/school"), "");
}

TEST(GetFish, FindsOneFishWithFreezeAndScale) {
  TankSnapshot s;
  s.fish = {fish("a"), fish("b")};
  // Written as freeze, rounded to two places: 0.256 becomes 0.26. The size below is written as
  // scale.
  s.fish[1].frozen = 0.256f;
  s.fish[1].size = 1.5f;
  s.fish[1].leaving = true;
  auto answer = read_test::call_tool(get_fish, s, R"({"key":"b"})");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->number("/freeze"), 0.26);
  EXPECT_EQ(answer->number("/scale"), 1.5);
  EXPECT_EQ(answer->at("/leaving"), "true");
  // The twelve fields of a list row, with freeze and scale added.
  EXPECT_EQ(answer->size(""), 14u);

  // A missing key and a null one are the same fault. A well-formed key that matches nothing has
  // its own code, so a caller can tell a fish that is gone from a bad call.
  const struct {
    std::string args;
    LinkError error;
  } cases[] = {
      {"{}", {"key names the fish (list_fish)", ErrorCode::BadArgs}},
      {R"({"key":null})", {"key names the fish (list_fish)", ErrorCode::BadArgs}},
      {R"({"key":4})", {"key is a string", ErrorCode::BadArgs}},
      {R"({"key":"gone"})", {"no fish gone swims now", ErrorCode::NoSuchFish}},
  };
  for (const auto& c : cases) {
    auto failed = read_test::call_tool(get_fish, s, c.args);
    ASSERT_FALSE(failed) << c.args;
    EXPECT_EQ(failed.error(), c.error) << c.args;
  }
}

TEST(CountFish, CountsStayersAndLeaversApart) {
  TankSnapshot s;
  EXPECT_EQ(read_test::call_tool(count_fish, s)->at(""), R"({"by_kind":{},"by_species":{},"leaving":0,"total":0})");
  // With d leaving, the counts by kind and species cover a, b and c only: one school fish although
  // b and d are both of that kind, two species instead of three, and a total of 3 beside 1
  // leaving.
  s.fish = {fish("a", 107, 0, 0, 0), fish("b", 1, 0, 0, 1), fish("c", 1, 0, 0, 2), fish("d", 2, 0, 0, 1)};
  s.fish[3].leaving = true;
  const JsonFields counted = *read_test::call_tool(count_fish, s);
  EXPECT_EQ(counted.at("/by_kind"), R"({"school":1,"visitor":1,"zazirav":1})");
  EXPECT_EQ(counted.size("/by_species"), 2u);
  EXPECT_EQ(counted.at("/by_species/" + std::string(species(1).slug)), "2");
  EXPECT_EQ(counted.at("/by_species/zazirav"), "1");
  EXPECT_EQ(counted.at("/leaving"), "1");
  EXPECT_EQ(counted.at("/total"), "3");
  // Leavers never enter the total, so a tank in which all four leave counts 0 and both groupings
  // are empty.
  for (FishRow& row : s.fish) row.leaving = true;
  EXPECT_EQ(read_test::call_tool(count_fish, s)->at(""), R"({"by_kind":{},"by_species":{},"leaving":4,"total":0})");
}

}  // namespace
}  // namespace kelvane
