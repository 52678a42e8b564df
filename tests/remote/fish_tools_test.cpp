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
  for (int i = 0; i < count; ++i) s.fish.push_back(fish(fmt::format("k{:03}", i), std::uint64_t(i % 3)));
  return s;
}

TEST(ListFish, ThreeHundredFishPageInHundredsAndEndWithNull) {
  const TankSnapshot s = numbered_fish(300);
  std::set<std::string> seen;
  json args = json::object();
  for (int page = 0; page < 3; ++page) {
    auto answer = call_tool(list_fish, s, args);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["total"], 300);
    ASSERT_EQ((*answer)["fish"].size(), 100u);
    for (const json& row : (*answer)["fish"]) EXPECT_TRUE(seen.insert(row["key"]).second);
    if (page < 2) {
      EXPECT_EQ((*answer)["next"], (*answer)["fish"].back()["key"]);
    } else {
      EXPECT_EQ((*answer)["next"], nullptr);
    }
    args["cursor"] = (*answer)["next"];
  }
  EXPECT_EQ(seen.size(), 300u);
}

TEST(ListFish, CursorsAndLimits) {
  const TankSnapshot five = numbered_fish(5);
  const struct {
    json args;
    std::size_t rows;
    json next;
  } cases[] = {
      {{{"limit", 5}}, 5, nullptr},
      {{{"limit", 4}}, 4, "k003"},
      {{{"cursor", "k004"}}, 0, nullptr},  // the last key
      {{{"cursor", "l"}}, 0, nullptr},     // past every key
      {{{"cursor", "k001x"}}, 3, nullptr},
      {{{"cursor", "a"}, {"limit", 1}}, 1, "k000"},
      {{{"limit", nullptr}, {"cursor", nullptr}}, 5, nullptr},
  };
  for (const auto& c : cases) {
    auto answer = call_tool(list_fish, five, c.args);
    ASSERT_TRUE(answer) << c.args;
    EXPECT_EQ((*answer)["fish"].size(), c.rows) << c.args;
    EXPECT_EQ((*answer)["next"], c.next) << c.args;
    EXPECT_EQ((*answer)["total"], 5) << c.args;
  }
  TankSnapshot named = numbered_fish(0);
  for (const char* key : {"apple", "mango", "melon", "zebra"}) named.fish.push_back(fish(key));
  auto answer = call_tool(list_fish, named, {{"cursor", "m"}});
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["fish"][0]["key"], "mango");
}

TEST(ListFish, ArgumentFaultsHaveTheirMessages) {
  const TankSnapshot s = numbered_fish(3);
  const struct {
    json args;
    std::string message;
  } cases[] = {
      {{{"limit", 0}}, "limit is 1 to 250"},
      {{{"limit", 251}}, "limit is 1 to 250"},
      {{{"limit", -1}}, "limit is a whole number"},
      {{{"limit", 2.0}}, "limit is a whole number"},
      {{{"limit", "5"}}, "limit is a whole number"},
      {{{"species", 3}}, "species is a string"},
      {{{"species", "Tuna"}}, "no species Tuna: list_species names them"},
      {{{"kind", "fish"}}, "kind is zazirav, school, visitor or agent"},
      {{{"kind", true}}, "kind is a string"},
      {{{"cursor", 1}}, "cursor is a string"},
  };
  for (const auto& c : cases) {
    auto answer = call_tool(list_fish, s, c.args);
    ASSERT_FALSE(answer) << c.args;
    EXPECT_EQ(answer.error(), (LinkError{c.message, ErrorCode::BadArgs})) << c.args;
  }
}

TEST(ListFish, FiltersBySpeciesAndKind) {
  TankSnapshot s;
  s.fish = {fish("a", 107, 0, 0, 0), fish("b", 0, 0, 0, 1, "reef"), fish("c", 1, 0, 0, 2), fish("d", 0, 0, 0, 3)};
  auto zazirav = call_tool(list_fish, s, {{"species", "zazirav"}});
  ASSERT_TRUE(zazirav);
  ASSERT_EQ((*zazirav)["fish"].size(), 1u);
  EXPECT_EQ((*zazirav)["fish"][0]["kind"], "zazirav");
  auto agents = call_tool(list_fish, s, {{"kind", "agent"}, {"species", species(0).slug}});
  ASSERT_TRUE(agents);
  EXPECT_EQ((*agents)["total"], 1);
  EXPECT_EQ((*agents)["fish"][0]["key"], "d");
  s.fish.erase(s.fish.begin() + 2);
  EXPECT_EQ(*call_tool(list_fish, s, {{"kind", "visitor"}}), json::parse(R"({"fish":[],"next":null,"total":0})"));
}

TEST(FishRow, WritesDegreesRoundedAndSchoolByKind) {
  FishRow row = fish("k", 1, 10.04f, 20.06f, 1, "reef");
  row.heading = std::numbers::pi_v<float> / 2;
  row.alpha = 0.456f;
  row.speed = 33.36f;
  row.leads = true;
  const json written = fish_row(row);
  EXPECT_EQ(written.dump(),
            fmt::format(R"({{"alpha":0.46,"heading":90.0,"key":"k","kind":"school","leads":true,"leaving":false,)"
                        R"("name":{},"school":"reef","species":{},"speed":33.4,"x":10.0,"y":20.1}})",
                        json(species(1).display_name).dump(), json(species(1).slug).dump()));
  for (const std::uint8_t kind : {0, 2}) {
    row.kind = kind;
    EXPECT_EQ(fish_row(row)["school"], nullptr);
  }
  row.kind = 3;
  row.school = "";
  EXPECT_EQ(fish_row(row)["school"], "");
}

TEST(GetFish, FindsOneFishWithFreezeAndScale) {
  TankSnapshot s;
  s.fish = {fish("a"), fish("b")};
  s.fish[1].frozen = 0.256f;
  s.fish[1].size = 1.5f;
  s.fish[1].leaving = true;
  auto answer = call_tool(get_fish, s, {{"key", "b"}});
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["freeze"], 0.26);
  EXPECT_EQ((*answer)["scale"], 1.5);
  EXPECT_EQ((*answer)["leaving"], true);
  EXPECT_EQ(answer->size(), 14u);

  const struct {
    json args;
    LinkError error;
  } cases[] = {
      {json::object(), {"key names the fish (list_fish)", ErrorCode::BadArgs}},
      {{{"key", nullptr}}, {"key names the fish (list_fish)", ErrorCode::BadArgs}},
      {{{"key", 4}}, {"key is a string", ErrorCode::BadArgs}},
      {{{"key", "gone"}}, {"no fish gone swims now", ErrorCode::NoSuchFish}},
  };
  for (const auto& c : cases) {
    auto failed = call_tool(get_fish, s, c.args);
    ASSERT_FALSE(failed) << c.args;
    EXPECT_EQ(failed.error(), c.error) << c.args;
  }
}

TEST(CountFish, CountsStayersAndLeaversApart) {
  TankSnapshot s;
  EXPECT_EQ(*call_tool(count_fish, s), json::parse(R"({"by_kind":{},"by_species":{},"leaving":0,"total":0})"));
  s.fish = {fish("a", 107, 0, 0, 0), fish("b", 1, 0, 0, 1), fish("c", 1, 0, 0, 2), fish("d", 2, 0, 0, 1)};
  s.fish[3].leaving = true;
  const json counted = *call_tool(count_fish, s);
  EXPECT_EQ(counted["by_kind"], (json{{"school", 1}, {"visitor", 1}, {"zazirav", 1}}));
  EXPECT_EQ(counted["by_species"], (json{{std::string(species(1).slug), 2}, {"zazirav", 1}}));
  EXPECT_EQ(counted["leaving"], 1);
  EXPECT_EQ(counted["total"], 3);
  for (FishRow& row : s.fish) row.leaving = true;
  EXPECT_EQ(*call_tool(count_fish, s), json::parse(R"({"by_kind":{},"by_species":{},"leaving":4,"total":0})"));
}

}  // namespace
}  // namespace kelvane
