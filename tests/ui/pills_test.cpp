/*
 * Checks the pill, tooltip and chip by drawing each into an empty frame and reading the commands
 * back. The frame also shows which of them take part in more than drawing: a pill with an action
 * adds a hit region, while a tooltip adds none. Pills add to glass_rects and chips do not.
 */
#include "ui/pills.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ui/ui_action_fixture.h"

#include "ui/canvas_fixture.h"
#include "ui/panel_sheet.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

TEST(Pill, RoundedByHalfItsHeightAndNoSecondGlassOnHover) {
  PanelFrame frame;
  // The pill is fully hovered, yet the frame must still hold one glass rectangle with the plain
  // glass rim.
  frame.hover_amounts = {{test::id_of("AgentPill"), 1.0f, 0.0f}};
  Canvas canvas = canvas_on(frame);
  const PanelRect rect{40, 320, 120, 32};
  draw_pill(canvas, rect, "ada is admin", test::control("AgentPill"), false);
  const auto glass = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(glass.size(), 1u);
  EXPECT_EQ(glass[0].radius, 16.0f);
  EXPECT_EQ(glass[0].rim, glass_tint(canvas.look).rim);
  EXPECT_EQ(frame.glass_rects, std::vector<PanelRect>{rect});
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].rect, rect);
  const cmd::Text text = commands_of<cmd::Text>(frame)[0];
  EXPECT_EQ(text.left, std::round(40 + (120 - trimmed_width(canvas, "ada is admin")) / 2));
  EXPECT_EQ(text.top, 324.0f);
  EXPECT_EQ(text.colour, role_colour(canvas, theme_role::ink));
}

TEST(Pill, AccentRimAndTextWithoutAnAction) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame, true);
  draw_pill(canvas, {0, 0, 80, 40}, "focus", std::nullopt, true);
  EXPECT_EQ(commands_of<cmd::GlassRect>(frame)[0].rim, role_colour(canvas, theme_role::accent));
  EXPECT_EQ(commands_of<cmd::GlassRect>(frame)[0].radius, 20.0f);
  EXPECT_EQ(commands_of<cmd::Text>(frame)[0].colour, role_colour(canvas, theme_role::accent));
  // Without an action there is nothing to press, so no hit region is added.
  EXPECT_TRUE(frame.hits.empty());
}

TEST(Tooltip, HangsUnderItsButtonHeldInsideTheWindow) {
  PanelFrame measured;
  // The tooltip's width is its text plus 32, measured once because the expected places depend on
  // it.
  const float v = trimmed_width(canvas_on(measured), "close") + 32;
  struct Case {
    PanelRect button;
    float window;
    float left;
  };
  // The tooltip is centred on the button, then held 16 from the window's right edge, then 16 from
  // its left. In the last case the right limit would give v + 20 - 16 - v = 4, so the left limit,
  // applied last, moves it to 16.
  const Case cases[] = {
      {{200, 40, 44, 44}, 480, std::round(222 - v / 2)},      // centred
      {{436, 40, 44, 44}, 480, std::round(480 - 16 - v)},     // at the right edge: 16 before it
      {{0, 40, 44, 44}, 480, 16},                             // at the left edge
      {{0, 40, 20, 20}, v + 20, 16},                          // too narrow: the left edge wins
  };
  for (const Case& c : cases) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_tooltip(canvas, c.button, "close", c.window);
    const auto glass = commands_of<cmd::GlassRect>(frame);
    ASSERT_EQ(glass.size(), 1u);
    // The top is 8 below the button: 40 + 44 + 8 = 92 for the tall buttons and 68 for the short
    // one.
    EXPECT_EQ(glass[0].rect, (PanelRect{c.left, c.button.y + c.button.h + 8, v, 32})) << c.window;
    EXPECT_TRUE(frame.hits.empty());
  }
}

TEST(Chip, WidthInStepsOfFourWithAHighlight) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_chip(canvas, 10, 30, "");
  draw_chip(canvas, 10, 60, "bank full");
  const auto glass = commands_of<cmd::GlassRect>(frame);
  // Each chip pushes two rectangles, its body and then its highlight, so the second chip's are at
  // 2 and 3.
  ASSERT_EQ(glass.size(), 4u);
  EXPECT_EQ(glass[0].rect, (PanelRect{10, 30, 20, 24}));
  // The highlight is inset by 16 on both sides. An empty chip is 20 wide, and 20 - 32 is held to 0
  // instead of going negative.
  EXPECT_EQ(glass[1].rect.w, 0.0f);  // no room for the highlight
  EXPECT_EQ(glass[2].rect.w, round_up4(trimmed_width(canvas, "bank full") + 20));
  EXPECT_EQ(glass[3].rect, (PanelRect{26, 61, glass[2].rect.w - 32, 1}));
  EXPECT_EQ(glass[3].fill, word_colour(canvas, palette_word::sheet_highlight));
  EXPECT_TRUE(frame.glass_rects.empty());
  // The empty chip pushes a text command as well, so the second chip's text is at index 1. It
  // starts 10 inside the chip.
  EXPECT_EQ(commands_of<cmd::Text>(frame)[1].left, 20.0f);
}

}  // namespace
}  // namespace kelvane
