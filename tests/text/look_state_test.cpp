/*
 * Checks what a fresh LookState holds, which palette its light flag selects and the brightness
 * given for an Opaque, Measured or None backdrop.
 */
#include "text/look_state.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(LookState, StartsMixedAndOpaque) {
  const LookState look;
  EXPECT_EQ(look.font, Font::Mixed);
  EXPECT_FALSE(look.see_through);
  EXPECT_FALSE(look.light);
  EXPECT_EQ(look.backdrop, Backdrop::Opaque);
}

TEST(LookState, ColoursFollowTheMenuLook) {
  LookState look;
  EXPECT_EQ(theme_colour(palette_for(look.light), theme_role::ink), 0xD8F3F0u);
  // Comparing addresses shows that palette_for returns the shared palette itself, not an equal
  // copy.
  EXPECT_EQ(&palette_for(look.light), &depth_palette());
  look.light = true;
  EXPECT_EQ(theme_colour(palette_for(look.light), theme_role::ink), 0x06111Fu);
  EXPECT_EQ(&palette_for(look.light), &light_palette());
}

TEST(LookState, BackdropBrightness) {
  LookState look;
  EXPECT_FLOAT_EQ(backdrop_brightness(look), 0.014701743f);
  look.backdrop = Backdrop::Measured;
  // Stays at 0.6 below, where None still gives 0.
  look.measured_brightness = 0.6f;
  EXPECT_FLOAT_EQ(backdrop_brightness(look), 0.6f);
  look.backdrop = Backdrop::None;
  EXPECT_EQ(backdrop_brightness(look), 0.0f);
}

}  // namespace
}  // namespace kelvane
