/*
 * Checks how a frame's state becomes a TankSnapshot and how get_tank reports one. Tank holds the
 * world, visitors, settings and collection that a test changes between builds; each build is given
 * the previous snapshot, from which the serial and the event counters run on. The counters come
 * from comparing neighbouring states, so the order of changes and builds is what these tests are
 * about. The GetTank tests skip the building and fill a snapshot by hand, then read the tool's
 * JSON answer.
 */
#include "remote/tank_snapshot.h"

#include <gtest/gtest.h>

#include "read_tool_support.h"
#include "remote/get_tank.h"
#include "remote/link_state.h"
#include "remote/link_tools.h"
#include "school/world.h"
#include "visitors/wild_state.h"

namespace kelvane {
namespace {

using read_test::JsonFields;

// A small tank for one test, with setters for just the fields the snapshot depends on here.
struct Tank {
  World world = new_world(640.0f, 360.0f, 1);
  WildState visitors;
  Settings settings;
  Collection collection;

  Fish& add(std::string key, std::uint64_t species = 3, bool leaving = false) {
    Fish fish;
    fish.key = std::move(key);
    fish.species = species;
    fish.leaving = leaving;
    fish.presence = 1.0f;
    world.fish.push_back(fish);
    return world.fish.back();
  }
  // Adds only the visitor's record, not a fish in the world; a test that wants a row for it must
  // call add with the same key. In the literal the hex escape ends at 1f because w is no hex
  // digit.
  Visitor& visit(std::string name, std::uint32_t breakouts = 0) {
    Visitor visitor;
    visitor.fish.key = "\x1fwild/" + name;
    visitor.species = 5;
    visitor.breakouts = breakouts;
    visitor.stay = 600.0f;
    visitor.stay_clock = 100.0f;
    visitors.visitors.push_back(visitor);
    return visitors.visitors.back();
  }
  // The tank itself keeps no memory of earlier builds. Pass the snapshot built last to continue
  // its counters, or an empty one to start again; the frame number is always 12.
  TankSnapshot build(const TankSnapshot& previous) const {
    const SnapshotInputs in{world, visitors, settings, collection, {}, {}, {}, {}, {}, {}, {}, {}, {}, 12,
                            false, false, true, false, false};
    return build_tank_snapshot(in, previous);
  }
};

std::vector<std::string> keys(const TankSnapshot& s) {
  std::vector<std::string> out;
  for (const FishRow& row : s.fish) out.push_back(row.key);
  return out;
}

// The tank already holds a visitor with two breakouts and three catches. What is there at the
// first snapshot is the starting point and not news, so nothing is counted.
TEST(TankSnapshot, TheFirstSnapshotHasSerialOneAndEveryCounterZero) {
  Tank tank;
  tank.add("school/ab");
  tank.visit("koi-1", 2);
  tank.collection.caught.push_back({"koi", 1, 3});
  const TankSnapshot first = tank.build(TankSnapshot{});
  EXPECT_EQ(first.serial, 1u);
  EXPECT_EQ(first.frame, 12u);
  for (const std::uint64_t counter :
       {first.visitor_arrivals, first.breakouts, first.catches, first.count_changes, first.setting_changes}) {
    EXPECT_EQ(counter, 0u);
  }
  // The serial is the previous one plus one, even when nothing in the tank has changed.
  EXPECT_EQ(tank.build(first).serial, 2u);
}

TEST(TankSnapshot, RowsSortByKeyWithoutFigureFishAndVisitorsAreKindTwo) {
  Tank tank;
  tank.add("school/ab");
  // Fish with the figure prefix get no row at all.
  tank.add(std::string(figure_prefix) + "0");
  tank.add("school/a");
  tank.add("\x1fwild/koi-1", 5);
  tank.add("mascot/Zazirav", 107);
  const TankSnapshot s = tank.build(TankSnapshot{});
  // The byte 1f sorts before every letter, which puts the visitor first, and school/a comes before
  // school/ab as its prefix.
  EXPECT_EQ(keys(s), (std::vector<std::string>{"\x1fwild/koi-1", "mascot/Zazirav", "school/a", "school/ab"}));
  EXPECT_EQ(s.fish[0].kind, 2);
  EXPECT_EQ(s.fish[1].kind, 0);
  EXPECT_EQ(s.fish[2].kind, 1);

  Tank only_figure;
  only_figure.add(std::string(figure_prefix) + "1");
  EXPECT_TRUE(only_figure.build(TankSnapshot{}).fish.empty());
}

TEST(TankSnapshot, CountersRunOnFromThePreviousSnapshot) {
  Tank tank;
  tank.add("school/a");
  tank.visit("koi-1", 2);
  // This build sets the base: one live fish, one visitor with two breakouts, no catches.
  const TankSnapshot first = tank.build(TankSnapshot{});

  // A leaving fish added changes no live count; another visitor arrives; two settings change.
  tank.add("school/b", 3, true);
  tank.visit("koi-2");
  tank.settings.chime = !tank.settings.chime;
  tank.settings.bank = !tank.settings.bank;
  const TankSnapshot second = tank.build(first);
  // The added fish is already leaving, so the live count stays at 1.
  EXPECT_EQ(second.count_changes, 0u);
  EXPECT_EQ(second.visitor_arrivals, 1u);
  // Two settings were flipped but the counter rises by one: it counts snapshots whose settings
  // differ from the one before, not single settings.
  EXPECT_EQ(second.setting_changes, 1u);

  // A fish starts leaving; one visitor with two breakouts leaves as the other breaks out once.
  tank.world.fish[0].leaving = true;
  // After the erase index 0 is koi-2. The breakouts of all visitors together go from 2 to 1, and a
  // falling total counts nothing, although koi-2 has just broken out.
  tank.visitors.visitors.erase(tank.visitors.visitors.begin());
  tank.visitors.visitors[0].breakouts = 1;
  tank.collection.caught.push_back({"koi", 1, 2});
  const TankSnapshot third = tank.build(second);
  // The live count fell from 1 to 0, and a fall counts as a change just as a rise would.
  EXPECT_EQ(third.count_changes, 1u);
  EXPECT_EQ(third.breakouts, 0u);
  // The counter takes the number of fish in the entry, here 2, not the number of entries.
  EXPECT_EQ(third.catches, 2u);
  EXPECT_EQ(third.visitor_arrivals, 1u);
  // The settings are the same as in the second snapshot, so the earlier change is carried over and
  // not counted again.
  EXPECT_EQ(third.setting_changes, 1u);

  // A key missing from one snapshot and back in the next counts again.
  tank.visitors.visitors.clear();
  // A visitor's leaving adds nothing; it only takes the key out of the snapshot that the next
  // build compares with.
  const TankSnapshot fourth = tank.build(third);
  tank.visit("koi-2");
  EXPECT_EQ(tank.build(fourth).visitor_arrivals, 2u);
}

TEST(TankSnapshot, TheClockStopsWhenTheBankIsFull) {
  Tank tank;
  // Eight entries fill the bank.
  tank.visitors.bank.emplace(8, VisitorEntry{4, Variant::Normal});
  const TankSnapshot full = tank.build(TankSnapshot{});
  EXPECT_TRUE(full.clock_stopped);
  EXPECT_EQ(full.bank->size(), 8u);
  // No bank at all differs from an empty or a full one: the snapshot's optional is empty too and
  // the clock runs.
  tank.visitors.bank.reset();
  const TankSnapshot off = tank.build(TankSnapshot{});
  EXPECT_FALSE(off.clock_stopped);
  EXPECT_FALSE(off.bank.has_value());
}

// The tier can't be passed directly, so it is chosen by the helper used: call_steering runs as
// Admin and call_tool as Watch.
JsonFields get_tank_of(const TankSnapshot& snapshot, ToolTier tier = ToolTier::Watch) {
  const read_test::ToolRead answer = tier == ToolTier::Admin ? read_test::call_steering(get_tank, snapshot).answer
                                                             : read_test::call_tool(get_tank, snapshot);
  EXPECT_TRUE(answer.has_value());
  // EXPECT_TRUE doesn't stop the function, so a refused call needs a value to return; the caller's
  // checks then go on without touching an empty answer.
  return answer.value_or(JsonFields(""));
}

TEST(GetTank, TempoIsClampedWhileTheVolatilityIsNot) {
  // The volatility is reported as it is, even out of range, while the tempo derived from it stays
  // within its limits. A value below the range and one that is not a number give the same tempo;
  // the latter is written as null because JSON has no NaN.
  const struct {
    float volatility;
    const char* written;
    const char* tempo;
  } cases[] = {
      {-0.3f, "-0.3", R"({"agility":1.0,"jitter":0.25,"order":1.0,"pace":1.0})"},
      {1.8f, "1.8", R"({"agility":1.6,"jitter":1.25,"order":0.6,"pace":1.7})"},
      {std::numeric_limits<float>::quiet_NaN(), "null", R"({"agility":1.0,"jitter":0.25,"order":1.0,"pace":1.0})"},
  };
  for (const auto& c : cases) {
    TankSnapshot s;
    s.volatility = c.volatility;
    const JsonFields answer = get_tank_of(s);
    EXPECT_EQ(answer.at("/volatility"), c.written) << c.volatility;
    EXPECT_EQ(answer.at("/tempo"), c.tempo) << c.volatility;
  }
}

TEST(GetTank, SizesAndCountsFollowTheSnapshot) {
  TankSnapshot s;
  // One decimal is kept, so 1280.04 is written as 1280.0 and 719.96 as 720.0.
  s.window_w = 1280.04f;
  s.window_h = 719.96f;
  const auto row = [](std::string key, bool leaving, std::uint8_t kind) {
    FishRow fish;
    fish.key = std::move(key);
    fish.leaving = leaving;
    fish.kind = kind;
    return fish;
  };
  // Row b is the only one that is neither of kind 0 nor leaving, and it alone makes up the live
  // count of 1.
  s.fish = {row("a", false, 0), row("b", false, 1), row("c", true, 1)};
  // An empty bank reports 0 banked, while the snapshot without a bank further down reports null.
  s.bank.emplace();
  s.school_dials = SchoolDials{Pace::Lively, Sizes::True};
  const JsonFields answer = get_tank_of(s, ToolTier::Admin);
  EXPECT_EQ(answer.at("/size"), R"({"h":720.0,"w":1280.0})");
  EXPECT_EQ(answer.at("/fish"), "2");
  EXPECT_EQ(answer.at("/live"), "1");
  EXPECT_EQ(answer.at("/banked"), "0");
  EXPECT_EQ(answer.text("/level"), "admin");
  EXPECT_EQ(answer.text("/pace"), "lively");
  EXPECT_EQ(answer.text("/sizes"), "true");
  EXPECT_EQ(answer.text("/aquarium"), aquarium_setting_text(Settings{}.aquarium, settings_aquarium_ids()));

  const JsonFields empty = get_tank_of(TankSnapshot{});
  EXPECT_EQ(empty.at("/fish"), "0");
  EXPECT_EQ(empty.at("/live"), "0");
  EXPECT_EQ(empty.at("/banked"), "null");
  EXPECT_EQ(empty.at("/pace"), "null");
  EXPECT_EQ(empty.at("/sizes"), "null");
  EXPECT_EQ(empty.text("/level"), "watch");
  // The number of fields is the same for an empty snapshot: what is not known is written as null
  // and not left out. A new field in get_tank needs this number raised.
  EXPECT_EQ(empty.size(""), 21u);
}

TEST(GetTank, RoundingIsThroughDoubleWithHalvesAwayFromZero) {
  // 0.25 is exact in binary and so a true half; rounding halves to even would give 0.2.
  EXPECT_EQ(read_test::written_rounded(0.25f, 1), "0.3");
  EXPECT_EQ(read_test::written_rounded(-0.25f, 1), "-0.3");
  EXPECT_EQ(read_test::written_rounded(2.675f, 2), "2.67");  // 2.675f is a little below 2.675
  // JSON has no infinity either, so it becomes null.
  EXPECT_EQ(read_test::written_rounded(std::numeric_limits<float>::infinity(), 1), "null");
}

}  // namespace
}  // namespace kelvane
