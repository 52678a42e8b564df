/*
 * Checks hover_glow and track_place against a PanelFrame filled by hand. Hover amounts, the rest
 * light and running moves go in as frame state, a Canvas is made over the frame where drawing is
 * needed, and the result is read back from the draw commands, glass rects, hits and places. Both
 * functions append to the frame they are given, so the table cases build a new one each time to
 * keep their counts exact.
 */
#include "ui/canvas.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ui/canvas_fixture.h"
#include "ui/ui_action_fixture.h"
#include "ui/panel_sheet.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

const UiAction tile = test::control("Tile(4)");
const PanelRect box{100, 100, 80, 40};

// Hover and rest combine by taking the larger, held between 0 and 1: hover 0.3 with rest 0.8 glows
// at 0.8, hover 1.7 at 1.0. A rest target counts when it names this control and its amount is a
// number, so neither the 0.9 on Tile(5) nor the NaN displaces the hover amount.
TEST(HoverGlow, AmountIsTheLargerOfHoverAndRest) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::optional<float> hover;
    std::optional<RestTarget> rest;
    float want;  // 0: no glow
  };
  const Case cases[] = {
      {0.3f, RestTarget{tile.id, 0.8f}, 0.8f},
      {0.6f, RestTarget{tile.id, 0.2f}, 0.6f},
      {1.7f, std::nullopt, 1.0f},
      {-0.5f, std::nullopt, 0.0f},
      {0.0f, std::nullopt, 0.0f},
      {std::nullopt, std::nullopt, 0.0f},
      {0.4f, RestTarget{tile.id, nan}, 0.4f},
      {0.2f, RestTarget{test::id_of("Tile(5)"), 0.9f}, 0.2f},
      {std::nullopt, RestTarget{tile.id, 0.5f}, 0.5f},
  };
  for (const Case& c : cases) {
    PanelFrame frame;
    if (c.hover) frame.hover_amounts.push_back({tile.id, *c.hover, 0.0f});
    frame.rest = c.rest;
    Canvas canvas = canvas_on(frame);
    hover_glow(canvas, tile, box, 20);
    const auto glass = commands_of<cmd::GlassRect>(frame);
    // A zero amount must add no command at all, not a fully transparent pane.
    if (c.want == 0.0f) {
      EXPECT_TRUE(frame.draw.empty()) << c.hover.value_or(-9);
      continue;
    }
    ASSERT_EQ(glass.size(), 1u);
    const GlassTint tint = glass_tint(canvas.look);
    // The amount scales the tint's alpha, in fill and rim alike; the rect and radius come through
    // as passed.
    EXPECT_FLOAT_EQ(glass[0].fill[3], tint.fill[3] * c.want);
    EXPECT_FLOAT_EQ(glass[0].rim[3], tint.rim[3] * c.want);
    EXPECT_EQ(glass[0].rect, box);
    EXPECT_EQ(glass[0].radius, 20.0f);
    EXPECT_EQ(frame.glass_rects, std::vector<PanelRect>{box});
    EXPECT_TRUE(frame.hits.empty());
  }
}

// A control whose own pane already stands at the box gets no second one. The limit is strict in
// both directions: with box.y at 100, a pane at 100.9 or 99.01 holds the glow back, while one at
// 101 or 99 does not.
TEST(HoverGlow, NoSecondGlassWithinOnePoint) {
  enum class Own { GlassRect, Control, Card };
  struct Case {
    Own own;
    float offset;
    bool glows;
  };
  const Case cases[] = {
      {Own::GlassRect, 0.0f, false}, {Own::GlassRect, 0.9f, false}, {Own::GlassRect, 1.0f, true},
      {Own::Control, 0.5f, false},   {Own::Control, 1.0f, true},    {Own::Card, -0.99f, false},
      {Own::Card, -1.0f, true},
  };
  for (const Case& c : cases) {
    PanelFrame frame;
    frame.hover_amounts.push_back({tile.id, 1.0f, 0.0f});
    const PanelRect near{box.x, box.y + c.offset, box.w, box.h};
    if (c.own == Own::GlassRect) push_draw(frame, cmd::GlassRect{near});
    if (c.own == Own::Control) frame.draw.push_back(cmd::Control{{}, near});
    if (c.own == Own::Card) frame.draw.push_back(cmd::Card{-1, {}, near});
    // The control's own pane is already in the list, so the test measures growth, not size.
    const std::size_t before = frame.draw.size();
    Canvas canvas = canvas_on(frame);
    hover_glow(canvas, tile, box, 8);
    EXPECT_EQ(frame.draw.size() - before, c.glows ? 1u : 0u) << int(c.own) << " " << c.offset;
  }
  // Each of width and height is compared too.
  PanelFrame frame;
  frame.hover_amounts.push_back({tile.id, 1.0f, 0.0f});
  // Only the width differs, 81 against 80. That full point is enough for the glow to be drawn
  // beside the existing pane, which makes two commands.
  push_draw(frame, cmd::GlassRect{{box.x, box.y, box.w + 1.0f, box.h}});
  Canvas canvas = canvas_on(frame);
  hover_glow(canvas, tile, box, 8);
  EXPECT_EQ(frame.draw.size(), 2u);
}

TEST(HoverGlow, AnAccentRimControlGetsTheRimAsWellAsTheGlow) {
  for (const bool light : {false, true}) {
    PanelFrame frame;
    ControlRules rim = test::rested();
    rim.accent_rim = true;
    const UiAction yes = test::control("Confirm(Yes)", rim);
    frame.hover_amounts.push_back({yes.id, 0.6f, 0.0f});
    Canvas canvas = canvas_on(frame, light);
    hover_glow(canvas, yes, box, 22);
    const auto glass = commands_of<cmd::GlassRect>(frame);
    ASSERT_EQ(glass.size(), 2u);
    const Vec4f accent = light ? Vec4f{15 / 255.0f, 53 / 255.0f, 86 / 255.0f, 0.6f}
                               : Vec4f{135 / 255.0f, 229 / 255.0f, 209 / 255.0f, 0.6f};
    // The accent rim comes first, as a pane with an all-zero fill, and its alpha equals the hover
    // amount of 0.6. The ordinary glow follows with its thinner rim.
    EXPECT_EQ(glass[0].fill, (Vec4f{}));
    EXPECT_EQ(glass[0].rim, accent);
    EXPECT_EQ(glass[0].rim_width, 2.0f);
    EXPECT_EQ(glass[1].rim_width, 1.0f);
  }
  PanelFrame frame;
  const UiAction no = test::control("Confirm(No)");
  frame.hover_amounts.push_back({no.id, 0.6f, 0.0f});
  Canvas canvas = canvas_on(frame);
  hover_glow(canvas, no, box, 22);
  EXPECT_EQ(commands_of<cmd::GlassRect>(frame).size(), 1u);
}

TEST(TrackPlace, RecordsThePlaceAndSlidesFromTheLastOne) {
  const UiAction slab = test::control("Show(Caught)");
  const UiAction was = test::control("Show(Caught)");
  const UiAction now = test::control("Show(School)");
  const PanelRect from{40, 60, 80, 40};
  const PanelRect to{200, 60, 96, 40};
  struct Case {
    float seconds;
    UiAction group;
    PanelRect rect;
    PanelRect want;
  };
  const Case cases[] = {
      // Under a new choice the running move goes on from where it stood to where it was going.
      {0.0f, now, {300, 300, 10, 10}, from},
      {0.22f, now, {300, 300, 10, 10}, to},
      {0.5f, now, {300, 300, 10, 10}, to},
      // Under the same choice the move follows the control: shifted by how far it moved since.
      {0.0f, was, to, from},
      {0.0f, was, {210, 70, 96, 40}, {50, 70, 80, 40}},
      {0.22f, was, {210, 70, 96, 40}, {210, 70, 96, 40}},
  };
  for (const Case& c : cases) {
    PanelFrame frame;
    // The move carries the slab's id and the choice it began under. Comparing that choice with the
    // group passed in decides whether the move keeps its old path or is shifted with the control:
    // a target gone from (200, 60) to (210, 70) turns the start (40, 60) into (50, 70).
    frame.moves.push_back({slab.id, was.id, from, to, c.seconds});
    EXPECT_EQ(track_place(frame, slab, c.group, c.rect), c.want) << c.seconds;
    ASSERT_EQ(frame.places.size(), 1u);
    // The place recorded is the rect passed in, even while the returned one is still on its way
    // there.
    EXPECT_EQ(frame.places[0].rect, c.rect);
    EXPECT_EQ(frame.places[0].group, c.group.id);
  }
  // A control without a move stands where it is placed; in between it is on its way.
  PanelFrame frame;
  EXPECT_EQ(track_place(frame, slab, now, to), to);
  // The move ends by 0.22 seconds, so at 0.05 the slab must be strictly between x 40 and 200.
  frame.moves.push_back({slab.id, was.id, from, to, 0.05f});
  const PanelRect mid = track_place(frame, slab, now, to);
  EXPECT_GT(mid.x, from.x);
  EXPECT_LT(mid.x, to.x);
}

}  // namespace
}  // namespace kelvane
