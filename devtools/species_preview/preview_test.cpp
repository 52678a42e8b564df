/*
 * Renders real species and checks the pictures by size and by pixel, without stored reference
 * images. Places from sheet_layout tell the sheet test where to look for each species, and the PNG
 * test goes through memory only.
 */
#include "preview.h"

#include <gtest/gtest.h>

#include "species/species_table.h"

namespace kelvane::preview {
namespace {

TEST(SpeciesPreview, SheetOfAllSpeciesRendersEveryFish) {
  const Image sheet = render_sheet(1);
  const std::vector<SheetPlace> places = sheet_layout();
  ASSERT_EQ(places.size(), species_count);
  EXPECT_EQ(sheet.width, sheet_columns * 48);
  EXPECT_EQ(sheet.height, (places.back().row + 1) * 48);
  // Every cell holds a fish: some pixel in it is neither shade of water.
  for (std::size_t i = 0; i < places.size(); ++i) {
    const SheetPlace& place = places[i];
    // At scale 1 a single cell has 48 x 48 = 2304 pixels, and more than 100 must differ from both
    // water shades. Outline and decals count as drawn.
    std::size_t drawn = 0;
    for (std::uint32_t y = place.row * 48; y < (place.row + 1) * 48; ++y) {
      for (std::uint32_t x = place.column * 48; x < (place.column + place.cells) * 48; ++x) {
        const std::uint32_t p = pixel(sheet, x, y);
        drawn += p != water && p != water_alt;
      }
    }
    EXPECT_GT(drawn, 100u) << species(i).slug;
  }
  EXPECT_EQ(places[105].cells, 2u);  // the green moray is the long one
}

TEST(SpeciesPreview, PngRoundTripKeepsThePixels) {
  const Image fish = render_species(0, 2);
  // Scale 2 makes the 48 art pixels 96 image pixels.
  EXPECT_EQ(fish.width, 96u);
  EXPECT_EQ(fish.height, 96u);
  auto bytes = encode_png(fish);
  ASSERT_TRUE(bytes) << bytes.error().message;
  auto back = decode_png(*bytes);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(back->width, fish.width);
  EXPECT_EQ(back->height, fish.height);
  // Compares every byte, alpha included, so a change of channel order would fail too.
  EXPECT_EQ(back->rgba, fish.rgba);
}

TEST(SpeciesPreview, LongBodyIsTwiceAsWide) {
  const Image moray = render_species(105, 1);
  EXPECT_EQ(moray.width, 96u);
  EXPECT_EQ(moray.height, 48u);
}

}  // namespace
}  // namespace kelvane::preview
