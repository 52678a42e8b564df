/*
 * Pins down the starting values of a new world, the key prefixes that mark visitors and figures,
 * and the rules built on them for which fish can be caught or join a show. It also checks how a
 * murmuration is turned into an orbit show and where resize_world puts fish that end up outside
 * the new bounds. The fish are built by hand and no simulation step runs, so a failure points at
 * the one function called.
 */
#include "school/world.h"

#include <gtest/gtest.h>

#include "base/hash.h"

namespace kelvane {
namespace {

TEST(World, NewWorld) {
  const World w = new_world(800.0f, 600.0f, 7);
  EXPECT_EQ(w.width, 800.0f);
  EXPECT_EQ(w.height, 600.0f);
  EXPECT_TRUE(w.fish.empty() && w.groups.empty() && w.group_moves.empty() && w.visitor_reach.empty());
  EXPECT_FALSE(w.murmuration || w.arrangement || w.catch_ || w.look_key || w.pointer || w.held_key);
  EXPECT_EQ(w.time, 0.0);
  EXPECT_EQ(w.crowd, 0.0f);
  EXPECT_EQ(w.excitement, 0.0f);
  EXPECT_EQ(w.render_factor, 1.0f);
  EXPECT_EQ(w.show_size, 777.6f);
  EXPECT_EQ(w.most_fish, 800u);
  EXPECT_EQ(w.last_show, LastShow{});
  EXPECT_EQ(w.every, (std::array<std::uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(w.style_flags, 0u);
  // Three streams from one seed: the seed itself, and two finalised mixes of it.
  EXPECT_EQ(w.rng_wander, 7u);
  EXPECT_EQ(w.rng_darts, splitmix64(7 ^ 0x9E3779B97F4A7C15ULL));
  // Both derived streams use the same constant. Mixing the seed once before the xor is what gives
  // this stream a different input from the darts stream.
  EXPECT_EQ(w.rng_shows, splitmix64(splitmix64(7) ^ 0x9E3779B97F4A7C15ULL));
  EXPECT_NE(new_world(800.0f, 600.0f, 8).rng_shows, w.rng_shows);

  const FocusTracker& t = w.tracker;
  EXPECT_EQ(t.window, 0.25f);
  EXPECT_EQ(t.floor, 0.35f);
  EXPECT_EQ(t.ramp, 1.2f);
  EXPECT_EQ(t.fall, 0.7f);
  EXPECT_EQ(t.reach, 16.0f);
  EXPECT_EQ(t.speed_slack, 30.0f);
  EXPECT_EQ(t.speed_share, 0.6f);
  EXPECT_EQ(t.stickiness, 1.8f);
  EXPECT_EQ(t.rest_limit, 0.5f);
  EXPECT_EQ(t.smoothing, 0.12f);
  EXPECT_FALSE(t.has_focus || t.active || t.pointer);
}

// A key matches only with its leading control byte, the exact lower-case word and the slash. The
// slash alone is enough of an ending: nothing has to follow it.
TEST(World, KeyPrefixes) {
  using namespace std::string_literals;
  const std::pair<std::string, bool> visitors[] = {
      {"\x1fwild/"s, true},       {"\x1fwild/koi-3"s, true}, {"\x1fwild"s, false},
      {"wild/koi"s, false},       {"\x1f" "Wild/koi"s, false}, {""s, false},
  };
  for (const auto& [key, is] : visitors) EXPECT_EQ(is_visitor_key(key), is) << key.size();
  // These literals are split after the escape because a hex escape swallows every hex digit that
  // follows, and the f of "figure" is one.
  const std::pair<std::string, bool> figures[] = {
      {"\x1d" "figure/3"s, true}, {"\x1d" "figure/"s, true}, {"\x1d" "figure"s, false}, {"figure/3"s, false},
  };
  for (const auto& [key, is] : figures) EXPECT_EQ(is_figure_key(key), is) << key.size();
}

// Everything but the key and the species keeps its default, so the fish is neither leaving nor on
// a leg until a test says so.
Fish fish_of(std::string key, std::uint64_t species) {
  Fish f;
  f.key = std::move(key);
  f.species = species;
  return f;
}

// Starts from a fish that can be caught and changes one thing at a time on a copy, so each refusal
// has a single cause: leaving, being on either leg, or a key without the visitor prefix.
TEST(World, CatchableVisitor) {
  Fish visitor = fish_of("\x1fwild/koi", 34);
  EXPECT_TRUE(is_catchable_visitor(visitor));
  Fish leaving = visitor;
  leaving.leaving = true;
  EXPECT_FALSE(is_catchable_visitor(leaving));
  for (std::uint32_t phase : {first_leg, second_leg}) {
    Fish on_leg = visitor;
    on_leg.phase = phase;
    EXPECT_FALSE(is_catchable_visitor(on_leg));
  }
  EXPECT_FALSE(is_catchable_visitor(fish_of("koi/1", 34)));
}

TEST(World, TakesPartInShows) {
  World w = new_world(800.0f, 600.0f, 1);
  EXPECT_TRUE(takes_part_in_shows(w, fish_of("koi/1", 34)));
  EXPECT_TRUE(takes_part_in_shows(w, fish_of("\x1d" "figure/0", 34)));
  // Zazirav and the floor walker never join a show, whatever their key.
  EXPECT_FALSE(takes_part_in_shows(w, fish_of("koi/1", zazirav_species)));
  EXPECT_FALSE(takes_part_in_shows(w, fish_of("koi/1", floor_walker_species)));
  EXPECT_FALSE(takes_part_in_shows(w, fish_of("\x1fwild/koi", 34)));
  Fish leaving = fish_of("koi/1", 34);
  leaving.leaving = true;
  EXPECT_FALSE(takes_part_in_shows(w, leaving));
  Fish on_leg = fish_of("koi/1", 34);
  on_leg.phase = second_leg;
  EXPECT_FALSE(takes_part_in_shows(w, on_leg));

  // Holding is matched by the full key: with "koi/1" held, that fish drops out while "koi/2" of
  // the same species still takes part.
  w.held_key = "koi/1";
  EXPECT_FALSE(takes_part_in_shows(w, fish_of("koi/1", 34)));
  EXPECT_TRUE(takes_part_in_shows(w, fish_of("koi/2", 34)));
}

// The values that are checked all differ from one another, so two fields swapped in the conversion
// would show up.
TEST(World, OrbitShowOfTheMurmuration) {
  const Murmuration m{{120.0f, 80.0f}, 40, 3.5f, -1.0f, 0.25f, 0.5f};
  const OrbitShow show = orbit_show(m);
  EXPECT_EQ(show.start, (std::array<float, 2>{120.0f, 80.0f}));
  EXPECT_EQ(show.members, 40u);
  EXPECT_EQ(show.age, 3.5f);
  EXPECT_EQ(show.turn, -1.0f);
  EXPECT_EQ(show.phase, 0.25f);
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

// The band reaches past each wall by 0.06 of that side, held between 20 and 80 points. For a width
// of 1000 the margin is 60, so a fish at x = 1100 is brought to 1000 + 60 = 1060; for a height of
// 600 it is 36, so y = -50 becomes -36. The two axes are handled separately. A leaving fish is
// exempt unless it is also staying.
TEST(ResizeWorld, FishFarOutsideComeBackToTheEdgeBand) {
  struct Case {
    float width, height;
    Vec2 from, to;
    bool leaving = false;
    bool staying = false;
  };
  const Case cases[] = {
      {0.0f, 600.0f, {-30.0f, 300.0f}, {-20.0f, 300.0f}},              // 1 point wide: margin 20
      {0.0f, 600.0f, {10.0f, 300.0f}, {10.0f, 300.0f}},                // within the band stays
      {0.0f, 600.0f, {-30.0f, 300.0f}, {-30.0f, 300.0f}, true},        // swimming off keeps its place
      {0.0f, 600.0f, {-30.0f, 300.0f}, {-20.0f, 300.0f}, true, true},  // fading where it is moves
      {1000.0f, 600.0f, {1100.0f, -50.0f}, {1060.0f, -36.0f}},         // margins 60 and 36
      {1000.0f, 2000.0f, {500.0f, 2200.0f}, {500.0f, 2080.0f}},        // 0.06 x 2000 = 120, capped at 80
  };
  for (const Case& c : cases) {
    World world = new_world(1200.0f, 900.0f, 1);
    Fish fish;
    fish.pos = c.from;
    fish.leaving = c.leaving;
    fish.staying = c.staying;
    world.fish.push_back(fish);
    resize_world(world, c.width, c.height);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " from " << c.from.x << "," << c.from.y);
    // A width of 0 is raised to 1, so the world never has an empty side here.
    EXPECT_EQ(world.width, std::max(c.width, 1.0f));
    EXPECT_EQ(world.height, c.height);
    EXPECT_FLOAT_EQ(world.fish[0].pos.x, c.to.x);
    EXPECT_FLOAT_EQ(world.fish[0].pos.y, c.to.y);
  }
}

}  // namespace
}  // namespace kelvane
