/*
 * Checks the life of wild visitors on a plain WildState: how one is brought in and named, how hard
 * it fights, when it leaves by breaking out or by time, and how a catch takes it out. The tests
 * mostly follow one path: fresh() builds a state with a fixed seed, bring() adds a visitor by
 * species slug, a call acts on the state, and the state's fields are read back. No test leaves
 * anything for another, so they can run in any order. A few also cover what is derived from
 * visitors elsewhere: the collection's catch total, the school's view and the link's kind and
 * frost.
 */
#include "visitors/visitor_life.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "school/world.h"
#include "species/species_table.h"
#include "visitors/catch_lab.h"
#include "visitors/visitor_clock.h"

namespace kelvane {
namespace {

const Tune& tune() { return shipped_tune(); }

// The result of the lookup is dereferenced unchecked, so a slug passed here must be in the species
// table.
std::uint64_t slug_index(std::string_view slug) { return *find_species(slug); }

WildState fresh(std::uint32_t early = 3) {
  WildStart start;
  start.seed = 7;
  start.saved_early_count = early;
  return new_wild_state(builtin_wild_pool(), start, tune());
}

void bring(WildState& state, std::string_view slug, ArrivalClass arrival = ArrivalClass::Regular,
           Variant variant = Variant::Normal) {
  bring_visitor(state, tune(), {slug_index(slug), variant}, arrival);
}

TEST(VisitorLife, NamesCarryTheRisingSerial) {
  WildState state = fresh();
  // The serial holds the last number used and rises before a name is made: from 6 the first
  // visitor is 7, the next 8.
  state.serial = 6;
  bring(state, "trout");
  bring(state, "trout");
  EXPECT_EQ(state.visitors[0].fish.name, "trout-7");
  EXPECT_EQ(state.visitors[1].fish.name, "trout-8");
  EXPECT_EQ(state.visitors[1].fish.key, "\x1fwild/trout-8");
  EXPECT_EQ(state.visitors[1].fish.species, slug_index("trout"));
}

TEST(VisitorLife, EarlyVisitorsFightGently) {
  WildState state = fresh(0);
  bring(state, "sailfish", ArrivalClass::First);
  bring(state, "sailfish", ArrivalClass::Early);
  EXPECT_EQ(state.visitors[0].fight.difficulty, Difficulty::First);
  EXPECT_EQ(state.visitors[1].fight.difficulty, Difficulty::Beginner);
  // Only the Early arrival counts as a beginner. The First one does not, though its fight is
  // gentle too.
  EXPECT_TRUE(is_beginner_visitor(state.visitors, state.visitors[1].fish.key));
  EXPECT_FALSE(is_beginner_visitor(state.visitors, state.visitors[0].fish.key));
  EXPECT_FALSE(is_beginner_visitor(state.visitors, "nobody-1"));
}

TEST(VisitorLife, TheCapRisesWithCatches) {
  // The index is the catch count: 0 to 2 catches give 1, then each catch adds one until 7 catches
  // give 6, where the cap stays.
  const std::uint8_t ladder[] = {1, 1, 1, 2, 3, 4, 5, 6, 6};
  for (std::uint32_t count = 0; count < std::size(ladder); ++count) {
    EXPECT_EQ(difficulty_cap(count), ladder[count]) << count;
  }
  EXPECT_EQ(difficulty_cap(4294967295u), 6);
  // The same species is brought both times, so only the catch count moves the result: 2 catches
  // cap it at 1, 7 catches at 6.
  for (auto [catches, expected] : {std::pair{2u, Difficulty::Beginner}, std::pair{7u, Difficulty::Fierce}}) {
    WildState state = fresh();
    state.catch_count = catches;
    bring(state, "sailfish");
    EXPECT_EQ(state.visitors[0].fight.difficulty, expected) << catches;
  }
}

TEST(VisitorLife, BreakoutAllowanceByTier) {
  const std::pair<const char*, std::uint32_t> fleeing[] = {
      {"mahi-mahi", 10}, {"trout", 5}, {"napoleon-wrasse", 3}, {"sailfish", 1}};
  for (auto [slug, allowance] : fleeing) {
    WildState state = fresh();
    bring(state, slug);
    // A copy, because the last breakout removes the visitor that owns the name, and the name is
    // still passed in until then.
    const std::string name = state.visitors[0].fish.name;
    // Runs one breakout short of the allowance: nine for mahi-mahi, none for sailfish, whose first
    // breakout is already its last.
    for (std::uint32_t i = 1; i < allowance; ++i) ASSERT_FALSE(visitor_broke_out(state, name)) << slug;
    EXPECT_TRUE(visitor_broke_out(state, name)) << slug;
    EXPECT_TRUE(state.visitors.empty());
  }
  // Visitors with no allowance at all, be it from their species, their arrival class or their
  // variant. The sailfish rows matter most, since a regular one flees at the first breakout.
  struct Never {
    const char* slug;
    ArrivalClass arrival;
    Variant variant;
  };
  const Never stays[] = {{"kingfish", ArrivalClass::Regular, Variant::Normal},
                         {"sailfish", ArrivalClass::First, Variant::Normal},
                         {"sailfish", ArrivalClass::Early, Variant::Normal},
                         {"sailfish", ArrivalClass::Regular, Variant::Albino}};
  for (const Never& never : stays) {
    WildState state = fresh();
    bring(state, never.slug, never.arrival, never.variant);
    EXPECT_FALSE(state.visitors[0].allowance) << never.slug;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(visitor_broke_out(state, state.visitors[0].fish.name));
  }
  WildState state = fresh();
  EXPECT_FALSE(visitor_broke_out(state, "nobody-1"));
}

TEST(VisitorLife, AnAlbinoNeverLeavesOnItsOwn) {
  WildState state = fresh();
  bring(state, "trout", ArrivalClass::Regular, Variant::Albino);
  EXPECT_TRUE(state.visitors[0].fight.albino);
  // The ticks add up to 4000, well past the 600 a plain trout stays. Only the front visitor is
  // checked, so later arrivals behind it do not matter.
  for (int i = 0; i < 4000; ++i) visitor_tick(state, tune(), 1.0f);
  EXPECT_EQ(state.visitors.front().fish.name, "trout-1");
}

TEST(VisitorLife, AGrandVisitorStaysUntilTheNextIsDue) {
  WildState state = fresh();
  state.countdown = 1200.0f;
  bring(state, "napoleon-wrasse");
  bring(state, "trout");
  // The grand visitor's stay is taken from the countdown, while the trout brought at the same
  // moment gets 600.
  EXPECT_EQ(state.visitors[0].stay, 1200.0f);
  EXPECT_EQ(state.visitors[1].stay, 600.0f);

  set_visitor_clock(state, ClockMode::Fixed, 15);
  bring(state, "napoleon-wrasse");
  EXPECT_EQ(state.visitors[2].stay, 600.0f);
}

TEST(VisitorLife, TheCatchCountStartsFromTheCollection) {
  Collection collection;
  // The three counts add up to 8000000002, more than 32 bits hold, so the total must stop at
  // 4294967295 and not wrap.
  collection.caught = {{"koi", 1, 4000000000u}, {"trout", 1, 4000000000u}, {"betta", 1, 2}};
  EXPECT_EQ(collection_catch_total(collection), 4294967295u);
  // Only koi is kept, and with betta's 2 the sum fits again and must be exact.
  collection.caught.resize(1);
  collection.caught.push_back({"betta", 1, 2});
  EXPECT_EQ(collection_catch_total(collection), 4000000002u);
}

TEST(VisitorLife, CatchTakesTheVisitorOut) {
  WildState state = fresh();
  bring(state, "lionfish", ArrivalClass::Regular, Variant::Melanistic);
  // Set to the largest value so that one more catch would wrap to 0 if the count did not stop
  // there.
  state.catch_count = 4294967295u;
  EXPECT_FALSE(take_caught_visitor(state, "nobody-1"));
  EXPECT_EQ(take_caught_visitor(state, "lionfish-1"), (VisitorEntry{slug_index("lionfish"), Variant::Melanistic}));
  EXPECT_TRUE(state.visitors.empty());
  EXPECT_EQ(state.catch_count, 4294967295u);
}

TEST(VisitorLife, ASummonedLegendIsPracticeAndNotASighting) {
  WildState state = fresh();
  const std::uint64_t legends[] = {slug_index("sailfish")};
  ASSERT_TRUE(summon_visitor(state, tune(), std::span<const std::uint64_t>(legends)));
  const Visitor& summoned = state.visitors.at(0);
  EXPECT_EQ(summoned.species, slug_index("sailfish"));
  EXPECT_TRUE(summoned.practice);
  EXPECT_FALSE(summoned.allowance);
  // The summons is still logged, but marked as practice.
  ASSERT_EQ(state.arrival_log.size(), 1u);
  EXPECT_TRUE(state.arrival_log[0].practice);
  for (int i = 0; i < 4000; ++i) visitor_tick(state, tune(), 1.0f);
  EXPECT_EQ(state.visitors.size(), 1u);
  EXPECT_FALSE(summon_visitor(state, tune(), std::span<const std::uint64_t>()));
}

TEST(VisitorLife, RealOnlyMakesMadeUpColoursPlain) {
  WildState state = fresh();
  bring(state, "trout", ArrivalClass::Regular, Variant::Shiny);
  bring(state, "koi", ArrivalClass::Regular, Variant::Albino);
  state.bank = std::vector<VisitorEntry>{{slug_index("koi"), Variant::Shiny}};
  set_real_only(state, true);
  // The variant is held twice, in the entry and in the fish, and both must change together.
  EXPECT_EQ(state.visitors[0].entry.variant, Variant::Normal);
  EXPECT_EQ(state.visitors[0].fish.variant, Variant::Normal);
  EXPECT_EQ(state.visitors[1].entry.variant, Variant::Albino);
  EXPECT_EQ(state.bank->at(0).variant, Variant::Normal);
}

TEST(VisitorLife, TheSchoolAndTheLinkSeeVisitors) {
  WildState state = fresh();
  bring(state, "sailfish");
  const auto seen = school_visitors(state);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].fish.key, "\x1fwild/sailfish-1");
  EXPECT_EQ(seen[0].rarity, Rarity::Legendary);

  const std::vector<std::string> named{"fish-3"};
  EXPECT_EQ(link_fish_kind("mascot/Zazirav", 107, named), 0);
  EXPECT_EQ(link_fish_kind("\x1fwild/sailfish-1", 22, named), 2);
  // This call and the next differ only in the name after the slash: fish-3 is in the list and
  // gives 3, fish-4 is not and gives 1.
  EXPECT_EQ(link_fish_kind("koi/fish-3", 31, named), 3);
  EXPECT_EQ(link_fish_kind("koi/fish-4", 31, named), 1);

  World world;
  world.catch_ = Catch{};
  world.catch_->key = "\x1fwild/sailfish-1";
  world.catch_->frost = 0.4f;
  // Frost belongs to the fish whose key the current catch holds; another key reads 0.
  EXPECT_EQ(link_fish_frost(world, "\x1fwild/sailfish-1"), 0.4f);
  EXPECT_EQ(link_fish_frost(world, "koi/fish-4"), 0.0f);
}

// Only the second and third visitors a new player meets are beginners; an unknown key is none.
TEST(VisitorLife, BeginnersAreTheOnboardingsEarlyVisitors) {
  WildState state = fresh(0);
  bring(state, "trout", ArrivalClass::First);
  bring(state, "trout", ArrivalClass::Early);
  bring(state, "trout", ArrivalClass::Regular);
  const std::vector<Visitor>& v = state.visitors;
  EXPECT_FALSE(is_beginner_visitor(v, v[0].fish.key));
  EXPECT_TRUE(is_beginner_visitor(v, v[1].fish.key));
  EXPECT_FALSE(is_beginner_visitor(v, v[2].fish.key));
  // The lookup wants the whole key, so the bare name of a real beginner finds nothing.
  EXPECT_FALSE(is_beginner_visitor(v, v[1].fish.name));
  EXPECT_FALSE(is_beginner_visitor(v, ""));
}

TEST(VisitorLife, ACaughtLabFishIsBackTheNextFrame) {
  WildState state = fresh();
  ASSERT_TRUE(stock_lab(state, tune()));
  ASSERT_EQ(state.visitors.size(), 5u);
  // False means nothing was missing, so nothing was added.
  EXPECT_FALSE(stock_lab(state, tune()));
  const auto trout = std::ranges::find(state.visitors, slug_index("trout"), &Visitor::species);
  ASSERT_NE(trout, state.visitors.end());
  // The name is copied first because the call removes the visitor that owns it. The iterator must
  // not be used afterwards.
  ASSERT_TRUE(take_caught_visitor(state, std::string(trout->fish.name)));
  EXPECT_EQ(state.visitors.size(), 4u);
  EXPECT_TRUE(stock_lab(state, tune()));
  EXPECT_EQ(state.visitors.size(), 5u);
  // The refill adds just the missing species, at the end of the list.
  EXPECT_EQ(state.visitors.back().species, slug_index("trout"));
  for (const Visitor& fish : state.visitors) {
    EXPECT_TRUE(fish.lab_fish && fish.practice);
    EXPECT_FALSE(fish.allowance);
  }
}

}  // namespace
}  // namespace kelvane
