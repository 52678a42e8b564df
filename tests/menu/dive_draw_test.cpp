/*
 * Tests the chart of depth bands through the commands it draws. A layout of bands, each with a top
 * and bottom, is built by hand and given to the drawing code with the left and right edges and the
 * top. The background, the counts in the heads and the lifting of dark colours are checked
 * separately.
 */
#include "menu/dive_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "canvas_fixture.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

TEST(DiveBackground, OneBandIsOneBlockRoundedAtAllFourCorners) {
  DiveLayout dive;
  dive.bands.push_back({"NO MATCH", 0, 0, 0.0f, 96.0f, flat_band});
  dive.height = 96.0f;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_dive_background(canvas, dive, 100.0f, 500.0f, 50.0f);
  const std::vector<cmd::GlassRect> rects = commands_of<cmd::GlassRect>(frame);
  // The block is made of two rounded halves, 50 to 98 and 98 to 146, and a square piece from 74 to
  // 122 that hides the round corners where they meet. It reaches 8 past each side: 100 − 8 = 92,
  // and 400 + 16 = 416 wide.
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].rect, (PanelRect{92.0f, 50.0f, 416.0f, 48.0f}));
  EXPECT_EQ(rects[0].radius, 24.0f);
  EXPECT_EQ(rects[1].rect, (PanelRect{92.0f, 98.0f, 416.0f, 48.0f}));
  EXPECT_EQ(rects[2].rect, (PanelRect{92.0f, 74.0f, 416.0f, 48.0f}));
  EXPECT_EQ(rects[2].radius, 0.0f);
}

TEST(DiveBackground, NoBandsDrawNothingAndAVeilCoversTheChart) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_dive_background(canvas, DiveLayout{}, 0.0f, 100.0f, 0.0f, Vec4f{1, 1, 1, 1});
  // With no bands even the veil is left out. The same frame is used again below, and its counts
  // are right because nothing was added here.
  EXPECT_TRUE(frame.draw.empty());
  DiveLayout two;
  two.bands = {{"a", 0, 1, 0.0f, 100.0f, 0}, {"b", 0, 1, 100.0f, 200.0f, 1}};
  two.height = 200.0f;
  draw_dive_background(canvas, two, 0.0f, 100.0f, 0.0f, Vec4f{1, 1, 1, 1});
  const std::vector<cmd::GlassRect> rects = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(rects.size(), 5u);
  // The veil comes last, over the bands, and spans both: 200 high. Its full alpha is brought down
  // to 0.6.
  EXPECT_EQ(rects.back().rect, (PanelRect{-8.0f, 0.0f, 116.0f, 200.0f}));
  EXPECT_FLOAT_EQ(rects.back().fill[3], 0.6f);
}

TEST(DiveView, HeadsShowTheirCountsOrSoon) {
  DiveLayout dive;
  // The first band shows its two counts as "2 of 6"; the second has 0 of 0 and reads "soon"
  // instead.
  dive.bands = {{"surface", 2, 6, 0.0f, 200.0f, 0}, {"LEGENDARY", 0, 0, 200.0f, 296.0f, legendary_band}};
  dive.height = 296.0f;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_dive_view(canvas, dive, 24.0f, 600.0f, 0.0f, {0.0f, 0.0f, 800.0f, 800.0f});
  std::vector<std::string> texts;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) texts.push_back(t.text);
  EXPECT_NE(std::ranges::find(texts, "2 of 6"), texts.end());
  EXPECT_NE(std::ranges::find(texts, "soon"), texts.end());
}

// A dark variant's dot is lifted to luminance 0.42; a bright one is drawn as it is.
TEST(VariantDot, DarkColoursAreLiftedToLuminancePointFortyTwo) {
  // Weighs the raw byte values with the Rec. 709 factors and without undoing any gamma, so the
  // result runs from 0 to 1.
  const auto luminance = [](std::uint32_t rgb) {
    return 0.2126f * float(rgb >> 16 & 0xFF) / 255.0f + 0.7152f * float(rgb >> 8 & 0xFF) / 255.0f +
           0.0722f * float(rgb & 0xFF) / 255.0f;
  };
  for (const std::uint32_t dark : {0x000000u, 0x202040u, 0x401010u, 0x103020u})
    EXPECT_NEAR(luminance(lift_dark_colour(dark)), dot_luminance, 0.01f) << std::hex << dark;
  for (const std::uint32_t bright : {0xFFFFFFu, 0x808080u, 0xF0C020u}) EXPECT_EQ(lift_dark_colour(bright), bright);
  // Black has no hue to keep and turns grey: 0.42 × 255 is 107.1, and 107 is 0x6B.
  EXPECT_EQ(lift_dark_colour(0x000000u), 0x6B6B6Bu);
}

}  // namespace
}  // namespace kelvane
