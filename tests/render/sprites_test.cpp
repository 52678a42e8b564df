#include "render/sprites.h"

#include <cmath>
#include <limits>
#include <numbers>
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

TEST(ZoomSize, BigFishComeFromASmallerTile) {
  EXPECT_EQ(zoom_size(5.0f, false).zoom, 3.0f);
  EXPECT_FLOAT_EQ(zoom_size(5.0f, false).size, 5.0f / 3.0f);
  EXPECT_EQ(zoom_size(2.0f, false).zoom, 1.0f);
  EXPECT_EQ(zoom_size(2.0f, false).size, 2.0f);
  EXPECT_EQ(zoom_size(5.0f, true).zoom, 1.0f);
  EXPECT_EQ(zoom_size(5.0f, true).size, 5.0f);
}

TEST(PaletteRow, VariantsIgnoreTintAndHomeAndHomesStopAt39) {
  EXPECT_EQ(palette_row(3, Variant::Albino, true, 12), 8639u + 15 + 1);
  EXPECT_EQ(palette_row(3, Variant::Normal, true, 12), (2u * 3 + 1) * 40 + 12);
  EXPECT_EQ(palette_row(3, Variant::Normal, false, 75), 2u * 3 * 40 + 39);
}

TEST(FinRipple, BySpecies) {
  const auto whale = *find_species("whale-shark");
  const auto lion = *find_species("lionfish");
  const auto tuna = *find_species("tuna");
  EXPECT_EQ(fin_ripple(whale, 1.0f, 0.5f)[1], 0.0f);
  EXPECT_FLOAT_EQ(fin_ripple(lion, 1.0f, 0.5f)[0], 2.0f);
  EXPECT_FLOAT_EQ(fin_ripple(lion, 1.0f, 0.5f)[1], 0.05f);
  EXPECT_FLOAT_EQ(fin_ripple(lion, 4.0f, 0.5f)[0], 8.0f - 2.0f * std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(fin_ripple(tuna, 1.0f, 0.5f)[0], 1.0f);
  EXPECT_FLOAT_EQ(fin_ripple(tuna, 1.0f, 0.5f)[1], 0.025f);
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
  EXPECT_FLOAT_EQ(sprite.cue, 0.01f);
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
    const Sprite& echo = frame.sprites[1 + k];
    EXPECT_EQ(echo.position[0], xs[k]);
    EXPECT_FLOAT_EQ(echo.alpha, alphas[k]);
    EXPECT_EQ(echo.kind, SpriteKind::Plain);
    EXPECT_EQ(echo.focus, 0.0f);
  }
  EXPECT_FLOAT_EQ(frame.sprites[4].focus, 0.4f);  // the catch's rim: frost / 0.05

  scene.caught->dart_elapsed = 0.12f;  // past the echoes' window
  build_sprites(world, scene, frame);
  EXPECT_EQ(frame.sprites.size(), 2u);
}

TEST(ShowsAfterImages, OnlyEarlyInAPatternSixDart) {
  CatchView caught{"k", 0, 0, 0, 6, 0.06f, 1.0f, 0, 0};
  EXPECT_TRUE(shows_after_images(caught));
  caught.dart_elapsed = 0.05f;
  EXPECT_FALSE(shows_after_images(caught));
  caught.dart_elapsed = 0.08f;
  caught.dart_pattern = 5;
  EXPECT_FALSE(shows_after_images(caught));
  caught.dart_pattern = 6;
  caught.phase = 2;
  EXPECT_FALSE(shows_after_images(caught));
}

TEST(SpriteInstance, TintsByKindAndDividesCentresInTheLayer) {
  Sprite sprite;
  sprite.position = {40.0f, 60.0f};
  sprite.tier = 3;
  sprite.mark = 0.25f;
  struct Case {
    SpriteKind kind;
    std::uint32_t tint;
    float mark;
  };
  const Case cases[] = {{SpriteKind::Plain, 0, 0.0f},
                        {SpriteKind::Rim, 3, 0.25f},
                        {SpriteKind::Filling, tint_fill, 0.25f},
                        {SpriteKind::Ring, 3 | tint_ring, 0.25f}};
  for (const Case& c : cases) {
    sprite.kind = c.kind;
    const Instance instance = sprite_instance(sprite, 1);
    EXPECT_EQ(instance.tint, c.tint);
    EXPECT_EQ(instance.mark, c.mark);
  }
  EXPECT_EQ(sprite_instance(sprite, 2).center, (Vec2f{20.0f, 30.0f}));
  EXPECT_EQ(sprite_instance(sprite, 1).center, (Vec2f{40.0f, 60.0f}));
}

}  // namespace
}  // namespace kelvane
