/*
 * Checks what the dive chart draws from a finished DiveLayout. The layouts are filled in by hand,
 * so no collection or font measuring decides where things stand. The drawing functions append
 * commands to a PanelFrame, and the tests read back rectangles, texts and their order. Hover comes
 * from values set on the frame beforehand, focus from an argument. The last tests cover two pure
 * helpers, the place of the name bubble and the lift of dark colours.
 */
#include "menu/pages/dive_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/panel_action.h"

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
  // The column from 100 to 500 is widened by 8 on each side, giving x 92 and width 416. The 96
  // points are drawn as an upper and a lower half of 48 each. A third, square-cornered piece from
  // 74 to 122 covers the joint, so that only the outer corners look round.
  draw_dive_background(canvas, dive, 100.0f, 500.0f, 50.0f);
  const std::vector<cmd::GlassRect> rects = commands_of<cmd::GlassRect>(frame);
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
  // A layout without bands draws nothing, not even the veil that is passed in.
  draw_dive_background(canvas, DiveLayout{}, 0.0f, 100.0f, 0.0f, Vec4f{1, 1, 1, 1});
  EXPECT_TRUE(frame.draw.empty());
  DiveLayout two;
  two.bands = {{"a", 0, 1, 0.0f, 100.0f, 0}, {"b", 0, 1, 100.0f, 200.0f, 1}};
  two.height = 200.0f;
  draw_dive_background(canvas, two, 0.0f, 100.0f, 0.0f, Vec4f{1, 1, 1, 1});
  const std::vector<cmd::GlassRect> rects = commands_of<cmd::GlassRect>(frame);
  // Four rectangles come before the veil. The veil is last so that it lies over the bands, spans
  // both of them from 0 to 200, and has its alpha of 1 brought down to 0.6.
  ASSERT_EQ(rects.size(), 5u);
  EXPECT_EQ(rects.back().rect, (PanelRect{-8.0f, 0.0f, 116.0f, 200.0f}));
  EXPECT_FLOAT_EQ(rects.back().fill[3], 0.6f);
}

TEST(DiveView, HeadsShowTheirCountsOrSoon) {
  DiveLayout dive;
  // The legendary band has a total of 0, so its head says "soon" instead of "0 of 0".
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

// A chart with a single caught tile whose name was cut, so full_name is set. Species 3 is the
// number the tests use in act::Tile{3} to hover or focus it.
DiveLayout one_cut_name() {
  DiveLayout dive;
  dive.bands = {{"surface", 1, 1, 0.0f, 300.0f, 0}};
  dive.height = 300.0f;
  DiveEntry cell;
  cell.name_lines = {"Longname…"};
  cell.full_name = "Longname Fish Of The Reef";
  cell.caught_count = 1;
  cell.species = 3;
  cell.cell = {100.0f, 80.0f, 120.0f, 200.0f};
  cell.box = {110.0f, 90.0f, 100.0f, 100.0f};
  cell.sprite = {120.0f, 100.0f, 80.0f, 80.0f};
  dive.cells.push_back(cell);
  return dive;
}

bool has_text(const PanelFrame& frame, const std::string& text) {
  return std::ranges::any_of(commands_of<cmd::Text>(frame), [&](const cmd::Text& t) { return t.text == text; });
}

// The full name shows over its tile only while the tile is hovered (with some glow) or focused,
// and after the tiles so none covers it.
TEST(DiveView, ACutNameShowsItsFullNameWhileHoveredOrFocused) {
  const DiveLayout dive = one_cut_name();
  const PanelRect visible{0.0f, 0.0f, 800.0f, 800.0f};
  struct Case {
    const char* name;
    bool hovered;
    float amount;
    bool focused;
    bool bubble;
  };
  // "Hover just left" has the tile as the previous hover but a glow of 0, and gets no bubble.
  // Focus needs no glow at all.
  for (const Case& c : {Case{"at rest", false, 0.0f, false, false}, Case{"hovered", true, 0.5f, false, true},
                        Case{"hover just left", true, 0.0f, false, false}, Case{"focused", false, 0.0f, true, true}}) {
    PanelFrame frame;
    if (c.hovered) {
      frame.previous_hover = control_id(act::Tile{3});
      frame.hover_amounts.push_back({control_id(act::Tile{3}), c.amount, 0.0f});
    }
    Canvas canvas = canvas_on(frame);
    const std::optional<ControlId> focus = c.focused ? std::optional(control_id(act::Tile{3})) : std::nullopt;
    draw_dive_view(canvas, dive, 24.0f, 600.0f, 0.0f, visible, focus);
    EXPECT_EQ(has_text(frame, "Longname Fish Of The Reef"), c.bubble) << c.name;
    if (c.bubble) {
      // The bubble's text must be the very last command, as later commands are drawn over earlier
      // ones.
      const auto* last = std::get_if<cmd::Text>(&frame.draw.back());
      ASSERT_NE(last, nullptr) << c.name;
      EXPECT_EQ(last->text, "Longname Fish Of The Reef") << c.name;
      // 56 points above the tile's bottom, 16 in from the bubble's left.
      EXPECT_EQ(last->top, 0.0f + 80.0f + 200.0f - 56.0f + 8.0f) << c.name;
    }
  }
}

TEST(DiveView, AWholeNameHasNoBubble) {
  DiveLayout dive = one_cut_name();
  // Even at full glow the bubble depends on full_name, which is set only for a name that was cut.
  dive.cells[0].full_name.reset();
  PanelFrame frame;
  frame.previous_hover = control_id(act::Tile{3});
  frame.hover_amounts.push_back({control_id(act::Tile{3}), 1.0f, 0.0f});
  Canvas canvas = canvas_on(frame);
  draw_dive_view(canvas, dive, 24.0f, 600.0f, 0.0f, {0.0f, 0.0f, 800.0f, 800.0f});
  EXPECT_FALSE(has_text(frame, "Longname Fish Of The Reef"));
}

// Centred on the tile, pushed left to end at R, and starting at L when the column is narrower.
TEST(NameBubble, StaysWithinTheColumn) {
  struct Case {
    float width, tile_x, tile_w, left, right, expected;
  };
  // Centring gives 200 + 60 - 50 = 210 in the first case. In the second it gives 550, which is
  // pushed back to 600 - 100 = 500. In the last the right limit would give 220 - 300 = -80, so the
  // left limit has to win over the right one.
  for (const Case& c : {Case{100.0f, 200.0f, 120.0f, 0.0f, 600.0f, 210.0f},   // centred
                        Case{100.0f, 540.0f, 120.0f, 0.0f, 600.0f, 500.0f},   // ends at R
                        Case{100.0f, -30.0f, 40.0f, 10.0f, 600.0f, 10.0f},    // not left of L
                        Case{300.0f, 40.0f, 120.0f, 20.0f, 220.0f, 20.0f}}) {  // narrower column
    const PanelRect r = name_bubble_rect(c.width, {c.tile_x, 100.0f, c.tile_w, 200.0f}, c.left, c.right);
    EXPECT_EQ(r.x, c.expected) << c.tile_x;
    // The tile's bottom is 300, and the bubble starts 56 above it.
    EXPECT_EQ(r.y, 244.0f);
    EXPECT_EQ(r.w, c.width);
    EXPECT_EQ(r.h, 40.0f);
  }
}

// A dark variant's dot is lifted to luminance 0.42; a bright one is drawn as it is.
TEST(VariantDot, DarkColoursAreLiftedToLuminancePointFortyTwo) {
  // The weights are applied to the colour bytes as they are, with no gamma step, so the 0.42 is on
  // this scale as well.
  const auto luminance = [](std::uint32_t rgb) {
    return 0.2126f * float(rgb >> 16 & 0xFF) / 255.0f + 0.7152f * float(rgb >> 8 & 0xFF) / 255.0f +
           0.0722f * float(rgb & 0xFF) / 255.0f;
  };
  // The tolerance leaves room for rounding each channel to a whole byte, a step of about 0.004.
  for (const std::uint32_t dark : {0x000000u, 0x202040u, 0x401010u, 0x103020u})
    EXPECT_NEAR(luminance(lift_dark_colour(dark)), dot_luminance, 0.01f) << std::hex << dark;
  for (const std::uint32_t bright : {0xFFFFFFu, 0x808080u, 0xF0C020u}) EXPECT_EQ(lift_dark_colour(bright), bright);
  // Black has no hue to scale up, so the lift must add light: it becomes the grey 0x6B, and 107 /
  // 255 is 0.42.
  EXPECT_EQ(lift_dark_colour(0x000000u), 0x6B6B6Bu);
}

}  // namespace
}  // namespace kelvane
