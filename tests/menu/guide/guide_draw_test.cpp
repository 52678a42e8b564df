/*
 * Draws guide bubbles into recorded panel frames and reads back the commands they leave, so
 * nothing here needs a GPU or compares pixels. A typical test builds a GuideState with showing,
 * passes it to drawn for a fresh frame, and picks out texts, actions, cards or groups with the
 * small helpers. Placement, tail and line-splitting functions are called directly, with rectangles
 * and points whose results can be worked out by hand. The frames share no state through these
 * helpers, but draw_guide may keep a bubble's layout between calls, and one test draws in a chosen
 * order to check that.
 */
#include "menu/guide/guide_draw.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "ui/canvas_fixture.h"
#include "menu/guide/guide_lines.h"
#include "menu/panel_inputs_fixture.h"
#include "menu/guide/guide_fixture.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using test::window;

// Gives one entry for each text command, so a sentence wrapped over two lines comes back as two
// strings.
std::vector<std::string> texts_of(const PanelFrame& frame) {
  std::vector<std::string> out;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) out.push_back(t.text);
  return out;
}

// Compares with the whole string of a text command, not a part of it. Look for short strings that
// stay on one line at the width drawn.
bool has_text(const PanelFrame& frame, std::string_view text) {
  return std::ranges::count(texts_of(frame), std::string(text)) > 0;
}

// Keeps the order in which the regions were added, which is why tests can call back() to reach the
// last button's action.
std::vector<PanelAction> actions_of(const PanelFrame& frame) {
  std::vector<PanelAction> out;
  for (const HitRegion& h : frame.hits) out.push_back(game_action(h.action));
  return out;
}

// The last two numbers are the caught count and the total, and come out in the tour as "0 of 106
// caught". No control rectangles are passed, so a test that needs some has to call draw_guide
// itself.
PanelFrame drawn(const GuideState& g, const PanelInputs& in, std::optional<Vec2> live = std::nullopt) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_guide(canvas, g, live, in, false, 0, 106);
  return frame;
}

// The default anchor is the middle of an 800 × 600 window. With anchored false the bubble goes to
// a corner of the window instead of standing by a fish.
GuideState showing(GuideBubble b, Vec2 anchor = {400, 300}, bool anchored = true) {
  GuideState g;
  g.shown = std::move(b);
  g.anchor = anchor;
  g.anchored = anchored;
  return g;
}

// An empty hit list matters as much as an empty drawing: a region left behind would take clicks
// with no bubble in sight.
TEST(GuideDraw, NothingShownDrawsNothing) {
  const PanelFrame frame = drawn(GuideState{}, window(800, 600));
  EXPECT_TRUE(frame.draw.empty());
  EXPECT_TRUE(frame.hits.empty());
}

// The tip stands 20 points outside the card, on the side where the aim lies farther out, and is
// held at least 24 points from the card's corners. An aim less than 40 points from the card gets
// no tail.
TEST(GuideDraw, TheTailLeavesTheNearerEdgeAndNoneWithinForty) {
  const PanelRect card{100, 100, 200, 100};
  struct Case {
    Vec2 aim;
    std::optional<Vec2> tip;
  };
  // The card spans x 100 to 300 and y 100 to 200. Aim (10, 30) is 90 left and 70 above, so the
  // tail leaves the left edge at x 80, with y held at 124. Aim (60, 300) is 40 left and 100 below,
  // so it leaves the bottom at y 220, with x held at 124. The aims at 339 and 239 are 39 points
  // off and get none.
  for (const Case& c : {Case{{150, 300}, Vec2{150, 220}}, Case{{10, 30}, Vec2{80, 124}},
                        Case{{400, 150}, Vec2{320, 150}}, Case{{339, 150}, std::nullopt},
                        Case{{150, 239}, std::nullopt}, Case{{60, 300}, Vec2{124, 220}}}) {
    EXPECT_EQ(bubble_tail(card, c.aim), c.tip) << c.aim.x << "," << c.aim.y;
  }
}

// Above and below, the card keeps 60 points from the anchor and starts 56 points left of it;
// beside him it keeps the same 60 points and is centred on his height.
TEST(GuideDraw, AboveHimWhenThereIsRoomElseBelowElseBeside) {
  struct Case {
    Vec2 anchor;
    float h;
    PanelPoint at;
  };
  const PanelInputs in = window(800, 600);
  // With the anchor at y 500, the top is 500 - 60 - 100 = 340. At y 100 that would be -60, so the
  // card goes below, at 100 + 60 = 160. A card 300 high at y 300 fits neither way (-60 above, a
  // bottom of 660 below), so it goes right at 5 + 60 = 65, or left at 790 - 60 - 160 = 570.
  for (const Case& c : {Case{{400, 500}, 100, {344, 340}}, Case{{400, 100}, 100, {344, 160}},
                        Case{{5, 300}, 300, {65, 150}}, Case{{790, 300}, 300, {570, 150}}}) {
    const PanelRect r = guide_bubble_spot(160, c.h, {true, c.anchor, c.anchor}, in);
    EXPECT_EQ(r.x, c.at.x) << c.anchor.x << "," << c.anchor.y;
    EXPECT_EQ(r.y, c.at.y) << c.anchor.x << "," << c.anchor.y;
  }
}

TEST(GuideDraw, ABubbleStandsClearOfThePressableControlsOrNotAtAll) {
  const PanelInputs in = window(800, 600);
  const BubbleTarget him{true, {400, 300}, {400, 300}};
  // Above him is clear: the place wanted.
  EXPECT_EQ(clear_bubble_spot(160, 100, him, in, {}), (PanelRect{344, 140, 160, 100}));
  // A panel over the right half: the nearest place left of it.
  const std::vector<PanelRect> panel{{424, 100, 360, 484}};
  // The wanted card spans x 344 to 504 and runs into the panel at 424. It slides left until its
  // right edge is 8 points short of the panel, and keeps its height in the window.
  const std::optional<PanelRect> beside = clear_bubble_spot(160, 100, him, in, panel);
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->x + beside->w, 424 - 8);
  EXPECT_EQ(beside->y, 140);
  // The free stretch runs from the window's 8-point margin to 8 points before the panel, from x 8
  // to 416, which makes 408.
  EXPECT_EQ(free_stretch(in, panel), 424 - 8 - 8);
  // No room anywhere: no place.
  const std::vector<PanelRect> all{{0, 0, 800, 600}};
  EXPECT_FALSE(clear_bubble_spot(160, 100, him, in, all));
  // Calls draw_guide directly because the control rectangles are its last argument, which drawn
  // leaves out. A bubble without a place must leave neither drawing nor hit regions.
  const PanelFrame hidden = [&] {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_guide(canvas, showing(hint_bubble("A visitor!")), std::nullopt, in, true, 0, 106, all);
    return frame;
  }();
  EXPECT_TRUE(hidden.draw.empty());
  EXPECT_TRUE(hidden.hits.empty());
}

// The bubble takes the bottom corner opposite the menu's, 16 points from the side and 8 from the
// bottom.
TEST(GuideDraw, AnUnanchoredBubbleSitsInTheCornerAwayFromTheMenu) {
  const GuideState g = showing(hint_bubble("Hello there"), {}, false);
  const auto right = commands_of<cmd::Card>(drawn(g, window(800, 600, MenuCorner::BottomLeft)));
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].rect.x + right[0].rect.w, 800.0f - 16.0f);
  EXPECT_EQ(right[0].rect.y + right[0].rect.h, 600.0f - 8.0f);
  EXPECT_EQ(right[0].form, -1);  // no tail
  const auto left = commands_of<cmd::Card>(drawn(g, window(800, 600, MenuCorner::BottomRight)));
  EXPECT_EQ(left[0].rect.x, 16.0f);
}

TEST(GuideDraw, AHintHasGotItAndAClosingRegion) {
  const PanelFrame frame = drawn(showing(hint_bubble("A visitor!")), window(800, 600));
  EXPECT_TRUE(has_text(frame, "A visitor!"));
  EXPECT_TRUE(has_text(frame, guide_line("got it")));
  EXPECT_EQ(actions_of(frame).back(), PanelAction{act::Zazirav{GuideButton::Close}});
  // The card, then its button: an entrance of kind 8, then one of kind 9 half a second in.
  ASSERT_EQ(frame.groups.size(), 2u);
  EXPECT_EQ(frame.groups[0].kind, 8);
  EXPECT_EQ(frame.groups[1].kind, 9);
  EXPECT_FLOAT_EQ(frame.groups[1].delay, 0.45f);
}

// At a width of 200 only the accepting button is kept, so the last region must be ShowMe.
TEST(GuideDraw, ANarrowTourOfferKeepsOfferYesOnly) {
  const GuideState g = showing(offer_bubble(BubbleKind::TourOffer));
  const PanelFrame wide = drawn(g, window(800, 600));
  EXPECT_TRUE(has_text(wide, guide_line("offer no")));
  EXPECT_TRUE(has_text(wide, guide_line("offer yes")));
  const PanelFrame narrow = drawn(g, window(200, 600));
  EXPECT_FALSE(has_text(narrow, guide_line("offer no")));
  EXPECT_TRUE(has_text(narrow, guide_line("offer yes")));
  EXPECT_EQ(actions_of(narrow).back(), PanelAction{act::Zazirav{GuideButton::ShowMe}});
}

// The primary button is told by its rim: width 0 for the primary, 1 for a plain one. Without a
// link there is no download, and the one button left is plain.
TEST(GuideDraw, AnUpdateWithALinkMakesDownloadThePrimaryButton) {
  GuideBubble b;
  b.kind = BubbleKind::Update;
  b.text = "A new version";
  b.link = "https://example.org/get";
  // Picks the buttons out of the glass rectangles by their height of 32. If that height changes,
  // these lists come back empty and the expectations fail.
  const auto rims = [](const PanelFrame& frame) {
    std::vector<float> widths;
    for (const cmd::GlassRect& r : commands_of<cmd::GlassRect>(frame))
      if (r.rect.h == 32.0f) widths.push_back(r.rim_width);
    return widths;
  };
  const PanelFrame linked = drawn(showing(b), window(800, 600));
  EXPECT_EQ(rims(linked), (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(actions_of(linked).back(), PanelAction{act::Download{"https://example.org/get"}});
  b.link.clear();
  const PanelFrame plain = drawn(showing(b), window(800, 600));
  EXPECT_EQ(rims(plain), (std::vector<float>{1.0f}));
}

// A bubble's layout is kept from frame to frame while its words, buttons and room stay: each of
// them changed, the bubble is laid out anew, and its buttons always act as this frame says.
TEST(GuideDraw, ABubbleKeptBetweenFramesFollowsItsWordsRoomAndButtons) {
  const GuideState long_hint =
      showing(hint_bubble("A visitor came by the reef and swam past the old wreck twice before it left the tank"));
  // Its lines and its card's width.
  const auto laid = [&](const GuideState& g, float width) {
    const PanelFrame frame = drawn(g, window(width, 600));
    return std::pair(texts_of(frame), frame.hits.front().rect.w);
  };
  const auto wide = laid(long_hint, 800);
  const auto narrow = laid(long_hint, 240);
  // The two widths have to give different layouts, or the checks below could not tell a stale
  // layout from a fresh one.
  ASSERT_NE(wide, narrow);
  EXPECT_EQ(laid(long_hint, 800), wide);
  EXPECT_TRUE(has_text(drawn(showing(hint_bubble("A wild koi!")), window(800, 600)), "A wild koi!"));
  // Other words were drawn at this same width just before, so a layout kept by width alone would
  // show here.
  EXPECT_EQ(laid(long_hint, 800), wide);
  EXPECT_EQ(laid(long_hint, 240), narrow);

  GuideBubble update;
  update.kind = BubbleKind::Update;
  update.text = "A new version";
  // Only the link differs between the two rounds, so an action kept along with the old layout
  // would still open the first address.
  for (const std::string link : {"https://example.org/one", "https://example.org/two"}) {
    update.link = link;
    EXPECT_EQ(actions_of(drawn(showing(update), window(800, 600))).back(), PanelAction{act::Download{link}});
  }
}

// With no button there is also no second entrance group, unlike a hint.
TEST(GuideDraw, ARemarkHasNoButtons) {
  const PanelFrame frame = drawn(showing(remark_bubble("A wild koi!")), window(800, 600));
  EXPECT_EQ(frame.hits.size(), 1u);  // the card's Panel region
  EXPECT_EQ(frame.groups.size(), 1u);
}

TEST(GuideDraw, ParagraphsAreCutAtBlankLinesEachAfterAGap) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  std::vector<BubbleLine> lines;
  // The width of 1000 keeps each paragraph on one line, so two paragraphs make four entries: gap,
  // text, gap, text.
  split_paragraphs(canvas, 1000.0f, lines, "page 1 text", 2);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].kind, BubbleLine::Kind::Gap);
  EXPECT_EQ(lines[0].height, 8.0f);
  EXPECT_EQ(lines[1].text, "These fish are your school. They swim here all day.");
  EXPECT_EQ(lines[2].kind, BubbleLine::Kind::Gap);
  EXPECT_EQ(lines[3].kind, BubbleLine::Kind::Text);
  // Emptied so that the next count covers the second text alone.
  lines.clear();
  split_paragraphs(canvas, 1000.0f, lines, "page 3 text", 3);
  ASSERT_EQ(lines.size(), 2u);  // one paragraph over two file lines
  EXPECT_EQ(lines[1].role, 3);
}

TEST(GuideDraw, ALongHotkeyOnANarrowCardStacksItsRow) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const std::vector<std::string> keys{"Ctrl", "Shift", "F12"};
  // Finds the page's label line that carries the hotkey. It is returned by value because the list
  // it sits in ends with the loop.
  const auto row = [&](float width) {
    for (const BubbleLine& l : guide_page_lines(canvas, guide_pages()[3], width, keys, MenuCorner::TopLeft))
      if (l.kind == BubbleLine::Kind::Label && l.keys) return l;
    return BubbleLine{};
  };
  EXPECT_FALSE(row(392.0f).stacked);
  EXPECT_TRUE(row(200.0f).stacked);
  for (const BubbleLine& l : guide_page_lines(canvas, guide_pages()[3], 392.0f, keys, MenuCorner::TopLeft)) {
    if (l.kind == BubbleLine::Kind::Label && !l.keys && l.text == guide_line("page 4 cog")) {
      EXPECT_EQ(l.right, "the cog, top left");
    }
  }
}

TEST(GuideDraw, TheTourShowsItsPageTurnerAndCountRow) {
  // Pages count from 0 here and from 1 on screen, so page 2 reads "3 of 4".
  GuideState g = showing(tour_bubble(2));
  const PanelFrame frame = drawn(g, window(800, 720));
  EXPECT_TRUE(has_text(frame, "Zazirav"));
  EXPECT_TRUE(has_text(frame, "YOUR GUIDE"));
  EXPECT_TRUE(has_text(frame, "3 of 4"));
  EXPECT_TRUE(has_text(frame, "0 of 106 caught"));
  const std::vector<PanelAction> actions = actions_of(frame);
  for (GuideButton b : {GuideButton::Close, GuideButton::Collection, GuideButton::Back, GuideButton::Next})
    EXPECT_EQ(std::ranges::count(actions, PanelAction{act::Zazirav{b}}), 1) << int(b);
  ASSERT_EQ(frame.groups.size(), 1u);
  EXPECT_EQ(frame.groups[0].kind, 7);
  // A 16-point square centred on the anchor: 400 - 8 and 300 - 8.
  EXPECT_EQ(frame.groups[0].rect, (PanelRect{392, 292, 16, 16}));
  // The first page has nothing to go back to and the last has no next, so each lacks that one
  // region.
  g.shown = tour_bubble(0);
  const std::vector<PanelAction> first = actions_of(drawn(g, window(800, 720)));
  EXPECT_EQ(std::ranges::count(first, PanelAction{act::Zazirav{GuideButton::Back}}), 0);
  g.shown = tour_bubble(3);
  const std::vector<PanelAction> last = actions_of(drawn(g, window(800, 720)));
  EXPECT_EQ(std::ranges::count(last, PanelAction{act::Zazirav{GuideButton::Next}}), 0);
}

// The first and last pages hold different text, yet their cards must be equally high, so the card
// keeps its size as pages turn.
TEST(GuideDraw, TheTourKeepsItsHeightAcrossPagesAndCutsItsBodyInAShortWindow) {
  const auto card = [](std::uint8_t page, float h) {
    return commands_of<cmd::Card>(drawn(showing(tour_bubble(page), {400, 10}), window(800, h)))[0].rect;
  };
  EXPECT_EQ(card(0, 720).h, card(3, 720).h);
  const PanelFrame tiny = drawn(showing(tour_bubble(0), {400, 10}), window(800, 160));
  EXPECT_FALSE(has_text(tiny, "YOUR AQUARIUM"));  // S < 125: header and turner only
  EXPECT_TRUE(has_text(tiny, "1 of 4"));
}

}  // namespace
}  // namespace kelvane
