/*
 * Checks the small rules that turn a fish's state into what is drawn: how its size splits into
 * zoom and tile size, its palette row, its fin ripple, whether a dart leaves after-images, and how
 * a Sprite becomes an Instance. The functions are called directly with plain values, so no GPU is
 * needed.
 */
#include "render/sprites.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(ZoomSize, BigFishComeFromASmallerTile) {
  // Zoom times size must give back the size asked for, here 3 x 5/3 = 5; with the flag set the
  // zoom stays 1 even at 5.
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
  // Each species has 40 untinted rows, then 40 tinted. Unclamped, home 75 would give 240 + 75 =
  // 315, inside the tinted rows 280 to 319.
  EXPECT_EQ(palette_row(3, Variant::Normal, false, 75), 2u * 3 * 40 + 39);
}

TEST(FinRipple, BySpecies) {
  const auto whale = *find_species("whale-shark");
  const auto lion = *find_species("lionfish");
  const auto tuna = *find_species("tuna");
  EXPECT_EQ(fin_ripple(whale, 1.0f, 0.5f)[1], 0.0f);
  EXPECT_FLOAT_EQ(fin_ripple(lion, 1.0f, 0.5f)[0], 2.0f);
  EXPECT_FLOAT_EQ(fin_ripple(lion, 1.0f, 0.5f)[1], 0.05f);
  // The phase wraps at a full turn: 2 x 4 = 8 comes back as about 1.717.
  EXPECT_FLOAT_EQ(fin_ripple(lion, 4.0f, 0.5f)[0], 8.0f - 2.0f * std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(fin_ripple(tuna, 1.0f, 0.5f)[0], 1.0f);
  EXPECT_FLOAT_EQ(fin_ripple(tuna, 1.0f, 0.5f)[1], 0.025f);
}

TEST(ShowsAfterImages, OnlyEarlyInAPatternSixDart) {
  CatchView caught{"k", 0, 0, 0, 6, 0.06f, 1.0f, 0, 0};
  EXPECT_TRUE(shows_after_images(caught));
  caught.dart_elapsed = 0.05f;
  EXPECT_FALSE(shows_after_images(caught));
  caught.dart_elapsed = 0.08f;
  caught.dart_pattern = 5;
  EXPECT_FALSE(shows_after_images(caught));
  // The pattern goes back to 6 so that the phase alone is left to refuse.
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
  // Plain drops both tier and mark, and Filling keeps the mark but not the tier.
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
