#include "scene/scene_catch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

#include "collection/collection.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "school/cast.h"
#include "school/world.h"
#include "species/packs.h"
#include "species/sizes.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "visitors/lab_ideas.h"
#include "visitors/visitor_life.h"

namespace kelvane {
namespace {

// Built out of line: GCC 12 otherwise takes the fresh optional for uninitialised.
[[gnu::noinline]] SceneDescription visiting(std::string slug) {
  SceneDescription o;
  o.visit = std::move(slug);
  return o;
}

// The sets each landed catch the scene queued completes, in order.
std::vector<std::vector<std::size_t>> landed_sets(const Scene& scene) {
  std::vector<std::vector<std::size_t>> sets;
  for (const SceneEvent& event : scene.events->queue)
    if (const auto* landed = std::get_if<LandedCatch>(&event)) sets.push_back(landed->completed_sets);
  return sets;
}

// A scene with no GPU work: a kingfish visitor swimming, the kingfish caught once before.
std::unique_ptr<Scene> kingfish_scene() {
  auto scene = std::make_unique<Scene>();
  const std::uint64_t kingfish = *find_species("kingfish");
  set_up_scene_visitors(*scene->visitors, visiting("kingfish"), shipped_tune(), nullptr);
  scene->world = new_world(800.0f, 600.0f, 1);
  Fish fish;
  fish.key = scene->visitors->wild.visitors.at(0).fish.key;
  fish.species = kingfish;
  fish.pos = {300.0f, 200.0f};
  fish.presence = 1.0f;
  scene->world.fish.push_back(fish);
  scene->school.cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>{kingfish}, {});
  record_catch(scene->collection, kingfish, Variant::Normal, recorded_catch_day);
  return scene;
}

// --again: the species was caught once before at time 0, so the recording's catch is a repeat.
TEST(SceneCatch, AgainMakesTheCatchARepeat) {
  auto scene = kingfish_scene();
  scene->collection = {};
  count_earlier_catch(scene->collection, *find_species("kingfish"));
  catch_by_key(*scene, scene->world.fish[0].key);
  ASSERT_EQ(scene->collection.caught.size(), 1u);
  EXPECT_EQ(scene->collection.caught[0].first, 0u);
  EXPECT_EQ(scene->collection.caught[0].count, 2u);
}

// A repeat catch adds to the species' count; the species joins the members only once.
TEST(SceneCatch, ARepeatCatchAddsToItsCount) {
  auto scene = kingfish_scene();
  const std::uint64_t kingfish = *find_species("kingfish");
  const std::string key = scene->world.fish[0].key;
  catch_by_key(*scene, key);
  EXPECT_TRUE(scene->visitors->wild.visitors.empty());
  ASSERT_EQ(scene->collection.caught.size(), 1u);
  EXPECT_EQ(scene->collection.caught[0].count, 2u);
  EXPECT_EQ(std::ranges::count(scene->school.cast.caught, kingfish), 1);
  ASSERT_EQ(scene->catches.log.size(), 1u);
  EXPECT_EQ(scene->catches.log[0].key, "kingfish");
  EXPECT_GE(scene->catches.log[0].length, 560u);  // 0.7 to 1.25 times its 80 cm
  EXPECT_LE(scene->catches.log[0].length, 1000u);
  EXPECT_EQ(scene->world.fish[0].phase, first_leg);  // on its release swim
}

// A key no visitor has changes nothing; a practice visitor's catch counts but logs no length.
TEST(SceneCatch, UnknownKeysAndPracticeVisitors) {
  auto scene = kingfish_scene();
  const Collection before = scene->collection;
  catch_by_key(*scene, "\x1fwild/nobody-9");
  catch_by_key(*scene, "");
  EXPECT_EQ(scene->collection, before);
  EXPECT_EQ(scene->visitors->wild.visitors.size(), 1u);
  EXPECT_TRUE(scene->catches.log.empty());
  EXPECT_EQ(scene->world.fish[0].phase, swimming_free);

  scene->visitors->wild.visitors[0].practice = true;
  const std::uint64_t state = scene->catches.log_state;
  catch_by_key(*scene, scene->world.fish[0].key);
  EXPECT_EQ(scene->collection.caught.at(0).count, 2u);
  EXPECT_TRUE(scene->catches.log.empty());
  EXPECT_NE(scene->catches.log_state, state);  // its length was drawn all the same
}

// A catch is measured against every species had before it: with all but the kingfish owned, it
// completes each set that has a kingfish. A practice visitor's catch completes none.
TEST(SceneCatch, ACatchNamesTheSetsItCompletes) {
  const std::uint64_t kingfish = *find_species("kingfish");
  std::vector<std::size_t> with_kingfish;
  for (std::size_t i = 0; i < theme_sets().size(); ++i)
    if (std::ranges::find(theme_sets()[i].members, kingfish, &ThemeMember::species) != theme_sets()[i].members.end())
      with_kingfish.push_back(i);
  ASSERT_GE(with_kingfish.size(), 2u);
  for (const bool practice : {false, true}) {
    auto scene = kingfish_scene();
    std::vector<std::uint64_t>& owned = scene->school.cast.owned;
    owned.clear();
    for (std::uint64_t s = 0; s < species_count; ++s)
      if (s != kingfish) owned.push_back(s);
    scene->visitors->wild.visitors[0].practice = practice;
    catch_by_key(*scene, scene->world.fish[0].key);
    EXPECT_EQ(landed_sets(*scene), std::vector<std::vector<std::size_t>>{practice ? std::vector<std::size_t>{} : with_kingfish});
  }
  // Had already: nothing new is completed.
  auto scene = kingfish_scene();
  catch_by_key(*scene, scene->world.fish[0].key);
  EXPECT_EQ(landed_sets(*scene), std::vector<std::vector<std::size_t>>{{}});
}

// The catch the step reported lands once; the fish already on its release swim keeps it.
TEST(SceneCatch, TheStepsReportLandsOnce) {
  auto scene = kingfish_scene();
  Fish& fish = scene->world.fish[0];
  fish.phase = first_leg;
  fish.path.leg_clock = 1.0f;
  scene->world.caught_key = fish.key;
  land_reported_catch(*scene);
  EXPECT_FALSE(scene->world.caught_key);
  EXPECT_EQ(scene->collection.caught.at(0).count, 2u);
  EXPECT_EQ(scene->world.fish[0].phase, first_leg);
  EXPECT_EQ(scene->world.fish[0].path.leg_clock, 1.0f);
  EXPECT_FALSE(scene->world.fish[0].leaving);
}

// The catch lab's marks: a species' first catch under the "catch" ideas sheds ten shards at the
// fish's place and lights the cog dot and the tile; a repeat catch asks for neither, and the shipped
// ideas' repeat catch for nothing at all.
TEST(SceneCatch, TheLabsMarksAtACatch) {
  auto scene = kingfish_scene();
  scene->collection = Collection{};  // this catch is the kingfish's first
  scene->visitors->lab.ideas = lab_ideas("catch").value();
  catch_by_key(*scene, scene->world.fish[0].key);
  ASSERT_EQ(scene->catches.lab_scenes.size(), 1u);
  const CatchEffects& first = scene->catches.lab_scenes[0];
  ASSERT_EQ(first.effects.size(), 10u);
  for (const EffectEntry& e : first.effects) {
    EXPECT_EQ(e.kind, EffectKind::Shard);
    EXPECT_EQ(e.position, (Vec2{300.0f, 200.0f}));
  }
  EXPECT_TRUE(first.cog_dot);
  EXPECT_EQ(first.tile_fill, *find_species("kingfish"));
  ASSERT_TRUE(first.stay_in_school);
  EXPECT_EQ(first.stay_in_school->name, "kingfish-1");

  auto again = kingfish_scene();  // caught once before
  again->visitors->lab.ideas = lab_ideas("catch").value();
  catch_by_key(*again, again->world.fish[0].key);
  ASSERT_EQ(again->catches.lab_scenes.size(), 1u);
  EXPECT_TRUE(again->catches.lab_scenes[0].effects.empty());
  EXPECT_FALSE(again->catches.lab_scenes[0].cog_dot);
  EXPECT_FALSE(again->catches.lab_scenes[0].catch_title);
}

// The catch puts its card up: the fish's name, the logged length and its weight, where it was
// caught, in the tuning's ring; "New fish" only for a first catch of the key, "New record" for a
// repeat longer than the species' best.
TEST(SceneCatch, TheCatchPutsItsCardUp) {
  auto scene = kingfish_scene();
  scene->collection = Collection{};
  catch_by_key(*scene, scene->world.fish[0].key);
  ASSERT_TRUE(scene->menu->menu.catch_card);
  const SizeLabel& card = *scene->menu->menu.catch_card;
  EXPECT_EQ(card.name, "yellowtail kingfish");
  EXPECT_TRUE(card.new_fish);
  EXPECT_FALSE(card.new_record);
  EXPECT_EQ(card.length, scene->catches.log.at(0).length);
  EXPECT_EQ(card.weight, catch_weight(*find_species("kingfish"), card.length));
  EXPECT_EQ(card.rarity, 0);  // common
  EXPECT_EQ(card.x, 300.0f);
  EXPECT_EQ(card.y, 200.0f);
  EXPECT_EQ(card.ring_size, shipped_tune().ring_size);
  EXPECT_EQ(card.state, 0u);

  auto again = kingfish_scene();  // caught once before, logged shorter than any catch can be
  again->catches.log.push_back({"kingfish--alb", 0, 100});
  catch_by_key(*again, again->world.fish[0].key);
  ASSERT_TRUE(again->menu->menu.catch_card);
  EXPECT_FALSE(again->menu->menu.catch_card->new_fish);
  EXPECT_TRUE(again->menu->menu.catch_card->new_record);
  auto albino = kingfish_scene();  // the plain kingfish was caught, never its albino
  albino->visitors->wild.visitors[0].entry.variant = Variant::Albino;
  catch_by_key(*albino, albino->world.fish[0].key);
  EXPECT_TRUE(albino->menu->menu.catch_card->new_fish);
  EXPECT_EQ(albino->menu->menu.catch_card->name, "albino yellowtail kingfish");
  auto longer = kingfish_scene();  // its best over every colour is longer than any catch
  longer->catches.log.push_back({"kingfish--alb", 0, 5000});
  catch_by_key(*longer, longer->world.fish[0].key);
  EXPECT_FALSE(longer->menu->menu.catch_card->new_record);
}

}  // namespace
}  // namespace kelvane
