/*
 * Checks that a fish's colour is kept when it stands out from the page and is otherwise mixed
 * toward white or black until the contrast is at least 3.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/readable_colour.h"

namespace kelvane {
namespace {

TEST(ReadableColour, ADarkFishOnTheDarkSheetIsMixedTowardWhiteUntilContrast3) {
  const std::vector<Rgb8> dark = {{20, 30, 40}, {10, 20, 60}, {30, 25, 20}};
  const Rgb8 diamond = readable_diamond_colour(dark, false);
  EXPECT_GE(contrast_ratio(diamond, page_sheet_colour(false)), 3.0);
  EXPECT_NE(diamond, dark[0]);
  // It moved toward white.
  EXPECT_GT(diamond[0], 30);
}

TEST(ReadableColour, AReadableFishKeepsItsBrightestColour) {
  const std::vector<Rgb8> bright = {{40, 40, 40}, {250, 200, 60}, {250, 200, 60}};
  EXPECT_EQ(readable_diamond_colour(bright, false), (Rgb8{250, 200, 60}));
  // On the light sheet the same yellow is mixed toward black.
  const Rgb8 light = readable_diamond_colour(bright, true);
  EXPECT_GE(contrast_ratio(light, page_sheet_colour(true)), 3.0);
  EXPECT_LT(light[0], 250);
}

TEST(ReadableColour, ContrastOfBlackAndWhiteIs21) {
  // The WCAG ratio: (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
}

}  // namespace
}  // namespace kelvane
