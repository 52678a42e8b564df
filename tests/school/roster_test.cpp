/*
 * Builds feeds, visitors and guide modes by hand and checks the fish lists that come out of them,
 * first as plain lists from build_roster and then as changes made to a World by apply_roster. Fish
 * are identified by key throughout, so the helpers exist to make fish with predictable keys and to
 * reduce a list of fish to its keys. apply_roster works on a World and a SchoolRoster that outlive
 * the call, which is why some tests call it twice with the same input to see what a repeat leaves
 * alone. The last test takes the grouped view from school_roster, which only needs a feed, a world
 * and a pool of species.
 */
#include "school/roster.h"

#include <set>

#include <gtest/gtest.h>

#include "catch/wild_pool.h"
#include "school/world.h"

namespace kelvane {
namespace {

// The key comes out as group, slash, "fish-" and n, so member("koi", 0) is "koi/fish-0". The same
// n is also the fish's place.
CastFish member(const std::string& group, std::uint64_t n, std::uint64_t species = 5) {
  CastFish fish = new_cast_fish(group, "fish-" + std::to_string(n), std::nullopt, 0, false);
  fish.species = species;
  fish.place = n;
  fish.fixed = true;
  return fish;
}

// The group is the first five characters of visitor_prefix, so the tests read the finished key
// back from fish.key instead of spelling it out.
SchoolVisitor visitor(const std::string& name, std::uint64_t species) {
  SchoolVisitor v;
  v.fish = new_cast_fish(std::string(visitor_prefix.substr(0, 5)), name, std::nullopt, 0, false);
  v.fish.species = species;
  return v;
}

std::vector<std::string> keys(std::span<const CastFish> fish) {
  std::vector<std::string> out;
  for (const CastFish& f : fish) out.push_back(f.key);
  return out;
}

// The first flag decides alone when it is false: the guide swims even with both others set. Once
// it is true, either of the other two is enough for Called, and neither gives Away.
TEST(Roster, GuideModes) {
  EXPECT_EQ(guide_mode(false, false, false), GuideMode::Swims);
  EXPECT_EQ(guide_mode(false, true, true), GuideMode::Swims);
  EXPECT_EQ(guide_mode(true, true, false), GuideMode::Called);
  EXPECT_EQ(guide_mode(true, false, true), GuideMode::Called);
  EXPECT_EQ(guide_mode(true, false, false), GuideMode::Away);
}

TEST(Roster, ZaziravInFront) {
  const CastFish guide = guide_fish_spec();
  EXPECT_EQ(guide.key, "mascot/Zazirav");
  EXPECT_EQ(guide.species, zazirav_species);

  // With no fish and no visitors the guide is the whole roster in Swims, and in Away the roster is
  // empty.
  School feed;
  EXPECT_EQ(keys(build_roster(feed, {}, GuideMode::Swims)), std::vector<std::string>{"mascot/Zazirav"});
  EXPECT_TRUE(build_roster(feed, {}, GuideMode::Away).empty());

  feed.from_aquarium = true;
  feed.fish = {member("koi", 0), member("koi", 1)};
  feed.more_fish = {member("~extra", 2)};
  const std::vector<SchoolVisitor> visitors{visitor("lionfish", 12)};
  const std::vector<CastFish> swims = build_roster(feed, visitors, GuideMode::Swims);
  // The order is part of the check: guide, then fish, then more_fish, then visitors. The guide's
  // place at index 0 is what the two checks of fixed below rely on.
  EXPECT_EQ(keys(swims), (std::vector<std::string>{"mascot/Zazirav", "koi/fish-0", "koi/fish-1", "~extra/fish-2",
                                                   visitors[0].fish.key}));
  EXPECT_TRUE(swims[0].fixed);
  // Called only for a moment: he fades in and out quickly.
  EXPECT_FALSE(build_roster(feed, visitors, GuideMode::Called)[0].fixed);
}

TEST(Roster, CapKeepsZaziravAndVisitors) {
  World world = new_world(800, 600, 1);
  world.most_fish = 100;
  School feed;
  feed.from_aquarium = true;
  for (std::uint64_t n = 0; n < 300; ++n) feed.fish.push_back(member("koi", n));
  feed.home_palettes = {{"koi", 3}};
  const std::vector<SchoolVisitor> visitors{visitor("a", 12), visitor("b", 13)};
  SchoolRoster roster;
  apply_roster(world, roster, feed, visitors, {}, {}, GuideMode::Swims, 0.0f);
  // The cap of 100 applies to the feed's fish alone: 1 guide + 100 koi + 2 visitors = 103.
  ASSERT_EQ(world.fish.size(), 103u);
  EXPECT_EQ(world.crowd_count, 0u);
  std::set<std::string> in_world;
  for (const Fish& f : world.fish) in_world.insert(f.key);
  EXPECT_TRUE(in_world.contains("mascot/Zazirav"));
  // The cut keeps the front of the feed, so numbers 0 to 99 swim and number 100 is the first left
  // out.
  EXPECT_TRUE(in_world.contains("koi/fish-99"));
  EXPECT_FALSE(in_world.contains("koi/fish-100"));
  EXPECT_TRUE(in_world.contains(visitors[1].fish.key));
  // The roster still reports all 300 fish of the feed; only the swimming list of the group shrinks
  // to the 100 that got into the world.
  EXPECT_EQ(roster.members, 300u);
  ASSERT_EQ(roster.groups.size(), 1u);
  EXPECT_EQ(roster.groups[0].count, 300u);
  EXPECT_EQ(roster.groups[0].swimming.size(), 100u);
  EXPECT_FALSE(guide_presence_differs(world, GuideMode::Swims));
  EXPECT_TRUE(guide_presence_differs(world, GuideMode::Away));
}

TEST(Roster, PlacedVisitorsGoToTheirSpotsOnce) {
  World world = new_world(1000, 500, 1);
  const std::vector<SchoolVisitor> visitors{visitor("a", 12), visitor("b", 13)};
  const std::vector<VisitorSpot> spots{{visitors[0].fish.key, 4}, {visitors[1].fish.key, 9}};
  SchoolRoster roster;
  apply_roster(world, roster, {}, visitors, spots, {}, GuideMode::Away, 0.0f);
  ASSERT_EQ(world.fish.size(), 2u);
  // In this 1000 by 500 world spot 4 lies at 0.84 of the width and 0.28 of the height, and spot 9
  // at 0.5 and 0.86. One visitor is checked by pos and the other by drawn, as both have to start
  // at the spot.
  EXPECT_EQ(find_fish(world, visitors[0].fish.key)->pos, (Vec2{840, 140}));
  EXPECT_EQ(find_fish(world, visitors[1].fish.key)->drawn, (Vec2{500, 430}));
  // Once it has swum, applying the roster again leaves it where it is.
  Fish& swum = *find_fish(world, visitors[0].fish.key);
  // The new position matches neither spot, so a second placement would show up as 840, 140.
  swum.presence = 0.2f;
  swum.pos = Vec2{1, 2};
  apply_roster(world, roster, {}, visitors, spots, {}, GuideMode::Away, 0.0f);
  // The visitor is looked up by key again because swum refers into world.fish, and such a
  // reference does not outlast a rebuilt list.
  EXPECT_EQ(find_fish(world, visitors[0].fish.key)->pos, (Vec2{1, 2}));
}

// A new legendary visitor gets its rings, an albino one a murmuration that parts round it, a plain
// one nothing; the same rare visitor handed over again starts nothing new.
TEST(Roster, ARareVisitorGetsTheSchoolsAnswer) {
  School feed;
  feed.from_aquarium = true;
  for (std::uint64_t n = 0; n < 20; ++n) feed.fish.push_back(member("koi", n));
  feed.home_palettes = {{"koi", 3}};
  struct Case {
    Rarity rarity;
    Variant variant;
    bool rings;
    bool murmur;
  };
  for (const Case& c : {Case{Rarity::Legendary, Variant::Normal, true, false},
                        Case{Rarity::Common, Variant::Albino, false, true},
                        Case{Rarity::Epic, Variant::Normal, false, false}}) {
    World world = new_world(800, 600, 1);
    world.legend_ring_size = 2;
    std::vector<SchoolVisitor> visitors{visitor("v", 12)};
    visitors[0].rarity = c.rarity;
    visitors[0].fish.variant = c.variant;
    SchoolRoster roster;
    const auto answered = apply_roster(world, roster, feed, visitors, {}, {}, GuideMode::Away, 10.0f);
    EXPECT_EQ(answered.has_value(), c.rings || c.murmur);
    // This has to be an ASSERT, since the arrangement is dereferenced just below when rings are
    // expected.
    ASSERT_EQ(world.arrangement.has_value(), c.rings);
    if (c.rings) {
      EXPECT_EQ(world.arrangement->anchor, FigureAnchor(visitors[0].fish.key));
    }
    EXPECT_EQ(world.murmuration.has_value(), c.murmur);
    EXPECT_EQ(world.visitor_murmur, c.murmur);
    // Comparing rng_shows before and after the repeat shows that the second call took nothing from
    // that random state, which an empty answer alone would not prove.
    const std::uint64_t draws = world.rng_shows;
    EXPECT_FALSE(apply_roster(world, roster, feed, visitors, {}, {}, GuideMode::Away, 10.0f));
    EXPECT_EQ(world.rng_shows, draws);
  }
}

TEST(Roster, GroupsForThePages) {
  World world = new_world(800, 600, 1);
  School feed;
  CastFish herder = member("reef", 7);
  herder.key = "reef/@herder";
  herder.herder = true;
  CastFish tinted = member("reef", 8, 9);
  tinted.tinted = true;
  feed.fish = {member("reef", 3), tinted, herder, member("~hidden", 4)};
  feed.home_palettes = {{"reef", 38}, {"kelp", 4}, {"~hidden", 11}};
  // Only the key and the leaving flag of these world fish matter here: they tell which of the
  // feed's fish are swimming now.
  world.fish.push_back(Fish{});
  world.fish.back().key = "reef/fish-3";
  world.fish.push_back(Fish{});
  world.fish.back().key = "reef/@herder";
  world.fish.push_back(Fish{});
  world.fish.back().key = "reef/fish-8";
  world.fish.back().leaving = true;

  const std::vector<std::uint64_t> pool{20, 21, 22};
  const SchoolRoster roster = school_roster(feed, world, pool);
  ASSERT_EQ(roster.groups.size(), 3u);
  const RosterGroup& reef = roster.groups[0];
  EXPECT_EQ(reef.id, 38u);
  EXPECT_EQ(reef.count, 3u);
  // The herder comes first although both the feed and the world list it after fish-3. The missing
  // fish-8 is in the world but leaving, so it counts as a member and not as swimming.
  EXPECT_EQ(keys(reef.swimming), (std::vector<std::string>{"reef/@herder", "reef/fish-3"}));
  // The herder is last in feed.fish and has the default species 5, so its look wins over fish-8,
  // which has the higher place but species 9 and a tint.
  EXPECT_EQ(reef.look, (FishChoice{5, Variant::Normal, false}));  // the last fish decides
  // A group without fish looks like the pool's species at its own position.
  EXPECT_EQ(roster.groups[1].look, (FishChoice{21, Variant::Normal, false}));
  EXPECT_EQ(roster.groups[1].count, 0u);
  EXPECT_EQ(roster.members, 4u);
  EXPECT_EQ(roster.visible, 3u);
  // With an empty pool there is no species to pick by position, so the guide's species stands in.
  EXPECT_EQ(school_roster(feed, world, {}).groups[1].look, (FishChoice{zazirav_species, Variant::Normal, false}));
  // Past the pool's end the looks come round again, tinted.
  feed.fish.clear();
  feed.home_palettes = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 5}};
  // Group d is at index 3 and the pool holds 3 species, so it wraps to index 0, species 20, with
  // the tint setting it apart from group a.
  EXPECT_EQ(school_roster(feed, world, pool).groups[3].look, (FishChoice{20, Variant::Normal, true}));
  feed.fish = {member("a", 1)};
  // The same single fish counts towards the crowd only while the feed is not from the aquarium,
  // which is also why the capped world above has a crowd_count of 0.
  EXPECT_EQ(feed_crowd_count(feed), 1u);
  feed.from_aquarium = true;
  EXPECT_EQ(feed_crowd_count(feed), 0u);
}

}  // namespace
}  // namespace kelvane
