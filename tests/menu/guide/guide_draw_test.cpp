#include "menu/guide/guide_draw.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "ui/canvas_fixture.h"
#include "menu/guide/guide_lines.h"
#include "menu/menu_button_dot.h"
#include "menu/visitor_cue_draw.h"
#include "menu/visitor_cues.h"
#include "menu/panel_inputs_fixture.h"
#include "menu/guide/guide_fixture.h"
#include "text/text_layout.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using test::window;

std::vector<std::string> texts_of(const PanelFrame& frame) {
  std::vector<std::string> out;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) out.push_back(t.text);
  return out;
}

bool has_text(const PanelFrame& frame, std::string_view text) {
  return std::ranges::count(texts_of(frame), std::string(text)) > 0;
}

std::vector<PanelAction> actions_of(const PanelFrame& frame) {
  std::vector<PanelAction> out;
  for (const HitRegion& h : frame.hits) out.push_back(h.action);
  return out;
}

PanelFrame drawn(const GuideState& g, const PanelInputs& in, std::optional<Vec2> live = std::nullopt) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_guide(canvas, g, live, in, false, 0, 106);
  return frame;
}

GuideState showing(GuideBubble b, Vec2 anchor = {400, 300}, bool anchored = true) {
  GuideState g;
  g.shown = std::move(b);
  g.anchor = anchor;
  g.anchored = anchored;
  return g;
}

TEST(GuideDraw, NothingShownDrawsNothing) {
  const PanelFrame frame = drawn(GuideState{}, window(800, 600));
  EXPECT_TRUE(frame.draw.empty());
  EXPECT_TRUE(frame.hits.empty());
}

TEST(GuideDraw, TheTailLeavesTheNearerEdgeAndNoneWithinForty) {
  const PanelRect card{100, 100, 200, 100};
  struct Case {
    Vec2 aim;
    std::optional<Vec2> tip;
  };
  for (const Case& c : {Case{{150, 300}, Vec2{150, 220}}, Case{{10, 30}, Vec2{80, 124}},
                        Case{{400, 150}, Vec2{320, 150}}, Case{{339, 150}, std::nullopt},
                        Case{{150, 239}, std::nullopt}, Case{{60, 300}, Vec2{124, 220}}}) {
    EXPECT_EQ(bubble_tail(card, c.aim), c.tip) << c.aim.x << "," << c.aim.y;
  }
}

TEST(GuideDraw, AboveHimWhenThereIsRoomElseBelowElseBeside) {
  struct Case {
    Vec2 anchor;
    float h;
    PanelPoint at;
  };
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const PanelInputs in = window(800, 600);
  for (const Case& c : {Case{{400, 500}, 100, {344, 340}}, Case{{400, 100}, 100, {344, 160}},
                        Case{{5, 300}, 300, {65, 150}}, Case{{790, 300}, 300, {570, 150}}}) {
    const PanelRect r = place_guide_bubble(canvas, 160, c.h, 0.75f, {true, c.anchor, c.anchor}, in);
    EXPECT_EQ(r.x, c.at.x) << c.anchor.x << "," << c.anchor.y;
    EXPECT_EQ(r.y, c.at.y) << c.anchor.x << "," << c.anchor.y;
  }
  EXPECT_EQ(frame.hits.back().action, PanelAction{act::Panel{}});
}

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

TEST(GuideDraw, AnUpdateWithALinkMakesDownloadThePrimaryButton) {
  GuideBubble b;
  b.kind = BubbleKind::Update;
  b.text = "A new version";
  b.link = "https://example.org/get";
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

TEST(GuideDraw, ARemarkHasNoButtons) {
  const PanelFrame frame = drawn(showing(remark_bubble("A wild koi!")), window(800, 600));
  EXPECT_EQ(frame.hits.size(), 1u);  // the card's Panel region
  EXPECT_EQ(frame.groups.size(), 1u);
}

TEST(GuideDraw, ParagraphsAreCutAtBlankLinesEachAfterAGap) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  std::vector<BubbleLine> lines;
  split_paragraphs(canvas, 1000.0f, lines, "page 1 text", 2);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].kind, BubbleLine::Kind::Gap);
  EXPECT_EQ(lines[0].height, 8.0f);
  EXPECT_EQ(lines[1].text, "These fish are your school. They swim here all day.");
  EXPECT_EQ(lines[2].kind, BubbleLine::Kind::Gap);
  EXPECT_EQ(lines[3].kind, BubbleLine::Kind::Text);
  lines.clear();
  split_paragraphs(canvas, 1000.0f, lines, "page 3 text", 3);
  ASSERT_EQ(lines.size(), 2u);  // one paragraph over two file lines
  EXPECT_EQ(lines[1].role, 3);
}

TEST(GuideDraw, ALongHotkeyOnANarrowCardStacksItsRow) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const std::vector<std::string> keys{"Ctrl", "Shift", "F12"};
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
  EXPECT_EQ(frame.groups[0].rect, (PanelRect{392, 292, 16, 16}));
  g.shown = tour_bubble(0);
  const std::vector<PanelAction> first = actions_of(drawn(g, window(800, 720)));
  EXPECT_EQ(std::ranges::count(first, PanelAction{act::Zazirav{GuideButton::Back}}), 0);
  g.shown = tour_bubble(3);
  const std::vector<PanelAction> last = actions_of(drawn(g, window(800, 720)));
  EXPECT_EQ(std::ranges::count(last, PanelAction{act::Zazirav{GuideButton::Next}}), 0);
}

TEST(GuideDraw, TheTourKeepsItsHeightAcrossPagesAndCutsItsBodyInAShortWindow) {
  const auto card = [](std::uint8_t page, float h) {
    return commands_of<cmd::Card>(drawn(showing(tour_bubble(page), {400, 10}), window(800, h)))[0].rect;
  };
  EXPECT_EQ(card(0, 720).h, card(3, 720).h);
  const PanelFrame tiny = drawn(showing(tour_bubble(0), {400, 10}), window(800, 160));
  EXPECT_FALSE(has_text(tiny, "YOUR AQUARIUM"));  // S < 125: header and turner only
  EXPECT_TRUE(has_text(tiny, "1 of 4"));
}

TEST(VisitorCueDraw, ASparkleAtTenPointSixSevenPointTwoDrawsRoundTenEight) {
  EXPECT_EQ(sparkle_point({10.6f, 7.2f}), (Vec2{10, 8}));
  VisitorCueState cues;
  EffectEntry s;
  s.position = {10.6f, 7.2f};
  s.start = 0.1f;
  s.life = 0.8f;
  cues.sprites.push_back(s);
  PanelInputs in = window(800, 600);
  in.cues = &cues;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_visitor_cues(canvas, World{}, MenuState{}, in);
  const auto squares = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(squares.size(), 5u);
  EXPECT_EQ(squares[0].rect, (PanelRect{9, 7, 2, 2}));
  EXPECT_EQ(squares[1].rect, (PanelRect{7, 7, 2, 2}));
  EXPECT_FLOAT_EQ(squares[0].fill[3], 0.5f);
}

TEST(VisitorCueDraw, ARippleSpreadsFromFourToEightyFour) {
  for (const auto& [age, radius] : {std::pair{0.0f, 4.0f}, std::pair{1.5f, 84.0f}}) {
    VisitorCueState cues;
    EffectEntry r;
    r.kind = EffectKind::Ripple;
    r.size = 80.0f;
    r.start = age;
    r.life = 1.5f;
    cues.sprites.push_back(r);
    PanelInputs in = window(800, 600);
    in.cues = &cues;
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_visitor_cues(canvas, World{}, MenuState{}, in);
    EXPECT_FLOAT_EQ(commands_of<cmd::Ring>(frame).at(0).radius, radius) << age;
  }
  EXPECT_EQ(cue_strength(0.05f, 1.0f), 0.5f);
  EXPECT_EQ(cue_strength(0.75f, 1.0f), 0.5f);
}

TEST(VisitorCueDraw, EdgeArrows) {
  const PanelInputs in = window(800, 600);
  const std::optional<EdgeArrow> left = edge_arrow({12, 30}, in);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->at, (Vec2{16, 68}));
  EXPECT_EQ(left->inward, (Vec2{1, 0}));
  EXPECT_FLOAT_EQ(left->strength, 0.5f);
  EXPECT_FALSE(edge_arrow({400, 300}, in));
  EXPECT_EQ(edge_arrow({400, 590}, in)->at, (Vec2{400, 584}));
  PanelInputs short_bar = in;
  short_bar.caption = CaptionLook::ShortBar;
  EXPECT_EQ(edge_arrow({400, 3}, short_bar)->at, (Vec2{400, 44}));
}

TEST(VisitorCueDraw, ArrowsOnlyWithTheirIdeaAndNewTagsKeptInside) {
  World w = new_world(800, 600, 1);
  const Visitor v = test::bring(w, "koi-1", 1, {795, 300});
  VisitorCueState cues;
  cues.tracked.push_back({v.fish.key, 1, 0, 0, 0, false});
  ListedVisitor mark;
  mark.key = v.fish.key;
  mark.mark = 1;
  cues.marks.push_back(mark);
  PanelInputs in = window(800, 600);
  in.cues = &cues;
  const auto frame_with = [&](std::uint32_t ideas) {
    cues.ideas = ideas;
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_visitor_cues(canvas, w, MenuState{}, in);
    return frame;
  };
  const PanelFrame off = frame_with(0);
  const auto tags = commands_of<cmd::GlassRect>(off);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].rect.x + tags[0].rect.w, 792.0f);
  EXPECT_TRUE(has_text(off, "new"));
  const PanelFrame on = frame_with(1u << 10);
  EXPECT_EQ(commands_of<cmd::GlassRect>(on).size(), 1u + 1u + 5u);
}

TEST(MenuButtonDot, TheWarmDotWinsAtTheButtonsCorner) {
  World w = new_world(800, 600, 1);
  const Visitor v = test::bring(w, "koi-1", 1, {300, 300});
  VisitorCueState cues;
  cues.tracked.push_back({v.fish.key, 1, 0, 0, 0, false});
  cues.ideas = corner_pip_idea | cog_dot_idea;
  MenuState menu;
  menu.new_catch_cue = true;
  PanelInputs in = window(800, 600);
  in.cues = &cues;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_menu_button_dot(canvas, w, menu, in);
  const auto rects = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].rect, (PanelRect{770, 534, 16, 16}));
  EXPECT_EQ(rects[1].rect, (PanelRect{774, 538, 8, 8}));
  EXPECT_EQ(menu_button_dot_role(w, menu, in), theme_role::legendary);
  menu.new_catch_cue = false;
  EXPECT_EQ(menu_button_dot_role(w, menu, in), theme_role::accent);
  w.fish.back().leaving = true;
  EXPECT_FALSE(menu_button_dot_role(w, menu, in));
  cues.ideas = shipped_lab_ideas();
  menu.new_catch_cue = true;
  w.fish.back().leaving = false;
  EXPECT_FALSE(menu_button_dot_role(w, menu, in));
  in.corner = MenuCorner::TopLeft;
  cues.ideas = cog_dot_idea;
  PanelFrame top;
  Canvas top_canvas = canvas_on(top);
  draw_menu_button_dot(top_canvas, w, menu, in);
  EXPECT_EQ(commands_of<cmd::GlassRect>(top)[1].rect, (PanelRect{54, 46, 8, 8}));
}

}  // namespace
}  // namespace kelvane
