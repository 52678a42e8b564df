/*
 * Checks the small text parts a panel is built from: the count badge, the countdown string, the
 * tier bar, cards, tags and wrapped paragraphs. Each drawing test makes an empty PanelFrame, wraps
 * it in a Canvas and calls one draw function. It then reads back the commands of one type that
 * were pushed to the frame. Expected widths are measured with the same canvas, so they follow the
 * loaded fonts instead of fixed numbers.
 */
#include "ui/panel_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/canvas_fixture.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

TEST(CountBadge, Widths) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  EXPECT_EQ(badge_width(canvas, 0), 0.0f);
  // One digit gives 22, the same as the badge's height, so the badge is a circle; longer counts
  // grow with their text plus 13.
  EXPECT_EQ(badge_width(canvas, 7), 22.0f);
  EXPECT_FLOAT_EQ(badge_width(canvas, 12345), text_width(canvas.fonts, canvas.look, "12345", BODY) + 13.0f);
}

TEST(CountBadge, DrawsTheCountCentredOrNothing) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_count_badge(canvas, 10, 20, 0);
  // A count of zero pushes nothing, which agrees with its width of 0 above. The same frame can
  // therefore be used for the next draw.
  EXPECT_TRUE(frame.draw.empty());
  draw_count_badge(canvas, 10, 20, 7);
  const auto glass = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(glass.size(), 1u);
  EXPECT_EQ(glass[0].rect, (PanelRect{10, 20, 22, 22}));
  EXPECT_EQ(glass[0].radius, 11.0f);
  // The badge also records its rectangle in glass_rects, apart from the draw command.
  EXPECT_EQ(frame.glass_rects.size(), 1u);
  const cmd::Text count = commands_of<cmd::Text>(frame)[0];
  EXPECT_EQ(count.text, "7");
  // The left edge is rounded to a whole point after centring: a text 9 wide would give 10 + 6.5 =
  // 16.5, so 17.
  EXPECT_EQ(count.left, std::round(10 + (22 - trimmed_width(canvas, "7")) / 2));
  EXPECT_EQ(count.top, 19.0f);
}

TEST(Countdown, OneMinuteDownToNothing) {
  struct Case {
    std::uint64_t elapsed;
    bool running;
    std::string_view time;
  };
  // The time left is 60000 ms less the elapsed time, rounded up to a whole second: 999 leaves
  // 59001 and still reads 1:00, while 50500 leaves 9500 and reads 0:10. Elapsed time past the
  // minute stays at 0:00 and must not wrap, as the type is unsigned. When not running, the elapsed
  // time has no effect.
  const Case cases[] = {
      {0, true, "1:00"},     {999, true, "1:00"},   {1000, true, "0:59"}, {1001, true, "0:59"},
      {50500, true, "0:10"}, {59999, true, "0:01"}, {60000, true, "0:00"}, {3600000, true, "0:00"},
      {0, false, "paused"},  {30000, false, "paused"},
  };
  for (const Case& c : cases) {
    const Countdown countdown = format_countdown(c.elapsed, 4, c.running);
    EXPECT_EQ(countdown.time, c.time) << c.elapsed;
    EXPECT_EQ(countdown.count, "4");
  }
}

// A pill 32 high is centred in this row of 48, so its top is 200 + 8 = 208.
const PanelRect row{24, 200, 432, 48};

TEST(TierBar, TitleThenCountPill) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_tier_bar(canvas, row, 40, 440, "rare", theme_role::rare, 0, "3 of 12");
  const auto texts = commands_of<cmd::Text>(frame);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].style, LABEL);
  EXPECT_EQ(texts[0].colour, role_colour(canvas, theme_role::rare));
  const auto pill = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(pill.size(), 1u);
  // The pill starts 12 after the end of the measured title, not at a fixed column.
  const float pill_left = 40 + trimmed_width(canvas, "rare", LABEL) + 12;
  EXPECT_EQ(pill[0].rect, (PanelRect{pill_left, 208, round_up4(trimmed_width(canvas, "3 of 12") + 24), 32}));
  // The count is placed from the pill's right edge, 12 in. What rounding the width up to a
  // multiple of 4 adds therefore falls on the left of the text.
  EXPECT_FLOAT_EQ(texts[1].left, pill_left + pill[0].rect.w - 12 - trimmed_width(canvas, "3 of 12"));
}

TEST(TierBar, APillEndingPastRightShowsTheTitleOnly) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // One point less than the pill needs. The pill is dropped whole, with its count, instead of
  // being cut or squeezed.
  const float right = 40 + trimmed_width(canvas, "rare", LABEL) + 12 + round_up4(trimmed_width(canvas, "3 of 12") + 24) - 1;
  draw_tier_bar(canvas, row, 40, right, "rare", theme_role::rare, 0, "3 of 12");
  EXPECT_EQ(commands_of<cmd::Text>(frame).size(), 1u);
  EXPECT_TRUE(commands_of<cmd::GlassRect>(frame).empty());
}

TEST(Card, TheScaleGrowsEachShapesOneLength) {
  struct Case {
    std::int32_t form;
    std::size_t scaled;
  };
  // The second number is the index of the one value that the scale multiplies. At scale 2, form 0
  // turns 20 into 40 and form 1 turns 10 into 20; the other five values must come through
  // unchanged.
  const Case cases[] = {{0, 1}, {1, 0}, {2, 0}, {3, 1}};
  for (const Case& c : cases) {
    std::vector<DrawCommand> draw;
    const CardShape shape{c.form, {10, 20, 30, 40, 50, 60}};
    push_card(draw, LookState{}, {0, 0, 100, 50}, 12, shape, 2.0f, 1.0f, 1.0f);
    const auto& card = std::get<cmd::Card>(draw.at(0));
    EXPECT_EQ(card.form, c.form);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(card.values[i], shape.values[i] * (i == c.scaled ? 2.0f : 1.0f)) << c.form << " " << i;
    }
  }
  std::vector<DrawCommand> draw;
  push_card(draw, LookState{}, {0, 0, 100, 50}, 12, std::nullopt, 2.0f, 1.0f, 1.0f);
  // A card without a shape is marked by form -1, since 0 is already a real form.
  EXPECT_EQ(std::get<cmd::Card>(draw.at(0)).form, -1);
}

TEST(Card, GlassOfTheLookWithTheDepthShade) {
  for (const bool light : {false, true}) {
    LookState look;
    look.light = light;
    std::vector<DrawCommand> draw;
    push_card(draw, look, {0, 0, 100, 50}, 12, std::nullopt, 1.0f, 0.8f, 0.5f);
    const auto& card = std::get<cmd::Card>(draw.at(0));
    // Only the fill depends on the look; the shade and the rim strength below are the same for
    // light and dark.
    const Vec4f glass = light ? Vec4f{246 / 255.0f, 251 / 255.0f, 1.0f, 0.4f} : Vec4f{8 / 255.0f, 30 / 255.0f, 40 / 255.0f, 0.4f};
    EXPECT_EQ(card.fill, glass);
    EXPECT_EQ(card.shade, (Vec4f{6 / 255.0f, 20 / 255.0f, 27 / 255.0f, 0.225f}));
    EXPECT_FLOAT_EQ(card.rim, 0.3f);
  }
}

// A tag's rim is its role's colour at the alpha given, or the glass rim from alpha 1 on.
TEST(Tag, PillWithThePaneTintAndARim) {
  // Both looks are crossed with an alpha below 1 and one at 1, because the rim's colour source
  // changes there.
  for (const bool light : {false, true}) {
    for (const float alpha : {0.5f, 1.0f}) {
      PanelFrame frame;
      Canvas canvas = canvas_on(frame, light);
      const float w = draw_tag(canvas, 10.0f, 20.5f, "rare", theme_role::rare, alpha);
      // A tag rounds its width to the nearest point, unlike the tier bar's pill, which rounds up
      // to a multiple of 4. tag_width must agree with what is drawn, so that callers can lay tags
      // out beforehand.
      EXPECT_FLOAT_EQ(w, std::round(trimmed_width(canvas, "rare") + 24.0f));
      EXPECT_FLOAT_EQ(w, tag_width(canvas, "rare"));
      const auto pill = commands_of<cmd::GlassRect>(frame);
      ASSERT_EQ(pill.size(), 1u);
      // The pill keeps its fractional top of 20.5; only the text is moved to a whole point.
      EXPECT_EQ(pill[0].rect, (PanelRect{10.0f, 20.5f, w, 32.0f}));
      EXPECT_FLOAT_EQ(pill[0].radius, 16.0f);
      EXPECT_EQ(pill[0].fill, word_colour(canvas, palette_word::pane_tint));
      EXPECT_EQ(pill[0].rim, alpha >= 1.0f ? word_colour(canvas, palette_word::glass_rim)
                                           : role_colour(canvas, theme_role::rare, alpha));
      const auto text = commands_of<cmd::Text>(frame);
      ASSERT_EQ(text.size(), 1u);
      EXPECT_FLOAT_EQ(text[0].left, 22.0f);
      EXPECT_FLOAT_EQ(text[0].top, 25.0f);  // round(24.5)
      EXPECT_EQ(text[0].colour, role_colour(canvas, theme_role::rare));
    }
  }
}

TEST(WrapParagraphs, EachWrappedToTheBubbleWidthWithItsFlags) {
  const BubbleParagraph paragraphs[] = {
      {"the school turns to follow the guide fish across the tank", {true, false}},
      {"", {false, true}},
      {"hello", {true, true}},
  };
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  const auto wrapped = wrap_paragraphs(canvas, paragraphs, 200);
  ASSERT_EQ(wrapped.size(), 3u);
  // A width of 200 leaves 160 for the text, 40 less.
  EXPECT_EQ(wrapped[0].lines, wrap_text(canvas.fonts, canvas.look, paragraphs[0].text, BODY, 160, no_line_limit));
  EXPECT_GT(wrapped[0].lines.size(), 1u);
  EXPECT_EQ(wrapped[0].flags, (std::array<bool, 2>{true, false}));
  // An empty paragraph has no lines but keeps its entry and its flags, so results stay in step
  // with the input by index.
  EXPECT_TRUE(wrapped[1].lines.empty());
  EXPECT_EQ(wrapped[1].flags, (std::array<bool, 2>{false, true}));
  EXPECT_EQ(wrapped[2].lines, std::vector<std::string>{"hello"});
}

}  // namespace
}  // namespace kelvane
