// Zazirav's cues for visitors and the menu button's dot, drawn.
#include "menu/visitor_cue_draw.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "menu/guide/guide_fixture.h"
#include "menu/menu_button_dot.h"
#include "menu/panel_inputs_fixture.h"
#include "menu/visitor_cues.h"
#include "ui/canvas_fixture.h"
#include "visitors/lab_ideas.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using test::window;

TEST(VisitorCueDraw, ASparkleAtTenPointSixSevenPointTwoDrawsRoundTenEight) {
  // Each coordinate goes to the nearest even number here, 10.6 to 10 and 7.2 to 8, where plain
  // rounding would give 11 and 7.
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
  // Two by two about (10, 8), hence from (9, 7); the next square lies two to the left of it.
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
    // start holds the sprite's age, so the two cases are its first and last moment: 4 + 80 * 0 = 4
    // and 4 + 80 * 1 = 84.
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
  // Strength comes up fast and goes down slowly: half is reached at 0.05 of a life of 1 and again
  // at 0.75.
  EXPECT_EQ(cue_strength(0.05f, 1.0f), 0.5f);
  EXPECT_EQ(cue_strength(0.75f, 1.0f), 0.5f);
}

TEST(VisitorCueDraw, EdgeArrows) {
  const PanelInputs in = window(800, 600);
  const std::optional<EdgeArrow> left = edge_arrow({12, 30}, in);
  ASSERT_TRUE(left);
  // The left edge is nearest, so x is held 16 inside it and the arrow points right. The top limit
  // depends on the caption: y 30 is moved down to 68 here, while the short bar below lets an arrow
  // sit at 44.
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
  // in keeps a pointer to cues, so setting ideas here is seen by the draw call; each run gets a
  // frame of its own to count in.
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
  // The visitor at x 795 would take its tag over the edge, so the tag is held 8 inside: 800 - 8 =
  // 792. It is drawn even with no idea set.
  EXPECT_EQ(tags[0].rect.x + tags[0].rect.w, 792.0f);
  EXPECT_TRUE(std::ranges::any_of(commands_of<cmd::Text>(off), [](const cmd::Text& t) { return t.text == "new"; }));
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
  // Both dots are due at this point, the visitor's and the catch's, and the catch's is chosen. The
  // next checks take away one condition at a time: without the catch cue the accent dot shows, and
  // once the visitor is leaving there is none.
  EXPECT_EQ(menu_button_dot_role(w, menu, in), theme_role::legendary);
  menu.new_catch_cue = false;
  EXPECT_EQ(menu_button_dot_role(w, menu, in), theme_role::accent);
  w.fish.back().leaving = true;
  EXPECT_FALSE(menu_button_dot_role(w, menu, in));
  // The shipped set lights neither dot, so nothing shows though both conditions are met again.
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
