/*
 * Checks how shows begin: murmurations, figures whose places the fish fill, the extra fish that
 * make up the numbers, and the rows of groups in formation. Each test builds a small school, calls
 * the code under test directly and reads back what it left in the World. No time is stepped, so
 * risers and leaving fish are seen just as the call marked them.
 */
#include "school/show_starts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "catch/wild_pool.h"
#include "fish_maker.h"
#include "school/figures.h"
#include "school/membership.h"
#include "school/world.h"

namespace kelvane {
namespace {

constexpr std::uint64_t koi = 34;
const std::string visitor_key = std::string(visitor_prefix) + "sailfish";

World school_of(std::size_t fish, float width = 800.0f, float height = 600.0f) {
  World w = new_world(width, height, 11);
  for (std::size_t i = 0; i < fish; ++i) {
    test::add_fish(w, "g/" + std::to_string(i), koi, {100.0f + 13.0f * i, 120.0f + 7.0f * (i % 40)});
  }
  return w;
}

std::size_t count_if(const World& w, auto test) {
  return static_cast<std::size_t>(std::ranges::count_if(w.fish, test));
}

TEST(StartMurmuration, EightFishStartSevenDoNot) {
  for (const std::size_t n : {7u, 8u}) {
    World w = school_of(n);
    EXPECT_EQ(start_murmuration(w), n == 8) << n;
    EXPECT_EQ(count_if(w, [](const Fish& f) { return f.murmur_member.member; }), n == 8 ? 8u : 0u);
  }
}

TEST(StartMurmurationShow, FiveFishAreJoinedBy31RisersAndAllMurmurate) {
  World w = school_of(5);
  start_murmuration_show(w);
  ASSERT_TRUE(w.murmuration);
  // The show fills a small school up to 36 members: 5 of its own and 31 extras, which start low in
  // the tank, at y = 330 or more.
  EXPECT_EQ(w.murmuration->members, 36u);
  EXPECT_EQ(w.show_extras.size(), 31u);
  EXPECT_EQ(count_if(w, [](const Fish& f) { return is_figure_key(f.key) && f.rising && f.pos.y >= 0.55f * 600.0f; }),
            31u);
  EXPECT_EQ(count_if(w, [](const Fish& f) { return f.murmur_member.member; }), 36u);
  EXPECT_EQ(w.last_show, (LastShow{LastShowKind::Murmuration, 0}));
}

TEST(AddExtraFish, StopsAtTheExtraLimitOrTheShowSize) {
  struct Case {
    float show_size;
    std::uint64_t added;
  };
  // 1000 fish are asked for each time. A show size of 777.6 runs into the limit of 240, while 10.5
  // allows 10 whole fish; the 3 school fish don't count toward either.
  for (const Case c : {Case{777.6f, 240}, Case{10.5f, 10}}) {
    World w = school_of(3);
    w.show_size = c.show_size;
    const std::vector<std::uint64_t> models{0, 1, 2};
    EXPECT_EQ(add_extra_fish(w, 1000, models, false), c.added);
    // The limit holds for the extras already there, not for one call, so asking again adds none.
    EXPECT_EQ(add_extra_fish(w, 1000, models, false), 0u);
    EXPECT_EQ(w.show_extras.size(), c.added);
    EXPECT_EQ(w.fish.size(), 3 + c.added);
  }
}

TEST(SendExtrasAway, OnlyTheShowsExtrasLeave) {
  World w = school_of(8);
  const std::vector<std::uint64_t> models{0};
  add_extra_fish(w, 4, models, true);
  send_extras_away(w);
  EXPECT_TRUE(w.show_extras.empty());
  // The list empties at once, but the four extras are still among the fish, now marked as leaving.
  EXPECT_EQ(count_if(w, [](const Fish& f) { return f.leaving; }), 4u);
  EXPECT_EQ(count_if(w, [](const Fish& f) { return f.leaving && !is_figure_key(f.key); }), 0u);
}

TEST(StartArrangement, HandsFishToPlacesAndFillsUpWithRisers) {
  World w = school_of(10, 1000.0f, 600.0f);
  EXPECT_TRUE(start_murmuration(w));
  const FigureRequest hello = show_figure_points(ShowFigureKind::Hello, 0, {500, 300}, 1000, 600);
  // The answer counts both sources: 10 school fish with a place each and 119 risers make 129.
  // Starting the figure also ends the murmuration begun above.
  EXPECT_EQ(start_arrangement(w, hello), 129u);
  EXPECT_FALSE(w.murmuration);
  EXPECT_EQ(count_if(w, [](const Fish& f) { return f.figure_slot.has_value(); }), 10u);
  EXPECT_EQ(count_if(w, [](const Fish& f) { return f.rising; }), 119u);
  EXPECT_EQ(count_if(w, [](const Fish& f) { return f.murmur_member.member; }), 0u);
}

TEST(StartArrangement, AnAnchorThatDoesNotSwimStartsNothingAndLeavesTheMurmuration) {
  World w = school_of(10);
  ASSERT_TRUE(start_murmuration(w));
  FigureRequest ring;
  ring.places = {{10, 0, 0, 1}};
  // An anchor given as text is a fish's key, and no fish here has this one.
  ring.anchor = std::string("nobody");
  EXPECT_EQ(start_arrangement(w, ring), 0u);
  EXPECT_TRUE(w.murmuration);
  EXPECT_FALSE(w.arrangement);
}

TEST(ReactToRareVisitor, LegendaryGetsRingsOfAHundredPlacesAlbinoAMurmuration) {
  struct Case {
    Rarity rarity;
    bool rings;
  };
  for (const Case c : {Case{Rarity::Legendary, true}, Case{Rarity::Common, false}}) {
    World w = school_of(10);
    w.legend_ring_size = 2;
    test::add_fish(w, visitor_key, 0, {400, 300});
    react_to_rare_visitor(w, RareVisitor{visitor_key, c.rarity}, 0.0f);
    EXPECT_EQ(w.arrangement.has_value(), c.rings);
    EXPECT_EQ(w.murmuration.has_value(), !c.rings);
    EXPECT_EQ(w.visitor_murmur, !c.rings);
    if (!c.rings) continue;
    EXPECT_EQ(w.arrangement->places.size(), 100u);
    EXPECT_EQ(w.arrangement->anchor, FigureAnchor(visitor_key));
    // R0 = 0.32 * 600: two rings, 47 places on the inner and 53 on the outer.
    EXPECT_EQ(std::ranges::count_if(w.arrangement->places, [](const FigurePoint& p) { return p.spin == 1.0f; }), 47);
    EXPECT_NEAR(std::abs(w.arrangement->spin), 150.0f / 192.0f, 1e-6f);
    // Ten school fish and 90 extras make up the hundred; the visitor is the anchor and takes no
    // place. Unlike a murmuration's extras, these don't rise.
    EXPECT_EQ(w.show_extras.size(), 90u);
    EXPECT_EQ(count_if(w, [](const Fish& f) { return f.rising; }), 0u);
  }
}

TEST(FormationRows, OnlyGroupsOfMoreThanFourThatShow) {
  World w = school_of(9);
  w.groups = {"a", "b"};
  w.group_moves.resize(2);
  // Fish 0 to 4 make group 0 five strong, and 5 to 8 leave group 1 with four. Both moves end in
  // true, so size keeps the second out.
  for (std::size_t i = 0; i < w.fish.size(); ++i) w.fish[i].group = i < 5 ? 0 : 1;
  w.group_moves[0] = {2, 1.5f, 100.0, 0.8f, true};
  w.group_moves[1] = {1, -1.0f, 100.0, 0.9f, true};
  const auto rows = formation_rows(w);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (FormationRow{2, 1.5f, "a", 0.8f}));
}

}  // namespace
}  // namespace kelvane
