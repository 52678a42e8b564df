/*
 * Checks how picture_sprite fits a fish into a rectangle and dresses it: zoom, centre, yaws,
 * alpha, fill line and palette row. Most cases hand it a made-up frame, so the expected numbers
 * can be worked out by hand; the long-body case passes none and relies on the species' own. Each
 * test builds its own context, so their order does not matter.
 */
#include "render/species_pictures.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "species/species_tables.h"

namespace kelvane {
namespace {

// Offset (1, -2), 30 wide, 14 high, not shrunk: a 60 by 28 rectangle holds it exactly twice.
const PictureFrame ordinary{1.0f, -2.0f, 30.0f, 14.0f, 1.0f};

FishPicture in_rect(float width, float height, std::uint64_t species = 0) {
  FishPicture picture;
  picture.x = 10.0f;
  picture.y = 20.0f;
  picture.width = width;
  picture.height = height;
  picture.species = species;
  return picture;
}

TEST(PictureSprite, ZoomIsWholeAndNeverZero) {
  const PictureContext context;
  // 10 / 30 and 5 / 14 both floor to 0, so the lower bound of 1 decides and the picture overflows
  // its rectangle.
  const PictureSprite small = picture_sprite(in_rect(10, 5), 0, context, ordinary, false);
  EXPECT_EQ(small.sprite.zoom, 1.0f);
  const PictureSprite twice = picture_sprite(in_rect(60, 28), 0, context, ordinary, false);
  EXPECT_EQ(twice.sprite.zoom, 2.0f);
  EXPECT_EQ(twice.sprite.size, 1.0f);
  // Centre: round(10 + 30 - 1 x 2) and round(20 + 14 + 2 x 2), in points.
  EXPECT_EQ(twice.sprite.position, (Vec2f{38.0f, 38.0f}));
}

TEST(PictureSprite, ALongBodyIsShrunkToTheWidestOrdinaryOne) {
  const auto moray = *find_species("green-moray");
  const PictureFrame& frame = picture_frame(moray);
  float widest = 0.0f;
  for (std::size_t s = 0; s < species_count; ++s) {
    if (!species_long_flags()[s]) widest = std::max(widest, picture_frame(s).width - 2.0f);
  }
  EXPECT_LT(frame.shrink, 1.0f);
  EXPECT_LE(frame.width, widest + 2.0f + 1e-4f);
  const PictureSprite shown = picture_sprite(in_rect(400, 200, moray), 0, PictureContext{});
  EXPECT_EQ(shown.sprite.zoom, std::floor(shown.sprite.zoom));
  // The zoom must stay whole, so size carries the fraction that the shrink brings; only their
  // product is fixed.
  const float z = std::max(std::floor(std::min(400.0f / frame.width, 200.0f / frame.height)), 1.0f);
  EXPECT_FLOAT_EQ(shown.sprite.zoom * shown.sprite.size, frame.shrink * z);
}

TEST(PictureSprite, SpeciesWiggleOutOfStep) {
  PictureContext context;
  context.time = 1.25;
  // Rectangle and index differ between a and b but the species does not, so the yaws must depend
  // on neither.
  const auto a = picture_sprite(in_rect(60, 28, 0), 0, context, ordinary, false).sprite;
  const auto b = picture_sprite(in_rect(90, 40, 0), 3, context, ordinary, false).sprite;
  const auto c = picture_sprite(in_rect(60, 28, 1), 0, context, ordinary, false).sprite;
  EXPECT_EQ(a.yaws, b.yaws);
  EXPECT_NE(a.yaws, c.yaws);
  // Species 0 has no head start: 1.25 / 9 of a turn is 50 degrees, and 0.7 x 0.766 is about 0.536.
  EXPECT_FLOAT_EQ(a.yaws[0], static_cast<float>(0.7 * std::sin(2.0 * M_PI * (1.25 / 9.0))));
}

TEST(PictureSprite, DimmingRangesMultiplyToTheSmallest) {
  // A range excludes its end, and where two overlap the smaller factor holds: 3 gets 0.25, not 0.5
  // x 0.25 = 0.125, and 5 is in neither.
  const std::vector<DimRange> dims{{0, 5, 0.5f}, {2, 4, 0.25f}};
  PictureContext context;
  context.dims = dims;
  EXPECT_FLOAT_EQ(picture_sprite(in_rect(60, 28), 3, context, ordinary, false).sprite.alpha, 0.25f);
  EXPECT_FLOAT_EQ(picture_sprite(in_rect(60, 28), 1, context, ordinary, false).sprite.alpha, 0.5f);
  EXPECT_FLOAT_EQ(picture_sprite(in_rect(60, 28), 5, context, ordinary, false).sprite.alpha, 1.0f);
}

TEST(PictureSprite, TheFillRisesThroughTheBody) {
  PictureContext context;
  context.filling = true;
  context.fill_species = 0;
  // a = -2 + 24 = 22 (the body's middle row), b = 6 (its half height): rows 28 + 1.5 down to 16 - 1.5.
  const PictureSprite start = picture_sprite(in_rect(60, 28), 0, context, ordinary, false);
  EXPECT_EQ(start.sprite.kind, SpriteKind::Filling);
  EXPECT_FLOAT_EQ(start.sprite.mark, 29.5f);
  EXPECT_TRUE(start.silhouette);
  context.fill_progress = 1.0f;
  EXPECT_FLOAT_EQ(picture_sprite(in_rect(60, 28), 0, context, ordinary, false).sprite.mark, 14.5f);
  // A picture asked for as a silhouette stays Plain even while its species is the one filling.
  FishPicture dark = in_rect(60, 28);
  dark.silhouette = true;
  const PictureSprite silhouette = picture_sprite(dark, 0, context, ordinary, false);
  EXPECT_EQ(silhouette.sprite.kind, SpriteKind::Plain);
  EXPECT_TRUE(silhouette.silhouette);
}

TEST(PictureSprite, PlainPicturesUseTheUntintedRowAndVariantsTheirOwn) {
  FishPicture picture = in_rect(60, 28, 4);
  EXPECT_EQ(picture_sprite(picture, 0, {}, ordinary, false).sprite.palette, 80u * 4);
  picture.variant = Variant::Shiny;
  // Variants take five rows a species, so species 4 starts 20 further on, and Shiny is the fifth
  // of its five.
  EXPECT_EQ(picture_sprite(picture, 0, {}, ordinary, false).sprite.palette, 8639u + 20 + 5);
}

}  // namespace
}  // namespace kelvane
