/*
 * Checks the JSON answers of get_visitors, get_collection and list_species against tank snapshots
 * built by hand. Each test fills a TankSnapshot, hands it with the tool to read_test::call_tool,
 * and reads the returned JsonFields by path: at() gives a value's JSON text, text() a string's
 * content. The empty path means the whole answer, so those comparisons also fix the order of the
 * keys. Expected slugs and display names are looked up in the species table, so the visitor and
 * collection tests work with whatever species lead the wild pool.
 */
#include "remote/visitor_tools.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "catch/wild_pool.h"
#include "read_tool_support.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

using namespace read_test;

TEST(GetVisitors, EmptyTankBankOffAndOn) {
  TankSnapshot s;
  // Figures are written to one decimal place, so 12.34 is expected back as 12.3.
  s.next_in = 12.34f;
  EXPECT_EQ(read_test::call_tool(get_visitors, s)->at(""),
            R"({"bank":{"on":false,"waiting":[]},"clock":{"idle":false,"next_in":12.3,"paused":false,"stopped":false},"visitors":[]})");
  // An empty bank still counts as on; off, as expected above, is the state with no bank at all.
  s.bank.emplace();
  EXPECT_EQ(read_test::call_tool(get_visitors, s)->at("/bank"), R"({"on":true,"waiting":[]})");
  // 3 before 1 is not numeric order, so a match shows that the queue's own order is kept.
  s.bank = std::vector<std::uint64_t>{3, 1};
  EXPECT_EQ(read_test::call_tool(get_visitors, s)->at("/bank/waiting"),
            "[" + quoted(species(3).slug) + "," + quoted(species(1).slug) + "]");
}

TEST(GetVisitors, ClockIdleStoppedAndPaused) {
  // The snapshot is given only idle and stopped. The third column is the expected paused, which is
  // true when either of them is, and the four rows cover every combination.
  const struct {
    bool idle, stopped, paused;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const auto& c : cases) {
    TankSnapshot s;
    s.clock_idle = c.idle;
    s.clock_stopped = c.stopped;
    const JsonFields answer = *read_test::call_tool(get_visitors, s);
    const auto word = [](bool b) { return b ? "true" : "false"; };
    EXPECT_EQ(answer.at("/clock/idle"), word(c.idle));
    EXPECT_EQ(answer.at("/clock/stopped"), word(c.stopped));
    EXPECT_EQ(answer.at("/clock/paused"), word(c.paused));
  }
}

TEST(GetVisitors, VisitorsTakePlaceAndFreezeFromTheirFishRow) {
  TankSnapshot s;
  const WildSpecies wild = builtin_wild_pool().front();
  s.wild = {wild};
  // This fish shares its key with the albino visitor below, and that is how the visitor gets x, y
  // and freeze. 100.04 is written as 100.0 and 50.06 as 50.1.
  FishRow swimming = fish("\x1Fwild/1", wild.species, 100.04f, 50.06f, 2);
  swimming.frozen = 0.5f;
  s.fish = {swimming};
  VisitorRow albino{.key = "\x1Fwild/1", .stay_left = 99.96f, .breakout_limit = 2, .species = wild.species,
                    .breakouts = 1, .albino = true, .brought = false, .variant = 1};
  // No fish has this key, so the place and freeze have no source and must come out null. Variant 9
  // has no word of its own and falls back to "normal".
  VisitorRow unplaced;
  unplaced.key = "\x1Fwild/2";
  unplaced.variant = 9;
  s.visitors = {albino, unplaced};
  const JsonFields answer = *read_test::call_tool(get_visitors, s);
  ASSERT_EQ(answer.size("/visitors"), 2u);
  EXPECT_EQ(answer.at("/visitors/0"),
            fmt::format(R"({{"albino":true,"breakout_limit":2,"breakouts":1,"brought":false,"freeze":0.5,)"
                        R"("key":"\u001fwild/1","name":{},"species":{},"stays_for":100.0,"tier":{},)"
                        R"("variant":"albino","x":100.0,"y":50.1}})",
                        quoted(species(wild.species).display_name), quoted(species(wild.species).slug),
                        quoted(rarity_word(wild.rarity))));
  for (const char* key : {"x", "y", "freeze", "breakout_limit", "stays_for"})
    EXPECT_EQ(answer.at(std::string("/visitors/1/") + key), "null") << key;
  EXPECT_EQ(answer.text("/visitors/1/variant"), "normal");
  EXPECT_EQ(answer.at("/visitors/1/albino"), "false");
  // The pool in this snapshot holds one species, and a row that never set its species finds no
  // tier there. The guard leaves out the case where that one species is itself 0.
  if (wild.species != 0) {
    EXPECT_EQ(answer.at("/visitors/1/tier"), "null");
  }
}

TEST(GetCollection, AFreshCollection) {
  TankSnapshot s;
  s.wild = builtin_wild_pool();
  EXPECT_EQ(read_test::call_tool(get_collection, s)->at(""),
            fmt::format(R"({{"catches":0,"caught":0,"legends_seen":[],"of":{},"prestige":null,"species":[]}})",
                        s.wild.size()));
}

TEST(GetCollection, AHiddenCaughtSpeciesIsNotInTheSchool) {
  TankSnapshot s;
  s.wild = builtin_wild_pool();
  const std::uint64_t a = s.wild[0].species, b = s.wild[1].species;
  // The last figures, 2 and 1, add up to the 3 catches expected below, while caught counts the two
  // entries.
  s.collection.caught = {{std::string(species(a).slug), 100, 2}, {std::string(species(b).slug), 200, 1}};
  s.caught_wild = {a, b};
  s.owned = {a, b};
  s.school_species = {b};  // a is hidden
  s.prestige = 3;
  const JsonFields answer = *read_test::call_tool(get_collection, s);
  EXPECT_EQ(answer.at("/catches"), "3");
  EXPECT_EQ(answer.at("/caught"), "2");
  EXPECT_EQ(answer.at("/prestige"), "3");
  ASSERT_EQ(answer.size("/species"), 2u);
  // Each row's in_school, against whether the row is b's.
  const auto in_school_is_b = [&](const JsonFields& rows, const std::string& row) {
    const bool is_b = rows.text(row + "/species") == species(b).slug;
    EXPECT_EQ(rows.at(row + "/in_school"), is_b ? "true" : "false") << rows.at(row).value_or("");
  };
  for (std::size_t i = 0; i < 2; ++i) in_school_is_b(answer, "/species/" + std::to_string(i));
  const JsonFields listed = *read_test::call_tool(list_species, s);
  for (std::size_t i = 0; i < listed.size("/species"); ++i) {
    const std::string row = "/species/" + std::to_string(i);
    const auto slug = listed.text(row + "/species");
    // list_species also lists species that were not caught; only the rows of a and b are compared.
    if (slug == species(a).slug || slug == species(b).slug) in_school_is_b(listed, row);
  }
  // Every owned species hidden: the school holds them all again.
  s.school_species = {a, b};
  const JsonFields again = *read_test::call_tool(get_collection, s);
  for (std::size_t i = 0; i < again.size("/species"); ++i) {
    const std::string row = "/species/" + std::to_string(i);
    EXPECT_EQ(again.at(row + "/in_school"), "true") << again.at(row).value_or("");
  }
}

TEST(ListSpecies, EveryRowZaziravLast) {
  TankSnapshot s;
  s.wild = builtin_wild_pool();
  const JsonFields answer = *read_test::call_tool(list_species, s);
  // Rows count from 0, so the last of 108 is row 107. Adding a species to the table means changing
  // both figures.
  ASSERT_EQ(answer.size("/species"), 108u);
  EXPECT_EQ(answer.text("/species/107/species"), "zazirav");
}

}  // namespace
}  // namespace kelvane
