#include "menu/cards/glance_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "ui/canvas_fixture.h"
#include "render/panel_colour.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

TEST(GlanceMarks, TitleCaseUpperCasesEveryWordsFirstCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"southern bluefin tuna", "Southern Bluefin Tuna"},
      {"Australasian snapper", "Australasian Snapper"},
      {"orange  clownfish", "Orange  Clownfish"},  // a double space stays double
      {" leading and trailing ", " Leading And Trailing "},
      {"", ""},
      {"élan ßeta", "Élan SSeta"},  // a many-character upper case becomes all of it
      {"already Upper mIXED", "Already Upper MIXED"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(title_case(in), out) << in;
}

TEST(GlanceMarks, RarityTagIsAPillInTheTiersColourWithTheWordOnIt) {
  struct Look {
    bool light;
    Vec4f pill;
    Vec4f ink;
  };
  const Look looks[] = {{false, panel_colour(0xFFB36Bu), panel_colour(0x06141Bu)},
                        {true, panel_colour(0xA93B0Du), panel_colour(0xFFFFFFu)}};
  for (const Look& look : looks) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame, look.light);
    const float w = draw_rarity_tag(canvas, 10.0f, 20.0f, 4, 1.0f);
    EXPECT_EQ(w, rarity_tag_width(canvas, 4));
    EXPECT_EQ(w, trimmed_width(canvas, "Legendary", tag_style) + 16.0f);
    const auto quads = commands_of<cmd::GlassRect>(frame);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].rect, (PanelRect{10.0f, 20.0f, w, 20.0f}));
    EXPECT_EQ(quads[0].radius, 10.0f);
    EXPECT_EQ(quads[0].fill, look.pill);
    const auto texts = commands_of<cmd::Text>(frame);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Legendary");
    EXPECT_EQ(texts[0].left, 18.0f);
    EXPECT_EQ(texts[0].colour, look.ink);
    EXPECT_EQ(texts[0].style, tag_style);
  }
}

// The ring's coloured spans, one entry per point row: its leftmost and rightmost lit x.
std::map<int, std::pair<float, float>> ring_rows(const PanelFrame& frame, float alpha) {
  std::map<int, std::pair<float, float>> rows;
  for (const cmd::GlassRect& q : commands_of<cmd::GlassRect>(frame)) {
    if (q.rect.h != 1.0f || q.fill[3] != alpha || q.rect.w < 1.0f) continue;
    const int y = int(q.rect.y);
    auto [it, fresh] = rows.try_emplace(y, q.rect.x, q.rect.x + q.rect.w);
    if (!fresh) it->second = {std::min(it->second.first, q.rect.x), std::max(it->second.second, q.rect.x + q.rect.w)};
  }
  return rows;
}

TEST(GlanceMarks, LensRingIsACircleOrAFlattenedEllipseWithSolidEnds) {
  {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_glance_ring(canvas, 100.0f, 100.0f, 20.0f, 20.0f, 1.0f);
    const auto rows = ring_rows(frame, 1.0f);
    ASSERT_EQ(rows.size(), 41u);
    for (const auto& [y, span] : rows) {
      // Symmetric about the centre, both across and up and down.
      EXPECT_EQ(span.first - 100.0f, 101.0f - span.second) << y;
      EXPECT_EQ(rows.at(200 - y), span) << y;
    }
    EXPECT_EQ(rows.at(100), (std::pair{80.0f, 121.0f}));  // the widest row: the radius each way
    EXPECT_EQ(rows.at(80), (std::pair{100.0f, 101.0f}));  // the top is one point at the middle
  }
  {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_glance_ring(canvas, 100.0f, 100.0f, 30.0f, 8.0f, 1.0f);
    const auto quads = commands_of<cmd::GlassRect>(frame);
    // The top and bottom rows are one solid run, as wide as the ellipse's end.
    for (const float y : {92.0f, 108.0f}) {
      float lit = 0.0f;
      for (const cmd::GlassRect& q : quads)
        if (q.rect.y == y && q.rect.h == 1.0f && q.fill[3] == 1.0f) lit += q.rect.w;
      EXPECT_GE(lit, 1.0f) << y;
    }
    EXPECT_EQ(ring_rows(frame, 1.0f).size(), 17u);
  }
  // The glint: seven points and a 2 × 2 dot at the upper left, in the text colour.
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_glance_ring(canvas, 100.0f, 100.0f, 20.0f, 20.0f, 0.5f);
  const auto quads = commands_of<cmd::GlassRect>(frame);
  const Vec4f ink = role_colour(canvas, 2, 0.5f);
  EXPECT_EQ(std::ranges::count_if(quads, [&](const cmd::GlassRect& q) { return q.fill == ink && q.rect.w == 1.0f; }), 7);
  EXPECT_EQ(quads.back().rect, (PanelRect{90.0f, 90.0f, 2.0f, 2.0f}));
  EXPECT_EQ(quads.back().fill, role_colour(canvas, 2, 0.4f));
}

TEST(GlanceMarks, AnEdgeRimCellGetsItsOutlineOutsideTheGrid) {
  const MaskCell cells[] = {{0, 1, 1, 1, 0}, {1, 1, 1, 1, 1}};
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const MaskPalette palette = clear_bubbles();
  draw_pixel_mask(canvas, 10.0f, 10.0f, {3, cells}, palette, 1.0f);
  const auto quads = commands_of<cmd::GlassRect>(frame);
  // Origin (7, 7); the rim cell (0, 1) is outlined left of the grid at (-1, 1), above and below it.
  std::vector<PanelRect> outline;
  for (const cmd::GlassRect& q : quads)
    if (q.fill == panel_colour(palette.outline, palette.outline_alpha)) outline.push_back(q.rect);
  const std::vector<PanelRect> expected{{7, 7, 2, 2}, {5, 9, 2, 2}, {7, 11, 2, 2}};
  EXPECT_EQ(outline, expected);
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_EQ(quads[3].rect, (PanelRect{7, 9, 2, 2}));
  EXPECT_EQ(quads[3].fill, panel_colour(palette.rim, 0.9f));
  EXPECT_EQ(quads[4].fill, panel_colour(palette.rim, 0.12f));  // a body cell
}

TEST(GlanceMarks, BubbleMasksAreRoundWithOneHighlight) {
  for (const PixelMask& mask : {large_bubble(), medium_bubble(), small_bubble()}) {
    EXPECT_EQ(std::ranges::count_if(mask.cells, [](const MaskCell& c) { return c.colour >= 2; }), 1);
    for (const MaskCell& c : mask.cells) EXPECT_LE(c.x + c.width, mask.grid);
  }
  EXPECT_EQ(large_bubble().grid, 7);
  EXPECT_EQ(medium_bubble().grid, 5);
  EXPECT_EQ(small_bubble().grid, 4);
}

TEST(GlanceMarks, TheRingStylePicksTheBubblePalette) {
  LookState look;
  look.aquarium_look = Look::Light;
  EXPECT_EQ(bubble_palette(look).rim, clear_bubbles().rim);  // auto over a light aquarium
  look.ring_style = RingStyle::Dark;
  look.light = true;
  EXPECT_EQ(bubble_palette(look).rim, 0x0F3556u);  // dark: themed, in the light look's accent
  look.ring_style = RingStyle::Auto;
  look.aquarium_look = Look::Depth;
  look.light = false;
  EXPECT_EQ(bubble_palette(look).rim, 0x87E5D1u);
  EXPECT_EQ(bubble_palette(look).outline, 0x06141Bu);
  look.ring_style = RingStyle::Clear;
  EXPECT_EQ(bubble_palette(look).outline, 0x1C3550u);
}

TEST(GlanceMarks, TheBurstStartsAtTheCentreAndEndsFadedAtFullRadius) {
  const std::size_t bubbles = 10 + 14 + 18;
  for (const float t : {0.0f, 1.0f}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_sparkle_ring(canvas, 200.0f, 100.0f, t, 50.0f);
    const auto quads = commands_of<cmd::GlassRect>(frame);
    // Each highlight cell stands at its bubble's upper left; at t = 0 all bubbles sit on the centre.
    std::vector<cmd::GlassRect> highlights;
    for (const cmd::GlassRect& q : quads)
      if (q.fill[0] == 216.0f / 255.0f && q.rect.w == 2.0f && q.rect.h == 2.0f) highlights.push_back(q);
    ASSERT_EQ(highlights.size(), bubbles) << t;
    for (const cmd::GlassRect& q : highlights) {
      EXPECT_EQ(q.fill[3], t == 0.0f ? 1.0f : 0.0f);
      const float dx = q.rect.x - 200.0f, dy = q.rect.y - 100.0f;
      if (t == 0.0f) {
        EXPECT_LE(std::hypot(dx, dy), 8.0f);
      }
    }
    if (t == 1.0f) {
      // The small ring's last bubble sits at angle 2π, full radius: its mask's origin is (246, 96).
      EXPECT_EQ(highlights.back().rect, (PanelRect{248.0f, 98.0f, 2.0f, 2.0f}));
    }
  }
}

}  // namespace
}  // namespace kelvane
