#include "text/look_state.h"

#include <gtest/gtest.h>

#include <thread>

namespace kelvane {
namespace {

TEST(LookState, EachThreadStartsMixedAndOpaque) {
  look_state().font = 2;
  look_state().see_through = true;
  std::thread([] {
    EXPECT_EQ(look_state().font, 1);
    EXPECT_FALSE(look_state().see_through);
    EXPECT_FALSE(look_state().light);
    EXPECT_EQ(look_state().backdrop, Backdrop::Opaque);
  }).join();
  EXPECT_EQ(look_state().font, 2);
  look_state() = LookState{};
}

TEST(LookState, ColoursFollowTheMenuLook) {
  look_state().light = false;
  EXPECT_EQ(theme_colour(theme_role::ink), 0xD8F3F0u);
  look_state().light = true;
  EXPECT_EQ(theme_colour(theme_role::ink), 0x06111Fu);
  EXPECT_EQ(&menu_palette(), &light_palette());
  look_state() = LookState{};
}

TEST(LookState, BackdropBrightness) {
  LookState look;
  EXPECT_FLOAT_EQ(backdrop_brightness(look), 0.014701743f);
  look.backdrop = Backdrop::Measured;
  look.measured_brightness = 0.6f;
  EXPECT_FLOAT_EQ(backdrop_brightness(look), 0.6f);
  look.backdrop = Backdrop::None;
  EXPECT_EQ(backdrop_brightness(look), 0.0f);
}

}  // namespace
}  // namespace kelvane
