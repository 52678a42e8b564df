/*
 * Checks how visitors from the wild come, stay and leave in a scene. A SceneDescription is turned
 * into a starting state by recorded_wild_state or set_up_scene_visitors, and step_scene_visitors
 * then advances it frame by frame. The step reads the pointer's clock for a delayed arrival and
 * the world's thawed keys for breakouts, tells the pointer about an arrival and queues an event
 * when a visitor flees. Its result is true in these tests when the list of visitors changed.
 * Sightings are checked apart, from the arrival log to the collection.
 */
#include "scene/scene_visitors.h"

#include <gtest/gtest.h>

#include <limits>
#include <variant>

#include "base/hash.h"
#include "catch/wild_pool.h"
#include "scene/scene_pointer.h"
#include "school/world.h"
#include "species/species_table.h"
#include "visitors/catch_lab.h"
#include "visitors/lab_ideas.h"
#include "visitors/visitor_life.h"

namespace kelvane {
namespace {

// Visitor keys are this prefix, the species slug, a dash and a running number. The hex escape ends
// at the w, which is no hex digit, so the prefix is one control character followed by wild/.
const std::string wild_prefix{"\x1fwild/"};

// A pointer that keeps the keys of the visitors it was told had arrived.
class ArrivalsHeard final : public ScenePointer {
 public:
  // The clock is the sum of the slices; the tests below set it directly instead.
  void step_slice(World&, double slice) override { clock += slice; }
  std::optional<Vec2> shown(float, float) const override { return std::nullopt; }
  // Reads the last visitor, so the arrival must already be in the list when this is called; on an
  // empty list back() would be undefined.
  void visitor_arrived(const WildState& wild) override { heard.push_back(wild.visitors.back().fish.key); }
  std::vector<std::string> heard;
};

// Keeps the order of the list, so comparing the result checks the order of arrival too.
std::vector<std::string> keys_of(const WildState& wild) {
  std::vector<std::string> keys;
  for (const Visitor& v : wild.visitors) keys.push_back(v.fish.key);
  return keys;
}

// Built out of line: GCC 12 otherwise takes the fresh optional for uninitialised.
[[gnu::noinline]] SceneDescription visiting(std::string slug) {
  SceneDescription o;
  o.visit = std::move(slug);
  return o;
}

std::string slug_of(std::uint64_t species_index) { return std::string(species(species_index).slug); }

TEST(RecordedWildState, StartsPastTheOnboardingWithEveryCatchMade) {
  SceneDescription o;
  o.seed = 41;
  const WildState wild = recorded_wild_state(o);
  EXPECT_EQ(wild.early_count, 3u);
  EXPECT_EQ(wild.catch_count, std::numeric_limits<std::uint32_t>::max());
  EXPECT_TRUE(wild.draw.pool.empty());  // nobody comes by clock without --visitors
  // Both streams start from the seed alone, one by adding and one by exclusive or, so the same
  // seed gives the same visitors again.
  EXPECT_EQ(wild.draw.stream_a, 41 + 0x3C6EF372FE94F82AULL);
  EXPECT_EQ(wild.draw.stream_b, 41 ^ 0x6D6F72706873ULL);
  // The first wait is 900 plus a share of 600, and the share is hashed from the value stream_a
  // starts at, so it too follows from the seed.
  EXPECT_FLOAT_EQ(wild.countdown, 900.0f + 600.0f * top24_fraction(splitmix64(41 + 0x3C6EF372FE94F82AULL)));
  EXPECT_FLOAT_EQ(wild.base_stay, 600.0f);
  EXPECT_FALSE(wild.draw.real_only);
  EXPECT_EQ(wild.draw.forced_variant, no_forced_variant);
}

TEST(RecordedWildState, TakesThePoolStayVariantAndRealOnlyFromTheDescription) {
  SceneDescription o;
  o.visitors = true;
  o.stay = 30;
  // With several variants given, the first is the one forced on the draw.
  o.variants = {Variant::Albino, Variant::Normal};
  o.real_only = true;
  const WildState wild = recorded_wild_state(o);
  EXPECT_EQ(wild.draw.pool, builtin_wild_pool());
  EXPECT_FLOAT_EQ(wild.base_stay, 30.0f);
  EXPECT_EQ(wild.draw.forced_variant, static_cast<std::uint8_t>(Variant::Albino));
  EXPECT_TRUE(wild.draw.real_only);
}

TEST(SceneVisitors, VisitBringsTheSpeciesByNameAtOnce) {
  SceneDescription o = visiting("trout");
  SceneVisitors v;
  // The returned key names the visitor to be tracked from the start; it is empty when nobody has
  // come yet.
  const auto key = set_up_scene_visitors(v, o, shipped_tune(), nullptr);
  ASSERT_EQ(key, wild_prefix + "trout-1");
  ASSERT_EQ(v.wild.visitors.size(), 1u);
  EXPECT_EQ(v.wild.visitors[0].arrival, ArrivalClass::Regular);
  EXPECT_TRUE(v.wild.visitors[0].by_name);
  EXPECT_TRUE(school_visitors(v.wild)[0].marked);  // the school keeps a fish asked for by name apart
  EXPECT_TRUE(v.visit);
  EXPECT_FALSE(v.arrive_at);
  EXPECT_FALSE(v.lab.on);
  EXPECT_EQ(v.lab.ideas, shipped_lab_ideas());
}

TEST(SceneVisitors, ArriveWaitsAndHandsTheTrackingHandOver) {
  // The arrival is counted from the end of the warmup: 0.5 + 2.0 = 2.5 on the pointer's clock.
  SceneDescription o = visiting("trout");
  o.arrive = 2.0;
  o.warmup = 0.5;
  SceneVisitors v;
  EXPECT_EQ(set_up_scene_visitors(v, o, shipped_tune(), nullptr), std::nullopt);
  EXPECT_TRUE(v.wild.visitors.empty());
  ASSERT_TRUE(v.arrive_at);
  EXPECT_DOUBLE_EQ(*v.arrive_at, 2.5);

  World world = new_world(320, 240, 1);
  ArrivalsHeard pointer;
  SceneEvents events;
  pointer.clock = 2.4;
  EXPECT_FALSE(step_scene_visitors(v, world, pointer, shipped_tune(), 0.1f, events));
  EXPECT_TRUE(v.wild.visitors.empty());
  // The due time needs a small tolerance: with an exact comparison, rounding in the added slices
  // would put the arrival off by a frame.
  pointer.clock = 2.5 - 1e-9;  // a sum of slices a hair short
  EXPECT_TRUE(step_scene_visitors(v, world, pointer, shipped_tune(), 0.1f, events));
  EXPECT_EQ(keys_of(v.wild), std::vector<std::string>{wild_prefix + "trout-1"});
  EXPECT_TRUE(v.wild.visitors[0].by_name);
  EXPECT_EQ(pointer.heard, std::vector<std::string>{wild_prefix + "trout-1"});  // the hand can ride it
  EXPECT_FALSE(v.arrive_at);  // fires once
  pointer.clock = 3.0;
  EXPECT_FALSE(step_scene_visitors(v, world, pointer, shipped_tune(), 0.1f, events));
  EXPECT_EQ(v.wild.visitors.size(), 1u);
  EXPECT_EQ(pointer.heard.size(), 1u);
}

TEST(SceneVisitors, ReleaseBringsTheFirstSpeciesOfThePoolTogether) {
  SceneDescription o;
  o.release = 3;
  SceneVisitors v;
  const auto key = set_up_scene_visitors(v, o, shipped_tune(), nullptr);
  const WildPool& pool = builtin_wild_pool();
  // The number at the end of a key counts on across species, so visitors that arrive together get
  // 1, 2 and 3 rather than 1 each.
  EXPECT_EQ(keys_of(v.wild), (std::vector<std::string>{wild_prefix + slug_of(pool[0].species) + "-1",
                                                       wild_prefix + slug_of(pool[1].species) + "-2",
                                                       wild_prefix + slug_of(pool[2].species) + "-3"}));
  EXPECT_EQ(key, v.wild.visitors[0].fish.key);
  EXPECT_FALSE(v.wild.visitors[0].by_name);
}

TEST(SceneVisitors, CatchLabFillsTheLabAndPressesItsKeys) {
  SceneDescription o;
  o.catch_lab = true;
  o.lab_rings = true;
  o.lab_paused = true;
  // The ideas are a set of bits, and 5 turns on bits 0 and 2; the given value replaces the shipped
  // set instead of adding to it.
  o.lab = 5;
  SceneVisitors v;
  set_up_scene_visitors(v, o, shipped_tune(), nullptr);
  EXPECT_EQ(keys_of(v.wild), (std::vector<std::string>{wild_prefix + "kingfish-1", wild_prefix + "mahi-mahi-2",
                                                       wild_prefix + "trout-3", wild_prefix + "napoleon-wrasse-4",
                                                       wild_prefix + "sailfish-5"}));
  EXPECT_TRUE(v.wild.lab_rings);
  EXPECT_TRUE(v.wild.lab_paused);
  EXPECT_TRUE(v.lab.on);
  EXPECT_EQ(v.lab.ideas, 5u);

  // A lab fish taken away is back the next frame.
  World world = new_world(320, 240, 1);
  NoPointer pointer;
  SceneEvents events;
  // Takes out the trout, third in the list; the next step has to fill the gap even though no
  // arrival is due.
  v.wild.visitors.erase(v.wild.visitors.begin() + 2);
  EXPECT_TRUE(step_scene_visitors(v, world, pointer, shipped_tune(), 0.1f, events));
  EXPECT_EQ(v.wild.visitors.size(), 5u);
}

TEST(SceneVisitors, StayEndsAVisitAndABreakoutIsCounted) {
  SceneDescription o = visiting("trout");
  // A stay of 1 is used up by two steps of 0.5, so the visitor is still there after the first and
  // gone after the second.
  o.stay = 1;
  SceneVisitors v;
  set_up_scene_visitors(v, o, shipped_tune(), nullptr);
  World world = new_world(320, 240, 1);
  NoPointer pointer;
  SceneEvents events;
  world.thawed_keys = {wild_prefix + "trout-1", wild_prefix + "nobody-9"};  // an unknown key counts nothing
  EXPECT_FALSE(step_scene_visitors(v, world, pointer, shipped_tune(), 0.5f, events));
  // The step empties the list, as keys left in it would be counted again on the next frame.
  EXPECT_TRUE(world.thawed_keys.empty());  // taken
  ASSERT_EQ(v.wild.visitors.size(), 1u);
  EXPECT_EQ(v.wild.visitors[0].breakouts, 1u);
  EXPECT_TRUE(step_scene_visitors(v, world, pointer, shipped_tune(), 0.5f, events));
  EXPECT_TRUE(v.wild.visitors.empty());
}

// A legendary visitor takes one breakout: its frost drained away after the attempt counted. A dart
// free of the frost is part of every fight and counts nothing.
TEST(SceneVisitors, OnlyADrainedFrostCountsAgainstTheAllowance) {
  SceneVisitors v;
  set_up_scene_visitors(v, visiting("sailfish"), shipped_tune(), nullptr);
  // With an allowance of 1, the first counted breakout is already enough to make this visitor
  // leave.
  ASSERT_EQ(v.wild.visitors.at(0).allowance, 1u);
  World world = new_world(320, 240, 1);
  NoPointer pointer;
  SceneEvents events;
  const std::string key = v.wild.visitors[0].fish.key;
  // Only the breakout key is set here, with no thawed key, so the step must leave the count at 0.
  world.breakout_key = key;
  EXPECT_FALSE(step_scene_visitors(v, world, pointer, shipped_tune(), 0.1f, events));
  EXPECT_EQ(v.wild.visitors.at(0).breakouts, 0u);
  world.thawed_keys = {key};
  // Looked at before the next step, so it speaks only for the step with the dart.
  EXPECT_TRUE(events.queue.empty());  // a dart is the guide's to report, not a breakout
  EXPECT_TRUE(step_scene_visitors(v, world, pointer, shipped_tune(), 0.1f, events));
  EXPECT_TRUE(v.wild.visitors.empty());
  ASSERT_EQ(events.queue.size(), 1u);  // fled: queued for the window's session record
  EXPECT_TRUE(std::holds_alternative<scene_event::BrokeOut>(events.queue[0]));
}

TEST(SceneVisitors, ArrivalsOtherThanPracticeBecomeSightings) {
  WildState wild;
  Collection collection;
  const std::uint64_t trout = *find_species("trout"), kingfish = *find_species("kingfish");
  // The last field marks a practice arrival. The trout's entry holds a 2 yet gives one sighting,
  // because each entry counts once whatever that number is.
  wild.arrival_log = {{trout, 2, false}, {kingfish, 0, true}};
  mark_arrivals_seen(wild, collection);
  EXPECT_EQ(seen_count(collection, trout), 1u);
  EXPECT_EQ(seen_count(collection, kingfish), 0u);
  // The log is emptied once read, so that a later call does not count the same arrivals again.
  EXPECT_TRUE(wild.arrival_log.empty());
}

}  // namespace
}  // namespace kelvane
