/*
 * Checks theme colours looked up by role and ramp index, colours as floats and the five tints
 * packed into one number, and that a role or index outside the palette ends the program.
 */
#include "theme/palette.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Palette, RampsAndRoles) {
  const ThemePalette& depth = depth_palette();
  EXPECT_EQ(theme_colour(depth, theme_role::ramp5, 4), 0x07171Fu);
  EXPECT_EQ(theme_colour(depth, theme_role::ramp6, 5), 0x06141Bu);
  EXPECT_EQ(theme_colour(depth, theme_role::ramp6, 5), theme_colour(depth, 0));
  EXPECT_EQ(theme_colour(light_palette(), theme_role::ramp6, 0), 0xEEF5FBu);
  EXPECT_EQ(theme_colour(light_palette(), 13), 0xF2F8FDu);
  EXPECT_EQ(theme_colour(depth, theme_role::accent, 3), 0x87E5D1u);  // the index is read by ramps only
}

TEST(Palette, FloatWordsAreChannelsOver255) {
  EXPECT_EQ(palette_rgba(depth_palette(), palette_word::glass_tint), (Rgba{8 / 255.0f, 30 / 255.0f, 40 / 255.0f, 0.7f}));
  EXPECT_EQ(palette_rgba(light_palette(), palette_word::glass_rim), (Rgba{1, 1, 1, 0.85f}));
  EXPECT_EQ(palette_rgba(light_palette(), palette_word::page_pane_tint), (Rgba{1, 1, 1, 0.4f}));
  // The bytes are read as red, green, blue: FF gives 1, 80 gives 128/255 and 00 gives 0; the alpha
  // is passed separately.
  EXPECT_EQ(rgb_colour(0xFF8000, 0.5f), (Rgba{1, 128 / 255.0f, 0, 0.5f}));
}

TEST(Palette, TintColoursPickTiersByByte) {
  const ThemePalette& depth = depth_palette();
  // The lowest byte holds the tier of the first colour, so 00 up to 04 from the right give the
  // tiers in order.
  const auto in_order = tint_colours(depth, 0x0403020100);
  const std::uint32_t tiers[] = {0xD8F3F0, 0x82EAB0, 0x6FB8FF, 0xD09FFF, 0xFFB36B};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(in_order[i], rgb_colour(tiers[i])) << i;
  const auto legendary = tint_colours(depth, 0x0404040404);
  for (const Rgba& c : legendary) EXPECT_EQ(c, rgb_colour(0xFFB36B));
}

TEST(PaletteDeathTest, RoleOutsideThePaletteStops) {
  EXPECT_DEATH(theme_colour(depth_palette(), 16), "theme colour");
  // Index 4 is the last one for ramp5.
  EXPECT_DEATH(theme_colour(depth_palette(), theme_role::ramp5, 5), "theme colour");
}

}  // namespace
}  // namespace kelvane
