#include "scene/scene_glance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "collection/collection.h"
#include "scene/scene.h"
#include "scene/scene_catch.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "school/cast.h"
#include "school/world.h"
#include "species/packs.h"
#include "species/species_table.h"
#include "visitors/visitor_life.h"

namespace kelvane {
namespace {

[[gnu::noinline]] SceneDescription visiting(std::string slug) {
  SceneDescription o;
  o.visit = std::move(slug);
  return o;
}

// A scene with no GPU work and a kingfish visitor swimming, never caught before.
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
  scene->school.cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>{}, {});
  return scene;
}

// The frames the world would step: the landed fish goes round its first leg.
void run_frames(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) {
    for (Fish& fish : scene.world.fish)
      if (fish.phase != swimming_free) fish.path.leg_clock += float(scene.dt);
    step_scene_cards(scene);
    step_scene_glance(scene, {});
  }
}

std::vector<std::string> panel_texts(Scene& scene) {
  const PanelFrame frame = build_scene_panel(*scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look);
  std::vector<std::string> texts;
  for (const DrawCommand& command : frame.draw)
    if (const auto* text = std::get_if<cmd::Text>(&command)) texts.push_back(text->text);
  return texts;
}

bool holds(const std::vector<std::string>& texts, std::string_view text) {
  return std::ranges::find(texts, text) != texts.end();
}

// A card rides the landed kingfish's bubble: at frame 45 the panel shows its name, badge, tier,
// length and weight; once the fish swims free the card fades and goes.
TEST(SceneGlance, TheCatchCardShowsThenGoesAfterTheBubbleAndFade) {
  auto scene = kingfish_scene();
  catch_by_key(*scene, scene->world.fish[0].key);
  run_frames(*scene, 45);
  const std::vector<std::string> texts = panel_texts(*scene);
  for (const char* text : {"Yellowtail Kingfish", "New fish", "Common", "cm"}) EXPECT_TRUE(holds(texts, text)) << text;
  EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& t) { return t.ends_with(" kg"); }));
  const SizeLabel& card = *scene->menu->menu.catch_card;
  EXPECT_EQ(card.state, 0u);
  EXPECT_EQ(card.x, scene->world.fish[0].path.centre.x);  // following the bubble

  for (Fish& fish : scene->world.fish) fish.phase = swimming_free;
  int frames = 0;
  while (scene->menu->menu.catch_card && frames < 200) {
    run_frames(*scene, 1);
    ++frames;
  }
  EXPECT_FALSE(scene->menu->menu.catch_card);
  EXPECT_GT(frames, 20);
  EXPECT_FALSE(holds(panel_texts(*scene), "Yellowtail Kingfish"));
}

}  // namespace
}  // namespace kelvane
