/*
 * Checks the order fish are drawn in and the sprites built from them. Each test fills a small
 * world by hand, giving fish only the fields that matter, and reads back keys or sprites. A
 * visitor differs from other fish only by its key's prefix, which both the ordering and the catch
 * effects go by.
 */
#include "scene/fish_sprites.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

Fish fish_at(std::string key, float presence, float depth = 0.0f) {
  Fish fish;
  fish.key = std::move(key);
  fish.presence = presence;
  fish.depth = depth;
  fish.pos = {100.4f, 50.6f};
  return fish;
}

std::string visitor(std::string name) { return std::string(visitor_prefix) + name; }

std::vector<std::string> keys_in_order(const World& world) {
  std::vector<std::uint32_t> order;
  draw_order(world, order);
  std::vector<std::string> keys;
  for (const std::uint32_t i : order) keys.push_back(world.fish[i].key);
  return keys;
}

TEST(DrawOrder, SkipsAbsentFishAndSortsFarFirstStably) {
  World world = new_world(800, 600, 1);
  world.fish = {fish_at("a", 0.0f), fish_at("b", 0.01f), fish_at("c", 1.0f)};
  EXPECT_EQ(keys_in_order(world), (std::vector<std::string>{"b", "c"}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Equal depths keep list order: b before e, a before c. The two zeros are not equal here: g at
  // -0.0 comes before f at 0.0 although it is listed later. The NaN depth sorts last, so it cannot
  // upset the order of the rest.
  world.fish = {fish_at("a", 1, 0.5f), fish_at("b", 1, -0.5f), fish_at("c", 1, 0.5f), fish_at("d", 1, nan),
                fish_at("e", 1, -0.5f), fish_at("f", 1, 0.0f), fish_at("g", 1, -0.0f)};
  EXPECT_EQ(keys_in_order(world), (std::vector<std::string>{"b", "e", "g", "f", "a", "c", "d"}));
}

TEST(DrawOrder, VisitorsGoLastOnlyWhenTheLabAsks) {
  World world = new_world(800, 600, 1);
  world.fish = {fish_at("a", 1, -0.2f), fish_at(visitor("x"), 1, -0.9f), fish_at("b", 1, 0.3f)};
  EXPECT_EQ(keys_in_order(world), (std::vector<std::string>{visitor("x"), "a", "b"}));
  world.style_flags = lab_visitors_last;
  EXPECT_EQ(keys_in_order(world), (std::vector<std::string>{"a", "b", visitor("x")}));
}

TEST(BuildSprites, AFaintFishKeepsFullStrengthCues) {
  World world = new_world(800, 600, 1);
  world.fish = {fish_at("a", 0.01f)};
  SpriteScene scene;
  scene.dpr = 2.0f;
  scene.opacity = 0.5f;
  FrameSprites frame;
  build_sprites(world, scene, frame);
  ASSERT_EQ(frame.sprites.size(), 1u);
  const Sprite& sprite = frame.sprites[0];
  EXPECT_FLOAT_EQ(sprite.alpha, 0.005f);
  // The cue follows presence alone, while alpha is also halved by the scene's opacity: 0.01 times
  // 0.5 is 0.005.
  EXPECT_FLOAT_EQ(sprite.cue, 0.01f);
  // Rounded to whole points before scaling: 100.4 and 50.6 become 100 and 51, then double. Scaling
  // first would give 201 and 101.
  EXPECT_EQ(sprite.position, (Vec2f{200.0f, 102.0f}));
  EXPECT_EQ(sprite.kind, SpriteKind::Rim);
  EXPECT_EQ(sprite.mark, 0.0f);
}

TEST(BuildSprites, AFastEscapeLeavesThreeFadingEchoes) {
  World world = new_world(800, 600, 1);
  Fish escaping = fish_at(visitor("x"), 1.0f);
  escaping.speed = 300.0f;  // echoes 6 points apart
  escaping.heading = 0.0f;
  world.fish = {fish_at("a", 1.0f), escaping};
  SpriteScene scene;
  scene.caught = CatchView{visitor("x"), 1, 0.02f, 0, 6, 0.1f, 1.0f, 0, 0};
  FrameSprites frame;
  build_sprites(world, scene, frame);
  ASSERT_EQ(frame.sprites.size(), 5u);
  const float xs[3] = {82.0f, 88.0f, 94.0f};
  const float alphas[3] = {0.15f, 0.3f, 0.45f};
  for (int k = 0; k < 3; ++k) {
    // Sprite 0 is the other fish and sprite 4 the visitor itself, so its echoes are drawn beneath
    // it, the farthest and faintest first: 100 - 18 = 82.
    const Sprite& echo = frame.sprites[1 + k];
    EXPECT_EQ(echo.position[0], xs[k]);
    EXPECT_FLOAT_EQ(echo.alpha, alphas[k]);
    EXPECT_EQ(echo.kind, SpriteKind::Plain);
    EXPECT_EQ(echo.focus, 0.0f);
  }
  EXPECT_FLOAT_EQ(frame.sprites[4].focus, 0.4f);  // the catch's rim: frost / 0.05

  scene.caught->dart_elapsed = 0.12f;  // past the echoes' window
  // The same frame is reused, so the count also shows that a build replaces the earlier sprites.
  build_sprites(world, scene, frame);
  EXPECT_EQ(frame.sprites.size(), 2u);
}

}  // namespace
}  // namespace kelvane
