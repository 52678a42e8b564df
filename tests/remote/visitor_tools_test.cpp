#include "remote/visitor_tools.h"

#include <gtest/gtest.h>

#include "catch/wild_pool.h"
#include "read_tool_support.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

using namespace read_test;

TEST(GetVisitors, EmptyTankBankOffAndOn) {
  TankSnapshot s;
  s.next_in = 12.34f;
  EXPECT_EQ(call_tool(get_visitors, s)->dump(),
            R"({"bank":{"on":false,"waiting":[]},"clock":{"idle":false,"next_in":12.3,"paused":false,"stopped":false},"visitors":[]})");
  s.bank.emplace();
  EXPECT_EQ((*call_tool(get_visitors, s))["bank"], (json{{"on", true}, {"waiting", json::array()}}));
  s.bank = std::vector<std::uint64_t>{3, 1};
  EXPECT_EQ((*call_tool(get_visitors, s))["bank"]["waiting"], (json{species(3).slug, species(1).slug}));
}

TEST(GetVisitors, ClockIdleStoppedAndPaused) {
  const struct {
    bool idle, stopped, paused;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const auto& c : cases) {
    TankSnapshot s;
    s.clock_idle = c.idle;
    s.clock_stopped = c.stopped;
    const json clock = (*call_tool(get_visitors, s))["clock"];
    EXPECT_EQ(clock["idle"], c.idle);
    EXPECT_EQ(clock["stopped"], c.stopped);
    EXPECT_EQ(clock["paused"], c.paused);
  }
}

TEST(GetVisitors, VisitorsTakePlaceAndFreezeFromTheirFishRow) {
  TankSnapshot s;
  const WildSpecies wild = builtin_wild_pool().front();
  s.wild = {wild};
  FishRow swimming = fish("\x1Fwild/1", wild.species, 100.04f, 50.06f, 2);
  swimming.frozen = 0.5f;
  s.fish = {swimming};
  VisitorRow albino{.key = "\x1Fwild/1", .stay_left = 99.96f, .breakout_limit = 2, .species = wild.species,
                    .breakouts = 1, .albino = true, .brought = false, .variant = 1};
  VisitorRow unplaced;
  unplaced.key = "\x1Fwild/2";
  unplaced.variant = 9;
  s.visitors = {albino, unplaced};
  const json visitors = (*call_tool(get_visitors, s))["visitors"];
  ASSERT_EQ(visitors.size(), 2u);
  EXPECT_EQ(visitors[0],
            (json{{"albino", true}, {"breakout_limit", 2}, {"breakouts", 1}, {"brought", false}, {"freeze", 0.5},
                  {"key", "\x1Fwild/1"}, {"name", species(wild.species).display_name},
                  {"species", species(wild.species).slug}, {"stays_for", 100.0},
                  {"tier", rarity_word(wild.rarity)}, {"variant", "albino"}, {"x", 100.0}, {"y", 50.1}}));
  for (const char* key : {"x", "y", "freeze", "breakout_limit", "stays_for"}) EXPECT_EQ(visitors[1][key], nullptr) << key;
  EXPECT_EQ(visitors[1]["variant"], "normal");
  EXPECT_EQ(visitors[1]["albino"], false);
  if (wild.species != 0) {
    EXPECT_EQ(visitors[1]["tier"], nullptr);
  }
}

TEST(GetCollection, AFreshCollection) {
  TankSnapshot s;
  s.wild = builtin_wild_pool();
  const json answer = *call_tool(get_collection, s);
  EXPECT_EQ(answer, (json{{"catches", 0}, {"caught", 0}, {"legends_seen", json::array()},
                          {"of", s.wild.size()}, {"prestige", nullptr}, {"species", json::array()}}));
}

TEST(GetCollection, AHiddenCaughtSpeciesIsNotInTheSchool) {
  TankSnapshot s;
  s.wild = builtin_wild_pool();
  const std::uint64_t a = s.wild[0].species, b = s.wild[1].species;
  s.collection.caught = {{std::string(species(a).slug), 100, 2}, {std::string(species(b).slug), 200, 1}};
  s.caught_wild = {a, b};
  s.owned = {a, b};
  s.school_species = {b};  // a is hidden
  s.prestige = 3;
  const json answer = *call_tool(get_collection, s);
  EXPECT_EQ(answer["catches"], 3);
  EXPECT_EQ(answer["caught"], 2);
  EXPECT_EQ(answer["prestige"], 3);
  ASSERT_EQ(answer["species"].size(), 2u);
  for (const json& row : answer["species"]) EXPECT_EQ(row["in_school"], row["species"] == species(b).slug) << row;
  const json rows = (*call_tool(list_species, s))["species"];
  for (const json& row : rows) {
    if (row["species"] == species(a).slug || row["species"] == species(b).slug) {
      EXPECT_EQ(row["in_school"], row["species"] == species(b).slug) << row;
    }
  }
  // Every owned species hidden: the school holds them all again.
  s.school_species = {a, b};
  for (const json& row : (*call_tool(get_collection, s))["species"]) EXPECT_EQ(row["in_school"], true) << row;
}

TEST(ListSpecies, EveryRowZaziravLast) {
  TankSnapshot s;
  s.wild = builtin_wild_pool();
  const json rows = (*call_tool(list_species, s))["species"];
  ASSERT_EQ(rows.size(), 108u);
  EXPECT_EQ(rows.back()["species"], "zazirav");
}

}  // namespace
}  // namespace kelvane
